/*
 * Holds the joined arguments in one function-local string, created on first use; until
 * ImpostaRigaComando runs, both switches read false.
 */
#include "shared/command_line.h"

namespace {
QString& riga() {
  static QString testo;
  return testo;
}
}  // namespace

void ImpostaRigaComando(const QStringList& argomenti) { riga() = argomenti.join(' '); }

QString RigaComando() { return riga(); }

bool ModalitaDebug() { return riga() == QLatin1String("DEBUG"); }

bool StampaSuFile() { return riga() == QLatin1String("STAMPA_SU_FILE"); }
