// The legal seat: its checks and change test as rules, and the window opened from the operator
// sheet: what it shows, validation and saving, Esci's answers, the read-only flag and a seat another
// workstation deleted.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "controls/typing.h"
#include "operator/frm_sede_leg.h"
#include "operator/operator.h"
#include "operator/sede_legale.h"
#include "operator_prova.h"
#include "platform/ui/picture_button.h"

namespace {

TEST(VerificaSedeLegale, ChecksInOrder) {
  const ValoriSedeLegale valido{"10100", "0123", "0456", "", "BIANCHI"};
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
    ValoriSedeLegale v = valido;
    c.cambia(v);
    EXPECT_EQ(VerificaSedeLegale(v), c.esito) << c.nome;
  }
  EXPECT_EQ(MessaggioSedeLegale(ControlloSedeLegale::Telefono), "Inserire un numero di telefono.");
  EXPECT_EQ(MessaggioSedeLegale(ControlloSedeLegale::Fax), "Inserire un numero di fax.");
  EXPECT_EQ(MessaggioSedeLegale(ControlloSedeLegale::Riferimento), "Inserire la persona di riferimento.");
}

TEST(SedeLegaleInvariata, EachBoxAgainstItsColumn) {
  const QMap<QString, QVariant> riga = {{"Cap", "10100"}, {"Tel", "0123"}, {"Fax", QVariant()}, {"Email", "a@b.it"},
                                        {"Riferimento", "BIANCHI"}};
  const ValoreMemorizzato memorizzato = [&riga](const QString& c) { return riga.value(c); };
  const ValoriSedeLegale mostrato{"10100", "0123", "", "a@b.it", "BIANCHI"};
  EXPECT_TRUE(SedeLegaleInvariata(mostrato, memorizzato));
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
    ui->expectModal("Operator", [&](QDialog& operatore) {
      if (apertura) apertura();
      ui->expectModal("FrmSedeLeg", [&](QDialog& d) {
        attiva(d);
        passi(static_cast<FrmSedeLeg&>(d));
      });
      QTest::mouseClick(operatore.findChild<QAbstractButton*>("cmdSedeLeg"), Qt::LeftButton);
    });
    MostraOperator(nullptr);
  }
  static QLineEdit* casella(QWidget& f, const char* nome) {
    auto* c = f.findChild<QLineEdit*>(nome);
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  static QString etichetta(QWidget& f, const char* nome) { return f.findChild<QLabel*>(nome)->text(); }
  static void scrivi(QWidget& f, const char* nome, const QString& testo) {
    QLineEdit* c = casella(f, nome);
    c->setFocus(Qt::TabFocusReason);
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    test::typeKeys(c, testo);
  }
  static void clic(QWidget& f, const char* nome) {
    QTest::mouseClick(f.findChild<QAbstractButton*>(nome), Qt::LeftButton);
  }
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
    EXPECT_EQ(gSedeInteressata, "1");
    for (const char* nome : {"txtDenominazione", "txtComDes", "txtIndirizzo"})
      EXPECT_FALSE(f.findChild<QWidget*>(nome)->isEnabled()) << nome;
    for (const char* nome : {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento"})
      EXPECT_TRUE(casella(f, nome)->isEnabled()) << nome;
    clic(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(messaggi().empty());
  EXPECT_FALSE(DE.rs(u"QryCompo").isOpen());
  EXPECT_TRUE(DE.rs(u"QryCompo").filter().isEmpty());
}

TEST_F(FrmSedeLegTest, SeatWithoutMunicipalityNameShowsNoIstatCode) {
  fx->esegui("UPDATE CorsiCompo SET CodComune = '999999' WHERE Operatore = 123 AND Componente = 1");
  apri();
  sedeLegale([&](FrmSedeLeg& f) {
    EXPECT_EQ(etichetta(f, "lblCodComune"), "");
    EXPECT_EQ(casella(f, "txtComDes")->text(), "");
  });
}

TEST_F(FrmSedeLegTest, OperatorWithoutLegalSeatIsToldAndStaysOnTheSheet) {
  fx->esegui("UPDATE CorsiCompo SET TipoCompo = 'UL' WHERE Operatore = 123");
  apri();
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
    scrivi(f, "txtPostaElettronica", "sede-ente.it");
    ui->expectMessage(ui::vbOK, "E' indispensabile indicare un 'indirizzo e-mail valido.");
    clic(f, "cmdSalva");
    EXPECT_EQ(ui->callsOf("focus").last(), "txtPostaElettronica");
    scrivi(f, "txtPostaElettronica", "");
    ui->expectMessage(ui::vbOK, "Inserire un numero di fax.");
    clic(f, "cmdSalva");
    EXPECT_EQ(messaggi().back().title, "Controllo dati");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
    EXPECT_EQ(contatti(), "10100||0123456789|||sede@example.it|BIANCHI");
    // Typed as the numeric boxes take it: "." becomes ",".
    scrivi(f, "txtFax", "055.1");
    scrivi(f, "txtRiferimento", "verdi");
    clic(f, "cmdSalva");
    EXPECT_TRUE(f.isVisible());
    clic(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(contatti(), "10100||0123456789||055,1||VERDI");
  EXPECT_EQ(messaggi().size(), 2u);
}

TEST_F(FrmSedeLegTest, EsciAsksOnlyWhenSomethingChanged) {
  const QString domanda = "Sono stati modificati uno o più dati della SEDE LEGALE\r\nSalvare le modifiche ?";
  apri();
  sedeLegale([&](FrmSedeLeg& f) {
    scrivi(f, "txtCap", "10101");
    ui->expectMessage(ui::vbCancel, domanda);
    clic(f, "cmdEsci");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messaggi().back().title, "Anagrafica Sede legale");
    EXPECT_EQ(messaggi().back().flags, ui::vbYesNoCancel | ui::vbInformation);
    // Yes with a check that fails keeps the window.
    scrivi(f, "txtTel", "");
    ui->expectMessage(ui::vbYes, domanda);
    ui->expectMessage(ui::vbOK, "Inserire un numero di telefono.");
    clic(f, "cmdEsci");
    EXPECT_TRUE(f.isVisible());
    ui->expectMessage(ui::vbNo, domanda);
    clic(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(contatti(), "10100||0123456789|||sede@example.it|BIANCHI");
  sedeLegale([&](FrmSedeLeg& f) {
    scrivi(f, "txtCap", "10101");
    scrivi(f, "txtFax", "1");
    ui->expectMessage(ui::vbYes, domanda);
    clic(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(contatti(), "10101||0123456789||1|sede@example.it|BIANCHI");
}

TEST_F(FrmSedeLegTest, EditableAfterTheFinalPrintReadOnlyOnlyUnderTheOperatorFlag) {
  apri();
  gDomandaStampata = true;
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Regione");
  sedeLegale([&](FrmSedeLeg& f) {
    EXPECT_TRUE(f.findChild<QWidget*>("cmdSalva")->isEnabled());
    EXPECT_TRUE(casella(f, "txtTel")->isEnabled());
  });
  gDomandaStampata = false;
  gOperatoreStampato = true;
  sedeLegale(
      [&](FrmSedeLeg& f) {
        EXPECT_EQ(messaggi().back().title, "Anagrafica Sede Legale");
        EXPECT_EQ(messaggi().back().flags, ui::vbExclamation);
        auto* salva = f.findChild<ui::PictureButton*>("cmdSalva");
        EXPECT_FALSE(salva->isEnabled());
        EXPECT_EQ(salva->shownPicture(), "imgSalvaD");
        for (const char* nome : {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento"})
          EXPECT_FALSE(casella(f, nome)->isEnabled()) << nome;
        EXPECT_TRUE(f.findChild<QWidget*>("cmdAiuto")->isEnabled());
        clic(f, "cmdEsci");
        EXPECT_FALSE(f.isVisible());
      },
      [&] {
        ui->expectMessage(ui::vbOK,
                          "Domande già inviate alla Regione\r\nNon sarà possibile modificare i dati della Sede Legale");
      });
}

TEST_F(FrmSedeLegTest, SeatDeletedElsewhereIsInsertedAgainOrLeft) {
  apri();
  auto cancella = [this] {
    db::Connection altra;
    altra.open(fx->percorso(), fx->chiave());
    altra.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1");
  };
  sedeLegale([&](FrmSedeLeg& f) {
    scrivi(f, "txtTel", "999");
    scrivi(f, "txtFax", "1");
    cancella();
    ui->expectMessage(ui::vbYes, "Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                 "operatore.\r\nReinserire il record?");
    ui->expectMessage(ui::vbOK, "Sede legale reinserita.");
    clic(f, "cmdSalva");
    EXPECT_EQ(messaggi().back().title, "Accesso concorrente");
    EXPECT_TRUE(f.isVisible());
    clic(f, "cmdEsci");
  });
  EXPECT_EQ(valore("SELECT Componente || '|' || TipoCompo || '|' || Denominazione || '|' || CodComune || '|' || "
                   "Indirizzo || '|' || Tel || '|' || Fax FROM CorsiCompo WHERE Operatore = 123 AND TipoCompo = 'SL'")
                .toString(),
            "1|SL|SEDE LEGALE ENTE|001001|VIA ROMA 1|999|1");
  // Left gone: the refreshed set holds no seat, and the window closes.
  sedeLegale([&](FrmSedeLeg& f) {
    scrivi(f, "txtTel", "888");
    cancella();
    ui->expectMessage(ui::vbNo, "Reinserire il record?");
    ui->expectMessage(ui::vbOK, "Nessuna Sede Legale per l'Operatore selezionato.");
    clic(f, "cmdSalva");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiCompo WHERE Operatore = 123 AND TipoCompo = 'SL'").toInt(), 0);
}

}  // namespace
