// The print runs on the fixture application: the page order of the full print for all sites, one
// component and one occasional site, of the print of one course, what each run's error rule
// prints and skips, and a print whose page does not get out.
#include <QRegularExpression>
#include <QTextDocument>

#include "domanda_stampa_prova.h"
#include "printing/corse_stampa.h"
#include "printing/globali_stampa.h"
#include "printing/stampa_delega.h"
#include "printing/stampa_scheda_corso.h"
#include "printing/stampa_sede.h"
#include "support/stampa_qt.h"

namespace {

// Runs the print with a recording printer in place of a real one. A test swaps single page
// builders in pagine to make a run fail at a chosen point, then reads the outcome from ordine(),
// from corsi and from the session's error count.
class CorseStampaProva : public test::DomandaStampaProva {
 protected:
  // The print type and the kind of site are globals that outlive a test, so they are set anew
  // here; an empty kind of site means all sites.
  void SetUp() override {
    DomandaStampaProva::SetUp();
    gTipoStampa = QStringLiteral("BOZZA");
    gTipoSedeStampa.clear();
    // The course pages note the row they were built for, as QryCorsi and gAccorp give it.
    pagine.delega = [this](SessioneStampa& s, const QString& t, const QString& n, const QString& corso) {
      // A merged course has several rows with the same course code, so the note joins the code
      // with gAccorp: "0001/0" and "0001/1" are two printings of course 0001.
      corsi << corso + QLatin1Char('/') + gAccorp;
      EXPECT_EQ(DE.rs(u"QryCorsi").text(u"Corso"), corso);
      StampaDelega(s, t, n, corso);
    };
  }

  // The printed pages in order: the page's number, the site of a page 05 and the course of a page
  // 06, and the footer that numbers it ("05:2(12)").
  QStringList ordine() const {
    // Maps the title stored in a page's document to its page code. A title not listed becomes "?",
    // so an unexpected page shows up in the comparison instead of going unnoticed.
    static const QMap<QString, QString> pagina{
        {"Frontespizio", "01"}, {"Quadro riepilogativo", "02"}, {"Sezione A - Soggetto proponente", "03"},
        {"Sezione A - Composizione dell'ATS", "04"}, {"Sezione B - Sede interessata", "05"},
        {"Sezione C - Scheda del corso", "06"}, {"Sezione C.2 - Soggetti partner", "07"},
        {"Sezione C.4 - Delega di attività", "08"}, {"Pagina di continuazione", "07+"}};
    // Both patterns read the page's text form, where a labelled cell appears as "| Corso |
    // **0001** |". Without a match the capture is empty and the entry reads "06:(6)", which fails
    // the comparison.
    static const QRegularExpression sede(QStringLiteral("\\| Codice sede \\| \\*\\*(\\d+)\\*\\* \\|"));
    static const QRegularExpression corso(QStringLiteral("\\| Corso \\| \\*\\*(\\d+)\\*\\* \\|"));
    QStringList out;
    for (const auto& r : stampante.records()) {
      QString voce = pagina.value(r.document->textDocument().metaInformation(QTextDocument::DocumentTitle), "?");
      if (voce == u"05") voce += QLatin1Char(':') + sede.match(r.text).captured(1);
      if (voce == u"06") voce += QLatin1Char(':') + corso.match(r.text).captured(1);
      // "(n)" of a footer, the bare number of a page numbered by sheets.
      out << voce + QLatin1Char('(') + r.document->bandText(doc::Band::Footer, 1).remove('(').remove(')') +
                 QLatin1Char(')');
    }
    return out;
  }

  // To be called after a run, including one that ended in an error. These recordsets are held by
  // DE and not by the run, so one left open or filtered would carry over into whatever uses it
  // next.
  void ChiusiESenzaFiltro() {
    for (const char16_t* nome : {u"QryATSAtt", u"QryCompoCorsi", u"QryStSediOcc", u"QryCorsi"}) {
      EXPECT_FALSE(DE.rs(nome).isOpen()) << QString::fromUtf16(nome).toStdString();
      EXPECT_TRUE(DE.rs(nome).filter().isEmpty()) << QString::fromUtf16(nome).toStdString();
    }
  }

  // Held per test, so a builder replaced in one test does not reach the next.
  PagineStampa pagine = PagineStampa::Domanda();
  QStringList corsi;
};

// The pages that come before the first site when the application has ATS members; site pages then
// start at number 5.
const QStringList kIntestazione{"01(1)", "02(2)", "03(3)", "04(4)"};

// The 19 pages are 4 leading ones, 7 for site 1 (its own page and three for each of the two rows
// of course 0001), 4 for site 2 and 4 for the occasional site 1000.
TEST_F(CorseStampaProva, AllSitesPrintComponentsFirstThenOccasionalSitesEachMergedCourseOnItsOwn) {
  auto s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_EQ(ordine(), kIntestazione + QStringList({"05:1(5)",   "06:0001(6)", "07(7)",  "08(8)",   "06:0001(9)",
                                                  "07(10)",    "08(11)",     "05:2(12)", "06:0002(13)", "07(14)",
                                                  "08(15)",    "05:1000(16)", "06:0003(17)", "07(18)", "08(19)"}));
  EXPECT_EQ(corsi, QStringList({"0001/0", "0001/1", "0002/0", "0003/0"}));
  EXPECT_EQ(s->errori, 0);
  ChiusiESenzaFiltro();
}

TEST_F(CorseStampaProva, WithoutAtsMembersThereIsNoPage04AndTheSitesStartAtFour) {
  // Removing these rows takes away the ATS members and so page 04; its number passes to the first
  // site page instead of being left as a gap.
  Esegui("DELETE FROM CorsiOperAtt WHERE NumDoma = 1");
  // "UL" together with a filter on Componente prints that component alone and no occasional site.
  gTipoSedeStampa = "UL";
  gFiltroSedeStampa = gFiltroOpe && db::eq("Componente", 2);
  auto s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_EQ(ordine(), QStringList({"01(1)", "02(2)", "03(3)", "05:2(4)", "06:0002(5)", "07(6)", "08(7)"}));
}

TEST_F(CorseStampaProva, AnOccasionalSitePrintsOncePerResponsibleComponentWithThatComponentsCourses) {
  // The copy goes through a temporary table so that the course code and component can be changed
  // before the row is put back beside its original. Site 1000 then has course 0003 under its first
  // component and 0004 under component 2.
  Esegui("CREATE TEMP TABLE Copia AS SELECT * FROM CorsiProp WHERE NumDoma = 1 AND Corso = '0003'");
  Esegui("UPDATE Copia SET Corso = '0004', CompoResp = 2");
  Esegui("INSERT INTO CorsiProp SELECT * FROM Copia");
  Esegui("DROP TABLE Copia");
  gTipoSedeStampa = "SO";
  gFiltroSedeOccStampa = gFiltroOpe && db::eq("CorsiSediOcc.SedeOcc", 1000);
  auto s = sessione();
  StampaTutto(*s, pagine);
  // The site page comes out twice, as 5 and as 9, each time followed only by the course of that
  // component.
  EXPECT_EQ(ordine(), kIntestazione + QStringList({"05:1000(5)", "06:0003(6)", "07(7)", "08(8)", "05:1000(9)",
                                                  "06:0004(10)", "07(11)", "08(12)"}));
  ChiusiESenzaFiltro();
}

TEST_F(CorseStampaProva, APageThatLosesItsDocumentInTheAtsPageEndsTheRunThere) {
  // The replacement builds no page and only raises the session's stop flag. That ends the run
  // without an exception, so no message is expected here.
  pagine.ats = [](SessioneStampa& s, const QString&, const QString&) { s.stop = true; };
  auto s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_EQ(ordine(), QStringList({"01(1)", "02(2)", "03(3)"}));
  ChiusiESenzaFiltro();
}

TEST_F(CorseStampaProva, AnErrorInOneSitesCoursesSkipsOnlyThatSitesRest) {
  // The last page of 0001 leaves the course list closed under the site's loop.
  pagine.delega = [delega = pagine.delega](SessioneStampa& s, const QString& t, const QString& n, const QString& corso) {
    // The builder from SetUp was captured by value, so it is still the old one that runs here and
    // notes the course. Calling pagine.delega instead would call this lambda again without end.
    delega(s, t, n, corso);
    if (corso == u"0001") DE.rs(u"QryCorsi").close();
  };
  ui->expectMessage(ui::vbOK, "Err:");
  auto s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_EQ(ui->calls().back().title, "Errore in compilazione file di stampa");
  EXPECT_EQ(ui->calls().back().flags, ui::vbCritical);
  // Site 1 gets as far as the first row of 0001; the second row, pages 9 to 11 in an undisturbed
  // print, is lost. Site 2 takes number 9 at once, so the skipped pages leave no gap.
  EXPECT_EQ(ordine(), kIntestazione + QStringList({"05:1(5)", "06:0001(6)", "07(7)", "08(8)", "05:2(9)", "06:0002(10)",
                                                  "07(11)", "08(12)", "05:1000(13)", "06:0003(14)", "07(15)", "08(16)"}));
  EXPECT_EQ(s->errori, 1);
  ChiusiESenzaFiltro();
}

TEST_F(CorseStampaProva, AnOccasionalSiteWithoutItsResponsibleComponentSkipsOnlyItsOwnCourses) {
  // Two rows of the occasional site 1000: one without a responsible component (it sorts first),
  // one with component 2.
  Esegui("CREATE TEMP TABLE Copia AS SELECT * FROM CorsiProp WHERE NumDoma = 1 AND Corso = '0003'");
  Esegui("UPDATE Copia SET Corso = '0004', CompoResp = 2");
  Esegui("INSERT INTO CorsiProp SELECT * FROM Copia");
  Esegui("DROP TABLE Copia");
  // This comes after the copy was taken, so only 0003 loses its component and 0004 keeps component
  // 2.
  Esegui("UPDATE CorsiProp SET CompoResp = NULL WHERE Corso = '0003'");
  ui->expectMessage(ui::vbOK, "Err:Utilizzo non valido di Null");
  auto s = sessione();
  StampaTutto(*s, pagine);
  // Calling back() on an empty list is undefined, so the test stops here if no message was shown,
  // and prints the page order to explain why.
  ASSERT_FALSE(ui->calls().empty()) << ordine().join(' ').toStdString();
  EXPECT_EQ(ui->calls().back().title, "Errore in compilazione file di stampa");
  EXPECT_EQ(ui->calls().back().flags, ui::vbCritical);
  // The first 15 pages are the leading ones and the two components, 4 + 7 + 4. Page 16 is the site
  // page of the row without a component: it is out before the error, but its course pages are not.
  // Page 17 opens the same site again for component 2.
  EXPECT_EQ(ordine().mid(15), QStringList({"05:1000(16)", "05:1000(17)", "06:0004(18)", "07(19)", "08(20)"}));
  EXPECT_EQ(s->errori, 1);
  ChiusiESenzaFiltro();
}

TEST_F(CorseStampaProva, AnErrorOfTheOccasionalSitesEndsThemAndOneOfTheRunEndsTheRun) {
  // A failure in the loop of occasional sites ends that loop.
  pagine.sede = [](SessioneStampa& s, const QString& t, const QString& n, const QString& tipo, qint64 sede) {
    // The real page is built before the throw, so 05:1000 is still among the printed pages when
    // the loop ends.
    StampaSede(s, t, n, tipo, sede);
    if (tipo != kSedeComponente) throw plat::RuntimeError(plat::ErrorKind::InvalidCall);
  };
  ui->expectMessage(ui::vbOK, "Errore in ViewStam.StampaSO - 5 - Chiamata di routine o argomento non validi");
  auto s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_EQ(ui->calls().back().title, gTitoloProgramma);
  EXPECT_EQ(ordine().mid(15), QStringList({"05:1000(16)"}));
  EXPECT_EQ(s->errori, 1);
  ChiusiESenzaFiltro();

  // A failure in the loop of components ends the whole run: no further site.
  stampante.clear();
  pagine.sede = [](SessioneStampa& s, const QString& t, const QString& n, const QString& tipo, qint64 sede) {
    StampaSede(s, t, n, tipo, sede);
    if (sede == 2) throw plat::RuntimeError(plat::ErrorKind::InvalidCall);
  };
  ui->expectMessage(ui::vbOK, "Errore in ViewStam.StampaTutto - 5 - Chiamata di routine o argomento non validi");
  // A new session starts with its own page numbers and error count, so nothing of the first half
  // carries over.
  s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_TRUE(ordine().last().startsWith("05:2(")) << ordine().join(' ').toStdString();
  ChiusiESenzaFiltro();
}

TEST_F(CorseStampaProva, OneCoursePrintsTheShownMergedCourseAndGivesTheListBack) {
  // The course window on the merged course of 0001 at the legal seat.
  ImpostaSedeInteressata("1", "SEDE LEGALE ENTE");
  ImpostaCorsoCorrente("0001", "1");
  // The recordset of the course window itself, which the print also uses. Sorted by Corso and
  // Accorp, its last row is the one with Accorp 1, the course shown.
  db::Recordset& lista = DE.rs(u"QryCorsi");
  lista.setSort("Corso, Accorp");
  lista.setFilter(gFiltroSede);
  lista.open();
  lista.moveLast();
  auto s = sessione();
  StampaUnCorso(*s, pagine);
  // A single course has no leading pages and no site page, and its numbers start at 1.
  EXPECT_EQ(ordine(), QStringList({"06:0001(1)", "07(2)", "08(3)"}));
  EXPECT_EQ(corsi, QStringList({"0001/1"}));
  // The print must hand the list back as the window had it: open, with the same filter, on the
  // same row, and with both rows of 0001 in view.
  ASSERT_TRUE(lista.isOpen());
  EXPECT_EQ(lista.filter().toString(), gFiltroSede.toString());
  EXPECT_EQ(lista.text(u"Accorp"), "1");
  EXPECT_EQ(lista.recordCount(), 2);

  // Without a filter of its own the list is left closed.
  lista.clearFilter();
  s = sessione();
  StampaUnCorso(*s, pagine);
  EXPECT_FALSE(lista.isOpen());
  // The sort set for the window is removed by hand, as the recordset belongs to DE and not to this
  // test.
  lista.setSort(db::Sort());
}

// Twelve partners of course 0002 at component 2: its partner list runs to three pages.
void PartnerInPiuPagine() {
  // The number is padded with zeros to nine digits, giving CF000000000 to CF000000011, so the
  // codes differ and their text order is that of i.
  for (int i = 0; i < 12; ++i)
    CorsiDB.execute("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                    "CodFiscale, Denominazione, AttivitaSvolta) VALUES (1, 'A', 123, 2, '0002', '0', ?, ?, 'DOCENZA')",
                    {QStringLiteral("CF%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("PARTNER %1").arg(i)});
}

TEST_F(CorseStampaProva, OneCoursesLongPartnerListComesOutBetweenItsPages06And08) {
  PartnerInPiuPagine();
  ImpostaSedeInteressata("2", "SEDE VALLE");
  ImpostaCorsoCorrente("0002", "0");
  auto s = sessione();
  StampaUnCorso(*s, pagine);
  // The continuation pages take numbers of their own, so the last page moves from 3 to 5.
  EXPECT_EQ(ordine(), QStringList({"06:0002(1)", "07(2)", "07+(3)", "07+(4)", "08(5)"}));
  EXPECT_EQ(s->pagineInAttesa(), 0);
  EXPECT_FALSE(DE.rs(u"QryCorsi").isOpen());
}

TEST_F(CorseStampaProva, UnderStampaSuFileEveryPageIsAFileInTheOrderOfItsNumberAndNoneIsPrinted) {
  PartnerInPiuPagine();
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  auto s = sessione();
  StampaTutto(*s, pagine);
  EXPECT_TRUE(stampante.printed().isEmpty());
  // Skips the 11 pages before site 2: the 4 leading ones and the 7 of site 1.
  EXPECT_EQ(ordine().mid(11, 6), QStringList({"05:2(12)", "06:0002(13)", "07(14)", "07+(15)", "07+(16)", "08(17)"}));
  QStringList numeri;
  for (const QString& file : stampante.saved()) {
    // The program's path is escaped because it may hold characters with a meaning in a pattern.
    // Only the page number is captured; a file name of another form yields an empty string and
    // fails the comparison.
    static const QRegularExpression nome("^" + QRegularExpression::escape(gPathApp) +
                                         R"(Pag(\d+) - \d\d-\d\d-\d\dPelvargo_p01\.pdf$)");
    numeri << nome.match(file).captured(1);
  }
  QStringList attesi;
  // The 19 pages of the full print plus the two continuation pages of the long partner list.
  for (int n = 1; n <= 21; ++n) attesi << QString::number(n);
  EXPECT_EQ(numeri, attesi) << "every page a file, in order";
  EXPECT_EQ(s->errori, 0);
}

TEST_F(CorseStampaProva, APrintThatLosesAPageEndsThereSaysWhyAndIsNotDone) {
  // No printer: every page is refused.
  struct SenzaStampante : doc::Sink {
    void write(const doc::PageDocument&) override { throw plat::RuntimeError(plat::ErrorKind::PrinterError); }
  } senzaStampante;
  {
    // The window lives in its own block, so it is gone before the second one below is made. Its
    // printer refuses the first page, which ends the run with one message and leaves the dialog
    // rejected.
    ViewStam finestra(CorseDomanda(pagine), {&senzaStampante, stampante.fileSinks(), [](int) {}});
    ui->expectMessage(ui::vbOK, "Controllare la stampante.");
    finestra.Esegui();
    EXPECT_FALSE(finestra.stampaCompleta());
    EXPECT_EQ(finestra.result(), QDialog::Rejected);
  }
  EXPECT_EQ(ui->messages().size(), 1) << "one box, and never \"Stampa effettuata.\"";
  EXPECT_EQ(ui->calls().back().title, "Errore in compilazione file di stampa");
  ChiusiESenzaFiltro();

  // Under "STAMPA_SU_FILE" a page whose file cannot be written: its error, and the program goes on.
  ui->clear();
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  ViewStam finestra(CorseDomanda(pagine), uscite());
  // Only the next page is set to fail. The empty record afterwards shows that the run did not
  // carry on with the second page.
  stampante.failNextWith(plat::ErrorKind::PathFileAccess);
  ui->expectMessage(ui::vbOK, "Errore 75 --> ");
  finestra.Esegui();
  EXPECT_FALSE(finestra.stampaCompleta());
  EXPECT_EQ(ui->messages().size(), 1);
  EXPECT_TRUE(stampante.records().empty());
  ChiusiESenzaFiltro();
}

}  // namespace
