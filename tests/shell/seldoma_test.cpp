// The application chooser: operators, the grid, confirm, cancel, insert through the region's
// server with the operator block, delete.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ui/help_window.h"
#include "platform/ui/qt_interaction.h"
#include "shared/aiuto.h"

#include "shell/domande_regole.h"
#include "shell/seldoma.h"
#include "shell_fixture.h"
#include "support/clic.h"
#include "support/sollevamenti.h"
#include "support/testo_intero.h"

namespace {

using test::FixtureDb;

class SeldomaTest : public test::ShellFixture {
 protected:
  int righeGriglia(Seldoma&) { return DE.rs(u"QryDomande").recordCount(); }
  QComboBox* operatori(Seldoma& s) { return s.findChild<QComboBox*>("cmbOpe"); }
  // The operator chosen with the keyboard, as the list takes a choice.
  void scegliOperatore(Seldoma& s, int indice) {
    QTest::keyClick(operatori(s), Qt::Key_Home);
    for (int i = 0; i < indice; ++i) QTest::keyClick(operatori(s), Qt::Key_Down);
  }
  // A click on a row of the grid.
  void evidenzia(Seldoma& s, int riga) {
    auto* griglia = s.findChild<QTableView*>("grdDomande");
    s.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(griglia->model()->index(riga, 0)).center());
  }
  // The title of the message box whose text holds testo.
  QString titolo(const QString& testo) {
    for (const auto& c : ui->calls())
      if (c.kind == "message" && c.text.contains(testo)) return c.title;
    return "<nessuna>";
  }
};

TEST_F(SeldomaTest, NoApplicationConfirmDeleteAndCancel) {
  apri();
  Seldoma s;
  ASSERT_EQ(operatori(s)->count(), 2);
  EXPECT_EQ(operatori(s)->itemText(0), "A  123  ENTE DI PROVA");
  EXPECT_EQ(operatori(s)->currentIndex(), 0);
  EXPECT_EQ(s.gruppo(), "A");
  EXPECT_EQ(s.codice(), 123);
  EXPECT_EQ(s.denominazione(), "ENTE DI PROVA");
  EXPECT_EQ(righeGriglia(s), 0);

  ui->expectMessage(ui::vbOK, "E' necessario inserire una domanda");
  test::Clicca(s, "cmdConfer");
  ui->expectMessage(ui::vbOK, "Nessuna riga da eliminare.");
  test::Clicca(s, "cmdElimina");
  // Without a current application, Yes keeps the window open and No ends the program.
  ui->expectMessage(ui::vbYes, "Premere SI' per selezionarla oppure NO per terminare");
  test::Clicca(s, "cmdAnnul");
  EXPECT_EQ(s.result(), QDialog::Rejected);
  EXPECT_EQ(gNumDoma, 0);
  ui->expectMessage(ui::vbNo, "Premere SI' per selezionarla");
  EXPECT_THROW(test::PremiFine(s, "cmdAnnul"), ui::ProgramEnd);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(SeldomaTest, OneApplicationIsHighlightedAndConfirmedAsCurrent) {
  fx->domanda(7, 1);
  apri();
  Seldoma s;
  EXPECT_EQ(righeGriglia(s), 1);
  EXPECT_EQ(s.numeroEvidenziato(), 7);
  test::Clicca(s, "cmdConfer");
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(gNumDoma, 7);
  EXPECT_EQ(gGrOpe, "A");
  EXPECT_EQ(gOper, "123");
  EXPECT_EQ(gDenominazioneOP, "ENTE DI PROVA");
  EXPECT_EQ(ini("BaseDati", "NumDoma"), "7");
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(SeldomaTest, SeveralApplicationsOpenOnTheCurrentOperatorAndFollowTheList) {
  fx->domanda(1, 1).domanda(2, 2).domanda(3, 1, "A", 124);
  apri();
  rendiCorrente(3);
  Seldoma s;
  EXPECT_EQ(operatori(s)->currentIndex(), 1);
  EXPECT_EQ(s.numeroEvidenziato(), 3);

  scegliOperatore(s, 0);
  EXPECT_EQ(righeGriglia(s), 2);
  EXPECT_EQ(s.numeroEvidenziato(), 1);
  evidenzia(s, 1);
  test::Clicca(s, "cmdConfer");
  EXPECT_EQ(gNumDoma, 2);
  EXPECT_EQ(gDomanda, 2);
  EXPECT_EQ(gOper, "123");

  // Cancel with a current application closes without a question and keeps the context.
  Seldoma t;
  test::Clicca(t, "cmdAnnul");
  EXPECT_EQ(t.result(), QDialog::Rejected);
  EXPECT_EQ(gNumDoma, 2);
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(SeldomaTest, PrintedApplicationIsAskedThenRefused) {
  fx->domanda(1, 1).esegui("UPDATE Installazione SET DomandaStampata = 1 WHERE NumDoma = 1");
  apri();
  Seldoma s;
  ui->expectMessage(ui::vbOK, "Confermi la cancellazione della domanda n. 1 ?");
  ui->expectMessage(ui::vbOK, "Domanda già stampata in definitivo. Non è possibile cancellarla");
  test::Clicca(s, "cmdElimina");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(titolo("Confermi la cancellazione"), "Ardentia");
  EXPECT_EQ(titolo("Domanda già stampata"), "Elimina Domanda");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione").toInt(), 1);
  const QAbstractItemModel* griglia = s.findChild<QTableView*>("grdDomande")->model();
  EXPECT_EQ(griglia->headerData(0, Qt::Horizontal).toString(), "n. domada");
  EXPECT_EQ(griglia->index(0, 2).data().toString(), "Sì");
  EXPECT_EQ(griglia->index(0, 3).data().toString(), "No");
}

TEST_F(SeldomaTest, DeletingOtherAndCurrentApplications) {
  fx->domanda(1, 1).domanda(2, 2).domanda(3, 3);
  apri();
  rendiCorrente(1);
  Seldoma s;
  ASSERT_EQ(s.numeroEvidenziato(), 1);

  // Not the current one: one question, the context stays.
  evidenzia(s, 2);
  ui->expectMessage(ui::vbOK, "Confermi la cancellazione della domanda n. 3 ?");
  test::Clicca(s, "cmdElimina");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione WHERE NumDoma = 3").toInt(), 0);
  EXPECT_EQ(gNumDoma, 1);

  // The current one: asked again; Cancel keeps it.
  evidenzia(s, 0);
  ui->expectMessage(ui::vbOK, "domanda n. 1 ?");
  ui->expectMessage(ui::vbCancel, "Si sta cercando di cancellare la domanda attualmente selezionata.");
  test::Clicca(s, "cmdElimina");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione WHERE NumDoma = 1").toInt(), 1);

  // OK: the highlighted fallback becomes current and reaches the settings file.
  ui->expectMessage(ui::vbOK, "domanda n. 1 ?");
  ui->expectMessage(ui::vbOK, "Continuare?");
  test::Clicca(s, "cmdElimina");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione WHERE NumDoma = 1").toInt(), 0);
  EXPECT_EQ(gNumDoma, 2);
  EXPECT_EQ(gDomanda, 2);
  EXPECT_EQ(ini("BaseDati", "NumDoma"), "2");

  // The only application left: none is current, and Cancel asks to choose or end.
  ui->expectMessage(ui::vbOK, "domanda n. 2 ?");
  ui->expectMessage(ui::vbOK, "Continuare?");
  test::Clicca(s, "cmdElimina");
  EXPECT_EQ(gNumDoma, 0);
  EXPECT_EQ(righeGriglia(s), 0);
  ui->expectMessage(ui::vbYes, "E' necessario selezionare una domanda.");
  test::Clicca(s, "cmdAnnul");
  EXPECT_EQ(ui->pending(), 0);
}

// Column i (from 0) of the operator's register row equals column i + 3 of the application row.
void ControllaBlocco(int numDoma, const QString& gruppo, int operatore) {
  db::Recordset registro(&CorsiDB), domanda(&CorsiDB);
  registro.open("SELECT * FROM CorsiOper WHERE GrupOpe = ? AND Operatore = ?", {gruppo, operatore});
  domanda.open("SELECT * FROM Installazione WHERE NumDoma = ?", {numDoma});
  ASSERT_FALSE(registro.eof());
  ASSERT_FALSE(domanda.eof());
  for (int i = 2; i < registro.fieldCount(); ++i)
    EXPECT_EQ(domanda.value(i + 3).toString(), registro.value(i).toString()) << domanda.field(i + 3).name.toStdString();
}

TEST_F(SeldomaTest, InsertTakesANumberFromTheServerAndCopiesTheOperatorBlock) {
  fx->domanda(1, 1);
  apri();
  rendiCorrente(1);
  Seldoma s;
  s.show();
  scegliOperatore(s, 1);  // SECONDO ENTE, no application yet
  server().nextNumber = 101;
  attendiNumero();
  ui->expectMessage(ui::vbOK, "Domanda inserita correttamente e \nselezionata automaticamente.");
  test::Clicca(s, "cmdInserisci");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(titolo("Domanda inserita correttamente"), "Ardentia");
  ASSERT_EQ(server().received.size(), 1);
  EXPECT_TRUE(server().received[0].body.contains("gruppo=A&codice=124"));

  EXPECT_EQ(gNumDoma, 101);
  EXPECT_EQ(gOper, "124");
  EXPECT_EQ(gDenominazioneOP, "SECONDO ENTE");
  EXPECT_EQ(ini("BaseDati", "NumDoma"), "101");
  EXPECT_EQ(valore("SELECT Domanda || Prov FROM Installazione WHERE NumDoma = 101").toString(), "1000");
  ControllaBlocco(101, "A", 124);
  EXPECT_EQ(s.numeroEvidenziato(), 101);
  EXPECT_EQ(s.result(), QDialog::Rejected);  // the window stays open
  // The waiting panel came and went without moving anything; every caption of the grid shows whole.
  EXPECT_EQ(s.size(), QSize(429, 363));
  QHeaderView* intestazione = s.findChild<QTableView*>("grdDomande")->horizontalHeader();
  ASSERT_EQ(intestazione->count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_GE(intestazione->sectionSize(i), intestazione->sectionSizeHint(i)) << i;
}

TEST_F(SeldomaTest, RefusedNumberRestoresTheWholeContext) {
  fx->domanda(1, 1);
  apri();
  rendiCorrente(1);
  const QString filtro = gFiltroOpe.toString();
  Seldoma s;
  scegliOperatore(s, 1);
  server().setMode(test::FakeRegionServer::kNumeroDomanda, test::FakeRegionServer::Mode::Refuse);
  attendiNumero();
  ui->expectMessage(ui::vbOK, "Si è verificato un errore sul server sicuro");
  ui->expectMessage(ui::vbOK, "Ritiro del numero di registrazione nuova domanda dal server 127.0.0.1:");
  test::Clicca(s, "cmdInserisci");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(titolo("Ritiro del numero di registrazione"), "Ardentia");
  EXPECT_EQ(gNumDoma, 1);
  EXPECT_EQ(gOper, "123");
  EXPECT_EQ(gDenominazioneOP, "ENTE DI PROVA");
  EXPECT_EQ(gFiltroOpe.toString(), filtro);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione").toInt(), 1);
}

// The choosers' store adds the row as the window would; the operator is not in the register, so
// the copy fails and the row goes with it.
TEST_F(SeldomaTest, FailedOperatorCopyLeavesNoApplication) {
  apri();
  ArchivioConBloccoOperatore archivio;
  EXPECT_THROW(archivio.Aggiungi("A", "999", 50, 1), db::Error);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione").toInt(), 0);
}

// The operator list opens in the font its closed box takes from its style, every operator's name
// whole, the longest the register holds included. Run at larger font scales too (QT_FONT_DPI).
TEST_F(SeldomaTest, TheOpenOperatorListShowsLongNamesWhole) {
  fx->esegui("UPDATE CorsiOper SET Denominazione = ? WHERE GrupOpe = 'A' AND Operatore = 123",
             {"ASSOCIAZIONE REGIONALE PER LA FORMAZIONE PROFESSIONALE"});
  apri();
  Seldoma s;
  test::Attiva(s);
  ASSERT_TRUE(operatori(s)->itemText(0).endsWith("FORMAZIONE PROFESSIONALE"));
  test::VociIntere(*operatori(s));
}

TEST_F(SeldomaTest, SitesOfTheApplicationInItsProvince) {
  fx->domanda(1, 1).domanda(2, 2);
  apri();
  rendiCorrente(1);
  gProv = "001";
  CompilaU_SediInteressate();
  // The legal seat and the occasional site lie in province 001; component 2 lies in 002.
  EXPECT_EQ(valore("SELECT group_concat(SedeInteressata) FROM (SELECT SedeInteressata FROM CorsiSediInteressate"
                   " WHERE NumDoma = 1 ORDER BY 1)").toString(),
            "1,1000");
  // Sites already listed are skipped without a message.
  CompilaU_SediInteressate();
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiSediInteressate").toInt(), 2);
  EXPECT_TRUE(ui->messages().isEmpty());
}

// Runs `azione` on the modal window named `nome` once it is the one that takes input; a window that
// never comes is a failure, and every modal window is then closed so that the test ends.
void Quando(const QString& nome, std::function<void(QWidget&)> azione, int tentativi = 300) {
  QTimer::singleShot(10, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == nome) return azione(*w);
    if (tentativi > 0) return Quando(nome, azione, tentativi - 1);
    ADD_FAILURE() << "mai apparsa: " << nome.toStdString();
    gNumDoma = -1;
    while (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
}

// The real windows after a first installation: the main window's help topic opens, the chooser comes
// in front of it and stays there through a new application's number window, its e-mail prompt and
// its box; F1 brings the help forward.
TEST_F(SeldomaTest, AfterAFirstInstallationTheChooserStaysInFrontOfTheHelpUntilF1) {
  apri();
  creaAiuto();
  gFileHelp = percorso("VESTRAMIL.html");
  gPrimaInstallazione = true;
  AttivaTastoAiuto();
  server().nextNumber = 101;
  auto scripted = ui::setService(std::make_unique<ui::QtInteraction>());
  auto& qt = static_cast<ui::QtInteraction&>(ui::service());
  test::Sollevamenti sollevamenti;
  QWidget *scelta = nullptr, *attivaDopo = nullptr, *modaleDopo = nullptr, *attivaF1 = nullptr;
  QString box;
  int sollevamentiDopo = -1;
  Quando("Seldoma", [&](QWidget& s) {
    scelta = &s;
    ASSERT_NE(qt.helpWindow(), nullptr);
    EXPECT_TRUE(qt.helpWindow()->isVisible());
    qt.helpWindow()->installEventFilter(&sollevamenti);
    Quando("FrmnReg", [&](QWidget& numero) {
      Quando("frmMailAggInst", [&](QWidget& prompt) {
        Quando("MsgBox", [&](QWidget& b) {
          box = static_cast<QMessageBox&>(b).text();
          Quando("Seldoma", [&](QWidget& s) {
            QTest::qWait(50);
            attivaDopo = QApplication::activeWindow();
            modaleDopo = QApplication::activeModalWidget();
            sollevamentiDopo = sollevamenti.volte;
            QTest::keyClick(&s, Qt::Key_F1);
            QTest::qWait(50);
            attivaF1 = QApplication::activeWindow();
            test::Clicca(s, "cmdConfer");
          });
          static_cast<QMessageBox&>(b).button(QMessageBox::Ok)->click();
        });
        prompt.findChild<QLineEdit*>("txtEMail")->setText("segreteria@ente.example");
        test::Clicca(prompt, "imgConferma");
      });
      test::Clicca(numero, "CmdnReg");
    });
    test::Clicca(s, "cmdInserisci");
  });
  {
    Main m;
    m.Form_Load();
    m.show();
    m.Form_Activate();
  }
  ui::HelpWindow* help = qt.helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(box, "Domanda inserita correttamente e \nselezionata automaticamente.");
  EXPECT_EQ(gNumDoma, 101);
  // The chooser takes input; the help did not take the keyboard nor come in front.
  EXPECT_EQ(modaleDopo, scelta);
  EXPECT_NE(attivaDopo, help);
  EXPECT_EQ(sollevamentiDopo, 0) << "the help came in front of the chooser by itself";
  EXPECT_EQ(attivaF1, help);
  EXPECT_EQ(help->contextId(), 1500);
  ui::setService(std::move(scripted));
}

}  // namespace
