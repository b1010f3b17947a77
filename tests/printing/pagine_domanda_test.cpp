// The application's pages 01 to 08 as a run builds them: their whole text against golden files,
// saved as PDF under "STAMPA_SU_FILE", painted by the image sink, and with Null values.
#include <QImage>
#include <QRegularExpression>

#include "domanda_stampa_prova.h"
#include "printing/corse_stampa.h"
#include "printing/stampa_ats.h"
#include "printing/stampa_delega.h"
#include "printing/stampa_frontespizio.h"
#include "printing/stampa_partner.h"
#include "printing/stampa_scheda_corso.h"
#include "printing/stampa_sede.h"
#include "printing/stampa_sezione_a.h"

namespace {

// Runs the print procedures of the application's pages against the fixture database and looks at
// what reaches each output. StampaPagine drives one page after another through a shared session,
// and the tests differ in the sink that session is given: the recording printer, a PDF factory or
// an image sink. The page procedures take their data from the current application and from
// QryCorsi, so the context set in SetUp and the position on the course must be in place before
// they run. The last test leaves StampaPagine aside and lets the full run choose the pages itself.
class PagineDomanda : public test::DomandaStampaProva {
 protected:
  // Pages 01 to 08 as the full print builds them, the site page of component 2 and the three pages
  // of its course 0002.
  void StampaPagine(SessioneStampa& s) {
    const QString tipo = QStringLiteral("BOZZA");
    const QString n = s.numDomaTesto;
    // The caller advances the counter, since these page procedures leave it as they find it: a
    // session that starts at 0 prints the first page as 1 and the last as 8.
    ++s.contatorePagine;
    StampaFrontespizio(s, tipo, n);
    ++s.contatorePagine;
    StampaRiepilogo(s, tipo, n);
    ++s.contatorePagine;
    StampaSezioneA(s, tipo, n);
    ++s.contatorePagine;
    StampaATS(s, tipo, n);
    ++s.contatorePagine;
    StampaSede(s, tipo, n, kSedeComponente, 2);
    ++s.contatorePagine;
    // Puts QryCorsi on course 0002 before its three pages; without it the course sheet would have
    // no current row to read.
    SulCorso(QStringLiteral("0002"));
    StampaSchedaCorso(s, tipo, n);
    ++s.contatorePagine;
    StampaPartner(s, tipo, n, QStringLiteral("0002"));
    ++s.contatorePagine;
    StampaDelega(s, tipo, n, QStringLiteral("0002"));
  }
};

TEST_F(PagineDomanda, EachPageMatchesItsGoldenFile) {
  auto s = sessioneA(0);
  StampaPagine(*s);
  ASSERT_EQ(stampante.printed().size(), 8);
  for (int i = 0; i < 8; ++i) {
    const QString nome = QStringLiteral("pagina0%1.txt").arg(i + 1);
    SCOPED_TRACE(nome.toStdString());
    // Today's date changes from run to run, so it is replaced by the fixed text the golden files
    // hold.
    EXPECT_EQ(QString(stampante.printed()[i]).replace(DataStampa(), "gg/mm/aaaa").toStdString(),
              golden(nome).toStdString());
    EXPECT_EQ(stampante.records()[i].sheets, 1) << "one A4 sheet each";
  }
  // Eight increments from 0 and nothing more: with two partners, no continuation page has moved
  // the counter on.
  EXPECT_EQ(s->contatorePagine, 8);
}

TEST_F(PagineDomanda, UnderStampaSuFileEveryPageIsSavedAsAPdfDocument) {
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  // The recording printer still takes the printer's place, so a page sent to paper by mistake
  // would show up in its records.
  SessioneStampa s({&stampante, doc::PdfSink::factory(), [](int) {}});
  s.numDomaTesto = "1";
  StampaPagine(s);
  EXPECT_TRUE(stampante.records().empty()) << "nothing printed";
  const QStringList pdf = QDir(gPathApp).entryList({"Pag* - *Pelvargo_p01.pdf"}, QDir::Files, QDir::Name);
  // The page number is part of the file name, so eight pages of one day give eight distinct files.
  ASSERT_EQ(pdf.size(), 8) << pdf.join(", ").toStdString();
  for (const QString& nome : pdf) {
    QFile f(gPathApp + nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-") << nome.toStdString();
  }
}

TEST_F(PagineDomanda, TheImageSinkPaintsEveryPage) {
  // The image sink stands in the printer's place and no factory for saved files is given, as this
  // run has no switch on its command line.
  doc::ImageSink immagini(gPathApp + "pagina-%1.png", 60);
  SessioneStampa s({&immagini, {}, [](int) {}});
  s.numDomaTesto = "1";
  StampaPagine(s);
  ASSERT_EQ(immagini.files().size(), 8);
  for (const QString& file : immagini.files()) {
    const QImage img(file);
    ASSERT_FALSE(img.isNull()) << file.toStdString();
    int scuri = 0;
    // Every second pixel in both directions is looked at, about a quarter of the image, so more
    // than 500 dark samples mean roughly 2000 dark pixels.
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width(); x += 2) scuri += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(scuri, 500) << "a page with text and boxes: " << file.toStdString();
  }
}

TEST_F(PagineDomanda, NullValuesPrintEmptyAndLeaveNoPlaceholderOnAnyPage) {
  Esegui("UPDATE Installazione SET nImpegno = NULL, nAdesioni = NULL, nAdesioniEnti = NULL, CodFisc = NULL, "
         "Corrispondenza = NULL, LegNome = NULL, LegComNasc = NULL, LegProvNasc = NULL, LegGGNasc = NULL, "
         "LegMMNasc = NULL, LegAAAANasc = NULL, ContIntCC = NULL, ContIBAN = NULL, ContDesBanca = NULL, "
         "ContAge = NULL, ContIndirAge = NULL, ContNumCC = NULL, ATIATS = NULL");
  Esegui("UPDATE CorsiOper SET Denominazione = NULL, ProvCCIAA = NULL, CodCCIAA = NULL, AnnoCCIAA = NULL, "
         "AttEcono = NULL, NominativoReferente = NULL, CodFiscaleReferente = NULL");
  Esegui("UPDATE CorsiCompo SET Denominazione = NULL, CodComune = NULL, Cap = NULL, Indirizzo = NULL, "
         "StatoEstero = NULL, CittaEstero = NULL, Tel = NULL, Fax = NULL, Email = NULL, Riferimento = NULL");
  Esegui("UPDATE CorsiSediOcc SET Denominazione = NULL, CodComune = NULL, Cap = NULL, Indirizzo = NULL, "
         "Tel = NULL, Fax = NULL");
  Esegui("UPDATE CorsiSediOccUtil SET Email = NULL, Riferimento = NULL");
  Esegui("UPDATE CorsiProp SET DurataTotIter = NULL, numCFU = NULL, DesQualif = NULL, CodDest1 = NULL, "
         "CodDest2 = NULL, CodDest3 = NULL, CodDest4 = NULL, CodDest5 = NULL, CodScol = NULL, CodOra = NULL, "
         "CodTipologia = NULL, Partner = NULL, Delega = NULL, DelegaDescrizione = NULL, DelegaMotivazioni = NULL");
  // The course at the occasional site 1000 keeps its CompoResp, which ties it to component 1; the
  // courses at the components' own sites lose it.
  Esegui("UPDATE CorsiProp SET CompoResp = NULL WHERE SedeInteressata < 1000");
  Esegui("UPDATE CorsiPropSpese SET Param202 = NULL, Param221 = NULL, NumOre221 = NULL, Param70 = NULL");
  gTipoStampa = QStringLiteral("BOZZA");
  gTipoSedeStampa.clear();
  auto s = sessioneA(0);
  StampaTutto(*s);
  ASSERT_EQ(stampante.printed().size(), 19) << "every page of every site and course";
  // Matches a placeholder such as <n3> that no step has replaced, not even with the empty text.
  static const QRegularExpression segnaposto(QStringLiteral("<[A-Za-z0-9]+>"));
  for (const QString& pagina : stampante.printed())
    EXPECT_FALSE(pagina.contains(segnaposto)) << pagina.toStdString();
  EXPECT_TRUE(ui->calls().empty()) << "a Null is no error";
  EXPECT_EQ(s->errori, 0);
}

}  // namespace
