#pragma once
// The delimited record line of the program's text files: "#" field "#,#" field ... "#".
#include <QString>
#include <array>

constexpr int kMaxCampi = 51;

// Fields of the last line parsed by SeparaCampi; slots beyond the line's last field hold "".
extern std::array<QString, kMaxCampi> gCampi;

// Parses riga into gCampi. Throws plat::RuntimeError 6 when a field has no closing "#" (the
// slots filled so far keep their text) and 9 when a field beyond the 51st holds text.
void SeparaCampi(const QString& riga);

// Builds a record line from its fields.
QString RigaDelimitata(const QStringList& campi);
