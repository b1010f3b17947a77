/*
 * Drives the window that sends the transmission file to the region, with a fake server on one side
 * and a scripted user interface on the other. A case queues the message boxes it expects, starts
 * the send through the button or an entry point, and then reads the outcome from four places: the
 * requests the server logged, the per-user values, the window's result and the file left under
 * gPathApp. The window's result alone does not tell success from failure, since it is Accepted
 * after several failed sends too. The file is the better witness: it stays when the server was
 * reached but did not confirm.
 */
#include "transmission/frm_inet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "invio_prova.h"
#include "support/guasti.h"

using test::FakeRegionServer;
using Mode = FakeRegionServer::Mode;

namespace {

class Upload : public test::InvioProva {
 protected:
  // Types the address and presses the send button.
  void Invia(frmInet& f, const QString& indirizzo) {
    // The box may already show a stored address, and typed keys are inserted into the text that is
    // there, so it is emptied first.
    auto* box = test::Controllo<QLineEdit>(f, "txFrom");
    box->clear();
    QTest::keyClicks(box, indirizzo);
    test::Controllo<QAbstractButton>(f, "Cmd_Send")->click();
  }
  bool FileRimasto() const { return QFile::exists(gPathApp + "VESTRAMIL_1.A123"); }
  QList<FakeRegionServer::Received> Caricamenti() {
    QList<FakeRegionServer::Received> out;
    // The server logs the version check along with the uploads. Filtering by path lets a case
    // count uploads alone, while a case that reads received directly proves that no request of
    // either kind was made.
    for (const auto& r : server().received)
      if (r.path == FakeRegionServer::kUpload) out << r;
    return out;
  }
};

TEST_F(Upload, SendsTheFileAsItsLinesAndDeletesItOnConfirmation) {
  frmInet f;
  // The first argument is the button the script answers with, the second a piece of the text to
  // match: further down, "ANOMALIA" is enough for a message of several lines. Without a second
  // argument the text is left to later checks.
  ui->expectMessage(ui::vbOK, "Trasmissione alla Regione completata con successo");
  Invia(f, "segreteria@ente.example");
  EXPECT_EQ(UltimoMessaggio().title, "TRASMISSIONE TERMINATA");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // The typed address must reach both the stored value and the global, which are separate copies.
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "segreteria@ente.example");
  EXPECT_EQ(gEMail, "segreteria@ente.example");
  // A fatal check, because the next line takes element 0 of the list.
  ASSERT_EQ(Caricamenti().size(), 1);
  const auto got = Caricamenti()[0];
  EXPECT_EQ(got.account, FakeRegionServer::kAccountUpload);
  EXPECT_FALSE(got.headers.contains("proxy-connection"));
  // The name, then every line of the file ended by LF alone; record A carries the sender.
  EXPECT_TRUE(got.body.startsWith("VESTRAMIL_1.A123\n#Z#,#ORVEK_ALLEGATO_ARDENTIA_2012#,"));
  EXPECT_FALSE(got.body.contains('\r'));
  EXPECT_TRUE(got.body.contains("#segreteria@ente.example#"));
  EXPECT_TRUE(got.body.endsWith("\n"));
  EXPECT_FALSE(FileRimasto());
  // The wait cursor is counted, so zero shows that each request for it was matched by a release on
  // this path.
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(Upload, AnInvalidAddressKeepsTheWindowOpenAndStoresNothing) {
  // An old address is stored first, so that "nothing stored" can be told from "an invalid or empty
  // text stored".
  ASSERT_TRUE(ScriviValoreUtente("E-Mail", "vecchio@ente.it"));
  frmInet f;
  ui->expectMessage(ui::vbOK, "E' indispensabile indicare un 'indirizzo e-mail valido.");
  Invia(f, "senza.chiocciola");
  // The button works again so that the user can correct the address and retry in the same window.
  EXPECT_TRUE(test::Controllo<QAbstractButton>(f, "Cmd_Send")->isEnabled());
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "vecchio@ente.it");
  // The whole log is empty: the address is checked before even the version request goes out.
  EXPECT_TRUE(server().received.isEmpty());
  // Coming back to the box shows the stored address again.
  f.txFrom_GotFocus();
  EXPECT_EQ(test::Controllo<QLineEdit>(f, "txFrom")->text(), "vecchio@ente.it");
  EXPECT_EQ(test::Controllo<QLineEdit>(f, "txFrom")->selectedText(), "vecchio@ente.it");
}

// A sender the per-user file does not take (a file that cannot be changed) is said not stored, and
// the file goes to the region with the address typed.
TEST_F(Upload, ASenderNotStoredIsSaidAndTheFileIsSentAllTheSame) {
  ASSERT_TRUE(ScriviValoreUtente("E-Mail", "vecchio@ente.it"));
  const QString valori = home.file("config/Tavra/VESTRAMIL.ini");
  // Setting the immutable flag needs rights that not every user has, so the case is skipped where
  // it fails.
  if (!test::Immutabile(valori, true)) GTEST_SKIP() << "no immutable files for this user";
  frmInet f;
  // Left without a text because the full message, path included, is compared below. The storage
  // warning comes before the confirmation of the send.
  ui->expectMessage(ui::vbOK);
  ui->expectMessage(ui::vbOK, "Trasmissione alla Regione completata con successo");
  Invia(f, "segreteria@ente.example");
  // The flag is lifted before the checks: a failing ASSERT leaves the test at once, and an
  // immutable file left behind could not be removed with the temporary home.
  test::Immutabile(valori, false);
  ASSERT_EQ(messaggi().size(), 2);
  EXPECT_EQ(messaggi()[0].text, "Impossibile memorizzare l'indirizzo e-mail: il file " + valori +
                                    " non si può scrivere (sola lettura o disco pieno).");
  EXPECT_EQ(messaggi()[0].title, "Invio delle domande");
  // The flags combine buttons and icon, so the mask isolates the icon.
  EXPECT_EQ(messaggi()[0].flags & ui::kIconMask, ui::vbExclamation);
  // The stored value is still the old one while the upload carries the new one, which shows that
  // record A takes the typed address and not the stored one.
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "vecchio@ente.it");
  ASSERT_EQ(Caricamenti().size(), 1);
  EXPECT_TRUE(Caricamenti()[0].body.contains("#segreteria@ente.example#"));
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(Upload, ARefusedVersionSendsNothingAndLeavesTheButtonDisabled) {
  server().versionReply = "9.0.0#9.0.0#X#";
  frmInet f;
  ui->expectMessage(ui::vbOK, "non è autorizzata a trasmettere");
  Invia(f, "segreteria@ente.example");
  // Unlike after an invalid address, the button stays disabled, as there is nothing the user could
  // correct here.
  EXPECT_FALSE(test::Controllo<QAbstractButton>(f, "Cmd_Send")->isEnabled());
  EXPECT_TRUE(Caricamenti().isEmpty());
  EXPECT_FALSE(FileRimasto());
  EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_F(Upload, RepliesWithoutTheConfirmationKeepTheFileAndSaySo) {
  // Each row gives the way the server answers, the reply, the boxes in their order and whether the
  // reply viewer opens. The second row differs from the real confirmation only in its small
  // initial letter, so the match is case-sensitive. In the last row chopped(9) removes exactly "
  // 12 righe": the confirming words arrive whole, yet the send counts as failed because the reply
  // is shorter than announced.
  struct Caso {
    Mode modo;
    QByteArray risposta;
    QStringList messaggi;
    bool visore;
  } casi[] = {
      {Mode::Custom, "Ricevuto, in attesa di verifica", {"Trasmissione non confermata dal server: il file è stato conservato."}, true},
      {Mode::Custom, "trasmissione completata con successo", {"Trasmissione non confermata dal server"}, true},
      {Mode::Html, "", {"Trasmissione non confermata dal server"}, true},
      {Mode::Drop, "", {"Si è verificato un errore in trasmissione, ",
                        "Errore di connessione al server. Si consiglia di riprovare in un secondo momento."}, false},
      // The confirmation inside an error reply, or in a reply cut short, is no confirmation.
      {Mode::Raw, FakeRegionServer::reply(500, "Internal Server Error", "Trasmissione completata con successo"),
       {"Si è verificato un errore in trasmissione, 500 : Internal Server Error",
        "Errore di connessione al server. Si consiglia di riprovare in un secondo momento."}, false},
      {Mode::Raw, FakeRegionServer::reply(200, "OK", "Trasmissione completata con successo: 12 righe").chopped(9),
       {"Si è verificato un errore in trasmissione, 12030 : ",
        "Errore di connessione al server. Si consiglia di riprovare in un secondo momento."}, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.risposta.toStdString());
    // Forgets the previous row's calls, otherwise the viewer count below would add up over the
    // rows.
    ui->clear();
    server().setMode(FakeRegionServer::kUpload, c.modo, c.risposta);
    for (const QString& m : c.messaggi) ui->expectMessage(ui::vbOK, m);
    frmInet f;
    Invia(f, "segreteria@ente.example");
    EXPECT_EQ(ui->pending(), 0);
    // Accepted even for the dropped connection: it says that the window has finished, not that the
    // region has the file.
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(FileRimasto());
    // The viewer opens only for a complete reply that lacks the confirmation; after a transfer
    // error there is no reply to show.
    EXPECT_EQ(ui->callsOf("textfile").size(), c.visore ? 1 : 0);
    if (c.visore) {
      EXPECT_EQ(UltimoMessaggio().title, "TRASMISSIONE TERMINATA");
      for (const auto& call : ui->calls()) {
        if (call.kind == "textfile") {
          EXPECT_EQ(call.title, "Risposta del server");
        }
      }
    }
    // The reply must not stay behind as a file in the program folder.
    EXPECT_FALSE(QFile::exists(gPathApp + "RispostaServer.txt"));
  }
}

TEST_F(Upload, AnUntrustedServerIsReportedOnceAndNeverRetried) {
  nonFidato();
  frmInet f;
  ui->expectMessage(ui::vbOK, "12045");
  // Enters at the send step itself, so no address is typed or checked.
  f.TrasmettiFile();
  // A single box is the proof that there was no retry, since a second attempt would have reported
  // the error again.
  EXPECT_EQ(ui->messages().size(), 1);
  EXPECT_TRUE(server().received.isEmpty());
  // Nothing reached the server: the file goes as after a reception.
  EXPECT_FALSE(FileRimasto());
}

TEST_F(Upload, AFileThatCannotBeWrittenSendsNothing) {
  // With this operator group the file cannot be created, which stops the send before any request.
  gGrOpe = "??";
  frmInet f;
  ui->expectMessage(ui::vbOK);  // the writer's own box
  ui->expectMessage(ui::vbOK, "Creazione file di trasmissione fallita.");
  f.TrasmettiFile();
  EXPECT_EQ(UltimoMessaggio().title, "Crea File di Trasmissione");
  EXPECT_TRUE(server().received.isEmpty());
}

// A partner's name stored with a character the file cannot carry (pasted into an older version) is
// refused before the file is written: the user reads where it is, nothing is written or sent, and
// the send goes once the name is corrected.
TEST_F(Upload, ATextTheFileCannotCarryIsRefusedAndNothingIsSent) {
  // The name is bound as a parameter and starts with a Greek capital omega, which only looks like
  // a Latin letter. Site 2 and course 0001 are the values the message must quote to lead the user
  // to this row.
  Esegui("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CodFiscale,"
         " Denominazione, AttivitaSvolta) VALUES (1, 'A', 123, 2, '0001', '0', 'MGNNTE80A01H501Z', ?, 'DOCENZA')",
         {QString::fromUtf8("ΩMEGAENTE")});
  frmInet f;
  // One bad character brings three boxes, from the precise cause to the general failure, in this
  // order.
  ui->expectMessage(ui::vbOK, "ANOMALIA");
  ui->expectMessage(ui::vbOK, "Errore  0 --> ");
  ui->expectMessage(ui::vbOK, "Creazione file di trasmissione fallita.");
  Invia(f, "segreteria@ente.example");
  // All three boxes must have been shown before they are read by index.
  ASSERT_EQ(ui->pending(), 0);
  const auto boxes = messaggi();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, QString::fromUtf8("ANOMALIA: il campo Denominazione del partner (record P, sede 2, corso "
                                             "0001) contiene il carattere \"Ω\", che non può essere trasmesso:\r\n"
                                             "ΩMEGAENTE\r\nCorreggere il dato e ripetere l'operazione. Impossibile "
                                             "continuare"));
  EXPECT_EQ(boxes[0].title, "Creazione file di trasmissione - ScriviRec_P");
  EXPECT_EQ(boxes[0].flags, ui::vbCritical);
  EXPECT_TRUE(Caricamenti().isEmpty());
  // The leading wildcard also catches a file left under a name with something before VESTRAMIL_.
  EXPECT_TRUE(QDir(gPathApp).entryList({"*VESTRAMIL_*"}).isEmpty());
  EXPECT_EQ(f.result(), QDialog::Accepted);

  Esegui("UPDATE CorsiPartner SET Denominazione = 'OMEGAENTE'");
  ui->clear();
  ui->expectMessage(ui::vbOK, "Trasmissione alla Regione completata con successo");
  // The first window has already finished with Accepted, so the corrected send uses a new one.
  frmInet g;
  Invia(g, "segreteria@ente.example");
  ASSERT_EQ(Caricamenti().size(), 1);
  EXPECT_TRUE(Caricamenti()[0].body.contains("#MGNNTE80A01H501Z#,#OMEGAENTE#,#DOCENZA#"));
}

TEST_F(Upload, HiddenCommandsThroughTheirOwnEntryPoints) {
  frmInet f;
  // The window is never shown here, so isVisible() would be false for every child. isVisibleTo()
  // tells whether the button would appear if the window did.
  EXPECT_FALSE(test::Controllo<QAbstractButton>(f, "CmdNEBRIX")->isVisibleTo(&f));
  ui->expectMessage(ui::vbOK, "Trasmissione al sistema NEBRIX completata con successo");
  f.CmdNEBRIX_Click();
  EXPECT_EQ(server().received.size(), 1);  // the version check alone
  // With this reply the same command ends in a different message, so the version check decides its
  // outcome.
  server().versionReply = "1.0.0#1.0.0#S#";
  ui->expectMessage(ui::vbOK, "non è più gestita dalla Regione");
  f.CmdNEBRIX_Click();
  EXPECT_EQ(ui->pending(), 0);

  // The handler must be queued before the click, because the click opens the dialog and the
  // handler is what closes it.
  ui->expectModal("FrmProxy", [](QDialog& proxy) { proxy.reject(); });
  test::Controllo<QAbstractButton>(f, "CmdProxy")->click();
  EXPECT_EQ(ui->pending(), 0);
}

}  // namespace
