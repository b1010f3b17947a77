// The legal seat: its checks and change test as rules, and the window opened from the operator
// sheet: what it shows, validation and saving, Esci's answers, the read-only flag and a seat another
// workstation deleted.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "controls/typing.h"
#include "operator/finestre/frm_sede_leg.h"
#include "operator/finestre/operator.h"
#include "operator/sede_legale.h"
#include "operator_prova.h"
#include "platform/ui/picture_button.h"
#include "shared/file_ini.h"
#include "transmission/prompt_email.h"
#include "transmission/stampa_domanda.h"
#include "transmission/trasmis.h"
#include "support/clic.h"

namespace {

// The first two tests call the validation and comparison functions directly, each with a table of
// cases; the others drive the real dialogs. The fixture nests two queued window handlers, so a
// test's steps run while FrmSedeLeg is open over the Operator sheet. Fixture rows are changed
// before apri(), and each expected message is queued before the action that raises it. What was
// saved or refused is then read back from CorsiCompo, not from the boxes.
TEST(VerificaSedeLegale, ChecksInOrder) {
  // The values are positional: CAP, telephone, fax, e-mail, reference person. This base passes
  // every check, so each case fails only through its own change.
  const ValoriSedeLegale valido{"10100", "0123", "0456", "", "BIANCHI"};
  // Two cases break two rules at once to fix the precedence: a bad e-mail with no telephone gives
  // EMail, and no telephone with no fax gives Telefono. Blanks are treated differently by box: an
  // e-mail of blanks counts as absent, while a telephone of blanks counts as filled in.
  const struct {
    const char* nome;
    std::function<void(ValoriSedeLegale&)> cambia;
    ControlloSedeLegale esito;
  } casi[] = {
      {"complete, no e-mail", [](auto&) {}, ControlloSedeLegale::Valida},
      {"e-mail of blanks is none", [](auto& v) { v.txtPostaElettronica = "   "; }, ControlloSedeLegale::Valida},
      {"valid e-mail", [](auto& v) { v.txtPostaElettronica = "sede@ente.it"; }, ControlloSedeLegale::Valida},
      {"telephone of blanks", [](auto& v) { v.txtTel = "  "; }, ControlloSedeLegale::Valida},
      {"e-mail without @, before the rest", [](auto& v) { v.txtPostaElettronica = "sede.ente.it", v.txtTel = ""; },
       ControlloSedeLegale::EMail},
      {"no telephone", [](auto& v) { v.txtTel = "", v.txtFax = ""; }, ControlloSedeLegale::Telefono},
      {"no fax", [](auto& v) { v.txtFax = ""; }, ControlloSedeLegale::Fax},
      {"no reference person", [](auto& v) { v.txtRiferimento = ""; }, ControlloSedeLegale::Riferimento},
      {"no CAP is allowed", [](auto& v) { v.txtCap = ""; }, ControlloSedeLegale::Valida},
  };
  for (const auto& c : casi) {
    // A fresh copy for each case, or the changes of one would carry over into the next.
    ValoriSedeLegale v = valido;
    c.cambia(v);
    EXPECT_EQ(VerificaSedeLegale(v), c.esito) << c.nome;
  }
  // The wording for a bad e-mail is checked through the window, in ChecksThenSavesTheContacts.
  EXPECT_EQ(MessaggioSedeLegale(ControlloSedeLegale::Telefono), "Inserire un numero di telefono.");
  EXPECT_EQ(MessaggioSedeLegale(ControlloSedeLegale::Fax), "Inserire un numero di fax.");
  EXPECT_EQ(MessaggioSedeLegale(ControlloSedeLegale::Riferimento), "Inserire la persona di riferimento.");
}

TEST(SedeLegaleInvariata, EachBoxAgainstItsColumn) {
  // Fax is a null QVariant in the row and an empty string in the values shown. The two must
  // compare equal, because an empty box cannot tell them apart and an untouched seat would
  // otherwise look changed.
  const QMap<QString, QVariant> riga = {{"Cap", "10100"}, {"Tel", "0123"}, {"Fax", QVariant()}, {"Email", "a@b.it"},
                                        {"Riferimento", "BIANCHI"}};
  // Looks a column up by name; a name missing from the map would come back as an invalid QVariant,
  // just like the null Fax.
  const ValoreMemorizzato memorizzato = [&riga](const QString& c) { return riga.value(c); };
  const ValoriSedeLegale mostrato{"10100", "0123", "", "a@b.it", "BIANCHI"};
  EXPECT_TRUE(SedeLegaleInvariata(mostrato, memorizzato));
  // One change for each box. The comparison is exact: "Bianchi" against "BIANCHI" and "0123 " with
  // a trailing blank both count as changes.
  const std::function<void(ValoriSedeLegale&)> cambi[] = {
      [](auto& v) { v.txtCap = "10101"; },       [](auto& v) { v.txtFax = "1"; },
      [](auto& v) { v.txtRiferimento = "Bianchi"; }, [](auto& v) { v.txtPostaElettronica = ""; },
      [](auto& v) { v.txtTel = "0123 "; },
  };
  for (const auto& cambia : cambi) {
    ValoriSedeLegale v = mostrato;
    cambia(v);
    EXPECT_FALSE(SedeLegaleInvariata(v, memorizzato));
  }
}

class FrmSedeLegTest : public test::OperatoreProva {
 protected:
  // The legal-seat window opened from the operator sheet's button, `passi` run on it while shown;
  // `apertura` queues what the window says while it opens.
  void sedeLegale(const std::function<void(FrmSedeLeg&)>& passi, const std::function<void()>& apertura = {}) {
    // Handlers are queued from the outside in. The outer one runs on the open sheet and queues the
    // inner one before clicking, because the click itself opens FrmSedeLeg. The captured
    // references stay valid since MostraOperator runs the handlers before it returns.
    ui->expectModal("Operator", [&](QDialog& operatore) {
      if (apertura) apertura();
      ui->expectModal("FrmSedeLeg", [&](QDialog& d) {
        test::Attiva(d);
        // The cast is unchecked and relies on the window name given to expectModal.
        passi(static_cast<FrmSedeLeg&>(d));
      });
      QTest::mouseClick(operatore.findChild<QAbstractButton*>("cmdSedeLeg"), Qt::LeftButton);
    });
    MostraOperator(nullptr);
  }
  // For QLineEdit boxes only; txtDenominazione is a QPlainTextEdit and is looked up with
  // findChild.
  static QLineEdit* casella(QWidget& f, const char* nome) {
    return test::Controllo<QLineEdit>(f, QString::fromLatin1(nome));
  }
  static QString etichetta(QWidget& f, const char* nome) {
    return test::Controllo<QLabel>(f, QString::fromLatin1(nome))->text();
  }
  // Replaces the content through focus and key events instead of setText(), so the box's own
  // handling of typed input takes part. An empty testo just empties the box.
  static void scrivi(QWidget& f, const char* nome, const QString& testo) {
    QLineEdit* c = casella(f, nome);
    c->setFocus(Qt::TabFocusReason);
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    test::typeKeys(c, testo);
  }
  // In SQL a NULL operand makes the whole || result NULL, so a single NULL column would give an
  // empty string here. An empty part between two bars therefore means that an empty string is
  // stored.
  QString contatti() {
    return valore("SELECT Cap || '|' || Pref || '|' || Tel || '|' || PrefFax || '|' || Fax || '|' || Email || '|' || "
                  "Riferimento FROM CorsiCompo WHERE Operatore = 123 AND TipoCompo = 'SL'")
        .toString();
  }
};

TEST_F(FrmSedeLegTest, ShowsTheSeatAndMakesItTheCurrentSite) {
  apri();
  sedeLegale([&](FrmSedeLeg& f) {
    EXPECT_EQ(f.windowTitle(), "Sede Legale");
    EXPECT_EQ(etichetta(f, "lblGrOpe") + "/" + etichetta(f, "lblOpe") + "/" + etichetta(f, "lblDenOpe"),
              "A/123/ENTE DI PROVA");
    EXPECT_EQ(etichetta(f, "lblComponente"), "1");
    EXPECT_EQ(f.findChild<QPlainTextEdit*>("txtDenominazione")->toPlainText(), "SEDE LEGALE ENTE");
    EXPECT_EQ(casella(f, "txtComDes")->text() + "|" + etichetta(f, "lblCodComune") + "|" + etichetta(f, "lblProv") +
                  "|" + casella(f, "txtCap")->text() + "|" + casella(f, "txtIndirizzo")->text(),
              "BORGO|001001|TR|10100|VIA ROMA 1");
    const ValoriSedeLegale v = f.Valori();
    EXPECT_EQ(v.txtTel + "|" + v.txtFax + "|" + v.txtPostaElettronica + "|" + v.txtRiferimento,
              "0123456789||sede@example.it|BIANCHI");
    // Opening the window also sets this global to the seat's component number, the same "1" that
    // lblComponente shows.
    EXPECT_EQ(gSedeInteressata, "1");
    // Name, municipality and address are display only; the contact boxes and the CAP are what this
    // window can change.
    for (const char* nome : {"txtDenominazione", "txtComDes", "txtIndirizzo"})
      EXPECT_FALSE(f.findChild<QWidget*>(nome)->isEnabled()) << nome;
    for (const char* nome : {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento"})
      EXPECT_TRUE(casella(f, nome)->isEnabled()) << nome;
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(messaggi().empty());
  // Closing has to release the QryCompo recordset and drop its filter, since DE is shared and a
  // filter left behind would narrow the rows for its next user.
  EXPECT_FALSE(DE.rs(u"QryCompo").isOpen());
  EXPECT_TRUE(DE.rs(u"QryCompo").filter().isEmpty());
}

TEST_F(FrmSedeLegTest, SeatWithoutMunicipalityNameShowsNoIstatCode) {
  // No municipality name is found for 999999. The code label must then stay empty as well,
  // although the row does hold a code.
  fx->esegui("UPDATE CorsiCompo SET CodComune = '999999' WHERE Operatore = 123 AND Componente = 1");
  apri();
  sedeLegale([&](FrmSedeLeg& f) {
    EXPECT_EQ(etichetta(f, "lblCodComune"), "");
    EXPECT_EQ(casella(f, "txtComDes")->text(), "");
  });
}

TEST_F(FrmSedeLegTest, OperatorWithoutLegalSeatIsToldAndStaysOnTheSheet) {
  // Retypes all the operator's components, so that no row of type SL is left to open.
  fx->esegui("UPDATE CorsiCompo SET TipoCompo = 'UL' WHERE Operatore = 123");
  apri();
  // The sheet is queued directly instead of through sedeLegale(), which would also queue a
  // FrmSedeLeg window that must not open here. The list of modal calls at the end confirms that
  // only the sheet was shown.
  ui->expectModal("Operator", [&](QDialog& operatore) {
    ui->expectMessage(ui::vbOK, "Nessuna Sede Legale per l'Operatore selezionato.\r\nImpossibile gestire la proposta corsi");
    QTest::mouseClick(operatore.findChild<QAbstractButton*>("cmdSedeLeg"), Qt::LeftButton);
    EXPECT_TRUE(operatore.isVisible());
    EXPECT_EQ(messaggi().back().title, "Sede Legale");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
  });
  MostraOperator(nullptr);
  EXPECT_EQ(ui->callsOf("modal"), QStringList({"Operator"}));
}

TEST_F(FrmSedeLegTest, ChecksThenSavesTheContacts) {
  apri();
  sedeLegale([&](FrmSedeLeg& f) {
    // The fixture's seat has no fax, so this save breaks two rules. The e-mail is reported first
    // and receives the focus; once it is emptied, the next save gets as far as the fax.
    scrivi(f, "txtPostaElettronica", "sede-ente.it");
    ui->expectMessage(ui::vbOK, "E' indispensabile indicare un 'indirizzo e-mail valido.");
    test::Clicca(f, "cmdSalva");
    EXPECT_EQ(ui->callsOf("focus").last(), "txtPostaElettronica");
    scrivi(f, "txtPostaElettronica", "");
    ui->expectMessage(ui::vbOK, "Inserire un numero di fax.");
    test::Clicca(f, "cmdSalva");
    EXPECT_EQ(messaggi().back().title, "Controllo dati");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
    // Neither refused save wrote anything: the stored e-mail is still there although its box is
    // now empty.
    EXPECT_EQ(contatti(), "10100||0123456789|||sede@example.it|BIANCHI");
    // Typed as the numeric boxes take it: "." becomes ",".
    scrivi(f, "txtFax", "055.1");
    // Typed in small letters and stored as VERDI.
    scrivi(f, "txtRiferimento", "verdi");
    test::Clicca(f, "cmdSalva");
    EXPECT_TRUE(f.isVisible());
    // The saved values are the new basis for comparison, so Esci closes without a question.
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(contatti(), "10100||0123456789||055,1||VERDI");
  // Only the two refusals are counted: a successful save says nothing.
  EXPECT_EQ(messaggi().size(), 2u);
}

TEST_F(FrmSedeLegTest, EsciAsksOnlyWhenSomethingChanged) {
  const QString domanda = "Sono stati modificati uno o più dati della SEDE LEGALE\r\nSalvare le modifiche ?";
  apri();
  sedeLegale([&](FrmSedeLeg& f) {
    // The CAP typed here survives the Cancel and the failed Yes that follow, so all three Esci
    // clicks find a changed seat.
    scrivi(f, "txtCap", "10101");
    ui->expectMessage(ui::vbCancel, domanda);
    test::Clicca(f, "cmdEsci");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messaggi().back().title, "Anagrafica Sede legale");
    EXPECT_EQ(messaggi().back().flags, ui::vbYesNoCancel | ui::vbInformation);
    // Yes with a check that fails keeps the window.
    scrivi(f, "txtTel", "");
    // Queued in the order they appear: the question first, then the check that its Yes sets off.
    ui->expectMessage(ui::vbYes, domanda);
    ui->expectMessage(ui::vbOK, "Inserire un numero di telefono.");
    test::Clicca(f, "cmdEsci");
    EXPECT_TRUE(f.isVisible());
    ui->expectMessage(ui::vbNo, domanda);
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  // No discarded both the new CAP and the emptied telephone.
  EXPECT_EQ(contatti(), "10100||0123456789|||sede@example.it|BIANCHI");
  sedeLegale([&](FrmSedeLeg& f) {
    scrivi(f, "txtCap", "10101");
    // The seat has no fax, so without this one the Yes would stop at the fax check and keep the
    // window open.
    scrivi(f, "txtFax", "1");
    ui->expectMessage(ui::vbYes, domanda);
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(contatti(), "10101||0123456789||1|sede@example.it|BIANCHI");
}

// Application 1 printed in final form through the send dialog, then each application made current
// as the program does: the legal seat stays editable for both, the sheet of the printed one alone
// is read-only, and the other's birth province opens again.
TEST_F(FrmSedeLegTest, EditableAfterTheFinalPrint) {
  // Prepares the sheet of application 2: with this birthplace and no province, txtProvLeg starts
  // disabled, which is checked before BORGO is typed.
  fx->esegui("UPDATE Installazione SET LegComNasc = 'ALBANIA', LegProvNasc = '' WHERE NumDoma = 2");
  apri();
  // This stub and the next answer in place of their dialogs, so the print runs without a user.
  struct : StampaDomanda {
    bool SelBozza(const QString&, QWidget*) override { return true; }
  } stampa;
  struct : PromptEMail {
    bool Mostra() override { return false; }
  } prompt;
  {
    // The application has to be current before Trasmis is built. The block destroys the dialog
    // again before any sheet is opened.
    gNumDoma = 1;
    SalvaVarINI();
    Trasmis invio(stampa, prompt);
    invio.findChild<QAbstractButton*>("cmdStampa")->click();
  }
  // Each pair is application:flag, so "1:1,2:0" means that application 1 is printed and
  // application 2 is not.
  EXPECT_EQ(valore("SELECT group_concat(NumDoma || ':' || DomandaStampata) FROM Installazione").toString(), "1:1,2:0");
  const struct {
    int numDoma;
    bool stampata;
  } casi[] = {{1, true}, {2, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.numDoma);
    gNumDoma = c.numDoma;
    SalvaVarINI();
    // Queued before the sheet opens, because the notice appears during opening.
    if (c.stampata)
      ui->expectMessage(ui::vbOK, "Domanda già inviata alla Regione\r\nNon sarà possibile modificare i dati");
    ui->expectModal("Operator", [&](QDialog& operatore) {
      test::Attiva(operatore);
      EXPECT_EQ(operatore.findChild<QWidget*>("cmdSalva")->isEnabled(), !c.stampata);
      if (!c.stampata) {
        // A municipality found for the birthplace opens the province box of a birthplace abroad.
        QLineEdit* provincia = casella(operatore, "txtProvLeg");
        EXPECT_FALSE(provincia->isEnabled());
        scrivi(operatore, "txtcomleg", "BORGO");
        // Leaving txtcomleg is what starts the lookup; BORGO then fills in TR.
        casella(operatore, "txtLegNome")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(provincia->text(), "TR");
        EXPECT_TRUE(provincia->isEnabled());
      }
      ui->expectModal("FrmSedeLeg", [&](QDialog& d) {
        auto* salva = d.findChild<ui::PictureButton*>("cmdSalva");
        // Not tied to c.stampata, unlike the sheet's own cmdSalva: the seat must stay editable in
        // both rounds.
        EXPECT_TRUE(salva->isEnabled());
        EXPECT_EQ(salva->shownPicture(), "imgSalva");
        for (const char* nome : {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento"})
          EXPECT_TRUE(casella(d, nome)->isEnabled()) << nome;
        test::Clicca(d, "cmdEsci");
      });
      QTest::mouseClick(operatore.findChild<QAbstractButton*>("cmdSedeLeg"), Qt::LeftButton);
      // Esci: the sheet of application 2 holds the changed birthplace.
      if (!c.stampata) ui->expectMessage(ui::vbNo, "Salvare le modifiche ?");
      test::Clicca(operatore, "cmdEsci");
    });
    MostraOperator(nullptr);
    // Checked in each round, so that an expected message or window that never came cannot slip
    // into the next one.
    EXPECT_EQ(ui->pending(), 0);
  }
  // One notice for the printed application 1 and one save question for application 2.
  EXPECT_EQ(messaggi().size(), 2u);
}

// Only the older settings loader, which no command reaches, marks the operator as printed: then
// the legal seat opens read-only.
TEST_F(FrmSedeLegTest, ReadOnlyUnderTheOlderLoadersOperatorFlag) {
  // The printed flag goes on application 2, while the settings written below select application 1.
  // That is how the operator flag can come out true with the current application's own flag false.
  fx->esegui("UPDATE Installazione SET DomandaStampata = 1, Prov = '001' WHERE NumDoma = 2");
  apri();
  // The settings must be written before CaricaVarINI, which sets the globals from them.
  gIni().setSezione("BaseDati");
  for (const auto& [chiave, testo] : {std::pair{"GrOpe", "A"}, {"Oper", "123"}, {"Prov", "000"}, {"Domanda", "1"}})
    gIni().Scrivi(chiave, testo);
  CaricaVarINI();
  ASSERT_TRUE(gOperatoreStampato);
  ASSERT_FALSE(gDomandaStampata);
  sedeLegale(
      [&](FrmSedeLeg& f) {
        EXPECT_EQ(messaggi().back().title, "Anagrafica Sede Legale");
        EXPECT_EQ(messaggi().back().flags, ui::vbExclamation);
        auto* salva = f.findChild<ui::PictureButton*>("cmdSalva");
        EXPECT_FALSE(salva->isEnabled());
        // The disabled button also changes picture: imgSalvaD here, imgSalva when it is enabled.
        EXPECT_EQ(salva->shownPicture(), "imgSalvaD");
        for (const char* nome : {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento"})
          EXPECT_FALSE(casella(f, nome)->isEnabled()) << nome;
        EXPECT_TRUE(f.findChild<QWidget*>("cmdAiuto")->isEnabled());
        test::Clicca(f, "cmdEsci");
        EXPECT_FALSE(f.isVisible());
      },
      [&] {
        // Queued through apertura because the notice appears while the window opens, before the
        // steps above run.
        ui->expectMessage(ui::vbOK,
                          "Domande già inviate alla Regione\r\nNon sarà possibile modificare i dati della Sede Legale");
      });
}

TEST_F(FrmSedeLegTest, SeatDeletedElsewhereIsInsertedAgainOrLeft) {
  apri();
  // A second connection to the same database plays the other workstation, so the window's own
  // recordset does not notice the deletion.
  auto cancella = [this] {
    db::Connection altra;
    altra.open(fx->percorso(), fx->chiave());
    altra.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1");
  };
  sedeLegale([&](FrmSedeLeg& f) {
    scrivi(f, "txtTel", "999");
    scrivi(f, "txtFax", "1");
    // The row must go after the window has loaded it and before Salva, or there would be no
    // conflict to detect.
    cancella();
    ui->expectMessage(ui::vbYes, "Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                 "operatore.\r\nReinserire il record?");
    ui->expectMessage(ui::vbOK, "Sede legale reinserita.");
    test::Clicca(f, "cmdSalva");
    EXPECT_EQ(messaggi().back().title, "Accesso concorrente");
    EXPECT_TRUE(f.isVisible());
    test::Clicca(f, "cmdEsci");
  });
  // The whole row returns, including the name, municipality and address that cannot be edited
  // here, together with the new telephone 999 and fax 1.
  EXPECT_EQ(valore("SELECT Componente || '|' || TipoCompo || '|' || Denominazione || '|' || CodComune || '|' || "
                   "Indirizzo || '|' || Tel || '|' || Fax FROM CorsiCompo WHERE Operatore = 123 AND TipoCompo = 'SL'")
                .toString(),
            "1|SL|SEDE LEGALE ENTE|001001|VIA ROMA 1|999|1");
  // Left gone: the refreshed set holds no seat, and the window closes.
  sedeLegale([&](FrmSedeLeg& f) {
    // No fax is typed this time: the reinserted seat already holds 1.
    scrivi(f, "txtTel", "888");
    cancella();
    ui->expectMessage(ui::vbNo, "Reinserire il record?");
    ui->expectMessage(ui::vbOK, "Nessuna Sede Legale per l'Operatore selezionato.");
    test::Clicca(f, "cmdSalva");
    EXPECT_FALSE(f.isVisible());
  });
  // After a No the typed telephone is dropped and no row is written.
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiCompo WHERE Operatore = 123 AND TipoCompo = 'SL'").toInt(), 0);
}

}  // namespace
