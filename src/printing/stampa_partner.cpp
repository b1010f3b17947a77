/*
 * Prints the partner page of a course, which can grow into several documents. The course's site
 * and number make one filter, used first on CorsiProp for the yes/no answer and then on
 * CorsiPartner for the list. Blocks are typed one after the other at the cursor, and its height
 * between two blocks decides whether the current document is closed and a continuation opened.
 * Both recordsets are shared by name, so each is closed and its filter cleared after use.
 */
#include "printing/stampa_partner.h"

#include <QScopeGuard>

#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

// One line of a partner's block: its font, its fixed text, the column typed after it, and the
// paragraph marks that end it. The first line keeps the font found where it is typed.
struct RigaBlocco {
  bool arial;
  bool grassetto;
  const char16_t* testo;
  const char16_t* colonna;
  int paragrafi;
};

// An entry with 0 paragraphs leaves the next one on the same line: for a partner named Alfa the
// first two print "Denominazione     Alfa".
constexpr RigaBlocco kBlocco[] = {
    {false, true, u"Denominazione", nullptr, 0},
    {true, false, u"     ", u"Denominazione", 1},
    {true, true, u"Codice fiscale", nullptr, 0},
    {true, false, u"     ", u"CodFiscale", 2},
    {true, true, u"Descrizione e quantificazione dell'attività svolta e del rapporto di partnership", nullptr, 1},
    {true, false, u"", u"AttivitaSvolta", 3},
};

void ScriviRiga(doc::PageDocument& pagina, const RigaBlocco& r, const db::Recordset& partner) {
  QString testo = QString::fromUtf16(r.testo);
  // Read before any formatting or typing, so a column that fails leaves nothing of its line on the
  // page.
  if (r.colonna) testo += ValoreTesto(partner.value(r.colonna));
  if (r.arial) pagina.setFontName(QStringLiteral("Arial"));
  pagina.setBold(r.grassetto);
  pagina.typeText(testo);
  for (int i = 0; i < r.paragrafi; ++i) pagina.typeParagraph();
}

}  // namespace

db::Filter FiltroPartnerCorso(const QVariant& sede, const QString& corso) {
  // The && joins the conditions into one db::Filter; it does not evaluate them here.
  return gFiltroOpe && db::eq(QStringLiteral("SedeInteressata"), sede) && db::eq(QStringLiteral("Corso"), corso);
}

void StampaPartner(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma, const QString& corso) {
  PassiPagina p(s, RegolaFaseStampa());
  if (!p.apri(QStringLiteral("_VESTRAMIL07.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma.trimmed(), true);
  p.passo([&] { s.SostituisciSegnaposto(s.versioneTesto, QStringLiteral("<ver>"), false); });
  p.passo([&] { s.SostituisciSegnaposto(corso, QStringLiteral("<ProgCorso>"), false); });

  const db::Recordset& corsi = DE.rs(u"QryCorsi");
  // Kept outside the step because the filter and the heading of each continuation page need them
  // later.
  QVariant sede;
  QString compoResp;
  p.passo([&] {
    sede = corsi.value(u"SedeInteressata");
    compoResp = ValoreTesto(corsi.value(u"CompoResp"));
  });
  const db::Filter filtro = FiltroPartnerCorso(sede, corso);

  db::Recordset& proposte = DE.rs(u"CorsiProp");
  QString risposta;
  p.passo([&] {
    proposte.close();
    proposte.setFilter(filtro);
    proposte.open();
    risposta = ValoreTesto(proposte.value(u"Partner"));
  });
  p.passo([&] { s.CompilaCk(QStringLiteral("<ck1>"), risposta == QLatin1String("S")); });
  p.passo([&] { s.CompilaCk(QStringLiteral("<ck2>"), risposta == QLatin1String("N")); });
  // Without this, the next user of CorsiProp would inherit this course's filter.
  p.passo([&] {
    proposte.close();
    proposte.clearFilter();
  });

  db::Recordset& partner = DE.rs(u"CorsiPartner");
  p.passo([&] {
    partner.close();
    partner.setFilter(filtro);
    // Descending order is part of the page's layout, and the loop below types the rows as they
    // come.
    partner.setSort(QStringLiteral("Denominazione DESC"));
    partner.open();
  });
  // A part that does not go out ends the run inside the list: the list is let go all the same.
  auto rilascia = qScopeGuard([&partner] {
    partner.close();
    partner.clearFilter();
  });
  // Clears the placeholder and leaves the cursor where the first block begins.
  p.passo([&] { s.SostituisciSegnaposto(QString(), QStringLiteral("<n3>"), false); });
  // Bounded by the rows read, so a list that cannot be walked ends all the same.
  const int righe = partner.isOpen() ? partner.recordCount() : 0;
  for (int riga = 1; riga <= righe; ++riga) {
    for (const RigaBlocco& r : kBlocco) p.passo([&] { ScriviRiga(s.documento(), r, partner); });
    // Starts as true, so a move that fails ends the list instead of typing the same partner again.
    bool ultima = true;
    p.passo([&] {
      partner.moveNext();
      ultima = partner.eof();
    });
    if (ultima) break;
    // Stays false if the height cannot be read, and the list then goes on in the same document. A
    // cursor at 600 stays on the page, one at 600.5 breaks it.
    bool oltre = false;
    p.passo([&] { oltre = s.documento().cursorY() > kLimitePartner; });
    if (!oltre) continue;
    // The filled part must be closed before ApriDoc opens the next document, which becomes the
    // target of the typing that follows.
    p.passo([&] { s.ChiudiPagina(); });
    p.passo([&] {
      s.ApriDoc(tipoStampa, nDoma, corso, compoResp, ValoreTesto(sede), QLatin1String(kCapitoloPartner));
    });
    // On a continuation page the list starts at "<n4>", where the first page has "<n3>".
    p.passo([&] { s.SostituisciSegnaposto(QString(), QStringLiteral("<n4>"), false); });
  }
  p.passo([&] {
    partner.close();
    partner.clearFilter();
  });
  // The step above has already released the list, so the guard must not do it again.
  rilascia.dismiss();
  p.concludi();
}
