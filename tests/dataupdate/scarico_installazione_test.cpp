// The installation download against the fake region server: the two downloads, the operator
// selection and the confirmation window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dataupdate/frm_conferma.h"
#include "dataupdate/frm_inst_oper.h"
#include "dataupdate/scarico_installazione.h"
#include "platform/runtime_error.h"
#include "platform/text/file_set_known.h"
#include "platform/text/folder_lock.h"
#include "platform/ui/program_end.h"
#include "platform/ui/qt_interaction.h"
#include "shared/avvio_stato.h"
#include "shared/pacchetto_testo.h"
#include "shared/registro_utente.h"
#include "support/clic.h"
#include "support/guasti.h"
#include "support/installazione.h"

namespace {

// What a folder holds, but the lock its downloads take, which stays once made, and what they know of
// the files they placed.
QStringList Voci(const QString& cartella) {
  QStringList voci = QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  voci.removeAll(QLatin1String(txt::kFolderLockName));
  voci.removeAll(QLatin1String(txt::fileset::kKnownName));
  return voci;
}

using test::FakeRegionServer;

// A started SERVER installation whose downloads go to the fake region server.
class Scarico : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    db().chiudi();
    impostazioniComplete();
    creaAiuto();
    server();
  }

  CanaleServer inet{StileErrore::Installazione};
  const QStringList voci = {"A      -   101"};
};

TEST_F(Scarico, BodyListsGroupAndCodeOfEveryItem) {
  EXPECT_EQ(ParametriInstallazione({"A      -   123", "C      -    45"}), "g=A&c=123&g=C&c=45");
  ScaricaTabelleDecodifica(inet, voci);
  ASSERT_FALSE(server().received.isEmpty());
  EXPECT_EQ(server().received.last().body, "g=A&c=101");
}

// Each download writes only the files it is meant to bring, never a name outside its own.
TEST_F(Scarico, FilesGoOnlyToTheNamesTheDownloadExpects) {
  server().tablesPackage = FakeRegionServer::package({{"Province.txt", {"#INSTALLAZIONE#", "#001#,#A#,#AZ#,#21#"}},
                                                    {"oper.tx1", {"#A#,#1#,#X#"}},
                                                    {"VESTRAMIL.INI", {"#[Installazione]#"}},
                                                    {"../fuori.txt", {"#x#"}},
                                                    {"CorsiOper.txt", {"#INSTALLAZIONE#"}},
                                                    {"operatori.TXT", {"#INSTALLAZIONE#"}},
                                                    {"Installazione.txt", {"#INSTALLAZIONE#"}},
                                                    {"installa.tab", {}}});
  server().registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE#,##,#CF#"}},
                                                      {"compo.tx1", {}}, {"sediocc.tx1", {}}, {"sediutil.tx1", {}},
                                                      {"corsipre.tx1", {}}, {"Comuni.txt", {"#x#"}},
                                                      {"installa.tab", {}}});
  const QByteArray ini = home.read("VESTRAMIL.INI");
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_TRUE(esiste("Province.txt"));
  EXPECT_TRUE(esiste("installa.tab"));
  EXPECT_FALSE(esiste("oper.tx1"));
  EXPECT_FALSE(esiste("$tmpDenOp.txt"));
  EXPECT_EQ(home.read("VESTRAMIL.INI"), ini);
  EXPECT_FALSE(QFile::exists(QDir(gPathApp).filePath("../fuori.txt")));
  // The table walk would empty the register and the applications with these.
  for (const char* nome : {"CorsiOper.txt", "Operatori.txt", "Installazione.txt"}) EXPECT_FALSE(esiste(nome)) << nome;
  QFile::remove(percorso("installa.tab"));

  EXPECT_TRUE(ScaricaAnagrafica(inet, voci));
  EXPECT_TRUE(esiste("oper.tx1"));
  EXPECT_TRUE(esiste("corsipre.tx1"));
  EXPECT_FALSE(esiste("Comuni.txt"));
  EXPECT_FALSE(esiste("installa.tab"));
  EXPECT_FALSE(esiste("$tmpDenOp.tx1"));
}

// A lone CR ends a line for the unpacker, so it ends one for the download's filter too: the name
// behind it is judged like any other, and a refused one brings nothing.
TEST_F(Scarico, ANameAfterALoneCarriageReturnIsJudgedLikeAnyOther) {
  server().tablesPackage = FakeRegionServer::package(
      {{"Province.txt", {"#INSTALLAZIONE#", "#001#,#ARDENZA#,#AZ#,#21#\rInstallazione.txt", "#1#,#A#,#101#"}},
       {"installa.tab", {}}});
  server().registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE#,##,#CF#\rComuni.txt", "#x#"}},
                                                      {"compo.tx1", {}}, {"sediocc.tx1", {}}, {"sediutil.tx1", {}},
                                                      {"corsipre.tx1", {"#C#\rinstalla.tab"}}});
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_FALSE(esiste("Installazione.txt"));
  EXPECT_EQ(home.read("Province.txt"), "#INSTALLAZIONE#\r\n#001#,#ARDENZA#,#AZ#,#21#\r\n");
  EXPECT_TRUE(esiste("installa.tab"));
  QFile::remove(percorso("installa.tab"));

  EXPECT_TRUE(ScaricaAnagrafica(inet, voci));
  EXPECT_FALSE(esiste("Comuni.txt"));
  EXPECT_FALSE(esiste("installa.tab"));
  EXPECT_EQ(home.read("oper.tx1"), "#A#,#101#,#ENTE#,##,#CF#\r\n");
  EXPECT_EQ(home.read("corsipre.tx1"), "#C#\r\n");
}

// A full disk: the download fails with its box and leaves no register file, whole or cut short.
TEST_F(Scarico, AFullDiskFailsTheDownloadAndLeavesNoFile) {
  QStringList righe;
  for (int i = 0; i < 60; ++i) righe << "#A#,#101#,#" + QString(90, 'N') + "#";
  server().registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE#,##,#CF#"}}, {"compo.tx1", righe},
                                                      {"sediocc.tx1", {}}, {"sediutil.tx1", {}},
                                                      {"corsipre.tx1", {}}, {"percmod.tx1", {}}});
  const QStringList prima = QDir(gPathApp).entryList(QDir::Files);
  ui->expectMessage(ui::vbOK, "Errore in Scarico Anagrafica JSP - Disco pieno");
  {
    test::DiscoPieno disco(4096);
    EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
  }
  EXPECT_EQ(ui->calls().back().title, "Scarico Anagrafica");
  EXPECT_EQ(QDir(gPathApp).entryList(QDir::Files), prima);
}

// A reply that brought no operator, no operator file or one without a line, fails the register
// download as when no file is there, whatever oper.tx1 an earlier download left in the folder: the
// confirmation would list nobody, or an older file's operators as arrived.
TEST_F(Scarico, ARegisterDownloadCountsOnlyTheOperatorFileItWrote) {
  const QByteArray vecchio = "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n";
  const QByteArray altri = "compo.tx1\r\n#A#,#101#,#1#\r\nEOF\r\nsediocc.tx1\r\nEOF\r\nsediutil.tx1\r\nEOF\r\n"
                           "corsipre.tx1\r\nEOF\r\n";
  const QByteArray risposte[] = {
      // A server page that holds EOF and the extension five times.
      "<html><body>Servizio sospeso: oper.tx1, compo.tx1, sediocc.tx1, sediutil.tx1, corsipre.tx1<br>EOF</body></html>",
      // The operator file named behind a UTF-8 byte order mark, a name the rule refuses.
      "\xEF\xBB\xBFoper.tx1\r\n#A#,#101#,#ENTE NUOVO#,##,#CF#\r\nEOF\r\n" + altri,
      // The operator file without a line.
      "oper.tx1\r\nEOF\r\n" + altri,
      // Its lines, then the file named again, empty: the last one stands.
      "oper.tx1\r\n#A#,#101#,#ENTE NUOVO#,##,#CF#\r\nEOF\r\n" + altri + "OPER.TX1\r\nEOF\r\n",
  };
  for (const QByteArray& risposta : risposte) {
    SCOPED_TRACE(risposta.left(12).toStdString());
    home.write("Oper.tx1", vecchio);
    home.write("compo.tx1", "#A#,#7#,#9#\r\n");
    const QStringList prima = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ui->clear();
    server().setMode(FakeRegionServer::kAnagrafica, FakeRegionServer::Mode::Custom, risposta);
    ui->expectMessage(ui::vbOK, "Errore in Scarico Anagrafica JSP - ");
    EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(ui->messages(), QStringList{"Errore in Scarico Anagrafica JSP - " +
                                          plat::RuntimeError(plat::ErrorKind::FileNotFound).description()});
    EXPECT_EQ(ui->calls().back().title, "Scarico Anagrafica");
    EXPECT_EQ(home.read("Oper.tx1"), vecchio);
    // None of the reply's other files takes the place of an older one.
    EXPECT_EQ(home.read("compo.tx1"), "#A#,#7#,#9#\r\n");
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
  }
}

// An older operator file in another spelling is the one the reply's operators go into: the
// download lands and the confirmation lists them.
TEST_F(Scarico, AnOlderOperatorFileInAnotherSpellingTakesTheReplysOperators) {
  home.write("Oper.tx1", "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n");
  EXPECT_TRUE(ScaricaAnagrafica(inet, voci));
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(QDir(home.path()).entryList({"oper.tx1"}, QDir::Files), QStringList{"Oper.tx1"});
  EXPECT_EQ(home.read("Oper.tx1"), "#A#,#123#,#ENTE DI PROVA#,##,#01234567890#\r\n");
  frmConferma conferma;
  const auto* lista = conferma.findChild<QListWidget*>("Lista");
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), "A123      01234567890   ENTE DI PROVA");
}

// Two older spellings of the operator file and a reply that names it in a third: the folder is
// left with one operator file, the reply's, and that is the one the confirmation lists.
TEST_F(Scarico, TwoOlderSpellingsOfAFileLeaveOnlyTheReplysOne) {
  home.write("Oper.tx1", "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n");
  home.write("oper.tx1", "#A#,#8#,#ENTE VECCHISSIMO#,##,#CF8#\r\n");
  server().registerPackage = FakeRegionServer::package({{"OPER.TX1", {"#A#,#101#,#ENTE NUOVO#,##,#CF101#"}},
                                                        {"compo.tx1", {"#A#,#101#,#1#"}},
                                                        {"sediocc.tx1", {}},
                                                        {"sediutil.tx1", {}},
                                                        {"corsipre.tx1", {}}});
  EXPECT_TRUE(ScaricaAnagrafica(inet, voci));
  EXPECT_EQ(ui->pending(), 0);
  const QStringList operatori = QDir(home.path()).entryList({"oper.tx1"}, QDir::Files);
  ASSERT_EQ(operatori.size(), 1);
  EXPECT_EQ(home.read(operatori.first()), "#A#,#101#,#ENTE NUOVO#,##,#CF101#\r\n");
  frmConferma conferma;
  const auto* lista = conferma.findChild<QListWidget*>("Lista");
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), "A101      CF101   ENTE NUOVO");
}

// A reply that brings no previous-course paths leaves no older percmod.tx1 for the load to take
// as its own; the files it brought stand as it sent them.
TEST_F(Scarico, ARegisterDownloadLeavesNoOlderFileItDidNotBring) {
  home.write("percmod.tx1", "#A#,#7#,#VECCHIO#\r\n");
  home.write("SediOcc.tx1", "#900#,#SEDE VECCHIA#\r\n");
  server().registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE NUOVO#,##,#CF#"}},
                                                        {"compo.tx1", {"#A#,#101#,#1#"}},
                                                        {"sediocc.tx1", {"#901#,#SEDE NUOVA#"}},
                                                        {"sediutil.tx1", {}},
                                                        {"corsipre.tx1", {}}});
  EXPECT_TRUE(ScaricaAnagrafica(inet, voci));
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(QFileInfo::exists(percorso("percmod.tx1")));
  const QStringList registro = QDir(home.path()).entryList({"*.tx1"}, QDir::Files);
  EXPECT_EQ(QSet<QString>(registro.begin(), registro.end()),
            (QSet<QString>{"SediOcc.tx1", "compo.tx1", "corsipre.tx1", "oper.tx1", "sediutil.tx1"}));
  EXPECT_EQ(home.read("SediOcc.tx1"), "#901#,#SEDE NUOVA#\r\n");
}

// A register file that cannot be put in place (a folder under its name) fails the download with
// its box, and every file the reply would have replaced is the older one.
TEST_F(Scarico, ARegisterFileThatCannotBePutInPlaceLeavesTheOlderFiles) {
  home.write("oper.tx1", "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n");
  home.write("sediocc.tx1", "#900#,#SEDE VECCHIA#\r\n");
  ASSERT_TRUE(QDir(home.path()).mkdir("sediutil.tx1"));
  server().registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE NUOVO#,##,#CF#"}},
                                                        {"compo.tx1", {"#A#,#101#,#1#"}},
                                                        {"sediocc.tx1", {"#901#,#SEDE NUOVA#"}},
                                                        {"sediutil.tx1", {}},
                                                        {"corsipre.tx1", {}}});
  const QStringList prima = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  ui->expectMessage(ui::vbOK, "Errore in Scarico Anagrafica JSP - ");
  EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->messages(), QStringList{"Errore in Scarico Anagrafica JSP - " +
                                        plat::RuntimeError(plat::ErrorKind::PathFileAccess, percorso("sediutil.tx1"))
                                            .description()});
  EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
  EXPECT_EQ(home.read("oper.tx1"), "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n");
  EXPECT_EQ(home.read("sediocc.tx1"), "#900#,#SEDE VECCHIA#\r\n");
}

// The older files are kept aside where no file of the user's stands: a Province.txt.old of the
// user's, and a folder under a kept file's former name, stay as they are and stop nothing. Only a
// folder under a member's own name stops the download, and its box names that member.
TEST_F(Scarico, TheUsersOwnFilesStayAndOnlyAMembersOwnNameStopsTheDownload) {
  server().tablesPackage = FakeRegionServer::package({{"Province.txt", {"#AGGIORNAMENTO#", "#001#,#NUOVA#,#NN#,#21#"}},
                                                      {"Orari.txt", {"#AGGIORNAMENTO#", "#5#,#SERALE#"}},
                                                      {"aggiorna.tab", {}}});
  const QByteArray province = "#AGGIORNAMENTO#\r\n#001#,#VECCHIA#,#VV#,#21#\r\n";
  home.write("Province.txt", province);
  home.write("Province.txt.old", "copia dell'utente\r\n");
  ASSERT_TRUE(QDir(home.path()).mkpath("Orari.txt.old/dentro"));
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(home.read("Province.txt"), "#AGGIORNAMENTO#\r\n#001#,#NUOVA#,#NN#,#21#\r\n");
  EXPECT_EQ(home.read("Orari.txt"), "#AGGIORNAMENTO#\r\n#5#,#SERALE#\r\n");
  EXPECT_EQ(home.read("Province.txt.old"), "copia dell'utente\r\n");
  EXPECT_TRUE(QFileInfo(home.file("Orari.txt.old/dentro")).isDir());

  // A folder where a member goes: the box names it, and no file of the set moves.
  home.write("Province.txt", province);
  QFile::remove(home.file("aggiorna.tab"));
  QFile::remove(home.file("Orari.txt"));
  ASSERT_TRUE(QDir(home.path()).mkdir("Orari.txt"));
  const QStringList prima = Voci(home.path());
  ui->expectMessage(ui::vbOK);
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_EQ(ui->messages(), QStringList{"Errore in Scarico Tabelle di Decodifica JSP - " +
                                        plat::RuntimeError(plat::ErrorKind::PathFileAccess, percorso("Orari.txt"))
                                            .description()});
  EXPECT_EQ(home.read("Province.txt"), province);
  EXPECT_EQ(Voci(home.path()), prima);
}

// The older register files the reply did not bring go with its set, all or none: a percmod.tx1
// that cannot be taken away (immutable) fails the download, and every file stays as it was.
TEST_F(Scarico, AnOlderRegisterFileThatCannotGoKeepsTheOlderSetWhole) {
  home.write("oper.tx1", "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n");
  home.write("compo.tx1", "#A#,#7#,#1#\r\n");
  home.write("percmod.tx1", "#2#,#A#,#7#\r\n");
  if (!test::Immutabile(home.file("percmod.tx1"), true)) GTEST_SKIP() << "no immutable files for this user";
  server().registerPackage = FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE NUOVO#,##,#CF#"}},
                                                        {"compo.tx1", {"#A#,#101#,#1#"}},
                                                        {"sediocc.tx1", {}}, {"sediutil.tx1", {}},
                                                        {"corsipre.tx1", {}}});
  const QStringList prima = Voci(home.path());
  ui->expectMessage(ui::vbOK, "Errore in Scarico Anagrafica JSP - ");
  const bool riuscito = ScaricaAnagrafica(inet, voci);
  test::Immutabile(home.file("percmod.tx1"), false);
  EXPECT_FALSE(riuscito);
  EXPECT_TRUE(ui->messages().value(0).endsWith(percorso("percmod.tx1"))) << ui->messages().value(0).toStdString();
  EXPECT_EQ(home.read("oper.tx1"), "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n");
  EXPECT_EQ(home.read("compo.tx1"), "#A#,#7#,#1#\r\n");
  EXPECT_EQ(home.read("percmod.tx1"), "#2#,#A#,#7#\r\n");
  EXPECT_EQ(Voci(home.path()), prima);
}

TEST_F(Scarico, RefusedAndShortRepliesShowTheirBoxesAndWriteNothing) {
  server().setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Custom, "Operatore non trovato: ERRORE 12");
  server().setMode(FakeRegionServer::kAnagrafica, FakeRegionServer::Mode::Custom, "oper.tx1\r\n#A#\r\nEOF\r\n");
  ui->expectMessage(ui::vbOK, "Operatore non trovato: ERRORE 12");
  ui->expectMessage(ui::vbOK, "Si sono verificati degli errori in fase di trasmissione.");
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
  EXPECT_EQ(ui->calls()[ui->calls().size() - 1].title, "Errore di trasmissione");
  EXPECT_FALSE(esiste("oper.tx1"));
  EXPECT_FALSE(esiste("$tmpDenOp.txt"));
}

// A download cut short, in its transfer or in its package, or answered with any status but 200
// writes nothing, whatever it carried, and says so in the download's failure box; so does a table
// download that brings no table.
TEST_F(Scarico, CutShortOrNon200DownloadsWriteNothingAndSaySo) {
  QStringList province{"#INSTALLAZIONE#"};
  for (int i = 1; i <= 119; ++i) province << QString("#%1#,#PROVINCIA %1#,#P%1#,#21#").arg(i, 3, 10, QLatin1Char('0'));
  const QByteArray tabelle = FakeRegionServer::package({{"Province.txt", province}, {"installa.tab", {"#Installazione#"}}});
  const QByteArray intere = FakeRegionServer::reply(200, "OK", tabelle);
  const QByteArray registro = FakeRegionServer::reply(200, "OK", server().registerPackage);
  // Compressed packages whose stream stops right after a member's closing line: within a length
  // that fits, or in a chunked reply closed as it should be. Three tables without their flag, five
  // register files of six: each passes for a package that ends.
  const QByteArray quattroTabelle = FakeRegionServer::package({{"Province.txt", province},
                                                               {"Regioni.txt", {"#INSTALLAZIONE#", "#01#,#PIEMONTE#"}},
                                                               {"Asse.txt", {"#INSTALLAZIONE#", "#A#,#ASSE A#"}},
                                                               {"Misura.txt", {"#INSTALLAZIONE#", "#M1#,#MISURA 1#"}},
                                                               {"installa.tab", {"#Installazione#"}}});
  const QByteArray treTabelle = quattroTabelle.left(quattroTabelle.indexOf("Misura.txt"));
  const QByteArray cinqueRegistro = server().registerPackage.left(server().registerPackage.indexOf("percmod.tx1"));
  const QByteArray gzip = "Content-Encoding: gzip\r\n";
  const auto aPezzi = [&gzip](const QByteArray& corpo) {
    return FakeRegionServer::chunked(FakeRegionServer::gzipOpen(corpo), true)
        .replace("Transfer-Encoding", gzip + "Transfer-Encoding");
  };
  const QString titoloTabelle = "Installazione base dati - scarico tabelle di decodifica";
  const struct {
    const char* percorso;
    QByteArray risposta;
    const char* messaggio;
    QString titolo;
  } casi[] = {
      // 119 rows announced, the connection closed after 59 of them.
      {FakeRegionServer::kTabelle, intere.left(intere.indexOf(province[60].toLatin1())),
       "Si è verificato un errore in trasmissione, 12030 : ", titoloTabelle},
      {FakeRegionServer::kTabelle, FakeRegionServer::chunked(tabelle, false), "12030 : ", titoloTabelle},
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(500, "Internal Server Error", tabelle),
       "Si è verificato un errore in trasmissione, 500 : Internal Server Error", titoloTabelle},
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(502, "Bad Gateway", "<html><body>Bad Gateway</body></html>"),
       "502 : Bad Gateway", titoloTabelle},
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(302, "Found", "", "Location: https://127.0.0.1:1/altrove\r\n"),
       "302 : Found", titoloTabelle},
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(200, "OK", ""),
       "Si sono verificati degli errori in fase di trasmissione.", "Errore di trasmissione"},
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(200, "OK", "<html><body>Servizio sospeso</body></html>"),
       "Si sono verificati degli errori in fase di trasmissione.", "Errore di trasmissione"},
      {FakeRegionServer::kAnagrafica, FakeRegionServer::reply(404, "Not Found", server().registerPackage),
       "Si è verificato un errore in trasmissione, 404 : Not Found", "Installazione base dati"},
      {FakeRegionServer::kAnagrafica, registro.chopped(20), "12030 : ", "Installazione base dati"},
      // Whole replies whose package is cut at a line end: 59 of the 119 rows, the register's fifth
      // file without its closing line.
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(200, "OK", tabelle.left(tabelle.indexOf(province[60].toLatin1()))),
       "Si è verificato un errore in trasmissione, 12030 : ", titoloTabelle},
      {FakeRegionServer::kAnagrafica,
       FakeRegionServer::reply(200, "OK", server().registerPackage.left(server().registerPackage.indexOf("corsipre.tx1") + 14)),
       "Si è verificato un errore in trasmissione, 12030 : ", "Installazione base dati"},
      {FakeRegionServer::kTabelle, FakeRegionServer::reply(200, "OK", FakeRegionServer::gzipOpen(treTabelle), gzip),
       "Si è verificato un errore in trasmissione, 12030 : ", titoloTabelle},
      {FakeRegionServer::kTabelle, aPezzi(treTabelle), "Si è verificato un errore in trasmissione, 12030 : ", titoloTabelle},
      {FakeRegionServer::kAnagrafica, FakeRegionServer::reply(200, "OK", FakeRegionServer::gzipOpen(cinqueRegistro), gzip),
       "Si è verificato un errore in trasmissione, 12030 : ", "Installazione base dati"},
      {FakeRegionServer::kAnagrafica, aPezzi(cinqueRegistro), "Si è verificato un errore in trasmissione, 12030 : ",
       "Installazione base dati"},
  };
  const QStringList prima = QDir(gPathApp).entryList(QDir::Files);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.messaggio);
    ui->clear();
    server().setMode(c.percorso, FakeRegionServer::Mode::Raw, c.risposta);
    ui->expectMessage(ui::vbOK, c.messaggio);
    if (QLatin1String(c.percorso) == FakeRegionServer::kTabelle) {
      ScaricaTabelleDecodifica(inet, voci);
    } else {
      EXPECT_FALSE(ScaricaAnagrafica(inet, voci));
    }
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(ui->calls().back().title, c.titolo);
    EXPECT_EQ(QDir(gPathApp).entryList(QDir::Files), prima);
  }

  // The whole reply unpacks all 119 rows; so does the whole package compressed, with its flag.
  server().setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Raw, intere);
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_EQ(home.read("Province.txt").count("\r\n"), 120);
  server().setMode(FakeRegionServer::kTabelle, FakeRegionServer::Mode::Raw,
                   FakeRegionServer::reply(200, "OK", FakeRegionServer::gzip(quattroTabelle), gzip));
  ScaricaTabelleDecodifica(inet, voci);
  EXPECT_EQ(home.read("Misura.txt"), "#INSTALLAZIONE#\r\n#M1#,#MISURA 1#\r\n");
  EXPECT_TRUE(esiste("installa.tab"));
}

// A server whose certificate is not trusted: the window's reply names the upload server, in
// capitals, whatever server the download went to.
TEST_F(Scarico, CertificateAdviceNamesTheUploadServer) {
  impostaConnessione("UPLOAD", "https://upload.regione.prova/servizi/upload");
  nonFidato();
  frmInstOper finestra;
  ui->expectMessage(ui::vbOK, "12045");
  ScaricaTabelleDecodifica(finestra.Inet(), voci);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->messages()[0].section("\r\n", 2, 2),
            "E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
            "UPLOAD.REGIONE.PROVA.");
}

TEST_F(Scarico, ConfirmationListsTheOperatorsAndStoresTheAddress) {
  const QString nome43(43, QLatin1Char('N'));
  home.write("Oper.tx1", ("#A#,#7#,#" + nome43 + "#,##,#CF7#\r\n#C#,#12345#,#BREVE#,##,#CF2#\r\n").toLatin1());
  home.write("compo.tx1", "x");
  frmConferma conferma;
  auto* lista = conferma.findChild<QListWidget*>("Lista");
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(0)->text(), "A7        CF7   " + nome43.left(42) + "...");
  EXPECT_EQ(lista->item(1)->text(), "C12345    CF2   BREVE");
  ui->expectMessage(ui::vbOK);  // the e-mail check refuses an empty address
  test::Clicca(conferma, "cmdConferma");
  EXPECT_NE(conferma.result(), QDialog::Accepted);
  conferma.findChild<QLineEdit*>("txtEMail")->setText("ufficio@ente.it");
  test::Clicca(conferma, "cmdConferma");
  EXPECT_EQ(conferma.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "ufficio@ente.it");
  EXPECT_TRUE(esiste("Oper.tx1"));
}

TEST_F(Scarico, CancellingTheConfirmationDeletesEveryRegisterFile) {
  home.write("Oper.tx1", "#A#,#7#,#X#,##,#CF#\r\n");
  home.write("VECCHIO.TX1", "x");
  home.write("Province.txt", "#x#");
  frmConferma conferma;
  test::Clicca(conferma, "cmdAnnulla");
  EXPECT_FALSE(esiste("Oper.tx1"));
  EXPECT_FALSE(esiste("VECCHIO.TX1"));
  EXPECT_TRUE(esiste("Province.txt"));
}

// A discard of downloaded companies that cannot remove their flag says so naming it, and takes
// nothing away: the flag first, so that a company file never stays loadable without a word.
TEST_F(Scarico, ADiscardThatCannotRemoveTheFlagSaysItAndTakesNothing) {
  home.write("Aggiorna.tab", "Aggiornamento Aziende\r\n");
  home.write("Operatori.txt", "#AGGIORNAMENTO#\r\n#A#,#7#,#ENTE#\r\n");
  const txt::StandingFiles scaricate = AziendeInCartella({"Aggiorna.tab", "Operatori.txt"});
  if (!test::Immutabile(home.file("Aggiorna.tab"), true)) GTEST_SKIP() << "no immutable files here";
  try {
    ScartaAziendeScaricate(scaricate);
    ADD_FAILURE() << "the flag stayed without a word";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description(), "Errore di accesso al percorso/file: " + home.file("Aggiorna.tab"));
  }
  test::Immutabile(home.file("Aggiorna.tab"), false);
  EXPECT_TRUE(esiste("Aggiorna.tab"));
  EXPECT_TRUE(esiste("Operatori.txt"));
  ScartaAziendeScaricate(scaricate);
  EXPECT_FALSE(esiste("Aggiorna.tab"));
  EXPECT_FALSE(esiste("Operatori.txt"));
}

// A register file the cancel cannot remove is said, and the window stays for another try: closed,
// it would leave that file for a later installation to load.
TEST_F(Scarico, ACancelThatCannotRemoveARegisterFileSaysItAndStays) {
  home.write("Oper.tx1", "#A#,#7#,#X#,##,#CF#\r\n");
  home.write("Compo.tx1", "#7#,#SL#\r\n");
  if (!test::Immutabile(home.file("Compo.tx1"), true)) GTEST_SKIP() << "no immutable files here";
  frmConferma conferma;
  conferma.show();
  ui->expectMessage(ui::vbOK, "Errore di accesso al percorso/file: " + home.file("Compo.tx1"));
  test::Clicca(conferma, "cmdAnnulla");
  test::Immutabile(home.file("Compo.tx1"), false);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(conferma.isVisible());
  EXPECT_TRUE(esiste("Compo.tx1"));
  test::Clicca(conferma, "cmdAnnulla");
  EXPECT_FALSE(conferma.isVisible());
  EXPECT_EQ(conferma.result(), QDialog::Rejected);
  EXPECT_FALSE(esiste("Compo.tx1"));
  EXPECT_FALSE(esiste("Oper.tx1"));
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
  test::Clicca(finestra, "CmdIns");  // a duplicate is skipped without a word
  EXPECT_EQ(finestra.voci().size(), 1);
  EXPECT_TRUE(finestra.TrovaDoppi("A      -     7"));
  grup->setText("B");
  oper->setText("1");
  ui->expectMessage(ui::vbOK, "solamente per operatori di gruppo A o C");
  test::Clicca(finestra, "CmdIns");
  EXPECT_EQ(grup->text(), "B");
  test::Clicca(finestra, "CmdCanc");  // nothing selected
  EXPECT_EQ(finestra.voci().size(), 1);
  finestra.show();
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
  EXPECT_EQ(grup->text(), "A");  // the clicked item fills the boxes
  test::Clicca(finestra, "CmdCanc");
  EXPECT_TRUE(finestra.voci().isEmpty());
  EXPECT_FALSE(conferma->isEnabled());

  for (int i = 1; i <= kMaxOperatoriScarico; ++i) finestra.AggiungiVoce(VoceOperatore("C", QString::number(i)));
  grup->setText("C");
  oper->setText("1");
  ui->expectMessage(ui::vbOK, "E' stato raggiunto il limite massimo di aziende scaricabili da Internet");
  test::Clicca(finestra, "CmdIns");
  EXPECT_EQ(finestra.voci().size(), kMaxOperatoriScarico);
  EXPECT_EQ(finestra.voci().first(), "C      -     1");
  EXPECT_EQ(finestra.voci().last(), "C      -   150");
}

TEST_F(Scarico, CancelAtTheFirstStartAsksAndEnds) {
  gAvvioInCorso = true;
  frmInstOper finestra;
  ui->expectMessage(ui::vbNo, "Annullare comunque l'operazione?");
  test::Clicca(finestra, "cmdAnnulla");
  ui->expectMessage(ui::vbYes, "Annullare comunque l'operazione?");
  EXPECT_THROW(test::PremiFine(finestra, "cmdAnnulla"), ui::ProgramEnd);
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
