// The installation download against the fake region server: the two downloads, the operator
// selection and the confirmation window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dataupdate/frm_conferma.h"
#include "dataupdate/frm_inst_oper.h"
#include "dataupdate/scarico_installazione.h"
#include "platform/ui/program_end.h"
#include "platform/ui/qt_interaction.h"
#include "shared/avvio_stato.h"
#include "shared/pacchetto_testo.h"
#include "shared/registro_utente.h"
#include "support/guasti.h"
#include "support/installazione_prova.h"

namespace {

using test::FakeRegionServer;
using test::InstallazioneProva;

class Scarico : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.scarichiDa(server)) << server.error().toStdString(); }

  InstallazioneProva p;
  FakeRegionServer server;
  CanaleServer inet{StileErrore::Installazione};
  const QStringList voci = {"A      -   101"};
};

TEST_F(Scarico, BodyListsGroupAndCodeOfEveryItem) {
  EXPECT_EQ(ParametriInstallazione({"A      -   123", "C      -    45"}), "g=A&c=123&g=C&c=45");
  ScaricaTabelleDecodifica(inet, voci);
  ASSERT_FALSE(server.received.isEmpty());
  EXPECT_EQ(server.received.last().body, "g=A&c=101");
}

// Each download writes only the files it is meant to bring, never a name outside its own.
TEST_F(Scarico, FilesGoOnlyToTheNamesTheDownloadExpects) {
  server.tablesPackage = FakeRegionServer::package({{"Province.txt", {"#INSTALLAZIONE#", "#001#,#A#,#AZ#,#21#"}},
                                                    {"oper.tx1", {"#A#,#1#,#X#"}},
                                                    {"VESTRAMIL.INI", {"#[Installazione]#"}},
                                                    {"../fuori.txt", {"#x#"}},
                                                    {"CorsiOper.txt", {"#INSTALLAZIONE#"}},
                                                    {"operatori.TXT", {"#INSTALLAZIONE#"}},
                                                    {"Installazione.txt", {"#INSTALLAZIONE#"}},
                                                    {"installa.tab", {}}});
  server.registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE#,##,#CF#"}},
                                                      {"compo.tx1", {}}, {"sediocc.tx1", {}}, {"sediutil.tx1", {}},
                                                      {"corsipre.tx1", {}}, {"Comuni.txt", {"#x#"}},
                                                      {"installa.tab", {}}});
  const QByteArray ini = p.home.read("VESTRAMIL.INI");
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_TRUE(p.esiste("Province.txt"));
  EXPECT_TRUE(p.esiste("installa.tab"));
  EXPECT_FALSE(p.esiste("oper.tx1"));
  EXPECT_FALSE(p.esiste("$tmpDenOp.txt"));
  EXPECT_EQ(p.home.read("VESTRAMIL.INI"), ini);
  EXPECT_FALSE(QFile::exists(QDir(gPathApp).filePath("../fuori.txt")));
  // The table walk would empty the register and the applications with these.
  for (const char* nome : {"CorsiOper.txt", "Operatori.txt", "Installazione.txt"}) EXPECT_FALSE(p.esiste(nome)) << nome;
  QFile::remove(p.percorso("installa.tab"));

  EXPECT_TRUE(ScaricaAnagrafica(inet, voci));
  EXPECT_TRUE(p.esiste("oper.tx1"));
  EXPECT_TRUE(p.esiste("corsipre.tx1"));
  EXPECT_FALSE(p.esiste("Comuni.txt"));
  EXPECT_FALSE(p.esiste("installa.tab"));
  EXPECT_FALSE(p.esiste("$tmpDenOp.tx1"));
}

// A full disk: the download fails with its box and leaves no register file, whole or cut short.
TEST_F(Scarico, AFullDiskFailsTheDownloadAndLeavesNoFile) {
  QStringList righe;
  for (int i = 0; i < 60; ++i) righe << "#A#,#101#,#" + QString(90, 'N') + "#";
  server.registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE#,##,#CF#"}}, {"compo.tx1", righe},
                                                      {"sediocc.tx1", {}}, {"sediutil.tx1", {}},
                                                      {"corsipre.tx1", {}}, {"percmod.tx1", {}}});
  const QStringList prima = QDir(gPathApp).entryList(QDir::Files);
  p.ui->expectMessage(ui::vbOK, "Errore in Scarico Anagrafica JSP - Disco pieno");
  {
    test::DiscoPieno disco(4096);
    EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
  }
  EXPECT_EQ(p.ui->calls().back().title, "Scarico Anagrafica");
  EXPECT_EQ(QDir(gPathApp).entryList(QDir::Files), prima);
}

TEST_F(Scarico, RefusedAndShortRepliesShowTheirBoxesAndWriteNothing) {
  server.setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Custom, "Operatore non trovato: ERRORE 12");
  server.setMode(FakeRegionServer::kAnagrafica, FakeRegionServer::Mode::Custom, "oper.tx1\r\n#A#\r\nEOF\r\n");
  p.ui->expectMessage(ui::vbOK, "Operatore non trovato: ERRORE 12");
  p.ui->expectMessage(ui::vbOK, "Si sono verificati degli errori in fase di trasmissione.");
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
  EXPECT_EQ(p.ui->calls()[p.ui->calls().size() - 1].title, "Errore di trasmissione");
  EXPECT_FALSE(p.esiste("oper.tx1"));
  EXPECT_FALSE(p.esiste("$tmpDenOp.txt"));
}

// A server whose certificate is not trusted: the window's reply names the upload server, in
// capitals, whatever server the download went to.
TEST_F(Scarico, CertificateAdviceNamesTheUploadServer) {
  p.impostazioniComplete("Multiutenza", "SERVER",
                         {"AGGIORNATABELLE=" + server.url(FakeRegionServer::kTabelle),
                          "UPLOAD=https://upload.regione.prova/servizi/upload"});
  QFile::remove(p.percorso("CA_ROOT.DER"));
  frmInstOper finestra;
  p.ui->expectMessage(ui::vbOK, "12045");
  ScaricaTabelleDecodifica(finestra.Inet(), voci);
  EXPECT_EQ(p.ui->pending(), 0);
  EXPECT_EQ(p.ui->messages()[0].section("\r\n", 2, 2),
            "E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
            "UPLOAD.REGIONE.PROVA.");
}

TEST_F(Scarico, ConfirmationListsTheOperatorsAndStoresTheAddress) {
  const QString nome43(43, QLatin1Char('N'));
  p.home.write("Oper.tx1", ("#A#,#7#,#" + nome43 + "#,##,#CF7#\r\n#C#,#12345#,#BREVE#,##,#CF2#\r\n").toLatin1());
  p.home.write("compo.tx1", "x");
  frmConferma conferma;
  auto* lista = conferma.findChild<QListWidget*>("Lista");
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(0)->text(), "A7        CF7   " + nome43.left(42) + "...");
  EXPECT_EQ(lista->item(1)->text(), "C12345    CF2   BREVE");
  p.ui->expectMessage(ui::vbOK);  // the e-mail check refuses an empty address
  conferma.cmdConferma_Click();
  EXPECT_NE(conferma.result(), QDialog::Accepted);
  conferma.findChild<QLineEdit*>("txtEMail")->setText("ufficio@ente.it");
  conferma.cmdConferma_Click();
  EXPECT_EQ(conferma.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "ufficio@ente.it");
  EXPECT_TRUE(p.esiste("Oper.tx1"));
}

TEST_F(Scarico, CancellingTheConfirmationDeletesEveryRegisterFile) {
  p.home.write("Oper.tx1", "#A#,#7#,#X#,##,#CF#\r\n");
  p.home.write("VECCHIO.TX1", "x");
  p.home.write("Province.txt", "#x#");
  frmConferma conferma;
  conferma.cmdAnnulla_Click();
  EXPECT_FALSE(p.esiste("Oper.tx1"));
  EXPECT_FALSE(p.esiste("VECCHIO.TX1"));
  EXPECT_TRUE(p.esiste("Province.txt"));
}

TEST_F(Scarico, OperatorListRules) {
  frmInstOper finestra;
  auto* grup = finestra.findChild<QLineEdit*>("TxtGrup");
  auto* oper = finestra.findChild<QLineEdit*>("TxtOper");
  auto* conferma = finestra.findChild<QPushButton*>("cmdConferma");
  auto* lista = finestra.findChild<QListWidget*>("LstElenco");
  EXPECT_FALSE(conferma->isEnabled());
  QTest::keyClicks(grup, "a");
  QTest::keyClicks(oper, "7");
  QTest::keyClick(oper, Qt::Key_Return);
  ASSERT_EQ(finestra.voci(), QStringList{"A      -     7"});
  EXPECT_TRUE(conferma->isEnabled());
  grup->setText("A");
  oper->setText("7");
  finestra.CmdIns_Click();  // a duplicate is skipped without a word
  EXPECT_EQ(finestra.voci().size(), 1);
  EXPECT_TRUE(finestra.TrovaDoppi("A      -     7"));
  grup->setText("B");
  oper->setText("1");
  p.ui->expectMessage(ui::vbOK, "solamente per operatori di gruppo A o C");
  finestra.CmdIns_Click();
  EXPECT_EQ(grup->text(), "B");
  finestra.CmdCanc_Click();  // nothing selected
  EXPECT_EQ(finestra.voci().size(), 1);
  lista->setCurrentRow(0);
  finestra.CmdCanc_Click();
  EXPECT_TRUE(finestra.voci().isEmpty());
  EXPECT_FALSE(conferma->isEnabled());

  for (int i = 1; i <= kMaxOperatoriScarico; ++i) finestra.AggiungiVoce(VoceOperatore("C", QString::number(i)));
  grup->setText("C");
  oper->setText("1");
  p.ui->expectMessage(ui::vbOK, "E' stato raggiunto il limite massimo di aziende scaricabili da Internet");
  finestra.CmdIns_Click();
  EXPECT_EQ(finestra.voci().size(), kMaxOperatoriScarico);
  EXPECT_EQ(finestra.voci().first(), "C      -     1");
  EXPECT_EQ(finestra.voci().last(), "C      -   150");
}

TEST_F(Scarico, CancelAtTheFirstStartAsksAndEnds) {
  gAvvioInCorso = true;
  frmInstOper finestra;
  p.ui->expectMessage(ui::vbNo, "Annullare comunque l'operazione?");
  finestra.cmdAnnulla_Click();
  p.ui->expectMessage(ui::vbYes, "Annullare comunque l'operazione?");
  EXPECT_THROW(finestra.cmdAnnulla_Click(), ui::ProgramEnd);
  gAvvioInCorso = false;
}

}  // namespace

// With the real boxes: the box that refuses a key hands the keyboard back to the box the user was
// typing in, and the digits typed next land there.
TEST_F(Scarico, TheCodeBoxKeepsTheKeyboardAfterTheNonNumericBox) {
  auto scripted = ui::setService(std::make_unique<ui::QtInteraction>());
  {
    frmInstOper finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    auto* oper = finestra.findChild<QLineEdit*>("TxtOper");
    QTest::keyClicks(finestra.findChild<QLineEdit*>("TxtGrup"), "a");
    ASSERT_EQ(QApplication::focusWidget(), oper);
    QString testoBox;
    QTimer::singleShot(0, [&testoBox] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      testoBox = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClicks(oper, "x");
    EXPECT_EQ(testoBox, "Carattere non numerico");
    QTest::qWait(50);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(oper->text(), "12");
  }
  ui::setService(std::move(scripted));
}
