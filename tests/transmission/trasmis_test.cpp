/*
 * Tests the dialog Trasmis, which takes an application through its final print and then lets it be
 * copied to a folder and sent. A successful print sets a mark in Installazione, and that mark
 * opens the other two commands; the tests of copy and send therefore set it by SQL before they
 * build the dialog, instead of printing. Boxes and nested dialogs are answered by a script queued
 * ahead of the click that raises them. One test uses the program's own print dialogs and counts
 * the PDF files they leave.
 */
#include "transmission/trasmis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>

#include "invio_prova.h"
#include "platform/ui/picture_button.h"
#include "printing/view_stam.h"
#include "shared/command_line.h"
#include "shared/evidenzia.h"

using test::FakeRegionServer;
using Mode = FakeRegionServer::Mode;

namespace {

class Invio : public test::InvioProva {
 protected:
  static ui::PictureButton* Pulsante(Trasmis& t, const char* nome) { return test::Controllo<ui::PictureButton>(t, nome); }
  static QLabel* Etichetta(Trasmis& t, const char* nome) { return test::Controllo<QLabel>(t, nome); }
  // Reads the mark from the database rather than from gDomandaStampata, so a test can tell whether
  // it was really stored.
  static bool Stampata() {
    return CorsiDB.scalar("SELECT DomandaStampata FROM Installazione WHERE NumDoma = 1").toBool();
  }
  // The answer No to the version question of the copy.
  void SenzaControllo() { ui->expectMessage(ui::vbNo, "E' possibile controllare se questa versione"); }
  static void Copia(Trasmis& t) { Pulsante(t, "cmdSalva")->click(); }
  QString Copiata() const { return gPathApp + "TrasmissioniVESTRAMIL/VESTRAMIL_1.A123"; }
};

TEST_F(Invio, CopyAndSendWaitForTheFinalPrint) {
  Trasmis t(stampa, prompt);
  for (const char* nome : {"cmdSalva", "cmdSend"}) EXPECT_FALSE(Pulsante(t, nome)->isEnabled()) << nome;
  EXPECT_EQ(Pulsante(t, "cmdSend")->shownPicture(), "imgSendD");
  EXPECT_EQ(Pulsante(t, "cmdSalva")->shownPicture(), "imgSalvaD");
  EXPECT_EQ(ui::labelColor(Etichetta(t, "lblSend")), ui::kLabelDisabled);
  EXPECT_EQ(ui::labelColor(Etichetta(t, "lblSalva")), ui::kLabelDisabled);
  EXPECT_EQ(ui::labelColor(Etichetta(t, "lblStampa")), QColor(Qt::black));
  EXPECT_EQ(Etichetta(t, "lblEsci")->text(), "Annulla Invio Domanda");
  // A grey label does nothing, nor does the hover effect touch it.
  QTest::mouseClick(Etichetta(t, "lblSend"), Qt::LeftButton);
  gOptCambia = true;
  EvidenziaEtichetta("lblSend", &t, nullptr);
  EXPECT_EQ(ui::labelColor(Etichetta(t, "lblSend")), ui::kLabelDisabled);
  EXPECT_TRUE(ui->messages().isEmpty());

  // A cancelled or broken print marks nothing.
  stampa.esiti = {false};
  // The outcome set above is that of the next print. On false the print was called, as modi shows,
  // yet neither the mark nor the send button may change.
  QTest::mouseClick(Etichetta(t, "lblStampa"), Qt::LeftButton);
  EXPECT_EQ(stampa.modi, QStringList{"Stampa Definitivo"});
  EXPECT_FALSE(Stampata());
  EXPECT_FALSE(Pulsante(t, "cmdSend")->isEnabled());

  // Only a print that fully succeeded does.
  stampa.esiti = {true};
  Pulsante(t, "cmdStampa")->click();
  EXPECT_TRUE(Stampata());
  EXPECT_TRUE(gDomandaStampata);
  EXPECT_TRUE(Pulsante(t, "cmdSend")->isEnabled());
  EXPECT_TRUE(Pulsante(t, "cmdSalva")->isEnabled());
  EXPECT_EQ(ui::labelColor(Etichetta(t, "lblSend")), ui::kLabelNormal);
  EXPECT_EQ(Etichetta(t, "lblEsci")->text(), "Esci");
  EXPECT_TRUE(ui->messages().isEmpty());

  // Opened again, the database decides.
  Trasmis t2(stampa, prompt);
  EXPECT_TRUE(Pulsante(t2, "cmdSend")->isEnabled());
  EXPECT_EQ(Etichetta(t2, "lblEsci")->text(), "Esci");
  QTest::mouseClick(Etichetta(t2, "lblEsci"), Qt::LeftButton);
  EXPECT_EQ(t2.result(), QDialog::Rejected);
}

// The program's print dialogs: the final forms of every site saved as PDF files, then the mark.
TEST_F(Invio, TheProgramsFinalPrintSavesEveryPageAndMarksTheApplication) {
  // The page templates must be in the program folder, a temporary one here, before the printing
  // starts.
  const QDir modelli(VESTRAMIL_RISORSE "/modelli");
  for (const QString& nome : modelli.entryList({"_VESTRAMIL0*.html", "_pVuotoZentor.html"}))
    ASSERT_TRUE(QFile::copy(modelli.filePath(nome), gPathApp + nome)) << nome.toStdString();
  // Sends the prints to files. The command line is shared by the whole process, which is why it is
  // emptied again after the click.
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  RicollegaComandiDE();
  StampaDomandaProgramma dialoghi;
  Trasmis t(dialoghi, prompt);
  ui->expectModal("SelBozza", [this](QDialog& scelta) {
    EXPECT_EQ(scelta.windowTitle(), "Stampa Originale");
    ui->expectModal("StBozza", [this](QDialog& conferma) {
      ui->expectModal("ViewStam", [](QDialog& v) { static_cast<ViewStam&>(v).Esegui(); });
      ui->expectMessage(ui::vbOK, "Stampa effettuata.");
      test::Controllo<QAbstractButton>(conferma, "cmdSt")->click();
      // Both windows stay after the print, which can be repeated; the mark waits for their close.
      EXPECT_TRUE(conferma.isVisible());
      EXPECT_FALSE(Stampata());
      test::Controllo<QAbstractButton>(conferma, "cmdAnnSt")->click();
    });
    test::Controllo<QAbstractButton>(scelta, "cmdConfe")->click();
    EXPECT_TRUE(scelta.isVisible());
    test::Controllo<QAbstractButton>(scelta, "cmdAnnul")->click();
  });
  Pulsante(t, "cmdStampa")->click();
  ImpostaRigaComando({});
  // The eleven PDF files counted below are 3 + 2 * (1 + 3): three common pages, then for each of
  // two sites its own page and three for its course.
  EXPECT_EQ(ui->pending(), 0);
  // 01 to 03, then each site's page and its course's three pages.
  EXPECT_EQ(QDir(gPathApp).entryList({"Pag* - *Pelvargo_p01.pdf"}, QDir::Files).size(), 11);
  EXPECT_TRUE(Stampata());
  EXPECT_TRUE(Pulsante(t, "cmdSend")->isEnabled());
}

TEST_F(Invio, AMarkThatCannotBeWrittenIsNotAMark) {
  Trasmis t(stampa, prompt);
  // With its row gone, the mark has nothing to be written on. The print itself succeeds, so this
  // shows that sending opens on the stored mark and not on the outcome of the print.
  Esegui("DELETE FROM Installazione");
  stampa.esiti = {true};
  ui->expectMessage(ui::vbOK, "Impossibile registrare la stampa in definitivo della domanda.");
  Pulsante(t, "cmdStampa")->click();
  EXPECT_FALSE(gDomandaStampata);
  EXPECT_FALSE(Pulsante(t, "cmdSend")->isEnabled());
}

TEST_F(Invio, TheCopyKeepsTheFileInTheFolderAndAsksBeforeReplacingIt) {
  Esegui("UPDATE Installazione SET DomandaStampata = 1");
  Corrente(1);
  Trasmis t(stampa, prompt);
  SenzaControllo();
  ui->expectMessage(ui::vbOK, "\r\nIl file VESTRAMIL_1.A123\r\nè stato salvato nella cartella\r\n" + gPathApp +
                                  "TrasmissioniVESTRAMIL");
  Copia(t);
  EXPECT_EQ(UltimoMessaggio().title, "Copia dei dati effettuata.");
  // The address is asked for once; the answer goes into gEMail and, between # signs, into the
  // file.
  EXPECT_EQ(prompt.volte, 1);
  EXPECT_EQ(gEMail, "segreteria@ente.example");
  ASSERT_TRUE(QFile::exists(Copiata()));
  // The copy leaves the file in the program folder as well, with the same bytes. Mode 0660 lets
  // owner and group read and write and shuts out other users.
  EXPECT_EQ(home.read("TrasmissioniVESTRAMIL/VESTRAMIL_1.A123"), home.read("VESTRAMIL_1.A123"));
  EXPECT_EQ(home.mode("TrasmissioniVESTRAMIL/VESTRAMIL_1.A123"), 0660);
  EXPECT_TRUE(home.read("VESTRAMIL_1.A123").contains("#segreteria@ente.example#"));

  // A second copy asks; No keeps the first.
  home.write("TrasmissioniVESTRAMIL/VESTRAMIL_1.A123", "copia precedente\r\n");
  SenzaControllo();
  ui->expectMessage(ui::vbNo, "Nella cartella \r\n" + gPathApp + "TrasmissioniVESTRAMIL\r\nE' già presente un file \r\n"
                                  "VESTRAMIL_1.A123\r\nSovrascriverlo?");
  Copia(t);
  // The short text written above differs from a real copy: reading it back shows that No left the
  // file alone, and the comparison after the next copy shows that Yes replaced it.
  EXPECT_EQ(home.read("TrasmissioniVESTRAMIL/VESTRAMIL_1.A123"), "copia precedente\r\n");
  SenzaControllo();
  ui->expectMessage(ui::vbYes, "Sovrascriverlo?");
  ui->expectMessage(ui::vbOK, "è stato salvato nella cartella");
  Copia(t);
  EXPECT_EQ(home.read("TrasmissioniVESTRAMIL/VESTRAMIL_1.A123"), home.read("VESTRAMIL_1.A123"));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(Invio, TheCopyAfterTheVersionCheckTheAddressAndTheFile) {
  Esegui("UPDATE Installazione SET DomandaStampata = 1");
  Corrente(1);
  Trasmis t(stampa, prompt);
  // An allowed version says so; a refused one may still be copied.
  ui->expectMessage(ui::vbYes, "Procedere?");
  ui->expectMessage(ui::vbOK, "La presente versione dell'applicativo è abilitata alla trasmissione.");
  ui->expectMessage(ui::vbOK, "Il file VESTRAMIL_1.A123");
  Pulsante(t, "cmdSalva")->click();
  EXPECT_EQ(ui->pending(), 0);
  // The reply changes between two copies made in the same dialog, so the second copy must ask the
  // server afresh.
  server().versionReply = "9.0.0#9.0.0#X#";
  ui->expectMessage(ui::vbYes, "Procedere?");
  ui->expectMessage(ui::vbOK, "non è autorizzata a trasmettere");
  ui->expectMessage(ui::vbNo, "Continuare l'operazione di copia su dischetto?");
  Pulsante(t, "cmdSalva")->click();
  // Still 1: only the first copy got as far as the address. The second stopped at the version
  // question, which therefore comes before it.
  EXPECT_EQ(prompt.volte, 1);

  // No address: nothing is written.
  QDir(gPathApp + "TrasmissioniVESTRAMIL").removeRecursively();
  // Removes what the first copy left; otherwise the file would be there whatever the refused
  // address did.
  QFile::remove(gPathApp + "VESTRAMIL_1.A123");
  prompt.conferma = false;
  SenzaControllo();
  ui->expectMessage(ui::vbOK, "E' necessario specificare un indirizzo di posta\r\nelettronica per poter procedere al "
                              "salvataggio dei dati.");
  Copia(t);
  EXPECT_FALSE(QFile::exists(gPathApp + "VESTRAMIL_1.A123"));

  // A file that cannot be written: the writer's box, then this one; nothing copied.
  prompt.conferma = true;
  gGrOpe = "??";
  SenzaControllo();
  ui->expectMessage(ui::vbOK);
  ui->expectMessage(ui::vbOK, "Creazione file di trasmissione fallita.");
  Copia(t);
  EXPECT_FALSE(QFile::exists(Copiata()));
  EXPECT_EQ(ui->waitCursorDepth(), 0);

  // Anything but a folder at the folder's name is refused as a link is, naming it; the dialog closes.
  gGrOpe = "A";
  // This works only while no folder has the name: it was removed earlier, and neither failed copy
  // since may have made it again.
  home.write("TrasmissioniVESTRAMIL", "un file al posto della cartella");
  SenzaControllo();
  ui->expectMessage(ui::vbOK, "Errore 70\r\nAutorizzazione negata: " + gPathApp + "TrasmissioniVESTRAMIL");
  Copia(t);
  EXPECT_EQ(UltimoMessaggio().title, "Errore");
  EXPECT_EQ(t.result(), QDialog::Rejected);
}

// Cancel at the connection box ends the send there; OK goes on to the upload dialog, which the
// script closes at once without sending.
TEST_F(Invio, SendAsksForTheConnectionThenOpensTheUpload) {
  Esegui("UPDATE Installazione SET DomandaStampata = 1");
  Corrente(1);
  Trasmis t(stampa, prompt);
  ui->expectMessage(ui::vbCancel, "Attivazione collegamento con Internet\r\nProcedere solo dopo aver aperto la connessione "
                                  "\r\ncon il vostro Provider");
  QTest::mouseClick(Etichetta(t, "lblSend"), Qt::LeftButton);
  EXPECT_EQ(UltimoMessaggio().title, "Trasmissione dati");
  ui->expectMessage(ui::vbOK, "Attivazione collegamento");
  ui->expectModal("frmInet", [](QDialog& f) { f.reject(); });
  Pulsante(t, "cmdSend")->click();
  EXPECT_EQ(ui->pending(), 0);
}

// The neighbours 0 and 2 and a negative value give an empty string, so the method must compare
// with exactly 1 and not merely with non-zero.
TEST(TrasmisX, OneGivesX) {
  EXPECT_EQ(Trasmis::X(1), "X");
  for (int v : {0, 2, -1}) EXPECT_EQ(Trasmis::X(v), "") << v;
}

}  // namespace
