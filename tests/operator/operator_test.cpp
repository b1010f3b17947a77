// The operator sheet on the fixture database: loading, the lists, validation and saving through its
// buttons, the read-only mode, the birthplace rules and look-ups, the key filters, Esci's answers,
// and what happens when another workstation took the rows away.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

#include "controls/typing.h"
#include "controls/velbox/velbox.h"
#include "operator/finestre/operator.h"
#include "operator_prova.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"

namespace {

// Runs the operator sheet through MostraOperator, the program's own entry point, with a scripted
// interaction in place of the user. A typical test changes fixture rows, opens the application
// with apri, and inside scheda queues the answers it expects before the click or focus change that
// raises them. It then checks the controls, the recorded calls and the rows in Installazione and
// CorsiOper. The database connection, the QryDomande recordset and the g-prefixed globals are
// shared with the code under test, so several tests also check what state the sheet leaves behind
// when it closes.
class OperatorTest : public test::OperatoreProva {
 protected:
  // Opens the sheet as the main window does and runs `passi` on it while it is shown and active.
  void scheda(const std::function<void(Operator&)>& passi) {
    // The callback has to be registered before MostraOperator, since it runs while that call has
    // the dialog open. Capturing `passi` by reference relies on this: the steps are over before
    // scheda returns. The cast holds only because the expected dialog is the one named "Operator".
    ui->expectModal("Operator", [&](QDialog& d) {
      test::Attiva(d);
      passi(static_cast<Operator&>(d));
    });
    MostraOperator(nullptr);
  }
  static QLineEdit* casella(QWidget& f, const QString& nome) { return test::Controllo<QLineEdit>(f, nome); }
  static ui::LookupCombo* lista(QWidget& f, const QString& nome) { return test::Controllo<ui::LookupCombo>(f, nome); }
  static QStringList voci(QWidget& f, const QString& nome) {
    // Texts come back in list order with the empty entry included, so a position in the result is
    // also the index that setListIndex takes.
    QStringList testi;
    for (int i = 0; i < lista(f, nome)->count(); ++i) testi << lista(f, nome)->itemText(i);
    return testi;
  }
  // Types into a box in place of its text, as the user does (the key filters run).
  static void scrivi(QWidget& f, const QString& nome, const QString& testo) {
    QLineEdit* c = casella(f, nome);
    // The focus stays in the box after typing, so rules that run on leaving it wait for lascia or
    // for another box to take the focus. The Delete key empties the box first, which is why an
    // empty `testo` is enough to clear it.
    c->setFocus(Qt::TabFocusReason);
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    test::typeKeys(c, testo);
  }
  // Moves the focus on, out of the box that has it.
  static void lascia(QWidget& f) { test::Controllo(f, "txtLegNome")->setFocus(Qt::TabFocusReason); }
  static QTabWidget* schede(QWidget& f) { return test::Controllo<QTabWidget>(f, "SSTab1"); }
  // The enabled state of the named controls themselves, as "name:1 name:0 ...".
  static QString abilitati(QWidget& f, const QStringList& nomi) {
    // A control that is not found adds nothing, so the joined string no longer matches the
    // expected one. Qt also reports a control as disabled when its parent is, so a 0 does not
    // prove that the control itself was switched off.
    QStringList stati;
    for (const QString& n : nomi)
      if (QWidget* x = test::Controllo(f, n)) stati << n + ":" + (x->isEnabled() ? "1" : "0");
    return stati.join(' ');
  }
  QString installazione(const QString& colonna, int numDoma = 1) {
    // The column goes into the SQL text because a name cannot be bound as a parameter; only the
    // number is bound. Null and empty text both read as "" here, so a test that must tell them
    // apart needs a query of its own.
    return valore(QString("SELECT \"%1\" FROM Installazione WHERE NumDoma = ?").arg(colonna), {numDoma}).toString();
  }
  QString registro(const QString& colonna) {
    // The register row is keyed by group and operator, without an application number: applications
    // 1 and 2 of A/123 share it, while each has its own row in Installazione.
    return valore(QString("SELECT \"%1\" FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 123").arg(colonna))
        .toString();
  }
  // A second workstation's connection to the same database.
  void altraPostazione(const QString& sql) {
    // A separate connection, alive only for this call, changes the rows behind the open sheet.
    // What the sheet has already loaded stays as it was, and it meets the change only when it next
    // goes to the database.
    db::Connection altra;
    altra.open(fx->percorso(), fx->chiave());
    altra.execute(sql);
  }
};

TEST_F(OperatorTest, LoadsTheApplicationRowIntoItsControlsAndLists) {
  // This component tests both limits of the list text: a five-digit code and a name too long to be
  // shown whole. It must be in the table before the sheet opens and fills its lists.
  fx->riga("CorsiCompo", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 12345}, {"TipoCompo", "UL"},
                          {"Denominazione", "SEDE CON UN NOME DAVVERO MOLTO LUNGO DA TAGLIARE"}, {"Indirizzo", "VIA X"}});
  // A name longer than its box, as the register may hold it.
  fx->esegui("UPDATE Installazione SET LegNome = 'ROSSI MARIO DETTO IL RAPPRESENTANTE LEGALE', LegGGNasc = '5', "
             "ContABI = '03069', NominativoReferente = 'VERDI', "
             "DomPrece = '12', GGPrece = '1', MMPrece = '02', AAAAPrece = '2005', DESPROV = 'REGIONE VALDORA', "
             "Direttiva = 'DIR', AnnoDirettiva = '2004'");
  apri();
  scheda([&](Operator& f) {
    EXPECT_EQ(f.windowTitle(), "Sezione A - Operatore");
    EXPECT_EQ(voci(f, "cmbTOper"), QStringList({"", "01 - ENTE DI FORMAZIONE", "02 - UNIVERSITA'"}));
    // The code is right-aligned in five characters, so 1 gets four leading spaces and 12345 gets
    // none. The name is cut after 35 characters, which turns "LUNGO DA TAGLIARE" into "LUNG".
    EXPECT_EQ(voci(f, "cmbCorrispondenza"),
              QStringList({"", "    1 - SEDE LEGALE ENTE - SL - VIA ROMA 1", "    2 - SEDE VALLE - UL - VIA PO 3",
                           "12345 - SEDE CON UN NOME DAVVERO MOLTO LUNG - UL - VIA X"}));
    EXPECT_EQ(voci(f, "cmbAEco"), QStringList({"", "85.5  ALTRI SERVIZI DI ISTRUZIONE"}));
    EXPECT_EQ(voci(f, "CmbProv"), QStringList({"", "REGIONE VALDORA", "TORRE"}));
    const ValoriOperatore v = f.Valori();
    EXPECT_EQ(test::Controllo<QLabel>(f, "lblGrOpe")->text() + "/" + test::Controllo<QLabel>(f, "lblOpe")->text(), "A/123");
    EXPECT_EQ(v.lblCodFisc, "01234567890");
    EXPECT_EQ(v.cmbTOper, "01 - ENTE DI FORMAZIONE");
    EXPECT_EQ(v.txtDenomi, "ENTE DI PROVA");
    EXPECT_EQ(v.cmbCorrispondenza, "    1 - SEDE LEGALE ENTE - SL - VIA ROMA 1");
    EXPECT_EQ(v.txtLegNome, "ROSSI MARIO DETTO IL RAPPRESENTANTE LEGALE");  // whole, not cut to the box
    EXPECT_EQ(v.txtcomleg + " " + v.txtProvLeg, "BORGO TR");
    EXPECT_EQ(v.txtGGLeg + "/" + v.txtMMLeg + "/" + v.txtAALeg, "5/02/1960");  // as stored, no zero added
    EXPECT_EQ(v.cmbAEco, "85.5  ALTRI SERVIZI DI ISTRUZIONE");
    // The list shows the activity's description, but the row stores its code. Here that code is
    // 10, the same value a later test finds in AttEcono after choosing item 1.
    EXPECT_EQ(v.idAteco, 10);
    // Hidden boxes and the shut tab hold what was loaded.
    EXPECT_EQ(v.txtContABI, "03069");
    EXPECT_EQ(v.txtNominativoReferente, "VERDI");
    EXPECT_EQ(v.txtDomPrece + v.CmbProv + v.txtAAPrece, "12REGIONE VALDORA2005");
    // isHidden is used because it tells a control hidden on purpose from one that is merely out of
    // sight on another tab. For the contact person's box the parent is asked, as there it is the
    // container that is hidden.
    EXPECT_TRUE(test::Controllo(f, "cmbTOper")->isHidden());
    EXPECT_TRUE(test::Controllo(f, "txtContABI")->isHidden());
    EXPECT_TRUE(test::Controllo(f, "txtNominativoReferente")->parentWidget()->isHidden());
    EXPECT_EQ(schede(f)->currentIndex(), 0);
    EXPECT_FALSE(schede(f)->isTabEnabled(2));
    EXPECT_TRUE(schede(f)->isTabEnabled(1));
    // ATIATS "" leaves the box unticked and the ATS button off.
    EXPECT_FALSE(test::Controllo<QCheckBox>(f, "chkATS")->isChecked());
    EXPECT_EQ(test::Controllo<ui::PictureButton>(f, "CmdATS")->shownPicture(), "ImgATSD");
    EXPECT_EQ(abilitati(f, {"cmdAiuto", "cmdSedeLeg", "cmdSalva", "cmdEsci", "CmdATS"}),
              "cmdAiuto:1 cmdSedeLeg:1 cmdSalva:1 cmdEsci:1 CmdATS:0");
    // Unchanged: Esci closes without a question.
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(messaggi().empty());
  // The recordset and the wait cursor outlive the window, so closing the sheet has to release the
  // first and bring the second back to depth 0.
  EXPECT_FALSE(DE.rs(u"QryDomande").isOpen());
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(OperatorTest, StoredCodesDecideItemsAndStates) {
  // Null and empty text differ for the province: Null leaves its box open, while '' marks a birth
  // abroad and shuts it. A correspondence of Null or 0 selects the empty item. Only an exact "S"
  // ticks the ATS box, so "s " leaves it off.
  const struct {
    const char* nome;
    const char* aggiorna;
    QString corrispondenza;
    bool provinciaAbilitata, ats;
  } casi[] = {
      {"no correspondence, province Null", "Corrispondenza = NULL, LegProvNasc = NULL", "", true, false},
      {"component 2, born abroad, ATS", "Corrispondenza = 2, LegProvNasc = '', ATIATS = 'S'",
       "    2 - SEDE VALLE - UL - VIA PO 3", false, true},
      {"correspondence 0, ATS other text", "Corrispondenza = 0, LegProvNasc = 'TR', ATIATS = 's '", "", true, false},
  };
  apri();
  for (const auto& c : casi) {
    // The row changes after apri, so every opening has to read it again. Cases are not reset in
    // between: the "S" set by the second would still be there for the third if that one did not
    // overwrite ATIATS itself.
    CorsiDB.execute(QString("UPDATE Installazione SET ") + c.aggiorna);
    scheda([&](Operator& f) {
      EXPECT_EQ(lista(f, "cmbCorrispondenza")->text(), c.corrispondenza) << c.nome;
      EXPECT_EQ(casella(f, "txtProvLeg")->isEnabled(), c.provinciaAbilitata) << c.nome;
      EXPECT_EQ(test::Controllo<QCheckBox>(f, "chkATS")->isChecked(), c.ats) << c.nome;
      EXPECT_EQ(test::Controllo(f, "CmdATS")->isEnabled(), c.ats) << c.nome;
    });
  }
}

TEST_F(OperatorTest, WithoutTheApplicationRowNoWindowOpens) {
  // No application 99 exists in the fixture. MostraOperator is expected to report this and return
  // without showing a dialog, hence the check that no modal call was recorded.
  apri(99);
  ui->expectMessage(ui::vbOK, "Nessun Operatore  \r\nImpossibile gestire la proposta corsi");
  MostraOperator(nullptr);
  // An assertion that stops the test, because the next lines index the first message and would
  // read past the end of an empty list.
  ASSERT_EQ(messaggi().size(), 1u);
  EXPECT_EQ(messaggi()[0].title, "Sezione 1 - Operatore");
  EXPECT_EQ(messaggi()[0].flags, ui::vbExclamation);
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  // Shown anyway, it closes at its first activation.
  ui->expectMessage(ui::vbOK, "Nessun Operatore");
  Operator f;
  EXPECT_FALSE(f.pronta());
  f.show();
  QApplication::setActiveWindow(&f);
  // The window closes in answer to its activation, which arrives through the event loop. The check
  // therefore keeps processing events until the window is gone instead of looking once.
  QTRY_VERIFY(!f.isVisible());
}

TEST_F(OperatorTest, ListThatCannotBeReadIsReportedAndTheSheetOpensWithTheOthers) {
  fx->esegui("DROP TABLE Province");
  apri();
  // Queued outside scheda because the lists are filled before the dialog is shown; by the time the
  // steps run, the message has already been answered.
  ui->expectMessage(ui::vbOK, "Errore in Form.Operator::IniCombo :");
  scheda([&](Operator& f) {
    EXPECT_EQ(messaggi()[0].title, "ERRORE");
    EXPECT_EQ(messaggi()[0].flags, ui::vbCritical);
    // The list that failed has no items at all, not even the empty one, while the activity list
    // still has its two entries. One failed list must not stop the others or the loading of the
    // row.
    EXPECT_EQ(voci(f, "CmbProv"), QStringList());
    EXPECT_EQ(voci(f, "cmbAEco").size(), 2);
    EXPECT_EQ(casella(f, "txtDenomi")->text(), "ENTE DI PROVA");
  });
}

TEST_F(OperatorTest, ApplicationRowThatCannotBeReadEndsTheProgramAfterItsMessage) {
  fx->esegui("DROP TABLE DB_T_ATECO_2007");  // the application's query joins it
  apri();
  ui->expectMessage(ui::vbOK, "Si è verificato un errore nell'accesso ai dati.");
  // In the tests the end of the program arrives as an exception, so it can be caught here and the
  // message before it checked. No dialog may have been opened by then.
  EXPECT_THROW(MostraOperator(nullptr), ui::ProgramEnd);
  EXPECT_EQ(messaggi()[0].title, "Arresto di sicurezza.");
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
}

TEST_F(OperatorTest, SaveRefusedShowsTheRuleThenItsTabAndFocus) {
  // Run before each case so that previous-application data written by one case cannot trigger a
  // rule in the next, whatever their order in the table.
  const QString pulisci = "UPDATE Installazione SET DomPrece = '', GGPrece = '', MMPrece = '', AAAAPrece = '', "
                          "DESPROV = NULL, Direttiva = NULL, AnnoDirettiva = NULL";
  const struct {
    const char* nome;
    QString sql;
    std::function<void(Operator&)> azione;
    QString messaggio;
    // The tab and focus expected after the refusal, not before it. The first case moves to tab 1
    // and must be brought back to tab 0, where the emptied name is. In the second the year is
    // missing, yet the focus goes to txtProvCC. An empty list means that no focus call may be
    // recorded.
    int scheda;
    QStringList focus;
  } casi[] = {
      {"name emptied, from tab 1", "", [](Operator& f) {
         scrivi(f, "txtDenomi", "");
         schede(f)->setCurrentIndex(1);
       },
       "Inserire denominazione operatore", 0, {"txtDenomi"}},
      {"chamber of commerce without its year", "", [](Operator& f) { scrivi(f, "txtAnnCC", ""); },
       "Inserire tutti i dati relativi alla CCIAA", 1, {"txtProvCC"}},
      // The previous application's fields lie on the shut tab: no focus goes there.
      {"previous application's number alone", "UPDATE Installazione SET DomPrece = '12'",
       [](Operator& f) { schede(f)->setCurrentIndex(1); },
       "Per i dati riguardanti l'eventuale domanda precedente è obbligatorio", 1, {}},
      {"previous application's month 13",
       "UPDATE Installazione SET DomPrece = '12', GGPrece = '05', MMPrece = '13', AAAAPrece = '2005', "
       "DESPROV = 'TORRE', Direttiva = 'D', AnnoDirettiva = '2004'",
       [](Operator&) {}, "Data domanda precedente non valida", 1, {}},
  };
  apri();
  for (const auto& c : casi) {
    CorsiDB.execute(pulisci);
    if (!c.sql.isEmpty()) CorsiDB.execute(c.sql);
    scheda([&](Operator& f) {
      c.azione(f);
      // Marks the end of the calls recorded so far. Only focus calls after this point are
      // collected, so one made while opening the sheet or during `azione` cannot pass for the
      // save's own.
      const size_t prima = ui->calls().size();
      ui->expectMessage(ui::vbOK, c.messaggio);
      test::Clicca(f, "cmdSalva");
      QStringList fuochi;
      for (size_t i = prima; i < ui->calls().size(); ++i)
        if (ui->calls()[i].kind == "focus") fuochi << ui->calls()[i].text;
      EXPECT_EQ(fuochi, c.focus) << c.nome;
      EXPECT_EQ(schede(f)->currentIndex(), c.scheda) << c.nome;
      EXPECT_TRUE(f.isVisible()) << c.nome;
      EXPECT_EQ(messaggi().back().flags, ui::vbCritical) << c.nome;
    });
  }
  // Nothing was written.
  EXPECT_EQ(installazione("DenominazioneOP"), "ENTE DI PROVA");
  EXPECT_EQ(installazione("AnnoCCIAA"), "1999");
}

TEST_F(OperatorTest, SaveWritesTheApplicationAndTheRegisterRow) {
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "nuovo ente");  // upper case as typed
    // Item 0 is the empty one and item 1 is component 1, so index 2 selects component 2 and "2" is
    // the value expected in both tables.
    lista(f, "cmbCorrispondenza")->setListIndex(2);
    scrivi(f, "txtLegNome", "bianchi anna");
    QTest::mouseClick(test::Controllo<QCheckBox>(f, "chkATS"), Qt::LeftButton);
    schede(f)->setCurrentIndex(1);
    auto* banca = test::Controllo<Velbox>(f, "txtDesBanca");
    // A Velbox is a composite control: the keys have to go to the line edit inside it, named
    // Text1, and not to the Velbox itself.
    banca->findChild<QLineEdit*>("Text1")->setFocus(Qt::TabFocusReason);
    // The stored text differs from the typed one in two ways: letters become upper case and "#" is
    // replaced by "SHARP", so "banca #1" ends up as "BANCA SHARP1".
    QTest::keyClicks(banca->findChild<QLineEdit*>("Text1"), "banca #1");
    lascia(f);
    // The empty activity is stored as "0", unlike the empty province, which is stored as empty
    // text.
    lista(f, "cmbAEco")->setListIndex(0);
    test::Clicca(f, "cmdSalva");
    EXPECT_TRUE(f.isVisible());
    // Saved: Esci asks nothing.
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(messaggi().empty());
  const QStringList colonne = {"DenominazioneOP", "Corrispondenza", "LegNome", "ContDesBanca", "AttEcono", "ATIATS",
                               "TipoOper", "NominativoReferente", "ContABI", "DESPROV"};
  const QStringList attese = {"NUOVO ENTE", "2", "BIANCHI ANNA", "BANCA SHARP1", "0", "S", "01", "", "", ""};
  // The same values are expected in both tables, since a save copies the operator's data from the
  // application to the register. Only the name's column differs: DenominazioneOP in Installazione,
  // Denominazione in CorsiOper.
  for (int i = 0; i < colonne.size(); ++i) {
    EXPECT_EQ(installazione(colonne[i]), attese[i]) << colonne[i].toStdString();
    EXPECT_EQ(registro(colonne[i] == "DenominazioneOP" ? "Denominazione" : colonne[i]), attese[i])
        << colonne[i].toStdString();
  }
  // Empty boxes store the empty text, never Null.
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione WHERE NumDoma = 1 AND DESPROV IS NULL").toInt(), 0);
  // The name kept in the program's context has to follow the save, or code that reads this global
  // would go on using the old one.
  EXPECT_EQ(gDenominazioneOP, "NUOVO ENTE");
  // Another application of the operator keeps its own block.
  EXPECT_EQ(installazione("DenominazioneOP", 2), "ENTE DI PROVA");
}

TEST_F(OperatorTest, PrintedApplicationOpensReadOnly) {
  // With ATS stored as "S" the button would normally be enabled, so finding it off below proves
  // that the read-only mode did it and not an unticked box.
  fx->esegui("UPDATE Installazione SET ATIATS = 'S'");
  apri();
  // The read-only mode follows this global, which must be set before scheda opens the sheet.
  gDomandaStampata = true;
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Regione\r\nNon sarà possibile modificare i dati\r\ndell' operatore");
  scheda([&](Operator& f) {
    EXPECT_EQ(messaggi().back().title, "Sezione 1 - Operatore");
    EXPECT_EQ(abilitati(f, {"cmdAiuto", "cmdSedeLeg", "cmdEsci", "cmdSalva", "CmdATS"}),
              "cmdAiuto:1 cmdSedeLeg:1 cmdEsci:1 cmdSalva:0 CmdATS:0");
    EXPECT_EQ(test::Controllo<ui::PictureButton>(f, "cmdSalva")->shownPicture(), "imgSalvaD");
    EXPECT_EQ(test::Controllo<ui::PictureButton>(f, "CmdATS")->shownPicture(), "ImgATSD");
    const QStringList dati = {"txtDenomi", "cmbTOper", "cmbCorrispondenza", "txtLegNome", "cmdComuNasc",
                              "cmdStatoEstero", "txtcomleg", "txtProvLeg", "txtGGLeg", "txtMMLeg", "txtAALeg",
                              "txtProvCC", "txtCodCC", "txtAnnCC", "cmbAEco", "txtDomPrece", "txtGGPrece",
                              "txtMMPrece", "txtAAPrece", "CmbProv", "txtDirettiva", "txtAnnoDirettiva", "chkATS"};
    for (const QString& nome : dati) EXPECT_FALSE(test::Controllo(f, nome)->isEnabled()) << nome.toStdString();
    // These boxes are Velbox controls, so their state is read through their own Enabled() and not
    // through the isEnabled used for the plain widgets above.
    for (const char* nome : {"txtContABI", "txtContIBAN", "txtDesBanca", "txtIntCC", "txtNominativoReferente",
                             "txtCodFiscaleReferente"})
      EXPECT_FALSE(test::Controllo<Velbox>(f, nome)->Enabled()) << nome;
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, "chkATS")->isChecked());
    // The tabs still turn; Esci leaves without a question.
    schede(f)->setCurrentIndex(1);
    EXPECT_EQ(schede(f)->currentIndex(), 1);
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
}

TEST_F(OperatorTest, HelpShowsTopic2000FromEveryTab) {
  apri();
  scheda([&](Operator& f) {
    test::Clicca(f, "cmdAiuto");
    schede(f)->setCurrentIndex(1);
    test::Clicca(f, "cmdAiuto");
  });
  const auto aiuti = ui->callsOf("help");
  ASSERT_EQ(aiuti.size(), 2);
  for (const auto& c : ui->calls())
    if (c.kind == "help") {
      // For a help call the recorded flags hold the requested topic. Both calls must carry the
      // same one, whichever tab was in front.
      EXPECT_EQ(c.flags, Operator::kContestoAiuto);
    }
}

TEST_F(OperatorTest, BirthplaceIsLookedUpWhenLeftChangedOrRefused) {
  const QString nonTrovato = "Il comune/stato estero inserito non è stato trovato nell'elenco";
  const QString estero = "La denominazione inserita corrisponde ad uno stato estero?";
  apri();
  scheda([&](Operator& f) {
    QLineEdit* luogo = casella(f, "txtcomleg");
    QLineEdit* provincia = casella(f, "txtProvLeg");
    // Packs the place, the province and the province box's enabled state into one string:
    // "VALLE|BV|1" is a municipality found with its province, "ALBANIA||0" a foreign state with
    // the province emptied and shut.
    auto stato = [&] { return luogo->text() + "|" + provincia->text() + "|" + (provincia->isEnabled() ? "1" : "0"); };
    // A municipality sets its province over what was typed.
    scrivi(f, "txtProvLeg", "XX");
    scrivi(f, "txtcomleg", "valle");
    lascia(f);
    EXPECT_EQ(stato(), "VALLE|BV|1");
    // A foreign state empties the province and shuts it.
    scrivi(f, "txtcomleg", "ALBANIA");
    lascia(f);
    EXPECT_EQ(stato(), "ALBANIA||0");
    // Left unchanged: no search.
    luogo->setFocus(Qt::TabFocusReason);
    lascia(f);
    EXPECT_TRUE(messaggi().empty());
    // Neither: "No" keeps asking each time the box is left, changed or not.
    scrivi(f, "txtcomleg", "ATLANTIDE");
    // "No" rejects the unknown name and puts the focus back in the box. That is why the next
    // lascia, with nothing typed in between, leaves the box again and brings back the same
    // question.
    ui->expectMessage(ui::vbNo, nonTrovato);
    lascia(f);
    EXPECT_EQ(ui->callsOf("focus").last(), "txtcomleg");
    // Two answers for a single exit: the first keeps the unknown name, the second declares it a
    // foreign state, so the province is shut. With the earlier "No" this makes three messages, at
    // indexes 0 to 2.
    ui->expectMessage(ui::vbYes, nonTrovato);
    ui->expectMessage(ui::vbYes, estero);
    lascia(f);
    EXPECT_EQ(stato(), "ATLANTIDE||0");
    EXPECT_EQ(messaggi()[0].title, "Verifica Comune/Stato Estero");
    EXPECT_EQ(messaggi()[0].flags, ui::vbYesNo | ui::vbExclamation);
    EXPECT_EQ(messaggi()[2].flags, ui::vbYesNo | ui::vbInformation);
    // Kept: leaving it again asks nothing.
    luogo->setFocus(Qt::TabFocusReason);
    lascia(f);
    EXPECT_EQ(messaggi().size(), 3u);
    // Kept as an Italian municipality: the province opens and takes the focus.
    scrivi(f, "txtcomleg", "BORGHETTO");
    ui->expectMessage(ui::vbYes, nonTrovato);
    ui->expectMessage(ui::vbNo, estero);
    lascia(f);
    EXPECT_EQ(stato(), "BORGHETTO||1");
    EXPECT_EQ(ui->callsOf("focus").last(), "txtProvLeg");
    // Emptied: the province is emptied and opened, and a blank name is never looked up.
    scrivi(f, "txtcomleg", "ALBANIA");
    lascia(f);
    scrivi(f, "txtcomleg", "");
    // Checked before the box is left: clearing the text is enough to reopen the province that
    // ALBANIA had shut.
    EXPECT_EQ(stato(), "||1");
    scrivi(f, "txtcomleg", "  ");
    lascia(f);
    // Still the three messages for ATLANTIDE and the two for BORGHETTO. ALBANIA was found, and
    // neither the empty nor the blank name led to a question.
    EXPECT_EQ(messaggi().size(), 5u);
  });
}

TEST_F(OperatorTest, BirthplaceLookUpsFillTheBoxes) {
  apri();
  scheda([&](Operator& f) {
    auto stato = [&] {
      return casella(f, "txtcomleg")->text() + "|" + casella(f, "txtProvLeg")->text() + "|" +
             (casella(f, "txtProvLeg")->isEnabled() ? "1" : "0");
    };
    ui->expectModal("TabNaz", [](QDialog& d) { d.findChild<QAbstractButton*>("cmdSele2")->click(); });
    test::Clicca(f, "cmdStatoEstero");
    EXPECT_EQ(stato(), "ALBANIA||0");
    // The search narrows the list to VALLE before the selection. The birthplace is a foreign state
    // at this point, so the choice must also reopen the province box as well as fill it.
    ui->expectModal("TabComu", [](QDialog& d) {
      auto* cerca = d.findChild<QLineEdit*>("txtRicComu");
      QTest::keyClicks(cerca, "VALLE");
      QTest::keyClick(cerca, Qt::Key_Return);
      d.findChild<QAbstractButton*>("cmdSele2")->click();
    });
    test::Clicca(f, "cmdComuNasc");
    EXPECT_EQ(stato(), "VALLE|BV|1");
    EXPECT_EQ(ui->waitCursorDepth(), 0);
    // Cancelled: nothing changes.
    ui->expectModal("TabComu", [](QDialog& d) { d.findChild<QAbstractButton*>("cmdEsci2")->click(); });
    test::Clicca(f, "cmdComuNasc");
    EXPECT_EQ(stato(), "VALLE|BV|1");
  });
}

TEST_F(OperatorTest, KeysAndPastesPassTheBoxFilters) {
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "àbc 1");
    EXPECT_EQ(casella(f, "txtDenomi")->text(), "ÀBC 1");
    ui->expectMessage(ui::vbOK, "Carattere non numerico");
    // The "1" is accepted and the "a" refused with a message and a beep, which leaves "1" in the
    // box. Refusing a key does not undo the ones before it.
    scrivi(f, "txtGGLeg", "1a");
    EXPECT_EQ(casella(f, "txtGGLeg")->text(), "1");
    EXPECT_EQ(messaggi().back().title, "Campo Numerico");
    EXPECT_EQ(ui->callsOf("beep").size(), 1);
    // The numeric boxes take "," for ".".
    schede(f)->setCurrentIndex(1);
    scrivi(f, "txtAnnCC", "1.5");
    EXPECT_EQ(casella(f, "txtAnnCC")->text(), "1,5");
    scrivi(f, "txtCodCC", "ab-1");  // no filter
    EXPECT_EQ(casella(f, "txtCodCC")->text(), "ab-1");
    // Pasted text goes through the same filter, whole or not at all.
    schede(f)->setCurrentIndex(0);
    // One bad character refuses the whole paste: "19x7" leaves the box empty and does not become
    // "197". The "rossi" pasted below is accepted and turned to upper case, as typed text would
    // be.
    QApplication::clipboard()->setText("19x7");
    ui->expectMessage(ui::vbOK, "Carattere non numerico");
    scrivi(f, "txtAALeg", "");
    QTest::keyClick(casella(f, "txtAALeg"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(casella(f, "txtAALeg")->text(), "");
    QApplication::clipboard()->setText("rossi");
    scrivi(f, "txtLegNome", "");
    QTest::keyClick(casella(f, "txtLegNome"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(casella(f, "txtLegNome")->text(), "ROSSI");
  });
}

TEST_F(OperatorTest, DayMonthAndYearBoxesTakeALeadingZeroWhenLeft) {
  apri();
  scheda([&](Operator& f) {
    const struct {
      const char *casella, *scritto, *lasciato;
    } casi[] = {{"txtGGLeg", "5", "05"}, {"txtMMLeg", "12", "12"}, {"txtAALeg", "7", "07"},
                {"txtAALeg", "2011", "2011"}, {"txtGGLeg", "", ""}};
    // Only a single digit is padded: "5" becomes "05", and in the year box "7" becomes "07"
    // without being extended to a full year. Empty stays empty. None of these boxes is txtLegNome,
    // where lascia sends the focus, so each of them really is left.
    for (const auto& c : casi) {
      scrivi(f, c.casella, c.scritto);
      lascia(f);
      EXPECT_EQ(casella(f, c.casella)->text(), c.lasciato) << c.casella << " " << c.scritto;
    }
  });
}

TEST_F(OperatorTest, EsciAsksOnlyWhenSomethingChanged) {
  apri();
  const QString domanda = "Sono stati modificati uno o più dati dell' OPERATORE\r\nSalvare le modifiche ?";
  scheda([&](Operator& f) {
    scrivi(f, "txtLegNome", "VERDI LUCA");
    ui->expectMessage(ui::vbCancel, domanda);
    test::Clicca(f, "cmdEsci");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messaggi().back().title, "Sezione 1 - Operatore");
    EXPECT_EQ(messaggi().back().flags, ui::vbYesNoCancel | ui::vbInformation);
    // Yes with data that fail: the rule's message, and the sheet stays with the user's data.
    scrivi(f, "txtDenomi", "");
    // The first answer accepts the save and the second acknowledges the rule that stops it. Esci
    // must not close after a refused save, or the typed data would be lost.
    ui->expectMessage(ui::vbYes, domanda);
    ui->expectMessage(ui::vbOK, "Inserire denominazione operatore");
    test::Clicca(f, "cmdEsci");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(casella(f, "txtLegNome")->text(), "VERDI LUCA");
    // No: closes and drops the changes.
    ui->expectMessage(ui::vbNo, domanda);
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  // The name typed before "No" never reached the table. The second opening therefore starts from
  // the stored value, and typing VERDI LUCA counts as a change again.
  EXPECT_EQ(installazione("LegNome"), "ROSSI MARIO");
  scheda([&](Operator& f) {
    scrivi(f, "txtLegNome", "VERDI LUCA");
    ui->expectMessage(ui::vbYes, domanda);
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(installazione("LegNome"), "VERDI LUCA");
  EXPECT_EQ(registro("LegNome"), "VERDI LUCA");
  EXPECT_FALSE(DE.rs(u"QryDomande").isOpen());
}

TEST_F(OperatorTest, StoredValuesNoListHoldsLoadAsTheEmptyItemWithAWarning) {
  // Neither component 9 nor this province is in the lists, so both fall back to item 0. One
  // warning covers the two gaps, as the count of messages below shows.
  fx->esegui("UPDATE Installazione SET Corrispondenza = 9, DESPROV = 'PROVINCIA SOPPRESSA'");
  apri();
  ui->expectMessage(ui::vbOK, "Valore memorizzato non più presente in elenco: selezionarne un altro.");
  scheda([&](Operator& f) {
    EXPECT_EQ(lista(f, "cmbCorrispondenza")->listIndex(), 0);
    EXPECT_EQ(lista(f, "CmbProv")->listIndex(), 0);
    EXPECT_EQ(messaggi().size(), 1u);
    EXPECT_EQ(messaggi()[0].flags, ui::vbExclamation);
    // The gap is a change, and the save asks for a component first.
    ui->expectMessage(ui::vbOK, "Inserire il componente responsabile della corrispondenza");
    test::Clicca(f, "cmdSalva");
  });
}

// An operator type or an activity that its table lacks shows as the empty item; the sheet keeps
// the stored code, so left untouched it asks nothing and a save writes the code back unchanged.
// A chosen activity still replaces it.
TEST_F(OperatorTest, CodesTheirTablesLackSurviveTheSheet) {
  const struct {
    const char* colonna;
    const char* lista;
    QVariant codice;
  } casi[] = {{"TipoOper", "cmbTOper", "09"}, {"AttEcono", "cmbAEco", 77}};
  apri();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.colonna);
    CorsiDB.execute(QString("UPDATE Installazione SET \"%1\" = ?").arg(c.colonna), {c.codice});
    // Clearing the register's copy makes the later check meaningful: the code can only be there
    // again because the save wrote it.
    CorsiDB.execute(QString("UPDATE CorsiOper SET \"%1\" = NULL").arg(c.colonna));
    // First opening: the list shows the empty item although a code is stored, and Esci must not
    // take that difference for a change. No message is queued, as a question here would be an
    // error.
    scheda([&](Operator& f) {
      EXPECT_EQ(lista(f, c.lista)->listIndex(), 0);
      test::Clicca(f, "cmdEsci");
      EXPECT_FALSE(f.isVisible());
    });
    // Second opening: a change to another field forces a real save, which must write the code the
    // list could not show and not the empty item's value.
    scheda([&](Operator& f) {
      scrivi(f, "txtLegNome", "NERI PAOLO");
      test::Clicca(f, "cmdSalva");
      test::Clicca(f, "cmdEsci");
      EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(installazione(c.colonna), c.codice.toString());
    EXPECT_EQ(registro(c.colonna), c.codice.toString());
    EXPECT_EQ(installazione("LegNome"), "NERI PAOLO");
    EXPECT_TRUE(messaggi().empty());
  }
  // After the loop AttEcono still holds 77. Choosing item 1 is a real change, so Esci asks, and
  // the save replaces 77 with 10.
  scheda([&](Operator& f) {
    lista(f, "cmbAEco")->setListIndex(1);
    ui->expectMessage(ui::vbYes, "Salvare le modifiche ?");
    test::Clicca(f, "cmdEsci");
  });
  EXPECT_EQ(installazione("AttEcono"), "10");
}

TEST_F(OperatorTest, ApplicationDeletedElsewhereIsInsertedAgainWithItsHeader) {
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "ENTE RINATO");
    // The row disappears after the sheet has loaded it and the user has typed, so the save is the
    // first to find out.
    altraPostazione("DELETE FROM Installazione WHERE NumDoma = 1");
    ui->expectMessage(ui::vbYes, "Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                 "operatore.\r\nReinserire il record?");
    ui->expectMessage(ui::vbOK, "Operatore reinserito.");
    test::Clicca(f, "cmdSalva");
    EXPECT_EQ(messaggi()[0].title, "Accesso concorrente");
    EXPECT_EQ(messaggi()[0].flags, ui::vbYesNo | ui::vbExclamation);
    EXPECT_EQ(messaggi()[1].flags, ui::vbInformation);
    // The sheet goes on with the row it wrote.
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  // In SQL, joining with || gives Null as soon as one part is Null. This single comparison
  // therefore also proves that none of the reinserted columns was left Null.
  EXPECT_EQ(valore("SELECT NumDoma || '|' || Domanda || '|' || Prov || '|' || GrupOpe || '|' || Operatore || '|' || "
                   "DenominazioneOP || '|' || CodFisc FROM Installazione WHERE NumDoma = 1")
                .toString(),
            "1|1|000|A|123|ENTE RINATO|01234567890");
  EXPECT_EQ(registro("Denominazione"), "ENTE RINATO");
}

TEST_F(OperatorTest, ApplicationThatCannotBeInsertedAgainIsNotReportedAsInserted) {
  // The trigger blocks inserts only: the sheet can still load the row and the other connection can
  // still delete it, so the failure comes exactly at the reinsertion.
  fx->esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON Installazione BEGIN SELECT RAISE(ABORT, 'domanda bloccata'); END");
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "ENTE RINATO");
    altraPostazione("DELETE FROM Installazione WHERE NumDoma = 1");
    ui->expectMessage(ui::vbYes, "Reinserire il record?");
    ui->expectMessage(ui::vbCancel, "domanda bloccata");
    test::Clicca(f, "cmdSalva");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione WHERE NumDoma = 1").toInt(), 0);
  // The register keeps the old name too: when the application row cannot be put back, the typed
  // name must not reach CorsiOper alone.
  EXPECT_EQ(registro("Denominazione"), "ENTE DI PROVA");
}

TEST_F(OperatorTest, ApplicationDeletedElsewhereAndNotInsertedClosesTheSheet) {
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "ENTE RINATO");
    altraPostazione("DELETE FROM Installazione WHERE NumDoma = 1");
    // Refusing the reinsertion leaves the sheet without a row to work on, so a second message
    // follows and the window closes.
    ui->expectMessage(ui::vbNo, "Reinserire il record?");
    ui->expectMessage(ui::vbOK, "Nessun Operatore");
    test::Clicca(f, "cmdSalva");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(valore("SELECT COUNT(*) FROM Installazione WHERE NumDoma = 1").toInt(), 0);
  EXPECT_EQ(registro("Denominazione"), "ENTE DI PROVA");
  EXPECT_FALSE(DE.rs(u"QryDomande").isOpen());
}

TEST_F(OperatorTest, WithoutTheRegisterRowTheApplicationRowIsStillSaved) {
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "ENTE SENZA REGISTRO");
    altraPostazione("DELETE FROM CorsiOper WHERE Operatore = 123");
    // Retry repeats the attempt on a register row that is still missing, which leads to the second
    // message; Cancel there gives up and closes the sheet.
    ui->expectMessage(ui::vbRetry, "Errore 3021\r\nBOF o EOF è True");
    ui->expectMessage(ui::vbCancel, "Si è verificato un errore inaspettato durante l'aggiornamento del record.");
    test::Clicca(f, "cmdSalva");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(messaggi()[0].title, "Accesso concorrente");
  EXPECT_EQ(messaggi()[0].flags, ui::vbRetryCancel | ui::vbExclamation);
  // A missing register row does not undo the application's save, and the global takes the new
  // name. The next test shows the opposite outcome when the register write itself fails.
  EXPECT_EQ(installazione("DenominazioneOP"), "ENTE SENZA REGISTRO");
  EXPECT_EQ(gDenominazioneOP, "ENTE SENZA REGISTRO");
}

TEST_F(OperatorTest, AFailedRegisterWriteLeavesBothRowsAsTheyWere) {
  // The trigger makes the register update fail with an error, although the row is there. Retry
  // runs into it again, so the same text is expected twice before Cancel ends the attempt.
  fx->esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON CorsiOper BEGIN SELECT RAISE(ABORT, 'registro bloccato'); END");
  apri();
  scheda([&](Operator& f) {
    scrivi(f, "txtDenomi", "MEZZO SALVATAGGIO");
    ui->expectMessage(ui::vbRetry, "registro bloccato");
    ui->expectMessage(ui::vbCancel, "registro bloccato");
    test::Clicca(f, "cmdSalva");
    EXPECT_FALSE(f.isVisible());
  });
  // The application row must be back to its old name as well: the two writes stand or fall
  // together, and the global name changes only with them.
  EXPECT_EQ(installazione("DenominazioneOP"), "ENTE DI PROVA");
  EXPECT_EQ(registro("Denominazione"), "ENTE DI PROVA");
  EXPECT_EQ(gDenominazioneOP, "ENTE DI PROVA");
}

// Not a check: draws both sheets for whoever wants to look at them (VESTRAMIL_SCREENSHOT=<png path>;
// the sheets take the path with "-Operator-1", "-Operator-2" and "-FrmSedeLeg" before ".png").
TEST_F(OperatorTest, Screenshot) {
  const QString destinazione = qEnvironmentVariable("VESTRAMIL_SCREENSHOT");
  if (destinazione.isEmpty()) GTEST_SKIP();
  // Drops the four characters of ".png" so that the suffixes go before the extension: "a.png"
  // gives "a-Operator-1.png". A path without that ending is used whole.
  const QString base = destinazione.endsWith(".png") ? destinazione.chopped(4) : destinazione;
  fx->esegui("UPDATE Installazione SET ContIntCC = 'ENTE DI PROVA', ContDesBanca = 'BANCA DEL BORGO', "
             "ContAge = '12', ContIndirAge = 'VIA ROMA 5', ContNumCC = '000012345678', "
             "ContIBAN = 'IT60X0542811101000000123456'");
  apri();
  scheda([&](Operator& f) {
    EXPECT_TRUE(f.grab().save(base + "-Operator-1.png"));
    schede(f)->setCurrentIndex(1);
    EXPECT_TRUE(f.grab().save(base + "-Operator-2.png"));
    // The registered-office dialog is drawn from inside its own callback, the only time it is
    // open, so the callback has to be queued before the button is clicked.
    ui->expectModal("FrmSedeLeg", [&](QDialog& d) { EXPECT_TRUE(d.grab().save(base + "-FrmSedeLeg.png")); });
    test::Clicca(f, "cmdSedeLeg");
  });
}

}  // namespace
