/*
 * Fills the delegation page of one course as a chain of steps run through one PassiPagina. The
 * heading and the boxes come from the row on which QryCorsi stands, the cost sub-items from a
 * query with its own recordset, and the two long texts from the course row again, before concludi
 * ends the page. Typing lands wherever the step before it left the cursor, so the inserted table
 * row and the replaced placeholder must come right before the text that belongs there.
 */
#include "printing/stampa_delega.h"

#include "printing/pagine_domanda.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"

namespace {

// Read from the last down: each row goes right below the bookmark, above the ones before it.
const QString kVociSelezionate = QStringLiteral(
    "SELECT * FROM QryCorsiSottoVociSpesa WHERE NumDoma = ? AND SedeInteressata = ? AND Corso = ? AND Accorp = ? "
    "AND Selezionato <> 0 ORDER BY VoceSpesa DESC, CAST(SottoVoceSpesa AS REAL) DESC");

// Pairs a column of the course row with the placeholder whose place its text takes.
struct TestoDelega {
  const char16_t* colonna;
  const char* segnaposto;
};
constexpr TestoDelega kTesti[] = {{u"DelegaDescrizione", "<desc>"}, {u"DelegaMotivazioni", "<motiv>"}};

}  // namespace

// Cuts at full length and gives one character back when the cut would split a pair. The minimum of
// 2 leaves at least one character after that, so the loop moves on. With length 4, "abc\r\nd"
// gives "abc" and then "\r\nd".
QStringList PezziDiTesto(const QString& testo, int lunghezza) {
  QStringList pezzi;
  lunghezza = qMax(2, lunghezza);
  for (qsizetype inizio = 0; inizio < testo.size();) {
    qsizetype n = qMin<qsizetype>(lunghezza, testo.size() - inizio);
    const qsizetype fine = inizio + n;
    if (fine < testo.size() &&
        ((testo[fine - 1] == u'\r' && testo[fine] == u'\n') || testo[fine - 1].isHighSurrogate()))
      --n;
    pezzi << testo.mid(inizio, n);
    inizio += n;
  }
  return pezzi;
}

void StampaDelega(SessioneStampa& s, const QString& tipoStampa, const QString& nDoma, const QString& corso) {
  PassiPagina p(s, RegolaFaseStampa());
  if (!p.apri(QStringLiteral("_VESTRAMIL08.doc"))) return;
  CompilaTestata(p, s, tipoStampa, nDoma.trimmed(), true);
  p.passo([&] { s.SostituisciSegnaposto(corso, QStringLiteral("<ProgCorso>"), false); });

  const db::Recordset& corsi = DE.rs(u"QryCorsi");
  p.passo([&] { s.SostituisciSegnaposto(ValoreTesto(corsi.value(u"SedeInteressata")), QStringLiteral("<ProgSede>"), true); });
  p.passo([&] { s.SostituisciSegnaposto(ValoreTesto(corsi.value(u"CompoResp")), QStringLiteral("<n2>"), true); });
  // Read once for both boxes; if the read fails it stays empty and both comparisons are false.
  QString delega;
  p.passo([&] { delega = ValoreTesto(corsi.value(u"Delega")); });
  p.passo([&] { s.CompilaCk(QStringLiteral("<ck1>"), delega == QLatin1String("S")); });
  p.passo([&] { s.CompilaCk(QStringLiteral("<ck2>"), delega == QLatin1String("N")); });

  db::Recordset voci(&CorsiDB);
  p.passo([&] { voci.open(kVociSelezionate, {gNumDoma, corsi.value(u"SedeInteressata"), corso, gAccorp}); });
  // Bounded by the rows read, so a list that cannot be walked ends all the same.
  const int righe = voci.isOpen() ? voci.recordCount() : 0;
  for (int riga = 1; riga <= righe; ++riga) {
    // Becomes true only after the insertion has returned, so a failed one cannot send the texts
    // into whatever cell the cursor stands in.
    bool inserita = false;
    p.passo([&] {
      s.InserisciRigaTabella(QStringLiteral("VociSpesa"));
      inserita = true;
    });
    if (inserita) {
      p.passo([&] {
        s.documento().typeText(ValoreTesto(voci.value(u"VoceSpesa")) + QLatin1Char(' ') +
                               ValoreTesto(voci.value(u"SottoVoceSpesa")));
      });
      p.passo([&] { s.documento().moveToNextCell(); });
      p.passo([&] { s.documento().typeText(ValoreTesto(voci.value(u"Descrizione"))); });
    }
    // Moves on even when the row was not inserted, so a failure costs one sub-item and does not
    // repeat it.
    p.passo([&] { voci.moveNext(); });
  }
  p.passo([&] { voci.close(); });

  for (const TestoDelega& t : kTesti) {
    QString testo;
    p.passo([&] { testo = ValoreTesto(corsi.value(t.colonna)); });
    // Runs for an empty text too, so the placeholder goes in either case.
    p.passo([&] { s.SostituisciSegnaposto(QString(), QLatin1String(t.segnaposto), false); });
    // A text of 600 characters goes out as 250, 250 and 100 when no cut meets a pair.
    for (const QString& pezzo : PezziDiTesto(testo, kPezzoTesto)) p.passo([&] { s.documento().typeText(pezzo); });
  }
  p.concludi();
}
