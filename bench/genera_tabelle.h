#pragma once
// Synthetic decoding-table files of any size, for measuring the loader.
#include <QString>
#include <QStringList>
#include <vector>

// The fields of row i of a synthetic Comuni table (6 columns, key CodComune).
QStringList CampiComune(int i);
// Writes "<cartella>/Comuni.txt": the header and righe rows, Windows-1252, CR LF.
void GeneraComuni(const QString& cartella, int righe, const QString& intestazione = QStringLiteral("#INSTALLAZIONE#"));
