// The print dialogs: the site rows and how a chosen row is read back, the globals a choice sets,
// the pause typed in seconds, the province check, and the windows clicked through to a draft saved
// as PDF files and to a final print that marks the application only when it went out whole.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "domanda_stampa_prova.h"
#include "platform/ui/lookup_combo.h"
#include "printing/corse_stampa.h"
#include "printing/globali_stampa.h"
#include "printing/sedi_stampa.h"
#include "printing/sel_bozza.h"
#include "printing/st_bozza.h"
#include "support/clic.h"
#include "support/stampa_qt.h"
#include "support/tasto_aiuto.h"

namespace {

TEST(RigheSedi, AChosenRowGivesItsKindCodeAndDescription) {
  // Each case holds the row's text, the key stored with it in the list, and the expected reading;
  // no value means that the row is not accepted.
  const struct {
    QString testo;
    QVariant chiave;
    std::optional<SceltaSede> attesa;
  } casi[] = {
      {RigaSedeStampaComponente(1, "SEDE LEGALE", "VIA ROMA 1"), QVariantList{"UL", 1},
       SceltaSede{"UL", 1, "001", "SEDE LEGALE - VIA ROMA 1"}},
      {RigaSedeStampaOccasionale(10001, "AULA", QVariant()), QVariantList{"SO", 10001},
       SceltaSede{"SO", 10001, "10001", "AULA -   (SEDE OCCASIONALE)"}},
      // A name holding " - " stays whole in the description.
      {RigaSedeStampaComponente(12, "ALFA - BETA", "VIA PO"), QVariantList{"UL", 12},
       SceltaSede{"UL", 12, "012", "ALFA - BETA - VIA PO"}},
      {"001 - X - Y", QVariant(), std::nullopt},
      {"001 - X - Y", QVariantList{"XX", 1}, std::nullopt},
  };
  // The kind comes from the key, the code and description from the text split at its first " - ".
  // Thus "012 - ALFA - BETA - VIA PO" gives "012" and "ALFA - BETA - VIA PO". Without a key, or
  // with an unknown kind such as "XX", the row is refused even though its text is well formed.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo.toStdString());
    EXPECT_EQ(LeggiRigaSede(c.testo, c.chiave), c.attesa);
  }
  // Null fields leave just the separators: a missing code is not padded into "000".
  EXPECT_EQ(RigaSedeStampaComponente(QVariant(), QVariant(), QVariant()), " -  - ");
}

TEST(IntervalloStampa, TheWholeSecondsBeforeAnyCommaInMilliseconds) {
  // The decimals are cut, not rounded, so "5,9" is 5000 and ",5" is 0. Text that does not start
  // with a digit counts as 0, and "999" stops at 99 seconds, the most that two digits can say.
  const std::pair<const char*, int> casi[] = {{"", 0},     {"0", 0},        {",5", 0},      {"5", 5000},
                                              {"5,", 5000}, {"5,9", 5000},   {"99", 99000},  {"07", 7000},
                                              {"x1", 0},    {"999", 99000}};
  for (const auto& [testo, ms] : casi) EXPECT_EQ(IntervalloStampaMs(testo), ms) << testo;
}

using test::Controllo;

// Drives the real dialogs. A modal dialog does not return until it closes, so what is to happen
// inside it has to be queued with expectModal before the click that opens it.
class DialoghiStampa : public test::DomandaStampaProva {
 protected:
  // The print mode and the mark of a printed original are globals. They start here as a draft not
  // yet printed, and a test of the final print changes the mode before it makes its window.
  void SetUp() override {
    DomandaStampaProva::SetUp();
    gModoStampa = kStampaBozza;
    gOriginaleStampato = false;
  }


  // StBozza confirmed with the pause typed, the print window run, then closed; `attese` queues
  // what the print shows in place of "Stampa effettuata.".
  void ConfermaStampa(const QString& secondi, const std::function<void()>& attese = {}) {
    // The text and the expectations are captured by value because this runs later, when the button
    // is clicked, and the arguments of the call may be gone by then.
    ui->expectModal("StBozza", [this, secondi, attese](QDialog& d) {
      auto* intervallo = Controllo<QLineEdit>(d, "txtIntervallo");
      // The field already holds "0" and takes two characters, so without the selection a text such
      // as "2," would not fit.
      intervallo->selectAll();
      QTest::keyClicks(intervallo, secondi);
      // Queued from inside the first dialog, as the print window opens only when cmdSt is clicked;
      // the print's own message is queued after it and before that click.
      ui->expectModal("ViewStam", [](QDialog& v) { static_cast<ViewStam&>(v).Esegui(); });
      if (attese) attese();
      else ui->expectMessage(ui::vbOK, "Stampa effettuata.");
      Controllo<QToolButton>(d, "cmdSt")->click();
      // Printing does not close the confirmation, so it is closed here to let the caller's click
      // return.
      Controllo<QToolButton>(d, "cmdAnnSt")->click();
    });
  }
};

TEST_F(DialoghiStampa, TheSiteListOffersTheSitesWithCoursesAndTheOptionsGovernConfirming) {
  SelBozza w(CorseDomanda(), uscite());
  EXPECT_EQ(w.windowTitle(), "Stampa Bozza");
  EXPECT_EQ(Controllo<QLabel>(w, "lblTipoStampa")->text(), "Stampa della bozza della domanda.");
  auto* lista = Controllo<ui::LookupCombo>(w, "cmbCompoSt");
  QStringList righe;
  for (int i = 0; i < lista->count(); ++i) righe << lista->itemText(i);
  EXPECT_EQ(righe, QStringList({"001 - SEDE LEGALE ENTE - VIA ROMA 1", "002 - SEDE VALLE - VIA PO 3",
                                "1000 - AULA ESTERNA - VIA VERDI 2  (SEDE OCCASIONALE)"}));
  // The key, not the text, tells an occasional site from a component when the row is read back.
  EXPECT_EQ(lista->itemData(2), QVariant(QVariantList{"SO", 1000}));
  EXPECT_FALSE(DE.rs(u"QrySediOccUtilCorsi").isOpen());

  auto* tutte = Controllo<QRadioButton>(w, "OpzTuttiComp");
  auto* una = Controllo<QRadioButton>(w, "OpzSelcomp");
  auto* conferma = Controllo<QPushButton>(w, "cmdConfe");
  // Neither option is chosen at first, yet confirming is possible. It becomes impossible only when
  // one site is asked for and no row is picked.
  EXPECT_FALSE(tutte->isChecked() || una->isChecked());
  EXPECT_TRUE(conferma->isEnabled() && lista->isEnabled());
  w.show();
  QTest::mouseClick(una, Qt::LeftButton);
  EXPECT_FALSE(conferma->isEnabled()) << "one site, none chosen";
  QTest::mouseClick(tutte, Qt::LeftButton);
  EXPECT_TRUE(conferma->isEnabled());
  EXPECT_FALSE(lista->isEnabled());
  QTest::mouseClick(una, Qt::LeftButton);
  // Index 2 is the occasional site 1000, and picking it is enough to enable confirming again.
  lista->setListIndex(2);
  EXPECT_TRUE(conferma->isEnabled());
  EXPECT_EQ(test::AiutoConF1(home, ui, *lista), 8000);

  // One occasional site: its globals, and the site line of the confirmation.
  gFiltroSede = db::Filter::none();
  ui->expectModal("StBozza", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Stampa Bozza");
    EXPECT_EQ(Controllo<QLabel>(d, "lblTipoStampa")->text(), "STAMPA DELLA BOZZA DELLA DOMANDA.");
    EXPECT_EQ(Controllo<QLabel>(d, "lblDenOpe")->text(), "ENTE DI PROVA");
    EXPECT_TRUE(Controllo<QLabel>(d, "lblCompo")->isVisible());
    EXPECT_EQ(Controllo<QLabel>(d, "lblCompo")->text(), "1000");
    EXPECT_EQ(Controllo<QLabel>(d, "lblDenCompo")->text(), "AULA ESTERNA - VIA VERDI 2  (SEDE OCCASIONALE)");
  });
  conferma->click();
  EXPECT_EQ(gTipoSedeStampa, "SO");
  EXPECT_EQ(gFiltroSedeOccStampa.toString(), (gFiltroOpe && db::eq("CorsiSediOcc.SedeOcc", 1000)).toString());
  EXPECT_EQ(gFiltroSedeStampa.toString(), db::Filter::none().toString());
  // gFiltroSede was emptied before the click, so this filter can only come from the choice just
  // confirmed.
  EXPECT_EQ(gFiltroSede.toString(), (gFiltroOpe && db::eq("SedeInteressata", 1000)).toString());
  EXPECT_EQ(gSedeInteressata, "1000");

  // A row picked but all sites chosen: all sites, and gFiltroSede as it was.
  QTest::mouseClick(tutte, Qt::LeftButton);
  ui->expectModal("StBozza", [](QDialog& d) { EXPECT_FALSE(Controllo<QLabel>(d, "lblCompo")->isVisible()); });
  conferma->click();
  EXPECT_EQ(gTipoSedeStampa, "");
  EXPECT_EQ(gSedeInteressata, "0");
  EXPECT_EQ(gDesSede, "");
  EXPECT_EQ(gFiltroSede.toString(), (gFiltroOpe && db::eq("SedeInteressata", 1000)).toString());

  // Annulla closes and changes nothing.
  gTipoSedeStampa = "UL";
  Controllo<QPushButton>(w, "cmdAnnul")->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gTipoSedeStampa, "UL");
}

TEST_F(DialoghiStampa, TheDraftOfTheApplicationIsSavedAsPdfFilesPage) {
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  // The pages saved as the program saves them; the printer is the recording.
  SelBozza w(CorseDomanda(), UsciteStampa{&stampante, {}, [this](int ms) { pause.push_back(ms); }});
  Controllo<QRadioButton>(w, "OpzTuttiComp")->click();
  // The comma ends the number, so "2," is a pause of 2000 milliseconds.
  ConfermaStampa("2,");
  Controllo<QPushButton>(w, "cmdConfe")->click();
  EXPECT_EQ(gTipoStampa, "BOZZA");
  EXPECT_EQ(gIntervalloStampa, 2000);
  const QStringList pdf = QDir(home.path()).entryList({"Pag* - *Pelvargo_p01.pdf"}, QDir::Files, QDir::Name);
  // The same 19 pages as a full print of the fixture application, now one file for each.
  EXPECT_EQ(pdf.size(), 19);
  for (const QString& nome : pdf) EXPECT_TRUE(home.read(nome).startsWith("%PDF")) << nome.toStdString();
  EXPECT_TRUE(stampante.printed().isEmpty());
  // The pause is asked for once per page, the last one included, and always with the typed length.
  EXPECT_EQ(pause, std::vector<int>(19, 2000));
  EXPECT_FALSE(gOriginaleStampato) << "a draft marks nothing";
}

TEST_F(DialoghiStampa, AFinalPrintCoversEverySiteAndMarksOnlyAPrintThatWentOutWhole) {
  gModoStampa = kStampaDefinitivo;
  SelBozza w(CorseDomanda(), uscite());
  EXPECT_EQ(w.windowTitle(), "Stampa Originale");
  // With one site and the list both disabled, a final print can only cover all sites.
  EXPECT_FALSE(Controllo<QRadioButton>(w, "OpzSelcomp")->isEnabled());
  EXPECT_FALSE(Controllo<ui::LookupCombo>(w, "cmbCompoSt")->isEnabled());
  EXPECT_FALSE(Controllo<QFrame>(w, "Line1")->isVisibleTo(&w));

  // A page the printer refused: the print ends there, says so and is not marked.
  ConfermaStampa("0", [this] {
    // Set only once the confirmation is open, just before the print starts, so the refusal falls
    // on its first page.
    stampante.failNextWith(plat::ErrorKind::PrinterError);
    ui->expectMessage(ui::vbOK, "Controllare la stampante.");
  });
  Controllo<QPushButton>(w, "cmdConfe")->click();
  // The print type is set even though the print failed; what tells success from failure is
  // gOriginaleStampato and the window's own answer.
  EXPECT_EQ(gTipoStampa, "ORIGINALE");
  EXPECT_EQ(gTipoSedeStampa, "");
  EXPECT_EQ(stampante.printed().size(), 0);
  EXPECT_FALSE(gOriginaleStampato);
  EXPECT_FALSE(w.originaleStampato());

  // Drops what the recording printer holds from the failed attempt, so the 19 pages counted below
  // come from the second print alone.
  stampante.clear();
  ConfermaStampa("0");
  Controllo<QPushButton>(w, "cmdConfe")->click();
  EXPECT_EQ(stampante.printed().size(), 19);
  EXPECT_TRUE(gOriginaleStampato);
  EXPECT_TRUE(w.originaleStampato());
  // With "0" typed, the pause function is not called at all, rather than called with zero.
  EXPECT_TRUE(pause.empty());
}

TEST_F(DialoghiStampa, TheConfirmationsHelpAndLink) {
  gModoStampa = kStampaDefinitivo;
  gTipoSedeStampa.clear();
  StBozza w(CorseDomanda(), uscite());
  EXPECT_EQ(Controllo<QLabel>(w, "lblTipoStampa")->text(), "STAMPA DEL MODULO DI DOMANDA ORIGINALE.");
  EXPECT_EQ(Controllo<QLineEdit>(w, "txtIntervallo")->text(), "0");
  EXPECT_EQ(Controllo<QLineEdit>(w, "txtIntervallo")->maxLength(), 2);
  EXPECT_EQ(w.contestoAiuto(), 9000);
  home.write("aiuto.html", "<html></html>");
  gFileHelp = home.file("aiuto.html");
  // The help request carries the same number that contestoAiuto() gives. The help file is a global
  // path, so it is cleared again below.
  Controllo<QToolButton>(w, "cmdAiuto")->click();
  EXPECT_EQ(ui->calls().back().kind, "help");
  EXPECT_EQ(ui->calls().back().flags, 9000);
  gFileHelp.clear();

  auto* link = Controllo<QLabel>(w, "Label4");
  w.show();
  // A label has no click() of its own, so the link is tried with a mouse event on the shown
  // window.
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(ui->callsOf("url"), QStringList({kIndirizzoLettorePdf}));
  ui->urlOpens = false;
  ui->expectMessage(ui::vbOK, "Impossibile aprire l'indirizzo");
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(ui->calls().back().title, "Errore di collegamento");
  // The wait cursor must be taken off after the failed attempt as well as after the good one; a
  // depth above zero would leave it on screen.
  EXPECT_EQ(ui->waitCursorDepth(), 0);

  // Any other mode prints nothing.
  gModoStampa = "Stampa";
  gTipoStampa.clear();
  // No dialog or message is queued for this click, and gTipoStampa stays empty, so the mode is
  // checked before anything is set or opened.
  Controllo<QToolButton>(w, "cmdSt")->click();
  EXPECT_EQ(gTipoStampa, "");
  EXPECT_TRUE(stampante.printed().isEmpty());
}

TEST_F(DialoghiStampa, EverySiteWithCoursesMustLieInAKnownProvince) {
  EXPECT_TRUE(SediConProvincia());
  // The two tables are broken one at a time, so a check that looks at components only, or at
  // occasional sites only, would fail one of the turns.
  for (const char* tabella : {"CorsiCompo", "CorsiSediOcc"}) {
    SCOPED_TRACE(tabella);
    // One statement serves both tables, because SEDE VALLE is a component and AULA ESTERNA an
    // occasional site; the name from the other table matches no row.
    Esegui(QStringLiteral("UPDATE %1 SET CodComune = '999999' WHERE Denominazione IN ('SEDE VALLE', 'AULA ESTERNA')")
               .arg(tabella));
    EXPECT_FALSE(SediConProvincia());
    // The municipality is put back before the next turn, so the second refusal is due to the
    // occasional site alone and the final check can succeed.
    Esegui(QStringLiteral("UPDATE %1 SET CodComune = '001001' WHERE CodComune = '999999'").arg(tabella));
  }
  EXPECT_TRUE(SediConProvincia());
  EXPECT_FALSE(DE.rs(u"QryCompoCorsi").isOpen());
}

}  // namespace
