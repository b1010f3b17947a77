// A server reply unpacked as a text package: only the names a download may carry land, inside the
// program folder.
#include <QDir>

#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "shared/pacchetto_testo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pronto = (fuzz::installazione(false), true);
  (void)pronto;
  QDir cartella(gPathApp);
  for (const QString& nome : cartella.entryList(QDir::Files | QDir::Hidden)) cartella.remove(nome);
  try {
    ScriviPacchetto(QStringLiteral("$pacchetto.txt"), QString::fromLatin1(fuzz::bytes(data, size)));
    EstraiFileDaPacchetto(QStringLiteral("$pacchetto.txt"));
  } catch (const plat::RuntimeError&) {
  }
  for (const QString& nome : cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    if (nome != QLatin1String("$pacchetto.txt") && nome != QLatin1String("config") && !NomeFilePacchettoAmmesso(nome))
      __builtin_trap();
  return 0;
}
