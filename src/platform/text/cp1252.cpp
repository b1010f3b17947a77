/*
 * Converts between Windows-1252 bytes and UTF-16 through one table for 0x80..0x9F and plain
 * equality elsewhere. Decoding cannot fail; encoding and both checks rest on byteOf1252, whose -1
 * marks a character without a byte.
 */
#include "platform/text/cp1252.h"

#include <array>

namespace txt {
namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QChar charFrom1252(unsigned char byte) {
  // Byte 0x99 takes kHigh[25], which is 0x2122; byte 0xE9 lies past the table and stays 0xE9.
  if (byte >= 0x80 && byte < 0xA0) return QChar(kHigh[byte - 0x80]);
  return QChar(char16_t(byte));
}

QString decode1252(QByteArrayView bytes) {
  QString out;
  decode1252(bytes, out);
  return out;
}

void decode1252(QByteArrayView bytes, QString& out) {
  if (!out.isDetached()) out = QString();  // shared: nothing of it to keep
  out.resize(bytes.size());
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = b[i] >= 0x80 && b[i] < 0xA0 ? kHigh[b[i] - 0x80] : b[i];
}

int byteOf1252(QChar c) {
  const char16_t u = c.unicode();
  // 0x80..0x9F must go through the table: U+0081 is found at index 1 and gives 0x81, but U+0080 is
  // not in it and gives -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

bool fits1252(QStringView text) { return firstOutside1252(text) < 0; }

qsizetype firstOutside1252(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (byteOf1252(text[i]) < 0) return i;
  return -1;
}

QByteArray encode1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A character outside the basic plane is one '?', not two.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    // For a pair, c is still the high surrogate, which has no byte, so the single '?' comes from
    // here.
    const int b = byteOf1252(c);
    out.append(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

}  // namespace txt
