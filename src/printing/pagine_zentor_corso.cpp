// The pages of the "Zentor" templates about one course: the course on which QryCorsi stands.
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "platform/db/recordset.h"
#include "platform/text/italian.h"
#include "platform/text/variant.h"
#include "printing/operazioni_zentor.h"
#include "printing/pagine_zentor.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "printing/somme_voci.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/interrogazioni.h"

namespace {

// A stored number as the page shows it; "" for a column left empty or holding no number.
QString TestoNumeroOVuoto(const QVariant& valore, bool importo) {
  // A column without a number gives an empty text, while a stored 0 is still written as a number.
  // importo selects the form with two decimals.
  double v = 0;
  if (!valore.isValid() || txt::isNull(valore) || !txt::valueNumber(valore, v)) return QString();
  return importo ? txt::formatNumber(v, 2) : txt::numberText(v);
}

// Any number other than 0 is a tick, so 1 and -1 both count; a value that is no number leaves the
// box empty.
bool Spuntato(const QVariant& valore) {
  double v = 0;
  return txt::valueNumber(valore, v) && v != 0;
}

// One course page: the template opened, the course read, the heading filled with the course
// number and the site; then the page's own steps, and the page kept.
class PaginaCorso {
 public:
  explicit PaginaCorso(SessioneStampa& sessione) : sessione_(sessione), passi_(sessione, RegolaCompilazione()) {}

  // False when the page has ended (no template, no course to read).
  bool apri(const QString& modello, const QString& tipoStampa, const QString& nDoma, const QStringList& colonne) {
    if (!passi_.apri(modello)) return false;
    // passo() returns true also after an error that was shown or skipped, so its result cannot
    // tell whether the course was read. The row is gathered in a local map and assigned to corso_
    // last: an error at any column leaves corso_ empty, which the test below takes as failure.
    passi_.passo([&] {
      db::Recordset& rs = DE.rs(u"QryCorsi");
      QVariantMap corso;
      // The five key columns are read for every page, the others come from colonne. A column named
      // in neither gives an invalid QVariant from valore(), without an error, so each page must
      // list what it uses.
      for (const QString& c : QStringList{"GrupOpe", "Operatore", "SedeInteressata", "Corso", "Accorp"} + colonne)
        corso.insert(c, rs.value(c));
      corso_ = corso;
    });
    if (!corso_) {
      passi_.termina();
      return false;
    }
    passo([&] { CompilaIntestazione(sessione_, tipoStampa, nDoma, testo("Corso")); });
    passo([&] { sessione_.SostituisciSegnaposto(testo("SedeInteressata"), QStringLiteral("<Sede>"), false); });
    return true;
  }

  // Call it only after apri() has returned true: corso_ is dereferenced without a test. The values
  // were copied by apri(), so QryCorsi is not consulted again.
  QVariant valore(const QString& colonna) const { return corso_->value(colonna); }
  QString testo(const QString& colonna) const { return ValoreTesto(valore(colonna)); }
  void passo(const std::function<void()>& azione) { passi_.passo(azione); }
  void sostituisci(const QString& valore, const QString& segnaposto) {
    passo([&] { sessione_.SostituisciSegnaposto(valore, segnaposto, false); });
  }
  void casella(const QString& segnaposto, bool spunta) {
    passo([&] { sessione_.CompilaCk(segnaposto, spunta); });
  }
  void conserva() { ConservaPagina(passi_, sessione_); }
  // The site's filter of the course window: the current application and the course's site.
  db::Filter filtroSede() const { return gFiltroOpe && db::eq(QStringLiteral("SedeInteressata"), valore("SedeInteressata")); }

 private:
  SessioneStampa& sessione_;
  PassiPagina passi_;
  std::optional<QVariantMap> corso_;
};

// Code and name of a catalogue entry ("01 - AMBITO UNO"); the code alone when the catalogue lacks
// it, "" without a code.
QString VoceCatalogo(const QString& codice, const QString& tabella, const QStringList& chiavi,
                     const QVariantList& valori) {
  // chiavi and valori pair by position: the keys "AmbitoTerr" and "Codice" give "AmbitoTerr = ?
  // AND Codice = ?". Table and key names become part of the SQL text, so callers pass fixed names
  // there and put course data in valori alone.
  if (codice.trimmed().isEmpty()) return QString();
  QStringList condizioni;
  for (const QString& k : chiavi) condizioni << k + QStringLiteral(" = ?");
  const QString sql =
      QStringLiteral("SELECT Descrizione FROM %1 WHERE %2").arg(tabella, condizioni.join(QStringLiteral(" AND ")));
  const QString descrizione = ValoreTesto(CorsiDB.scalar(sql, valori));
  return descrizione.isEmpty() ? codice : codice + QStringLiteral(" - ") + descrizione;
}

// The course's answer to a characteristic: its ValoriChk row, the one of the province first.
bool ValoreCaratteristica(const PaginaCorso& corso, const QVariant& id, const QString& provincia) {
  // The province only affects the order: its row ranks 0 and the others 1, so when it has no row,
  // one of another province can answer.
  const QVariant v = CorsiDB.scalar(
      QStringLiteral("SELECT Valore FROM ValoriChk WHERE GrupOpe = ? AND Operatore = ? AND SedeInteressata = ? "
                     "AND Corso = ? AND Accorp = ? AND ID = ? ORDER BY CASE WHEN Prov = ? THEN 0 ELSE 1 END"),
      {corso.valore("GrupOpe"), corso.valore("Operatore"), corso.valore("SedeInteressata"), corso.valore("Corso"),
       corso.valore("Accorp"), id, provincia});
  return Spuntato(v);
}

}  // namespace

void StampaP071Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma) {
  PaginaCorso p(sessione);
  if (!p.apri(QStringLiteral("_p071Zentor.doc"), tipoStampa, nDoma, {})) return;
  struct Voce {
    const char* segnaposto;
    double (*calcola)(const db::Filter&, const QString&);
    bool voceA;
  };
  static const Voce voci[] = {
      {"<a11>", CalcolaImportoA11, true}, {"<a12>", CalcolaImportoA12, true}, {"<a21>", CalcolaImportoA21, true},
      {"<a22>", CalcolaImportoA22, true}, {"<a31>", CalcolaImportoA31, true}, {"<a32>", CalcolaImportoA32, true},
      {"<a41>", CalcolaImportoA41, true}, {"<a42>", CalcolaImportoA42, true}, {"<b1>", CalcolaImportoB1, false},
      {"<b2>", CalcolaImportoB2, false}};
  const db::Filter sede = p.filtroSede();
  const QString corso = p.testo("Corso");
  double totaleA = 0, totaleB = 0;
  // Each item is its own step, so an amount that cannot be computed is missing from the totals,
  // while the other items are still tried unless the error ends the page. The step adds to a
  // total, so it must not run twice: RegolaCompilazione sets no remedy and no repetition.
  for (const Voce& v : voci)
    p.passo([&] {
      const double importo = v.calcola(sede, corso);
      (v.voceA ? totaleA : totaleB) += importo;
      sessione.SostituisciSegnaposto(txt::formatNumber(importo, 2), QLatin1String(v.segnaposto), false);
    });
  // The totals add the amounts before formatting. With 100 and 50 among the A items and 30 among
  // the B items they are 150, 30 and 180; two amounts of 0.004 print as 0.00 each, but their total
  // as 0.01.
  p.sostituisci(txt::formatNumber(totaleA, 2), QStringLiteral("<TotA>"));
  p.sostituisci(txt::formatNumber(totaleB, 2), QStringLiteral("<TotB>"));
  p.sostituisci(txt::formatNumber(totaleA + totaleB, 2), QStringLiteral("<Totale>"));
  p.conserva();
}

void StampaP08Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma) {
  // Each item: its three factors (parameter, hours, coefficient or students) on the course's row.
  struct Voce {
    // Start of the item's placeholders: a41 leads to <a41Par>, <a41Ore>, <a41Coef> and <a41Imp>.
    const char* nome;
    const char* fattori[3];
  };
  static const Voce voci[] = {{"a41", {"a41_ParamA1", "a41_Ore", "a41_ParamC1"}},
                              {"a42", {"a42_ParamA2", "a42_Ore", "a42_ParamC2"}},
                              {"b1", {"b1_ParamB1", "DurataAnnOre", "NumAll"}},
                              {"b2", {"b2_ParamB2", "DurataAnnOre", "b2NumAll"}}};
  // The columns to read come from the table that the loop uses, so each factor is in the course
  // map. DurataAnnOre occurs twice and simply overwrites itself there.
  QStringList colonne;
  for (const Voce& v : voci)
    for (const char* f : v.fattori) colonne << QLatin1String(f);
  PaginaCorso p(sessione);
  if (!p.apri(QStringLiteral("_p08Zentor.doc"), tipoStampa, nDoma, colonne)) return;
  double importi[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Voce& v = voci[i];
    const QVariant a = p.valore(v.fattori[0]), b = p.valore(v.fattori[1]), c = p.valore(v.fattori[2]);
    // Factors 10, 20 and 2 give 400. If the first is missing, the product is 0: the page then
    // shows an empty parameter beside an amount of zero.
    importi[i] = ProdottoVoce(a, b, c);
    const QString nome = QLatin1Char('<') + QLatin1String(v.nome);
    // b2 has no placeholders for its factors; its amount goes to <Quota> alone and stays out of
    // both totals.
    if (i < 3) {
      p.sostituisci(TestoNumeroOVuoto(a, true), nome + QStringLiteral("Par>"));
      p.sostituisci(TestoNumeroOVuoto(b, false), nome + QStringLiteral("Ore>"));
      p.sostituisci(TestoNumeroOVuoto(c, false), nome + QStringLiteral("Coef>"));
      p.sostituisci(txt::formatNumber(importi[i], 2), nome + QStringLiteral("Imp>"));
    }
  }
  // With amounts 100, 50, 30 and 20 in the order of voci, <TotA4> is 150, <Totale> 180 and <Quota>
  // 20.
  p.sostituisci(txt::formatNumber(importi[0] + importi[1], 2), QStringLiteral("<TotA4>"));
  p.sostituisci(txt::formatNumber(importi[0] + importi[1] + importi[2], 2), QStringLiteral("<Totale>"));
  p.sostituisci(txt::formatNumber(importi[3], 2), QStringLiteral("<Quota>"));
  p.conserva();
}

void StampaP09Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma) {
  // Each name is both the column to read and the core of the placeholder: PO_1 fills <ckPO_1>.
  static const char* const bandierine[] = {"PO_1", "CO_1", "M1", "M2", "M3"};
  QStringList colonne{"TORVISAmbitoTerr", "TORVISSettoreProd", "TORVISFiguraProf"};
  for (const char* b : bandierine) colonne << QLatin1String(b);
  PaginaCorso p(sessione);
  if (!p.apri(QStringLiteral("_p09Zentor.doc"), tipoStampa, nDoma, colonne)) return;
  const QString ambito = p.testo("TORVISAmbitoTerr");
  const QString settore = p.testo("TORVISSettoreProd");
  const QString figura = p.testo("TORVISFiguraProf");
  // "OO", "99", "01" together stand for a figure that is not in the catalogue: nothing is shown.
  const bool nessunaScelta = (ambito + settore + figura).compare(QLatin1String("OO9901"), Qt::CaseInsensitive) == 0;
  // Declared outside the step so that an entry left out, by choice or after an error, stays empty
  // and its placeholder is still replaced.
  QString testi[3];
  p.passo([&] {
    if (nessunaScelta) return;
    testi[0] = VoceCatalogo(ambito, QStringLiteral("AmbitiTerr"), {"Codice"}, {ambito});
    // A sector is looked up within its area, a figure within area and sector; the values must
    // follow the order of the key names.
    testi[1] = VoceCatalogo(settore, QStringLiteral("SettoriProd"), {"AmbitoTerr", "Codice"}, {ambito, settore});
    testi[2] = VoceCatalogo(figura, QStringLiteral("FigureProf"), {"AmbitoTerr", "SettoreProd", "Codice"},
                            {ambito, settore, figura});
  });
  p.sostituisci(testi[0], QStringLiteral("<Ambito>"));
  p.sostituisci(testi[1], QStringLiteral("<Settore>"));
  p.sostituisci(testi[2], QStringLiteral("<Figura>"));
  for (const char* b : bandierine)
    p.casella(QStringLiteral("<ck%1>").arg(QLatin1String(b)), Spuntato(p.valore(QLatin1String(b))));
  p.conserva();
}

void StampaP10Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma) {
  PaginaCorso p(sessione);
  if (!p.apri(QStringLiteral("_p10Zentor.doc"), tipoStampa, nDoma, {})) return;
  QString provincia;
  p.passo([&] {
    provincia = RecuperaCompoProv(p.testo("GrupOpe"), p.valore("Operatore").toLongLong(),
                                  p.valore("SedeInteressata").toLongLong());
  });
  p.sostituisci(provincia, QStringLiteral("<Prov>"));
  // The table is a single step because its cells share one cursor that moves forward; an error
  // midway abandons the remaining rows.
  p.passo([&] {
    db::Recordset rs(&CorsiDB);
    rs.open(QStringLiteral("SELECT ID, Etichetta, Numero, Tipo FROM QryMetadati WHERE PROV = ? ORDER BY Numero, ID"),
            {provincia});
    CelleDaSegnalibro celle(sessione.documento(), QStringLiteral("Caratteristiche"));
    for (; !rs.eof(); rs.moveNext()) {
      const QString tipo = rs.text(u"Tipo").trimmed().toUpper();
      const bool titolo = tipo == QLatin1String("T");
      // Each row calls prossima() three times, for number, box and label. The call itself moves to
      // the next cell, so it is needed for blank cells too; leaving one out would shift every
      // later column.
      celle.prossima().typeText(titolo ? QString() : rs.text(u"Numero"));
      // casella and etichetta are the same page, whose cursor prossima() moves: the box must be
      // written before the label's cell is requested.
      doc::PageDocument& casella = celle.prossima();
      if (tipo == QLatin1String("C")) casella.typeMark(ValoreCaratteristica(p, rs.value(u"ID"), provincia));
      else casella.typeText(QString());
      doc::PageDocument& etichetta = celle.prossima();
      // Set on every row, false included, so that the bold of a title does not carry over to the
      // next label.
      etichetta.setBold(titolo);
      etichetta.typeText(rs.text(u"Etichetta"));
    }
    rs.close();
  });
  p.conserva();
}

void StampaP11Zentor(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma) {
  PaginaCorso p(sessione);
  if (!p.apri(QStringLiteral("_p11Zentor.doc"), tipoStampa, nDoma, {"DesQualif", "Partner", "Delega"})) return;
  p.sostituisci(p.testo("Accorp"), QStringLiteral("<Accorp>"));
  p.sostituisci(p.testo("DesQualif"), QStringLiteral("<DesQualif>"));
  for (const char* domanda : {"Partner", "Delega"}) {
    // Case and outer blanks do not matter: " s" ticks <ckPartnerSI> and leaves <ckPartnerNO>
    // without a tick. An answer other than S or N ticks neither box.
    const QString risposta = p.testo(QLatin1String(domanda)).trimmed().toUpper();
    p.casella(QStringLiteral("<ck%1SI>").arg(QLatin1String(domanda)), risposta == QLatin1String("S"));
    p.casella(QStringLiteral("<ck%1NO>").arg(QLatin1String(domanda)), risposta == QLatin1String("N"));
  }
  p.conserva();
}
