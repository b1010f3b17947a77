// The main window: caption marks, SERVER/CLIENT differences, refusals, the first activation's
// chooser loop, status bar, calendar, links, reassignment checks, the hidden paths and the exit.
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QTest>

#include "platform/ui/click_label.h"
#include "platform/ui/picture_button.h"
#include "shared/contesto_corsi.h"
#include "shared/destinazione_sede.h"
#include "shared/evidenzia.h"
#include "shell/copia_riserva.h"
#include "shell/seldoma.h"
#include "shell_fixture.h"
#include "support/clic.h"

namespace {

// Short access to the main window and its children by object name. Rows are written through fx
// before the connection is opened, and the connection is opened before carica(), because the
// window reads the installation as it starts.
class MainTest : public test::ShellFixture {
 protected:
  // This call throws ui::ProgramEnd when the installation's version is refused, as one of the
  // tests below expects.
  Main& carica() { return FinestraMain(); }
  ui::PictureButton* pulsante(Main& m, const char* nome) { return m.findChild<ui::PictureButton*>(nome); }
  QLabel* etichetta(Main& m, const char* nome) { return m.findChild<QLabel*>(nome); }
  // The chooser as the user drives it: the highlighted application confirmed.
  void confermaScelta() {
    // This only queues the answer, so it has to run before the action that opens the chooser.
    ui->expectModal("Seldoma", [](QDialog& d) { test::Clicca(d, "cmdConfer"); });
  }
};

TEST_F(MainTest, ServerCaptionKeepsEveryFunction) {
  apri();
  Main& m = carica();
  // The pattern is anchored at both ends, so the double blanks and the SERVER mark are checked
  // along with the three-part version number.
  EXPECT_TRUE(QRegularExpression("^Ardentia  \\(VESTRAMIL\\) - Ver\\.  \\d+\\.\\d+\\.\\d+ \\*\\*\\*SERVER\\*\\*\\*$")
                  .match(m.windowTitle())
                  .hasMatch())
      << m.windowTitle().toStdString();
  EXPECT_TRUE(pulsante(m, "cmdAggInst")->isEnabled());
  EXPECT_EQ(pulsante(m, "cmdAggInst")->shownPicture(), "imgAggiorna");
  EXPECT_EQ(pulsante(m, "cmdConfi")->picture(), "imgSelOper");
  EXPECT_EQ(ui::labelColor(etichetta(m, "lblRiass")), ui::kLabelNormal);
  // isHidden() is used because the window has not been shown: isVisible() would be false for every
  // child, hidden on purpose or not.
  EXPECT_TRUE(pulsante(m, "cmdSelDoma")->isHidden());
  EXPECT_TRUE(pulsante(m, "cmdHandi")->isHidden());
  EXPECT_TRUE(m.findChild<QWidget*>("pnlAttesa")->isHidden());
}

TEST_F(MainTest, ClientDisablesUpdateAndReassignment) {
  // The version has to be in the settings before the window is created: caption, pictures and
  // label colours are all checked straight after loading.
  impostaVersione("CLIENT");
  apri();
  Main& m = carica();
  EXPECT_TRUE(m.windowTitle().endsWith(" ___CLIENT___"));
  for (const char* nome : {"cmdAggInst", "cmdRiass"}) EXPECT_FALSE(pulsante(m, nome)->isEnabled()) << nome;
  EXPECT_EQ(pulsante(m, "cmdAggInst")->shownPicture(), "imgAggiornaD");
  EXPECT_EQ(pulsante(m, "cmdRiass")->shownPicture(), "imgRiassD");
  // The grey labels do nothing when clicked and keep their grey under the mouse.
  for (const char* nome : {"lblAggiorna", "lblRiass"}) {
    // Each grey label is tried in several ways: a click, the mouse entering the label and its
    // button, and a highlight request for a different name. The last one matters because moving
    // the highlight could repaint the other labels in their normal colour.
    auto* l = m.findChild<ui::ClickLabel*>(nome);
    EXPECT_EQ(ui::labelColor(l), ui::kLabelDisabled);
    test::Clicca(m, nome);
    QEvent entra(QEvent::Enter);
    QCoreApplication::sendEvent(l, &entra);
    // sendEvent() delivers at once and does not take ownership, so a single event on the stack can
    // serve both receivers.
    QCoreApplication::sendEvent(l == m.findChild<QLabel*>("lblRiass") ? pulsante(m, "cmdRiass") : pulsante(m, "cmdAggInst"),
                                &entra);
    m.EvidenziaVoce("XX");
    EXPECT_EQ(ui::labelColor(l), ui::kLabelDisabled);
  }
  // Checked once after the loop, so it covers the clicks on both labels.
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(MainTest, AnyOtherVersionEndsTheProgram) {
  // The comparison is exact: lower case, an empty value and a longer word that merely starts with
  // CLIENT are all refused.
  for (const char* versione : {"server", "", "CLIENTE"}) {
    // A new scope for each round keeps its recorded calls apart, so calls().back() below belongs
    // to this version.
    test::ScriptedScope prompt;
    impostaVersione(versione);
    apri();
    prompt->expectMessage(ui::vbOK, "Le impostazioni del file VESTRAMIL.INI riguardo la versione\nNon sono Valide.");
    // The end of the program reaches the test as an exception, which makes it possible to check
    // afterwards that no window is left and that the database was closed before the next round
    // opens it again.
    EXPECT_THROW(carica(), ui::ProgramEnd) << versione;
    EXPECT_EQ(prompt->calls().back().title, "Errore nel file ini");
    EXPECT_FALSE(MainCaricata());
    EXPECT_FALSE(CorsiDB.isOpen());
  }
}

TEST_F(MainTest, SectionButtonsRefuseWithoutAnApplication) {
  apri();
  Main& m = carica();
  const QString d = "Selezionare prima la DOMANDA (Selezione Domanda)";
  const QString p = "Selezionare prima la PROVINCIA nell'ambito della quale compilare la domanda (Selezione Domanda)";
  // Each row pairs a button with the refusal it must give: three of them ask for the province, two
  // for the application.
  const struct {
    const char* pulsante;
    QString messaggio;
  } casi[] = {{"cmdRiepDoma", p}, {"cmdCompon", d}, {"cmdCorsi", d}, {"cmdInvia1", p}, {"cmdRiass", p}};
  for (const auto& caso : casi) {
    // The button and the label beside it do the same.
    for (const QString& nome : {QString::fromLatin1(caso.pulsante), Main::EtichettaDi(caso.pulsante)}) {
      ui->expectMessage(ui::vbOK, caso.messaggio);
      test::Clicca(m, nome);
      // An assertion, so the first wrong refusal stops the test and names the control instead of
      // upsetting the messages queued for the next ones.
      ASSERT_EQ(ui->calls().back().title, "Funzione non disponibile") << nome.toStdString();
      EXPECT_EQ(ui->calls().back().flags, ui::vbExclamation);
    }
  }
  // The operator sheet opens without the check, and finds no application row.
  ui->expectMessage(ui::vbOK, "Nessun Operatore  \r\nImpossibile gestire la proposta corsi");
  test::Clicca(m, "cmdOpe");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  // The refusal path must also give back the wait cursor; a depth above zero would mean it was
  // left on.
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

// The final-print screen's draft opens the print dialogs in draft mode.
TEST_F(MainTest, SendButtonOpensTheFinalPrintScreen) {
  fx->domanda(1, 1);
  apri();
  Main& m = carica();
  rendiCorrente(1);
  // The handlers run while their dialogs are open, so the print dialog's answer is queued inside
  // the outer handler, just before the click that needs it.
  ui->expectModal("StTrasm", [this](QDialog& schermata) {
    ui->expectModal("SelBozza", [](QDialog& scelta) {
      EXPECT_EQ(scelta.windowTitle(), "Stampa Bozza");
      scelta.findChild<QAbstractButton*>("cmdAnnul")->click();
    });
    schermata.findChild<QAbstractButton*>("cmdStBozza")->click();
    schermata.findChild<QAbstractButton*>("cmdRitorna")->click();
    // Cancelling the print dialog must leave this screen usable: it is closed by its own button,
    // not by the cancellation.
    EXPECT_FALSE(schermata.isVisible());
  });
  pulsante(m, "cmdInvia1")->click();
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(MainTest, OperatorButtonOpensTheSheetOfTheCurrentApplication) {
  fx->domanda(1, 1);
  apri();
  Main& m = carica();
  rendiCorrente(1);
  ui->expectModal("Operator", [](QDialog& sheet) {
    EXPECT_EQ(sheet.findChild<QLineEdit*>("txtDenomi")->text(), "ENTE DI PROVA");
    QTest::mouseClick(sheet.findChild<QWidget*>("cmdEsci"), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
  });
  QTest::mouseClick(pulsante(m, "cmdOpe"), Qt::LeftButton);
  // The checks on the sheet live in the handler and would be skipped silently if the sheet did not
  // open; an empty queue proves that the handler ran.
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(MainTest, CorsiOpensTheSitePickerWhichOpensTheCourseWindow) {
  fx->domanda(1, 1);
  fx->corso(1, 2, "0001");
  apri();
  Main& m = carica();
  rendiCorrente(1);
  // The course window opens from within the picker, so its handler is nested in the picker's and
  // queued before the confirming click.
  ui->expectModal("SelComp", [this](QDialog& picker) {
    auto* lista = picker.findChild<QComboBox*>("cmbCompo");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentText(), "2     - SEDE VALLE            - UL - VIA PO 3");
    ui->expectModal("Corsi", [](QDialog& corsi) {
      // The chosen entry is split in two: "2     - SEDE VALLE            - UL - VIA PO 3" gives
      // the code "2" without its padding, and everything after the first "- " becomes the
      // description shown in the course window.
      EXPECT_EQ(gSedeInteressata, "2");
      EXPECT_EQ(corsi.findChild<QLabel*>("lblDenCompo")->text(), "SEDE VALLE            - UL - VIA PO 3");
      EXPECT_EQ(corsi.findChild<QLabel*>("lblCorso")->text(), "0001");
      QTest::mouseClick(corsi.findChild<QWidget*>("cmdEsci"), Qt::LeftButton);
      EXPECT_FALSE(corsi.isVisible());
    });
    QTest::mouseClick(picker.findChild<ui::PictureButton*>("cmdConfer"), Qt::LeftButton);
    // Closing the course window returns to the picker, which stays open for another choice and
    // needs its own cancel to end.
    EXPECT_TRUE(picker.isVisible());
    QTest::mouseClick(picker.findChild<ui::PictureButton*>("cmdAnnul"), Qt::LeftButton);
  });
  QTest::mouseClick(pulsante(m, "cmdCorsi"), Qt::LeftButton);
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  // The button leaves its name as caller and the window to open as destination. The same picker
  // serves the handicap sheets, with "frmHandi" as the destination.
  EXPECT_EQ(gChiamante, "Main");
  EXPECT_EQ(gFormDestinazione, "frmCorsi");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(MainTest, FirstActivationChooserLoop) {
  // One application, current: no chooser.
  fx->domanda(1, 1);
  apri();
  // Making the application current before the activation is what avoids the chooser: with a single
  // application and that one already current there is nothing to ask.
  rendiCorrente(1);
  Main& m = carica();
  m.Form_Activate();
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  EXPECT_FALSE(m.primaAttivazione());
  EXPECT_EQ(m.findChild<QLabel*>("lblDenOper")->text(), "-  ENTE DI PROVA");
  EXPECT_EQ(m.findChild<QLabel*>("lblCompo")->text(), "123");
  // Later activations only refresh the status bar.
  gAvvioInCorso = true;
  m.Form_Activate();
  EXPECT_FALSE(gAvvioInCorso);
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
}

TEST_F(MainTest, FirstActivationAsksUntilAnApplicationIsCurrent) {
  fx->domanda(1, 1);
  apri();
  Main& m = carica();
  // Left without a choice (Yes to "choose one"), the chooser opens again.
  ui->expectModal("Seldoma", [](QDialog& d) { test::Clicca(d, "cmdAnnul"); });
  ui->expectMessage(ui::vbYes, "E' necessario selezionare una domanda.");
  confermaScelta();
  m.Form_Activate();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->callsOf("modal").size(), 2);
  EXPECT_EQ(gNumDoma, 1);
}

// Application 2 is already current, yet the chooser still opens because there are two to choose
// from. Confirming the highlighted entry leaves 2 in force, and the status bar shows its operator.
TEST_F(MainTest, FirstActivationWithTwoApplicationsAlwaysAsks) {
  fx->domanda(1, 1).domanda(2, 1, "A", 124);
  apri();
  rendiCorrente(2);
  Main& m = carica();
  confermaScelta();
  m.Form_Activate();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(gNumDoma, 2);
  EXPECT_EQ(m.findChild<QLabel*>("lblDenOper")->text(), "-  SECONDO ENTE");
}

TEST_F(MainTest, LongOperatorNamesAreCutInTheStatusBar) {
  apri();
  Main& m = carica();
  QLabel* nome = m.findChild<QLabel*>("lblDenOper");
  // The limit is 44 characters, not counting the "-  " in front: 44 are shown whole with no
  // tooltip, while 45 become the first 44 plus "..." and the full name moves to the tooltip.
  gDenominazioneOP = QString(44, 'N');
  m.AggiornaBarraStato();
  EXPECT_EQ(nome->text(), "-  " + QString(44, 'N'));
  EXPECT_TRUE(nome->toolTip().isEmpty());
  gDenominazioneOP = QString(44, 'N') + "X";
  m.AggiornaBarraStato();
  EXPECT_EQ(nome->text(), "-  " + QString(44, 'N') + "...");
  EXPECT_EQ(nome->toolTip(), gDenominazioneOP);
  // The code is shown without leading zeros, so "007" appears as "7".
  gOper = "007";
  m.AggiornaBarraStato();
  EXPECT_EQ(m.findChild<QLabel*>("lblCompo")->text(), "7");
}

TEST_F(MainTest, ClockCalendarAndLinks) {
  apri();
  Main& m = carica();
  m.Timer_Timer();
  // Only the shape of the text is checked, since the time itself changes from run to run.
  EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(m.findChild<QLabel*>("lblNow")->text()).hasMatch());
  auto* calendario = m.findChild<QCalendarWidget*>("calendario");
  auto* toggle = m.findChild<QLabel*>("lblCalendario");
  EXPECT_EQ(calendario->selectedDate(), QDate::currentDate());
  // The calendar starts hidden, and the same label shows and hides it. Its tooltip names what the
  // next click will do, so it changes with each click.
  EXPECT_TRUE(calendario->isHidden());
  test::Clicca(m, "lblCalendario");
  EXPECT_FALSE(calendario->isHidden());
  EXPECT_EQ(toggle->toolTip(), "Nascondi calendario");
  test::Clicca(m, "lblCalendario");
  EXPECT_TRUE(calendario->isHidden());
  EXPECT_EQ(toggle->toolTip(), "Mostra calendario");

  // Each logo's tooltip: the page's name as given, leading blank included, and its address.
  EXPECT_EQ(etichetta(m, "lblFSE")->toolTip(), " Fondo sociale europeo - https://fse.europa.example/lavoro");
  EXPECT_EQ(etichetta(m, "lblRegione")->toolTip(),
            "la Regione Valdora (formazione professionale) - https://www.regione.valdora.example/formazione");

  // Link addresses are settings; declining opens nothing.
  home.write("VESTRAMIL.INI", "[Installazione]\r\nVersione=SERVER\r\n[Collegamenti]\r\nORVEK=https://assistenza.example/\r\n");
  const Main::Collegamento orvek = Main::Collegamenti().back();
  EXPECT_EQ(orvek.indirizzo, "https://assistenza.example/");
  // The question is asked before anything is opened, and only a Yes leads to the address; the list
  // of "url" calls records what was actually opened.
  ui->expectMessage(ui::vbNo, "Collegamento alla pagina principale del ORVEK Valdora.\nProcedere?");
  m.ApriCollegamento(orvek.nome, orvek.indirizzo);
  EXPECT_EQ(ui->calls().back().title, "Collegamento a https://assistenza.example/");
  EXPECT_TRUE(ui->callsOf("url").isEmpty());
  ui->expectMessage(ui::vbYes, "Procedere?");
  m.ApriCollegamento(orvek.nome, orvek.indirizzo);
  EXPECT_EQ(ui->callsOf("url"), QStringList{"https://assistenza.example/"});
}

// The calendar as the program shows it, in Italian from Monday: each day's name whole in its
// column, laid out as its cell lays it out (the column less its grid line, a margin either side,
// widths in fractions of a pixel).
TEST_F(MainTest, CalendarShowsEveryDayNameWhole) {
  // A default-built QLocale copies the locale in force, which the last line puts back for the
  // tests that follow. The Italian one is set before the window is created, so that its widgets
  // start with it.
  const QLocale prima;
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  apri();
  Main& m = carica();
  // The window has to be shown and the calendar opened before measuring, since column widths are
  // settled by the layout.
  m.show();
  test::Clicca(m, "lblCalendario");
  auto* calendario = m.findChild<QCalendarWidget*>("calendario");
  auto* vista = calendario->findChild<QTableView*>();
  ASSERT_NE(vista, nullptr);
  const QAbstractItemModel* modello = vista->model();
  // Space taken by everything but the text: on either side the style's margin plus one pixel, and
  // one more for the grid line when it is drawn. With a style margin of 2 and a grid that makes 2
  // * (2 + 1) + 1 = 7 pixels.
  const int attorno = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1) +
                      (vista->showGrid() ? 1 : 0);
  QStringList giorni;
  for (int c = 0; c < modello->columnCount(); ++c) {
    // The first row of the model holds the day names, each with the font its cell uses; measuring
    // with the widget's own font could give a different width.
    const QModelIndex cella = modello->index(0, c);
    const QString nome = cella.data().toString();
    if (nome.isEmpty()) continue;  // over the week numbers
    giorni << nome;
    QTextLayout riga(nome, cella.data(Qt::FontRole).value<QFont>());
    riga.beginLayout();
    QTextLine linea = riga.createLine();
    linea.setLineWidth(vista->columnWidth(c));
    riga.endLayout();
    // naturalTextWidth() is the width the text itself takes, fractions included, not the line
    // width set above. Rounded figures could let a name pass that is too wide by part of a pixel.
    EXPECT_LE(linea.naturalTextWidth() + attorno, vista->columnWidth(c)) << nome.toStdString();
  }
  // The full list also checks that the week starts on Monday and that no day was passed over as an
  // empty cell.
  EXPECT_EQ(giorni, QStringList({"lun", "mar", "mer", "gio", "ven", "sab", "dom"}));
  // Still within the window, as wide as the design or wider.
  EXPECT_TRUE(m.rect().contains(calendario->geometry()));
  EXPECT_GE(calendario->width(), 250);
  QLocale::setDefault(prima);
}

TEST_F(MainTest, HoverHighlightsOneLabelAndLeavesFixedTextsAlone) {
  apri();
  Main& m = carica();
  // With the first two options on and the third off, a highlighted label takes both the highlight
  // colour and bold type, and RipristinaVoci() must undo both.
  gOptCambia = true;
  gOptAumenta = true;
  gOptSottolinea = false;
  m.EvidenziaRiepilogo();
  EXPECT_EQ(ui::labelColor(etichetta(m, "Label10")), ui::kLabelHighlight);
  EXPECT_TRUE(etichetta(m, "Label10")->font().bold());
  EXPECT_EQ(ui::labelColor(etichetta(m, "Label8")), ui::kLabelNormal);
  // These two texts have colours of their own, green and blue, which highlighting must not
  // replace.
  EXPECT_EQ(ui::labelColor(etichetta(m, "lblGrOpe")), QColor(0, 128, 0));
  EXPECT_EQ(ui::labelColor(etichetta(m, "Label3")), QColor(0, 0, 192));
  m.RipristinaVoci();
  EXPECT_EQ(ui::labelColor(etichetta(m, "Label10")), ui::kLabelNormal);
  EXPECT_FALSE(etichetta(m, "Label10")->font().bold());
  // All options off: nothing changes.
  m.EvidenziaVoce("Label8");
  gOptCambia = gOptAumenta = false;
  m.EvidenziaVoce("Label9");
  EXPECT_EQ(ui::labelColor(etichetta(m, "Label8")), ui::kLabelHighlight);
}

// The checks are met in the order the button makes them: printed, no course, a single site, then
// the warning. Each stage changes the data just enough to get past the previous refusal.
TEST_F(MainTest, ReassignmentChecks) {
  fx->domanda(1, 1).domanda(2, 1, "A", 124);
  apri();
  Main& m = carica();
  // Printed: refused before any query.
  rendiCorrente(1);
  gDomandaStampata = true;
  ui->expectMessage(ui::vbOK, "Domanda già stampata in definitivo.\nNon è possibile modificare");
  test::Clicca(m, "cmdRiass");
  // Must be cleared here, or the next click would stop at the same refusal instead of reaching the
  // course check.
  gDomandaStampata = false;
  // No course.
  ui->expectMessage(ui::vbOK, "Nessun corso inserito per l'Operatore e la Provincia selezionati.");
  test::Clicca(m, "cmdRiass");
  EXPECT_EQ(ui->calls().back().title, "Riassegnazione Corsi");

  // One component and no occasional site in the province.
  CorsiDB.close();
  fx->corso(2, 1, "0001", "A", 124);
  fx->chiudi();
  ApriConnessione();
  rendiCorrente(2);
  gProv = "001";
  ui->expectMessage(ui::vbOK, "C'è una sola sede per l'Operatore e la Provincia selezionati.");
  test::Clicca(m, "cmdRiass");

  // Two components: the CLIENT warning; No leaves everything as it was.
  CorsiDB.close();
  fx->corso(1, 1, "0001");
  fx->chiudi();
  ApriConnessione();
  rendiCorrente(1);
  ui->expectMessage(ui::vbNo, "ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT");
  test::Clicca(m, "cmdRiass");
  // Refusing the warning must leave the connection in its usual shared mode, not closed or half
  // switched.
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  // Yes: the reassignment window works on the database alone, as the clerk was warned; once it is
  // closed, the usual opening again, and another workstation starts.
  {
    // Lasts only for this block, so the allowance covers the reassignment window and nothing after
    // it.
    const ui::ScriptedInteraction::HoldAllowed riassegnazione(test::kTenutaDatabase);
    ui->expectMessage(ui::vbYes, "Continuare ?");
    ui->expectModal("Riass", [](QDialog&) {
      EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
      // Tried from another process while the window is open, so it is the database's own lock that
      // is tested and not just the mode the program reports.
      EXPECT_FALSE(test::ConnectionInOtherProcess(gPathDB, db::OpenMode::Shared, PasswordDB()).opened());
    });
    test::Clicca(m, "cmdRiass");
  }
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  EXPECT_TRUE(test::ConnectionInOtherProcess(gPathDB, db::OpenMode::Shared, PasswordDB()).opened());
  EXPECT_EQ(ui->pending(), 0);

  // A CLIENT still connected: the exclusive opening's message, and the program ends.
  test::ConnectionInOtherProcess client(gPathDB, db::OpenMode::Shared, PasswordDB());
  ASSERT_TRUE(client.opened());
  ui->expectMessage(ui::vbYes, "Continuare ?");
  ui->expectMessage(ui::vbOK, "Qualche client potrebbe ancora essere connesso alla base dati. ");
  EXPECT_THROW(test::PremiFine(m, "cmdRiass"), ui::ProgramEnd);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(MainTest, HiddenPathsAndProceduresNothingCalls) {
  fx->domanda(1, 1);
  fx->corso(1, 1, "0001");
  // Changed directly in the table, because OperatoreATI() further down must find the mark on
  // operator 123.
  fx->esegui("UPDATE CorsiOper SET ATI = 1 WHERE Operatore = 123");
  fx->esegui("UPDATE CorsiProp SET CodPerc = 3");
  // The one row linking company B 7 to the course of operator A 123: counting for company 7 must
  // give 1, and looking for company 8 must find nothing.
  fx->riga("CorsiPropAziende", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 1},
                                {"Corso", "0001"}, {"Accorp", "0"}, {"GrupOpeAzienda", "B"}, {"OperatoreAzienda", 7}});
  apri();
  Main& m = carica();
  rendiCorrente(1);

  // The handicap sheets need a province.
  ui->expectMessage(ui::vbOK, "Selezionare prima la PROVINCIA");
  m.cmdHandi_Click();
  gProv = "001";
  gChiamante = "Main";  // the button sets only the destination; the course button left the caller
  // No handler is given, since only the request for the dialog is of interest here.
  ui->expectModal("SelComp", {});
  m.cmdHandi_Click();
  EXPECT_EQ(gFormDestinazione, "frmHandi");
  EXPECT_FALSE(m.NessunComponente());

  ui->expectModal("Componen", {});
  m.MostraSedi();
  EXPECT_TRUE(m.OperatoreATI());
  EXPECT_EQ(m.ContaCorsiAzienda("A", 123, "B", 7), 1);
  EXPECT_FALSE(m.AziendaNeiCorsi("A", 123, "B", 8));
  // The filter is applied to the courses of the current application: its only course is "0001", so
  // "0002" must count zero.
  EXPECT_EQ(m.ContaCorsiFiltro(db::eq("Corso", "0001")), 1);
  EXPECT_EQ(m.ContaCorsiFiltro(db::eq("Corso", "0002")), 0);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(MainTest, WaitingPanelShowsLoaderProgressAndCancels) {
  apri();
  Main& m = carica();
  m.show();
  // Taken before the panel appears, for comparison with the place the button has afterwards.
  const QRect esci = m.findChild<QWidget*>("cmdEsci")->geometry();
  // Used through the interface, as a loader would, so the text has to reach the label by its name.
  IAvanzamentoCaricamento& avanzamento = m;
  avanzamento.impostaEtichetta("lblAttesa", "Comuni: 120");
  EXPECT_EQ(m.lblAttesa()->text(), "Comuni: 120");
  m.mostraAttesa("Aggiornamento base dati in corso.\r\nAttendere...");
  // The panel stands over the fixed texts: the buttons keep their places and sizes.
  QCoreApplication::processEvents();
  EXPECT_EQ(m.findChild<QWidget*>("cmdEsci")->geometry(), esci);
  EXPECT_EQ(m.pnlAttesa()->geometry(), m.findChild<QWidget*>("Shape1")->geometry());
  // A partly received text is put in by hand through the returned reference. Cancelling must drop
  // it as well as hide the panel, or it would remain for the next download.
  m.testoRicevuto() = "parziale";
  test::Clicca(m, "cmdAnnullaAgg");
  EXPECT_TRUE(m.pnlAttesa()->isHidden());
  EXPECT_TRUE(m.testoRicevuto().isEmpty());
}

TEST_F(MainTest, OrderlyExitClosesTheDatabaseAndMakesTheCopy) {
  apri();
  Main& m = carica();
  // A single click must both close the database and leave the copy with its list file. The exit
  // counter then shows that closing the window again does not repeat the exit.
  test::Clicca(m, "cmdEsci");
  EXPECT_FALSE(CorsiDB.isOpen());
  EXPECT_TRUE(QFile::exists(home.file("backup.001")));
  EXPECT_EQ(home.read("001.lst"), "\"ultimo backup\"\r\n");
  EXPECT_EQ(uscite, 1);
  m.close();  // the close box after the exit does nothing more
  EXPECT_EQ(uscite, 1);
}

// Not a check: draws the window for whoever wants to look at it (VESTRAMIL_SCREENSHOT=<png path>).
TEST_F(MainTest, Screenshot) {
  const QString destinazione = qEnvironmentVariable("VESTRAMIL_SCREENSHOT");
  // An unset variable reads as empty, so an ordinary run skips the test before any data is
  // prepared.
  if (destinazione.isEmpty()) GTEST_SKIP();
  fx->domanda(1, 1);
  apri();
  rendiCorrente(1);
  Main& m = carica();
  m.Form_Activate();
  m.Timer_Timer();
  m.show();
  m.EvidenziaVoce("Label11");
  EXPECT_TRUE(m.grab().save(destinazione));
}

// The certificate advice of the company download names the upload server, in capitals, whatever
// server the request went to.
TEST_F(MainTest, CertificateAdviceNamesTheUploadServer) {
  apri();
  Main& m = carica();
  impostaConnessione("UPLOAD", "https://upload.regione.prova/servizi/upload");
  nonFidato();
  ui->expectMessage(ui::vbOK, "12045");
  m.Inet().RichiestaServer(Scambio::Aziende, "g=A&c=123");
  ASSERT_EQ(ui->messages().size(), 1);
  // section() counts from zero, so 2, 2 takes the third line of the message.
  EXPECT_EQ(ui->messages()[0].section("\r\n", 2, 2),
            "E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
            "UPLOAD.REGIONE.PROVA.");
}

}  // namespace
