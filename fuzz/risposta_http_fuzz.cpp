// A server's reply as the transfer reads it off its connection: whatever the pieces it arrives in,
// the reader sees the same reply, a body past the limit is never whole, and nothing whole lacks
// its status. Input: a byte (the size of the pieces, less one), then the reply.
#include <cstddef>
#include <cstdint>

#include "support/lettura_a_pezzi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr qint64 kMassimo = 4096;
  const QByteArray risposta(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  const test::EsitoHttp intera = test::LeggiAPezzi(risposta, risposta.size() + 1, kMassimo);
  const test::EsitoHttp aPezzi = test::LeggiAPezzi(risposta, qsizetype(data[0]) + 1, kMassimo);
  if (!(intera == aPezzi)) __builtin_trap();
  if (intera.corpo.size() > kMassimo + 1 || (intera.intero && (intera.oltre || intera.status == 0))) __builtin_trap();
  return 0;
}
