#pragma once
// The delimited record line of the program's text files: "#" field "#,#" field ... "#".
#include <QByteArrayView>
#include <QString>
#include <array>
#include <span>

constexpr int kMaxCampi = 51;
// The fields of one line; slots beyond the line's last field hold "".
using Campi = std::array<QString, kMaxCampi>;

// The register loaders' fields of their current line: each loader splits the line into it and reads
// it right after.
extern Campi gCampi;

// The fields of riga, left in campi (the result is campi itself); numeroCampi, when given, receives
// how many fields the line has (an empty field counts, a missing one does not). Throws
// plat::RuntimeError 6 when a field has no closing "#" (the slots filled so far keep their text)
// and 9 when a field beyond the 51st holds text.
const Campi& SeparaCampi(const QString& riga, Campi& campi, int* numeroCampi = nullptr);

// The same over a line of the code page as it came, in bytes (every character there is one byte):
// campi receives the bytes of the line's first campi.size() fields (empty beyond its last), and the
// line throws as SeparaCampi would throw on its text.
void SeparaCampiByte(QByteArrayView riga, std::span<QByteArrayView> campi);

// Builds a record line from its fields.
QString RigaDelimitata(const QStringList& campi);
