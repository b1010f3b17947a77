#pragma once
// Windows-1252, the code page of every file and network exchange of the program.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace txt {

// Every byte maps to one character; the five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number, as the usual best-fit does.
QString decode1252(QByteArrayView bytes);
// The same into out, whose storage is used again when it has room.
void decode1252(QByteArrayView bytes, QString& out);
QChar charFrom1252(unsigned char byte);

// Characters outside 1252 become '?'.
QByteArray encode1252(const QString& text);
// The 1252 byte of one character, or -1 when 1252 has none.
int byteOf1252(QChar c);
// Whether every character of the text has a 1252 byte, so that files carry it unchanged.
bool fits1252(QStringView text);
// Where the first character without a 1252 byte is (for one outside the basic plane, its first
// surrogate), or -1 when there is none.
qsizetype firstOutside1252(QStringView text);

}  // namespace txt
