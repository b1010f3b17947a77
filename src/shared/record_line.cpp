#include "shared/record_line.h"

#include <QStringList>

#include "platform/runtime_error.h"
#include "platform/text/lanes.h"

Campi gCampi;

namespace {

// Empties the slots from the first on; most are empty already.
void Svuota(Campi& campi, int primo) {
  for (int i = primo; i < kMaxCampi; ++i)
    if (!campi[i].isNull()) campi[i].clear();
}

// The next "#" from da on, or -1, over the text.
struct CancellettiTesto {
  explicit CancellettiTesto(QStringView testo) : riga(testo) {}
  QStringView riga;
  qsizetype operator()(qsizetype da) const { return riga.indexOf(u'#', da); }
};

// The same over bytes. Fields are short: the "#"s of 64 bytes of the line are found together, as
// the bits of a word, so that each field within them costs a shift.
class CancellettiByte {
 public:
  explicit CancellettiByte(QByteArrayView riga) : riga_(riga) {}

  qsizetype operator()(qsizetype da) {
    for (;;) {
      if (da - base_ < 64) {
        if (const quint64 m = maschera_ >> (da - base_)) return da + __builtin_ctzll(m);
        if (base_ + 64 >= riga_.size()) return -1;
        da = base_ + 64;
      }
      Leggi(da);
    }
  }

 private:
  // The "#"s of the 64 bytes from da on, a bit for each; none past the line's end, whose last
  // sixteen bytes are looked at with those already seen dropped.
  void Leggi(qsizetype da) {
    namespace l = txt::lanes;
    const char* const d = riga_.data();
    const qsizetype len = riga_.size();
    const auto blocco = [&](qsizetype i) { return quint64(l::laneMask(l::load(d + i) == l::splat('#'))); };
    base_ = da;
    if (len - da >= 64) {
      maschera_ = blocco(da) | blocco(da + 16) << 16 | blocco(da + 32) << 32 | blocco(da + 48) << 48;
      return;
    }
    maschera_ = 0;
    qsizetype i = da;
    for (; len - i >= l::kLanes; i += l::kLanes) maschera_ |= blocco(i) << (i - da);
    if (i == len) return;
    if (len >= l::kLanes) {
      maschera_ |= blocco(len - l::kLanes) >> (l::kLanes - (len - i)) << (i - da);
      return;
    }
    for (; i < len; ++i)
      if (d[i] == '#') maschera_ |= quint64(1) << (i - da);
  }

  QByteArrayView riga_;
  qsizetype base_ = -64;  // the bytes looked at: [base_, base_ + 64)
  quint64 maschera_ = 0;
};

// How the walk of a line ended.
enum class Esito { Intera, SenzaChiusura, Troppi };

// The walk of a record line, the same over its text and over its bytes: campo(i, inizio, lunghezza)
// for each of the first kMaxCampi fields in order, an empty one too; n is then the number of
// fields (Intera), the field without its closing "#" (SenzaChiusura) or the first field beyond
// the last slot that holds text (Troppi).
template <typename Cancelletti, typename Vista, typename Campo>
Esito PerCampo(Vista riga, int& n, Campo campo) {
  Cancelletti cancelletto(riga);
  const qsizetype len = riga.size();
  // The first character is taken as the opening "#"; separators "#,#" are skipped, not examined.
  qsizetype p = 1;
  n = 0;
  while (p < len) {
    const qsizetype close = cancelletto(p);
    const qsizetype end = close < 0 ? len : close;
    if (end > p && n >= kMaxCampi) return Esito::Troppi;
    if (n < kMaxCampi) campo(n, p, end - p);
    if (close < 0) return Esito::SenzaChiusura;
    p = close + 3;
    ++n;
  }
  return Esito::Intera;
}

[[noreturn]] void Errore(Esito esito) {
  throw plat::RuntimeError(esito == Esito::Troppi ? plat::ErrorKind::SubscriptOutOfRange : plat::ErrorKind::Overflow);
}

}  // namespace

const Campi& SeparaCampi(const QString& riga, Campi& campi, int* numeroCampi) {
  int n = 0;
  const Esito esito = PerCampo<CancellettiTesto>(QStringView(riga), n, [&](int i, qsizetype inizio, qsizetype lunghezza) {
    if (lunghezza > 0) campi[i] = riga.mid(inizio, lunghezza);
    else if (!campi[i].isNull()) campi[i].clear();
  });
  if (esito == Esito::Troppi) Errore(esito);
  Svuota(campi, esito == Esito::SenzaChiusura ? n + 1 : n);
  if (esito == Esito::SenzaChiusura) Errore(esito);
  if (numeroCampi) *numeroCampi = n;
  return campi;
}

void SeparaCampiByte(QByteArrayView riga, std::span<QByteArrayView> campi) {
  for (QByteArrayView& c : campi) c = {};
  int n = 0;
  const Esito esito = PerCampo<CancellettiByte>(riga, n, [&](int i, qsizetype inizio, qsizetype lunghezza) {
    if (size_t(i) < campi.size()) campi[size_t(i)] = riga.sliced(inizio, lunghezza);
  });
  if (esito != Esito::Intera) Errore(esito);
}

QString RigaDelimitata(const QStringList& campi) {
  return '#' + campi.join(QStringLiteral("#,#")) + '#';
}
