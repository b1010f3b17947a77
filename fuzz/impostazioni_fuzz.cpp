// The settings file: any bytes as the file, any section and key. What the writer accepts must read
// back as written.
#include "installazione_fuzz.h"
#include "platform/ini/profile.h"
#include "platform/text/cp1252.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Nessuna);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::nuovoInput();
  // file bytes, NUL, section, NUL, key
  const QList<QByteArray> parti = fuzz::bytes(data, size).split('\0');
  const QString percorso = fuzz::percorso(QStringLiteral("VESTRAMIL.INI"));
  fuzz::scrivi(QStringLiteral("VESTRAMIL.INI"), parti.value(0));
  const QString sezione = txt::decode1252(parti.value(1));
  const QString chiave = txt::decode1252(parti.value(2));
  QString valore;
  ini::readKey(percorso, sezione, chiave, valore);
  if (!ini::writeKey(percorso, sezione, chiave, QStringLiteral("valore scritto"))) return 0;
  if (!ini::readKey(percorso, sezione, chiave, valore) || valore != QLatin1String("valore scritto")) __builtin_trap();
  return 0;
}
