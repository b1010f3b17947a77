#pragma once
// A text package of the region's server carrying every file of a folder, for the fake server.
#include <QByteArray>
#include <QString>

namespace test {
QByteArray PacchettoDaCartella(const QString& cartella);
}  // namespace test
