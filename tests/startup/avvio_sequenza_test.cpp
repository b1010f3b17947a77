#include "startup/avvio_sequenza.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

#include <unistd.h>

#include "platform/text/folder_lock.h"
#include "platform/ui/program_end.h"
#include "shared/avvio_stato.h"
#include "shared/blocco_cartella.h"
#include "shared/db_backup.h"
#include "shared/file_ini.h"
#include "startup/avvio.h"
#include "startup/frm_avviso.h"
#include "startup/frm_impostazioni.h"
#include "startup/frm_server_client.h"
#include "support/clic.h"
#include "support/installazione.h"

namespace {

using InstallazioneProva = test::Installazione;

TEST(ControllaImpostazioni, WithoutSettingsFileEndsAfterItsMessage) {
  InstallazioneProva p;
  p.ui->expectMessage(ui::vbOK, "Impossibile trovare il file VESTRAMIL.INI\nLa procedura verrà terminata.");
  EXPECT_THROW(ControllaImpostazioni(), ui::ProgramEnd);
  EXPECT_EQ(p.ui->calls().back().title, "Errore di inizializzazione");
  EXPECT_FALSE(QFile::exists(p.percorso("VESTRAMIL.INI")));
}

// A settings file reached through a link or a second link is refused naming it, never read nor
// taken for one without settings (which would start the installation's questions anew).
TEST(ControllaImpostazioni, ASettingsFileThatIsALinkIsRefusedNamingIt) {
  for (const bool simbolico : {true, false}) {
    SCOPED_TRACE(simbolico ? "symbolic" : "second link");
    InstallazioneProva p;
    p.home.write("altrove/impostazioni.ini", "[Installazione]\r\nTipo=Multiutenza\r\nVersione=SERVER\r\n");
    const QByteArray da = QFile::encodeName(p.percorso("altrove/impostazioni.ini"));
    const QByteArray a = QFile::encodeName(p.percorso("VESTRAMIL.INI"));
    ASSERT_EQ(simbolico ? ::symlink(da.constData(), a.constData()) : ::link(da.constData(), a.constData()), 0);
    p.ui->expectMessage(ui::vbOK, "Errore 70\nAutorizzazione negata: " + p.percorso("VESTRAMIL.INI"));
    EXPECT_THROW(ControllaImpostazioni(), ui::ProgramEnd);
    EXPECT_EQ(p.ui->calls().back().title, "Errore di inizializzazione");
    EXPECT_EQ(p.ui->pending(), 0);
    EXPECT_EQ(p.home.read("altrove/impostazioni.ini"), "[Installazione]\r\nTipo=Multiutenza\r\nVersione=SERVER\r\n");
  }
}

TEST(ControllaImpostazioni, TypeInOtherCapitalsClearsTheSettingsAndEnds) {
  InstallazioneProva p;
  p.impostazioniComplete("standalone", "SERVER");
  p.ui->expectMessage(ui::vbOK, "Le impostazioni di VESTRAMIL.INI non sono valide.");
  EXPECT_THROW(ControllaImpostazioni(), ui::ProgramEnd);
  EXPECT_EQ(p.leggi("Installazione", "Tipo"), "");
  EXPECT_EQ(p.leggi("BaseDati", "Database"), "");
  EXPECT_EQ(p.leggi("BaseDati", "NFileDB"), "");
  EXPECT_EQ(p.leggi("Installazione", "Versione"), "SERVER");
}

// Also where a reopening under the program folder's lock meets it (the installation's, the
// update's): the question comes once the lock is let go.
TEST(Inizializza, MissingDatabaseEndsAndYesClearsTheSettings) {
  for (const bool sottoBlocco : {false, true})
  for (const int risposta : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(std::to_string(risposta) + (sottoBlocco ? " reopened under the lock" : ""));
    InstallazioneProva p;
    p.impostazioniComplete("StandAlone", "SERVER");
    p.creaAiuto();
    ControllaImpostazioni();
    p.ui->expectMessage(risposta, "File base dati non presente." + gPathDB + "\nNon è possibile utilizzare il programma.");
    if (sottoBlocco) EXPECT_THROW(ConBloccoCartella([] { RiapriBaseDati(true); }), ui::ProgramEnd);
    else EXPECT_THROW(Inizializza(), ui::ProgramEnd);
    EXPECT_EQ(p.ui->calls().back().title, "Imposta base dati");
    EXPECT_EQ(p.ui->calls().back().flags, ui::vbYesNo | ui::vbCritical);
    EXPECT_FALSE(CorsiDB.isOpen());
    EXPECT_EQ(p.leggi("Installazione", "Tipo"), risposta == ui::vbYes ? "" : "StandAlone");
    EXPECT_EQ(p.leggi("BaseDati", "Database"), risposta == ui::vbYes ? "" : gPathDB);
    EXPECT_EQ(p.leggi("BaseDati", "NFileDB"), risposta == ui::vbYes ? "" : "VESTRAMIL.mdb");
  }
}

// A run stopped half way leaves a safety copy, a restore's extraction folder and temporary files
// of whole-file writes and of an archive: the next start removes them, not while another
// workstation has the database open, and nothing else.
TEST(Inizializza, TheStartRemovesWhatAStoppedRunLeft) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete("Multiutenza", "SERVER");
  ControllaImpostazioni();
  gIni().setSezione("BaseDati");
  gIni().Scrivi("FileBackup", p.percorso("archivi/dati.bak"));
  const QStringList residui = {"VESTRAMIL.mdb_BAK",          "VESTRAMIL.mdb_BAK.tmp",     "DBUnzip-a1B2c3/VESTRAMIL.mdb",
                               "Comuni.txt.tmp",             "BackupDB/VESTRAMIL.mdb.tmp", "archivi/dati.zip.Xy12Ab.tmp",
                               "VESTRAMIL_01-02-2013.zip.q1W2e3.tmp", "$tmpDenOp.txt", "$tmpDenOp.tx1", "$TMPFILES.TX1"};
  const QStringList altrui = {"archivi/mio.tmp", "archivi/dati.zip", "DBUnzip/VESTRAMIL.mdb", "Comuni.txt",
                              "Comuni.txt.old", "note.old"};
  for (const QString& nome : residui + altrui) {
    QDir().mkpath(QFileInfo(p.percorso(nome)).absolutePath());
    p.home.write(nome, "x");
  }
  {
    test::ConnectionInOtherProcess altro(p.percorso("VESTRAMIL.mdb"), db::OpenMode::Shared, PasswordDB());
    ASSERT_TRUE(altro.opened());
    Inizializza();
    for (const QString& nome : residui) EXPECT_TRUE(p.esiste(nome)) << nome.toStdString();
    CorsiDB.close();
  }
  AzzeraStatoAvvio();
  Inizializza();
  EXPECT_TRUE(CorsiDB.isOpen());
  for (const QString& nome : residui) EXPECT_FALSE(p.esiste(nome)) << nome.toStdString();
  EXPECT_FALSE(p.esiste("DBUnzip-a1B2c3"));
  for (const QString& nome : altrui) EXPECT_TRUE(p.esiste(nome)) << nome.toStdString();
}

// A start whose folder's lock is refused (a link, or a folder, at the lock file's name) ends as a
// start that meets any other refused name, naming it: it opens nothing and removes nothing.
TEST(Inizializza, AStartThatCannotTakeTheFoldersLockEndsNamingIt) {
  for (const bool collegamento : {true, false}) {
    SCOPED_TRACE(collegamento ? "a link" : "a folder");
    InstallazioneProva p;
    p.db().chiudi();
    p.creaAiuto();
    p.impostazioniComplete("Multiutenza", "SERVER");
    ControllaImpostazioni();
    PasswordDB();  // the key file made first, as the start of an installation in use finds it
    QFile::remove(p.percorso(txt::kFolderLockName));
    p.home.write("altrove/blocco", "");
    ASSERT_TRUE(collegamento ? p.home.link(p.percorso("altrove/blocco"), txt::kFolderLockName)
                             : QDir().mkdir(p.percorso(txt::kFolderLockName)));
    const QStringList residui = {"Comuni.txt.tmp", "VESTRAMIL.key.123.tmp", "$tmpDenOp.txt"};
    for (const QString& nome : residui) p.home.write(nome, "x");
    p.ui->expectMessage(ui::vbOK, "Errore 70\nAutorizzazione negata: " + p.percorso(txt::kFolderLockName));
    EXPECT_THROW(Inizializza(), ui::ProgramEnd);
    EXPECT_EQ(p.ui->calls().back().title, "Errore di inizializzazione");
    EXPECT_FALSE(CorsiDB.isOpen());
    for (const QString& nome : residui) EXPECT_TRUE(p.esiste(nome)) << nome.toStdString();
  }
}

// What downloads stopped half way left as they put their files in place: the start finishes or
// undoes each before anything reads the folder (a pending set undone, a done one finished, a
// private folder without a record only removed, one that holds a file of another's left alone), and
// takes away the older files an earlier version of the program kept beside their names, where they
// are a second link of the file itself; a file of the user's that merely ends in ".old" stays.
TEST(Inizializza, TheStartFinishesOrUndoesWhatAStoppedDownloadLeftInPlace) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete("Multiutenza", "SERVER");
  ControllaImpostazioni();
  const auto scrivi = [&p](const QString& nome, const QByteArray& byte) {
    QDir().mkpath(QFileInfo(p.percorso(nome)).absolutePath());
    p.home.write(nome, byte);
  };
  // Pending: Orari.txt replaced (the older one kept), Regioni.txt new where none was, Istituti.txt
  // not yet in place.
  scrivi(".file-set-Ab12Cd/record",
         "file-set 1\npending\nmember new linked Orari.txt\nmember new none Regioni.txt\n"
         "member new none Istituti.txt\nend\n");
  scrivi(".file-set-Ab12Cd/old-0", "orari vecchio");
  scrivi(".file-set-Ab12Cd/new-2", "istituti nuovo");
  scrivi("Orari.txt", "orari nuovo");
  scrivi("Regioni.txt", "regioni nuovo");
  // Done: the new Qualifi.txt stays, its older file goes.
  scrivi(".file-set-Zx98Yw/record", "file-set 1\ndone\nmember new moved Qualifi.txt\nend\n");
  scrivi(".file-set-Zx98Yw/old-0", "qualifi vecchio");
  scrivi("Qualifi.txt", "qualifi nuovo");
  // Stopped before its record: nothing of the folder had changed.
  scrivi(".file-set-Qq11Ww/new-0", "mezzo file");
  scrivi(".file-set-Qq11Ww/record.tmp", "file-set 1\npen");
  // Not a replacement's.
  scrivi(".file-set-Ee22Rr/mio.txt", "mio");
  // An older version kept Province.txt aside as a second link; the user keeps Comuni.txt.old.
  scrivi("Province.txt", "province");
  ASSERT_EQ(::link(QFile::encodeName(p.percorso("Province.txt")).constData(),
                   QFile::encodeName(p.percorso("Province.txt.old")).constData()),
            0);
  scrivi("Comuni.txt", "comuni");
  scrivi("Comuni.txt.old", "copia dell'utente");

  Inizializza();
  EXPECT_EQ(p.home.read("Orari.txt"), "orari vecchio");
  EXPECT_FALSE(p.esiste("Regioni.txt"));
  EXPECT_FALSE(p.esiste("Istituti.txt"));
  EXPECT_EQ(p.home.read("Qualifi.txt"), "qualifi nuovo");
  EXPECT_EQ(p.home.read("Province.txt"), "province");
  EXPECT_FALSE(p.esiste("Province.txt.old"));
  EXPECT_EQ(p.home.read("Comuni.txt.old"), "copia dell'utente");
  EXPECT_EQ(QDir(p.home.path()).entryList({".file-set-*"}, QDir::AllEntries | QDir::Hidden),
            QStringList{".file-set-Ee22Rr"});
  EXPECT_EQ(p.home.read(".file-set-Ee22Rr/mio.txt"), "mio");
}

TEST(Inizializza, OpensTheDatabaseAndReadsTheAccount) {
  InstallazioneProva p;
  p.db().chiudi();
  p.impostazioniComplete("Multiutenza", "CLIENT", {QStringLiteral("PWD=") + QString::fromLatin1("\xE1\xE3\xEF")});
  ControllaImpostazioni();
  p.ui->expectMessage(ui::vbOK, "File di Aiuto non presente");  // no help file in this folder: a warning only
  Inizializza();
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(gVersione, "CLIENT");
  EXPECT_EQ(gPathDB, p.percorso("VESTRAMIL.mdb"));
  EXPECT_EQ(gCredenzialiServer, "aco");
}

TEST(Inizializza, VersionNeitherServerNorClientEndsWithTheMainWindowsMessage) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete("StandAlone", "server");
  ControllaImpostazioni();
  p.ui->expectMessage(ui::vbOK, "Le impostazioni del file VESTRAMIL.INI riguardo la versione\nNon sono Valide.");
  EXPECT_THROW(Inizializza(), ui::ProgramEnd);
  EXPECT_EQ(p.ui->calls().back().title, "Errore nel file ini");
  EXPECT_FALSE(CorsiDB.isOpen());
}

// First start of a new installation: SERVER or CLIENT first, then the database; the choice is written.
TEST(PrimoAvvio, FirstRunDialogsWriteTypeDatabaseAndVersion) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioni({"[Installazione]", "Tipo=", "Versione=", "[BaseDati]", "Database=", "NFileDB=", "[Help]",
                  "FILEHELP=VESTRAMIL.html"});
  p.ui->expectModal("Frm_Impostazioni", [&](QDialog& d) {
    auto& dlg = static_cast<Frm_Impostazioni&>(d);
    test::Controllo<QRadioButton>(dlg, "opt_InRete")->setChecked(true);
    test::Controllo<QToolButton>(dlg, "Cmd_Ok")->click();  // nothing chosen yet
    test::Clicca(dlg, "cmdSfoglia");
    test::Controllo<QToolButton>(dlg, "Cmd_Ok")->click();
    dlg.Form_Activate();  // the version is set now: no second question
  });
  p.ui->expectModal("frmServerClient", [&](QDialog& d) {
    // Asked alone, before the settings dialog is on the screen.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Frm_Impostazioni") {
        EXPECT_FALSE(w->windowHandle() && w->windowHandle()->isVisible());
      }
    test::Controllo<QPushButton>(d, "cmdOK")->click();  // neither chosen
    test::Controllo<QRadioButton>(d, "optServer")->setChecked(true);
    test::Controllo<QPushButton>(d, "cmdOK")->click();
  });
  p.ui->expectMessage(ui::vbOK, "Scegliere la versione dell'applicativo: SERVER o CLIENT");
  p.ui->expectMessage(ui::vbOK, "Selezionare una base dati.");
  p.ui->expectOpenFile(gPathDB);

  ControllaImpostazioni();
  EXPECT_EQ(p.ui->pending(), 0);
  EXPECT_EQ(p.leggi("Installazione", "Tipo"), "Multiutenza");
  EXPECT_EQ(gTipoInstallazione, "Multiutenza");
  EXPECT_EQ(p.leggi("Installazione", "Versione"), "SERVER");
  EXPECT_EQ(p.leggi("BaseDati", "Database"), gPathDB);
  EXPECT_EQ(p.leggi("BaseDati", "NFileDB"), "VESTRAMIL.mdb");
  EXPECT_TRUE(QFile::exists(gPathDB));  // SERVER renames nothing
}

TEST(PrimoAvvio, ClientChoicePutsAsideOnlyTheFilesThatExistAndAreFree) {
  InstallazioneProva p;
  p.home.write("VESTRAMIL.mdb", "db");
  p.home.write("oper.tx1", "nuovo");
  p.home.write("oper.cli", "vecchio");
  p.home.write("SEDIOCC.TX1", "s");
  AccantonaFileClient();
  EXPECT_EQ(p.home.read("VESTRAMIL.cli"), "db");
  EXPECT_FALSE(QFile::exists(p.percorso("VESTRAMIL.mdb")));
  EXPECT_EQ(p.home.read("oper.tx1"), "nuovo");
  EXPECT_EQ(p.home.read("oper.cli"), "vecchio");
  EXPECT_EQ(p.home.read("sediocc.cli"), "s");
}

TEST(PrimoAvvio, DatabaseFileChecksAndShortenedPath) {
  InstallazioneProva p;
  p.home.write("a.MdB", "x");
  p.home.write("b.accdb", "x");
  EXPECT_EQ(ControllaFileBaseDati(p.percorso("a.MdB"), p.percorso("a.MdB")), "");
  EXPECT_EQ(ControllaFileBaseDati("", ""), "Selezionare una base dati.");
  EXPECT_EQ(ControllaFileBaseDati("b", p.percorso("b.accdb")), "Il file selezionato non è un database Microsoft Access.");
  EXPECT_EQ(ControllaFileBaseDati("c", p.percorso("c.mdb")), "File inesistente.");
  const QString lungo(56, QLatin1Char('x'));
  EXPECT_EQ(TestoPercorsoBreve(lungo.left(55)), lungo.left(55));
  EXPECT_EQ(TestoPercorsoBreve(lungo), lungo.left(55) + "...");
}

TEST(Avvio, ClientWithAnEmptyRegisterShowsTheNoticeAndEnds) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete("Multiutenza", "CLIENT");
  p.ui->expectModal("FrmAvviso", [](QDialog&) {});
  Avvio avvio;
  EXPECT_THROW(avvio.Form_Load(), ui::ProgramEnd);
  EXPECT_TRUE(gPrimaInstallazione);
  EXPECT_TRUE(p.ui->callsOf("modeless").contains("Avvio"));
  EXPECT_FALSE(p.ui->callsOf("modal").contains("frmInstOper"));
}

// A stand-alone SERVER whose register has one operator.
void ServerConRegistro(InstallazioneProva& p) {
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete("StandAlone", "SERVER");
  db::Connection c;
  c.open(gPathDB, PasswordDB());
  c.execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 1, 'ENTE')"));
}

TEST(Avvio, ServerWithARegisterGoesStraightToTheBackdrop) {
  InstallazioneProva p;
  ServerConRegistro(p);
  Avvio avvio;
  avvio.Form_Load();
  EXPECT_FALSE(gPrimaInstallazione);
  EXPECT_FALSE(gAvvioInCorso);
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
  EXPECT_TRUE(p.ui->callsOf("modeless").contains("MDI_Main"));
  EXPECT_FALSE(p.ui->callsOf("modeless").contains("Avvio"));
  if (QMainWindow* sfondo = SfondoProvvisorio()) sfondo->close();
}

// A table file with a bad row ends one start; the next start comes up without it, the file left
// in the program folder.
TEST(Avvio, TableLoadThatEndedTheProgramIsNotTakenUpAgain) {
  InstallazioneProva p;
  ServerConRegistro(p);
  p.home.write("installa.tab", "");
  p.home.write("Orari.txt", "#INSTALLAZIONE#\r\n#1#,#MATTINO#\r\n#x#,#SERA#\r\n");
  p.ui->expectMessage(ui::vbOK, "durante l'aggiornamento della tabella Orari, record 2.");
  p.ui->expectMessage(ui::vbOK, "#x#,#SERA#");
  {
    Avvio avvio;
    EXPECT_THROW(avvio.Form_Load(), ui::ProgramEnd);
  }
  CorsiDB.close();
  AzzeraStatoAvvio();
  Avvio avvio;
  avvio.Form_Load();
  EXPECT_EQ(p.ui->pending(), 0);
  EXPECT_TRUE(p.ui->callsOf("modeless").contains("MDI_Main"));
  EXPECT_EQ(p.conta("Orari"), 0);
  EXPECT_TRUE(p.esiste("Orari.txt"));
  if (QMainWindow* sfondo = SfondoProvvisorio()) sfondo->close();
}

}  // namespace

namespace {

// The safety copy closes the database and opens it again through Inizializza, as the start made it,
// when the start-up's reopening is given.
TEST(Inizializza, SafetyCopyReopensThroughIt) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete("StandAlone", "SERVER");
  ControllaImpostazioni();
  Inizializza();
  // Without its help file now, each reopening shows Inizializza's warning.
  QFile::remove(p.percorso("VESTRAMIL.html"));
  p.ui->expectMessage(ui::vbOK, "File di Aiuto non presente");
  p.ui->expectMessage(ui::vbOK, "File di Aiuto non presente");
  ASSERT_TRUE(Crea_DB_Backup(gPathDB, false, RiapriBaseDati));
  EXPECT_TRUE(QFile::exists(gPathDB + "_BAK"));
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
  ASSERT_TRUE(Ripristina_DB_Backup(gPathDB, false, RiapriBaseDati));
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(p.conta("CorsiOper"), 0);
}

TEST(Avvio, ClientNoticeExitEndsAtOnce) {
  InstallazioneProva p;
  FrmAvviso avviso;
  EXPECT_NE(avviso.findChild<QToolButton*>("cmdAiuto"), nullptr);
  EXPECT_THROW(test::PremiFine(avviso, "cmdEsci"), ui::ProgramEnd);
}

}  // namespace
