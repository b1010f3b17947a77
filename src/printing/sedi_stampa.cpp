/*
 * Lists the sites that can be printed, turns a chosen row back into a site and sets the print
 * filters from it. A row travels as its text together with the key {tipo, codice}: the key decides
 * which site is meant, the text supplies the code and description to show. The queries go through
 * PerOgniSede, which borrows a named view and gives it back closed and without filter.
 */
#include "printing/sedi_stampa.h"

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/variant.h"
#include "printing/globali_stampa.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"

namespace {

// Used both to compose the rows and to cut them in LeggiRigaSede, so the two stay in agreement.
const QString kTrattino = QStringLiteral(" - ");
const QString kMarcaOccasionale = QStringLiteral("  (SEDE OCCASIONALE)");

QString Testo(const QVariant& v) { return txt::valueText(v); }

QString CodiceComponente(const QVariant& codice) {
  // Padded with zeros to at least three digits: 7 becomes "007", while 1234 stays whole.
  return txt::isNull(codice) || !codice.isValid() ? QString()
                                                  : QStringLiteral("%1").arg(codice.toLongLong(), 3, 10, QLatin1Char('0'));
}

// Walks the rows of the named view under the current application, in the view's order, while
// `riga` answers true; the recordset is left closed and without filter.
void PerOgniSede(QStringView vista, const std::function<bool(const db::Recordset&)>& riga) {
  // The recordset belongs to DE and is reached by name, so it is closed before the filter is set,
  // and the filter is removed on the error path as well.
  db::Recordset& rs = DE.rs(vista);
  rs.close();
  rs.setFilter(gFiltroOpe);
  try {
    rs.open();
    while (!rs.eof() && riga(rs)) rs.moveNext();
  } catch (...) {
    rs.close();
    rs.clearFilter();
    throw;
  }
  rs.close();
  rs.clearFilter();
}

bool ComuneConProvincia(const QVariant& codComune) {
  const QVariant prov =
      CorsiDB.scalar(QStringLiteral("SELECT Prov FROM Comuni WHERE CodComune = ?"), {Testo(codComune)});
  return !Testo(prov).trimmed().isEmpty();
}

}  // namespace

// LeggiRigaSede expects exactly these two elements in this order.
QVariant SedeStampa::chiave() const { return QVariantList{tipo, codice}; }

QString RigaSedeStampaComponente(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo) {
  return CodiceComponente(codice) + kTrattino + Testo(nome) + kTrattino + Testo(indirizzo);
}

QString RigaSedeStampaOccasionale(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo) {
  return Testo(codice) + kTrattino + Testo(nome) + kTrattino + Testo(indirizzo) + kMarcaOccasionale;
}

QList<SedeStampa> SediConCorsiStampa() {
  QList<SedeStampa> sedi;
  // Component sites come first, then the occasional ones; returning true lets the walk reach the
  // last row.
  PerOgniSede(u"QryCompoCorsi", [&](const db::Recordset& rs) {
    sedi.append({kSedeStampaComponente, rs.value(u"Componente").toLongLong(),
                 RigaSedeStampaComponente(rs.value(u"Componente"), rs.value(u"CorsiCompo.Denominazione"),
                                          rs.value(u"Indirizzo"))});
    return true;
  });
  PerOgniSede(u"QrySediOccUtilCorsi", [&](const db::Recordset& rs) {
    sedi.append({kSedeStampaOccasionale, rs.value(u"CorsiSediOcc.SedeOcc").toLongLong(),
                 RigaSedeStampaOccasionale(rs.value(u"CorsiSediOcc.SedeOcc"), rs.value(u"CorsiSediOcc.Denominazione"),
                                           rs.value(u"Indirizzo"))});
    return true;
  });
  return sedi;
}

std::optional<SceltaSede> LeggiRigaSede(const QString& testo, const QVariant& chiave) {
  // A key that is not a list converts to an empty one, so it is refused here like a list of the
  // wrong length.
  const QVariantList k = chiave.toList();
  if (k.size() != 2) return std::nullopt;
  SceltaSede s;
  s.tipo = k.at(0).toString();
  if (s.tipo != kSedeStampaComponente && s.tipo != kSedeStampaOccasionale) return std::nullopt;
  bool numero = false;
  s.codice = k.at(1).toLongLong(&numero);
  if (!numero) return std::nullopt;
  // Cut at the first separator only: "007 - ALFA - VIA UNO" gives the code "007" and the
  // description "ALFA - VIA UNO". Without a separator the whole text is the code.
  const int trattino = testo.indexOf(kTrattino);
  s.codiceTesto = trattino < 0 ? testo : testo.left(trattino);
  s.descrizione = trattino < 0 ? QString() : testo.mid(trattino + kTrattino.size());
  return s;
}

void ImpostaSceltaSede(const std::optional<SceltaSede>& scelta) {
  // Both filters are reset before either is set, so a choice of one kind leaves no filter of the
  // other kind behind.
  gFiltroSedeStampa = db::Filter::none();
  gFiltroSedeOccStampa = db::Filter::none();
  if (!scelta) {
    gTipoSedeStampa.clear();
    gSedeInteressata = QStringLiteral("0");
    gDesSede.clear();
    return;
  }
  gTipoSedeStampa = scelta->tipo;
  if (scelta->tipo == kSedeStampaComponente)
    gFiltroSedeStampa = gFiltroOpe && db::eq(QStringLiteral("Componente"), scelta->codice);
  else
    gFiltroSedeOccStampa = gFiltroOpe && db::eq(QStringLiteral("CorsiSediOcc.SedeOcc"), scelta->codice);
  ImpostaSedeInteressata(scelta->codiceTesto, scelta->descrizione);
}

int IntervalloStampaMs(const QString& secondi) {
  // Counts the leading ASCII digits; isDigit() alone would also accept digits of other scripts.
  // "12s" counts two, "s12" none and gives 0.
  int cifre = 0;
  while (cifre < secondi.size() && secondi.at(cifre).isDigit() && secondi.at(cifre).unicode() < 128) ++cifre;
  if (cifre == 0) return 0;
  // Three digits are enough to exceed the limit of 99 and keep toInt() from overflowing: "12"
  // gives 12000, while "99999999999" is read as 999 and gives 99000.
  const int valore = secondi.left(std::min(cifre, 3)).toInt();
  return std::min(valore, 99) * 1000;
}

bool SediConProvincia() {
  bool tutte = true;
  for (const QStringView vista : {QStringView(u"QryCompoCorsi"), QStringView(u"QrySediOccUtilCorsi")}) {
    // The assignment is also the answer to the walk: the first site without a province stops it
    // and leaves tutte false. A view without rows leaves it true.
    PerOgniSede(vista, [&](const db::Recordset& rs) { return tutte = ComuneConProvincia(rs.value(u"CodComune")); });
    if (!tutte) return false;
  }
  return true;
}
