// Any body as a gzip reply's: fed whole or in two pieces it decodes to the same bytes with the same
// verdict (whole, cut short, broken), and a stream is whole only at its end, never past an error.
#include <QByteArray>

#include "platform/net/body_decoder.h"

namespace {

struct Esito {
  QByteArray byte;
  bool fed = true, whole = false, broken = false;
};

Esito Decodifica(const QByteArray& corpo, qsizetype taglio) {
  Esito e;
  net::BodyDecoder d;
  if (!d.start("gzip")) __builtin_trap();
  const auto sink = [&e](const char* p, size_t n) {
    e.byte.append(p, qsizetype(n));
    return true;
  };
  for (const QByteArray& pezzo : {corpo.left(taglio), corpo.mid(taglio)})
    if (e.fed && !pezzo.isEmpty()) e.fed = d.feed(pezzo.constData(), size_t(pezzo.size()), sink);
  e.whole = d.whole();
  e.broken = d.broken();
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray corpo(reinterpret_cast<const char*>(data), qsizetype(size));
  const Esito intero = Decodifica(corpo, corpo.size());
  const Esito aPezzi = Decodifica(corpo, size ? qsizetype(data[0]) % qsizetype(size) : 0);
  if (intero.fed != !intero.broken || aPezzi.fed != !aPezzi.broken) __builtin_trap();
  if (intero.broken != aPezzi.broken || intero.whole != aPezzi.whole) __builtin_trap();
  if (!intero.broken && intero.byte != aPezzi.byte) __builtin_trap();
  return 0;
}
