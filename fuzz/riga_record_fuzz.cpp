// The record-line splitter over any line: fields, errors 6 and 9, never a crash; the split of the
// line's bytes gives the same fields and the same error as the split of its text.
#include <array>

#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "shared/record_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray byte = fuzz::bytes(data, size);
  const QString riga = txt::decode1252(byte);
  std::array<QByteArrayView, kMaxCampi> campiByte;
  int erroreByte = 0;
  try {
    SeparaCampiByte(byte, campiByte);
  } catch (const plat::RuntimeError& e) {
    erroreByte = e.number();
  }
  Campi letti;
  try {
    SeparaCampi(riga, letti);
  } catch (const plat::RuntimeError& e) {
    if (e.number() != erroreByte) __builtin_trap();
    return 0;
  }
  if (erroreByte) __builtin_trap();
  for (int i = 0; i < kMaxCampi; ++i)
    if (txt::decode1252(campiByte[size_t(i)]) != letti[i]) __builtin_trap();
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
