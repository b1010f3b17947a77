/*
 * Shared steps of building a page: filling the heading's placeholders, breaking text into lines,
 * writing them into cells, storing the finished page and multiplying three values.
 * ScriviTestoInCelle cuts with TagliaInRighe, then asks CelleDaSegnalibro for one cell per line.
 */
#include "printing/operazioni_zentor.h"

#include "platform/text/variant.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"

void CompilaIntestazione(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma,
                         const QString& valore) {
  sessione.SostituisciSegnaposto(gIntestazioneRegione, QStringLiteral("<Intestazione>"), false);
  sessione.SostituisciSegnaposto(nDoma.trimmed(), QStringLiteral("<NumDoma>"), false);
  sessione.SostituisciSegnaposto(sessione.dataTesto, QStringLiteral("<Data>"), false);
  sessione.SostituisciSegnaposto(tipoStampa, QStringLiteral("<TIPOSTAMPA>"), true);
  sessione.SostituisciSegnaposto(valore, QStringLiteral("<n1>"), false);
  sessione.CompilaHF(10, sessione.contatorePagine, 1, QString());
}

QStringList TagliaInRighe(const QString& testo, int lunghezza) {
  QStringList righe;
  if (testo.isEmpty()) return righe;
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  for (QString paragrafo : t.split(QLatin1Char('\n'))) {
    bool tagliato = false;
    while (lunghezza > 0 && paragrafo.size() > lunghezza) {
      // The search starts at index lunghezza, one past a full line: with 5, "abcde fgh" is cut at
      // the blank at 5 into "abcde" and "fgh".
      int taglio = paragrafo.lastIndexOf(QLatin1Char(' '), lunghezza);
      int resto = taglio + 1;
      if (taglio <= 0) {
        taglio = lunghezza;  // no blank to cut at: the word is cut
        resto = lunghezza;
      }
      QString riga = paragrafo.left(taglio);
      while (riga.endsWith(QLatin1Char(' '))) riga.chop(1);
      if (!riga.isEmpty()) righe << riga;
      paragrafo = paragrafo.mid(resto);
      while (paragrafo.startsWith(QLatin1Char(' '))) paragrafo.remove(0, 1);
      tagliato = true;
    }
    // An empty paragraph stays as a blank line, but a rest emptied by cutting adds none: with 5,
    // "abcde " gives one line.
    if (!tagliato || !paragrafo.isEmpty()) righe << paragrafo;
  }
  return righe;
}

CelleDaSegnalibro::CelleDaSegnalibro(doc::PageDocument& pagina, const QString& segnalibro) : pagina_(pagina) {
  pagina_.goToBookmark(segnalibro);
}

doc::PageDocument& CelleDaSegnalibro::prossima() {
  // The constructor already stands on the bookmark's cell, so the first call must not move.
  if (!prima_) pagina_.moveToNextCell();
  prima_ = false;
  return pagina_;
}

int ScriviTestoInCelle(SessioneStampa& sessione, const QString& segnalibro, const QString& testo, int lunghezza,
                       int maxRighe) {
  CelleDaSegnalibro celle(sessione.documento(), segnalibro);
  const QStringList righe = TagliaInRighe(testo, lunghezza);
  // Lines beyond maxRighe are dropped: 5 lines with maxRighe 3 write and return 3, and a negative
  // limit gives 0.
  const int scritte = qMax(0, qMin(maxRighe, static_cast<int>(righe.size())));
  for (int i = 0; i < scritte; ++i) celle.prossima().typeText(righe[i]);
  return scritte;
}

void ConservaPagina(PassiPagina& passi, SessioneStampa& sessione) {
  passi.passo([&] { sessione.documento().removeBookmarks(); });
  // Saved before ChiudiDocumenti closes the document, under the counter as it stands now.
  passi.passo([&] { sessione.SalvaPagina(sessione.contatorePagine); });
  passi.passo([&] { sessione.ChiudiDocumenti(); });
}

double ProdottoVoce(const QVariant& a, const QVariant& b, const QVariant& c) {
  double x = 0, y = 0, z = 0;
  // One value that is no number makes the whole product 0.
  if (!txt::valueNumber(a, x) || !txt::valueNumber(b, y) || !txt::valueNumber(c, z)) return 0;
  return x * y * z;
}
