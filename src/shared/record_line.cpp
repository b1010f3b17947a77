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

// The next "#" from da on, or -1. Fields are short: in bytes, a block looked at in place costs
// less than a call for each.
qsizetype Cancelletto(QStringView riga, qsizetype da) { return riga.indexOf(u'#', da); }
qsizetype Cancelletto(QByteArrayView riga, qsizetype da) {
  namespace l = txt::lanes;
  const l::Lanes cancelletto = l::splat('#');
  qsizetype i = da;
  for (; riga.size() - i >= l::kLanes; i += l::kLanes)
    if (const int lane = l::firstLane(l::load(riga.data() + i) == cancelletto); lane >= 0) return i + lane;
  for (; i < riga.size(); ++i)
    if (riga[i] == '#') return i;
  return -1;
}

// How the walk of a line ended.
enum class Esito { Intera, SenzaChiusura, Troppi };

// The walk of a record line, the same over its text and over its bytes: campo(i, inizio, lunghezza)
// for each of the first kMaxCampi fields in order, an empty one too; n is then the number of
// fields (Intera), the field without its closing "#" (SenzaChiusura) or the first field beyond
// the last slot that holds text (Troppi).
template <typename Vista, typename Campo>
Esito PerCampo(Vista riga, int& n, Campo campo) {
  const qsizetype len = riga.size();
  // The first character is taken as the opening "#"; separators "#,#" are skipped, not examined.
  qsizetype p = 1;
  n = 0;
  while (p < len) {
    const qsizetype close = Cancelletto(riga, p);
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
  const Esito esito = PerCampo(QStringView(riga), n, [&](int i, qsizetype inizio, qsizetype lunghezza) {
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
  const Esito esito = PerCampo(riga, n, [&](int i, qsizetype inizio, qsizetype lunghezza) {
    if (size_t(i) < campi.size()) campi[size_t(i)] = riga.sliced(inizio, lunghezza);
  });
  if (esito != Esito::Intera) Errore(esito);
}

QString RigaDelimitata(const QStringList& campi) {
  return '#' + campi.join(QStringLiteral("#,#")) + '#';
}
