/*
 * Drives the final screen StTrasm through its labels and buttons, on a test database and with a
 * print object whose outcome the test sets. The first tests cover a client installation, where
 * sending is barred, and the hover effect; the later ones spoil the data by SQL to see the check
 * refuse, and end with a whole run from the check to the upload. The boxes and dialogs a step will
 * raise are mostly queued before it, and a pending count of zero shows that they were used up.
 */
#include "transmission/st_trasm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>

#include "invio_prova.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "shared/command_line.h"
#include "shared/evidenzia.h"
#include "support/tasto_aiuto.h"

using test::FakeRegionServer;

namespace {

class SchermataFinale : public test::InvioProva {
 protected:
  static ui::PictureButton* Pulsante(StTrasm& s, const char* nome) { return test::Controllo<ui::PictureButton>(s, nome); }
  static QLabel* Etichetta(StTrasm& s, const char* nome) { return test::Controllo<QLabel>(s, nome); }
};

TEST_F(SchermataFinale, OnAClientTheFinalCommandIsGreyAndDoesNothing) {
  gVersione = "CLIENT";
  StTrasm s(stampa, prompt);
  auto* invia = Pulsante(s, "cmdInvia1");
  EXPECT_FALSE(invia->isEnabled());
  EXPECT_EQ(invia->shownPicture(), "imgInviaD");
  EXPECT_EQ(ui::labelColor(Etichetta(s, "LblInvia1")), ui::kLabelDisabled);
  QTest::mouseClick(Etichetta(s, "LblInvia1"), Qt::LeftButton);
  // Called straight because a disabled button swallows clicks: the handler itself must refuse, and
  // no box may appear.
  s.cmdInvia1_Click();
  EXPECT_TRUE(ui->calls().empty());
  // The hover effect leaves the grey label alone and resets the others.
  gOptCambia = true;
  EvidenziaEtichetta("LblStBozza", &s, nullptr);
  EXPECT_EQ(ui::labelColor(Etichetta(s, "LblStBozza")), ui::kLabelHighlight);
  EvidenziaEtichetta("LblInvia1", &s, nullptr);
  EXPECT_EQ(ui::labelColor(Etichetta(s, "LblInvia1")), ui::kLabelDisabled);
  EXPECT_EQ(ui::labelColor(Etichetta(s, "LblStBozza")), ui::kLabelNormal);
  // The draft print is there on every installation.
  QTest::mouseClick(Etichetta(s, "LblStBozza"), Qt::LeftButton);
  Pulsante(s, "cmdStBozza")->click();
  EXPECT_EQ(stampa.modi, (QStringList{"Stampa Bozza", "Stampa Bozza"}));
}

TEST_F(SchermataFinale, TheLabelsPointNormallyUntilTheHoverEffectLightsOneUp) {
  gVersione = "CLIENT";
  StTrasm s(stampa, prompt);
  // The move is sent straight to the widget, so the place of the real pointer does not matter;
  // with no button held it counts as a plain hover.
  auto passa = [&](QWidget* dove) {
    QMouseEvent mossa(QEvent::MouseMove, QPointF(2, 2), dove->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dove, &mossa);
  };
  // Qt sets this attribute on a widget given a cursor of its own and clears it on unsetCursor, so
  // it tells a label's own hand from a cursor inherited from the dialog.
  auto mano = [&](const char* nome) { return Etichetta(s, nome)->testAttribute(Qt::WA_SetCursor); };
  const char* etichette[] = {"LblStBozza", "LblInvia1", "LblRitorna"};
  for (const char* nome : etichette) EXPECT_FALSE(mano(nome)) << nome;

  gOptCambia = gOptAumenta = gOptSottolinea = false;
  for (const char* nome : etichette) {
    passa(Etichetta(s, nome));
    EXPECT_FALSE(mano(nome)) << nome << ": every option off";
  }

  gOptCambia = true;
  passa(Etichetta(s, "LblStBozza"));
  EXPECT_TRUE(mano("LblStBozza"));
  EXPECT_EQ(Etichetta(s, "LblStBozza")->cursor().shape(), ui::PictureStore::hoverCursor().shape());
  // Passing onto the grey label must still take the cursor off the label lit before it, though it
  // gets none itself.
  passa(Etichetta(s, "LblInvia1"));
  EXPECT_FALSE(mano("LblInvia1")) << "a grey label";
  EXPECT_FALSE(mano("LblStBozza"));
  passa(Etichetta(s, "LblRitorna"));
  passa(&s);
  for (const char* nome : etichette) EXPECT_FALSE(mano(nome)) << nome << ": over the background";
}

TEST_F(SchermataFinale, OnTheServerTheCommandNeedsACourseAndNoAnomaly) {
  StTrasm s(stampa, prompt);
  EXPECT_EQ(test::AiutoConF1(home, ui, *Pulsante(s, "cmdRitorna")), 7900);
  ui->clear();
  EXPECT_TRUE(Pulsante(s, "cmdInvia1")->isEnabled());
  EXPECT_EQ(Pulsante(s, "cmdInvia1")->shownPicture(), "imgMail");
  EXPECT_EQ(ui::labelColor(Etichetta(s, "LblInvia1")), ui::kLabelNormal);

  // One missing phone number is enough to stop the send; the box names the faulty seat by group,
  // operator and component, here A, 123 and 2.
  Esegui("UPDATE CorsiCompo SET Tel = NULL WHERE Componente = 2");
  ui->expectMessage(ui::vbOK, "NUMERO DI TELEFONO. Correggere la situazione, e ritentare la stampa: \r\n\r\n"
                              "- A 123 - 2 - SEDE VALLE\r\n");
  QTest::mouseClick(Etichetta(s, "LblInvia1"), Qt::LeftButton);
  EXPECT_EQ(UltimoMessaggio().title, "Stampa non disponibile");
  EXPECT_EQ(UltimoMessaggio().flags, ui::vbCritical);
  // A refusal must also undo the waiting state, or the panel and the wait cursor would stay over a
  // screen the user has to go on using.
  EXPECT_FALSE(test::Controllo<QWidget>(s, "panel_Attesa")->isVisibleTo(&s));
  EXPECT_EQ(ui->waitCursorDepth(), 0);

  // Corrected, the send confirmation opens; leaving it, the screen is back as it was.
  Esegui("UPDATE CorsiCompo SET Tel = '0123' WHERE Componente = 2");
  ui->expectModal("Invia", [](QDialog& invia) {
    EXPECT_EQ(invia.findChild<QLabel*>("txtDenOpe")->text(), "ENTE DI PROVA");
    invia.findChild<QAbstractButton*>("cmdAnnul")->click();
  });
  Pulsante(s, "cmdInvia1")->click();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(test::Controllo<QProgressBar>(s, "PB1")->value(), 5);

  Esegui("DELETE FROM CorsiProp");
  ui->expectMessage(ui::vbOK, "Nessun corso: impossibile inviare la domanda!");
  Pulsante(s, "cmdInvia1")->click();
  EXPECT_EQ(UltimoMessaggio().title, "Invio domanda");

  QTest::mouseClick(Etichetta(s, "LblRitorna"), Qt::LeftButton);
  EXPECT_EQ(s.result(), QDialog::Rejected);
}

// With the row of component 1 gone, the check meets an error rather than an anomaly: it answers
// false and must still let go of the wait cursor.
TEST_F(SchermataFinale, AnUnexpectedErrorInTheCheckStopsTheSend) {
  Esegui("DELETE FROM CorsiCompo WHERE Componente = 1");
  StTrasm s(stampa, prompt);
  ui->expectMessage(ui::vbOK, "Errore in Controllo Anomalie - ");
  EXPECT_FALSE(s.ControlloAnomalie());
  EXPECT_EQ(UltimoMessaggio().title, "Stampa Definitiva");
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  // A developer's command line (in any case) runs the check again after each error.
  ImpostaRigaComando({"debug"});
  // Counts the boxes of the second call only: 1 is the error, 2 is "Resume". The row goes back in
  // at 2, so the pass that follows succeeds and the call returns true. With the box of the first
  // call, that makes the three messages checked below.
  int scatole = 0;
  const auto fallisce = ui->onUnexpected;
  ui->onUnexpected = [&](const QString&) {
    if (++scatole == 2)  // the seat is back once "Resume" is acknowledged
      Esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, CodComune, Cap, Tel, Riferimento)"
             " VALUES ('A', 123, 1, 'SL', '001001', '10100', '0123', 'BIANCHI')");
  };
  EXPECT_TRUE(s.ControlloAnomalie());
  // The replacement refers to the local counter, so it must not stay installed once the body of
  // this test ends.
  ui->onUnexpected = fallisce;
  const QStringList messaggi = ui->messages();
  ASSERT_EQ(messaggi.size(), 3);
  EXPECT_TRUE(messaggi[1].startsWith("Errore in Controllo Anomalie - "));
  EXPECT_EQ(messaggi[2], "Resume");
}

// On a SERVER installation against the fake region server: the check, the final print, the mark
// that makes the application read-only, the copy and the upload the server receives byte for byte.
TEST_F(SchermataFinale, FromTheCheckToTheUpload) {
  server().uploadFolder = home.file("ricevute");
  StTrasm s(stampa, prompt);
  stampa.esiti = {true};
  // Each callback runs while its dialog is open, so what the next click will raise is queued
  // inside it, ahead of that click. The nesting follows the windows: Invia, Trasmis, then frmInet.
  ui->expectModal("Invia", [this](QDialog& invia) {
    ui->expectModal("Trasmis", [this](QDialog& trasmis) {
      EXPECT_FALSE(trasmis.findChild<QAbstractButton*>("cmdSend")->isEnabled());
      trasmis.findChild<QAbstractButton*>("cmdStampa")->click();
      EXPECT_TRUE(gDomandaStampata);
      ui->expectMessage(ui::vbNo, "Procedere?");
      ui->expectMessage(ui::vbOK, "è stato salvato nella cartella");
      trasmis.findChild<QAbstractButton*>("cmdSalva")->click();
      ui->expectMessage(ui::vbOK, "Attivazione collegamento");
      ui->expectModal("frmInet", [this](QDialog& inet) {
        auto* box = inet.findChild<QLineEdit*>("txFrom");
        box->clear();
        QTest::keyClicks(box, "segreteria@ente.example");
        ui->expectMessage(ui::vbOK, "Trasmissione alla Regione completata con successo");
        inet.findChild<QAbstractButton*>("Cmd_Send")->click();
      });
      trasmis.findChild<QAbstractButton*>("cmdSend")->click();
      trasmis.findChild<QAbstractButton*>("cmdEsci")->click();
    });
    invia.findChild<QAbstractButton*>("cmdConf")->click();
    EXPECT_FALSE(invia.isVisible());
  });
  // Nothing in the callbacks has run yet: this click sets off the whole chain and returns once the
  // dialogs are closed.
  Pulsante(s, "cmdInvia1")->click();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(stampa.modi, QStringList{"Stampa Definitivo"});
  EXPECT_EQ(CorsiDB.scalar("SELECT DomandaStampata FROM Installazione WHERE NumDoma = 1").toInt(), 1);

  // The copy stays; the file the upload wrote is gone; the server has the copy's lines.
  const QByteArray copia = home.read("TrasmissioniVESTRAMIL/VESTRAMIL_1.A123");
  ASSERT_FALSE(copia.isEmpty());
  EXPECT_FALSE(QFile::exists(gPathApp + "VESTRAMIL_1.A123"));
  // The upload carries the file name as its first line and its line ends are LF, so the CRLF of
  // the copy are turned into LF before comparing.
  QByteArray atteso = "VESTRAMIL_1.A123\n" + copia;
  atteso.replace("\r\n", "\n");
  ASSERT_FALSE(server().received.isEmpty());
  EXPECT_EQ(server().received.last().path, FakeRegionServer::kUpload);
  EXPECT_EQ(server().received.last().body, atteso);
  // The file the server stored lacks the name line, so the name is put back in front to match the
  // body sent.
  EXPECT_EQ("VESTRAMIL_1.A123\n" + home.read("ricevute/VESTRAMIL_1.A123"), atteso);
}

}  // namespace
