// The record-line splitter over any line: fields, errors 6 and 9, never a crash.
#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "shared/record_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString riga = txt::decode1252(fuzz::bytes(data, size));
  Campi letti;
  try {
    SeparaCampi(riga, letti);
  } catch (const plat::RuntimeError&) {
    return 0;
  }
  // A line split without error is built again from its fields and split the same way, as long as
  // no field holds the delimiter itself.
  QStringList campi(letti.begin(), letti.end());
  while (!campi.isEmpty() && campi.back().isEmpty()) campi.removeLast();
  for (const QString& c : campi)
    if (c.contains(QLatin1Char('#'))) return 0;
  if (campi.isEmpty()) return 0;
  Campi di_nuovo;
  SeparaCampi(RigaDelimitata(campi), di_nuovo);
  if (di_nuovo != letti) __builtin_trap();
  return 0;
}
