/*
 * Drives the backup window with test clicks and scripted dialogs. The fixture opens a database
 * holding one known row and records its path in the settings; a test then builds the window, which
 * closes that connection and disables its parent, and checks that both are restored once the
 * window is gone. The row's text shows whether a restore really replaced the data, and the
 * FileBackup setting whether a backup was recorded. An expected dialog has to be queued before the
 * click that raises it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shell/frm_backup.h"
#include "support/clic.h"
#include "support/installazione.h"

namespace {

class FinestraBackup : public test::InstallazioneTest {
 protected:
  // The connection must be open before the table is created, so apri() comes first. The value
  // 'salvato' is what a restored database must contain again.
  void SetUp() override {
    apri();
    CorsiDB.execute(QStringLiteral("CREATE TABLE Prova (Nome VARCHAR(20))"));
    CorsiDB.execute(QStringLiteral("INSERT INTO Prova VALUES ('salvato')"));
    gIni().setSezione(QStringLiteral("BaseDati"));
    gIni().Scrivi(QStringLiteral("Database"), gPathDB);
  }
  // The default "<manca>" is returned when the key is absent, so a test can tell "no backup
  // recorded" from a stored path. Leggi() takes no section, hence the selection on each call.
  QString fileBackup() {
    gIni().setSezione(QStringLiteral("BaseDati"));
    return gIni().Leggi(QStringLiteral("FileBackup"), QStringLiteral("<manca>"));
  }
  template <class T>
  T* trova(QWidget& w, const char* nome) {
    return test::Controllo<T>(w, QString::fromLatin1(nome));
  }
  QWidget main;
};

}  // namespace

// A full round trip: the row is saved as 'salvato', changed to 'cambiato' and restored, so the
// final query must give 'salvato'. The two windows live in separate scopes, so the second can know
// the chosen file only from what the first one stored.
TEST_F(FinestraBackup, BackupThenRestoreWithTheConnectionClosedMeanwhile) {
  const QString scelto = home.file("salvataggi/copia.zip");
  QDir().mkpath(home.file("salvataggi"));
  {
    frmBackup w(&main);
    w.show();
    EXPECT_FALSE(main.isEnabled());
    EXPECT_FALSE(CorsiDB.isOpen());
    // First use: empty boxes, the user's home folder, the default name.
    EXPECT_TRUE(trova<QLineEdit>(w, "txtFileBak")->text().isEmpty());
    EXPECT_EQ(w.cartellaIniziale(), QDir::homePath());
    EXPECT_EQ(w.nomeProposto(), QDir::homePath() + "/VESTRAMIL.zip");
    // The label stands right above its box, though the restore tab is taller.
    auto* box = trova<QLineEdit>(w, "txtFileBak");
    auto* etichetta = box->parentWidget()->findChild<QLabel*>();
    // The tops may differ by the label's own height plus 12 pixels of slack; spare height spread
    // between the two rows would exceed that.
    EXPECT_LE(box->geometry().top() - etichetta->geometry().top(), etichetta->sizeHint().height() + 12);
    // Nothing chosen yet.
    ui->expectMessage(::ui::vbOK, "Selezionare prima un nome per l'Archivio di Backup.");
    QTest::mouseClick(trova<QToolButton>(w, "cmdConfermaBak"), Qt::LeftButton);

    ui->expectSaveFile(scelto);
    QTest::mouseClick(trova<QPushButton>(w, "cmdSfogliaBak"), Qt::LeftButton);
    EXPECT_EQ(trova<QLineEdit>(w, "txtFileBak")->text(), scelto);
    ui->expectMessage(::ui::vbOK, "Backup eseguito con successo.");
    QTest::mouseClick(trova<QToolButton>(w, "cmdConfermaBak"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(scelto));
    EXPECT_EQ(fileBackup(), scelto);
    w.Chiudi();
  }
  EXPECT_TRUE(main.isEnabled());
  // An assertion, because the UPDATE below needs the connection to be open.
  ASSERT_TRUE(CorsiDB.isOpen());
  CorsiDB.execute(QStringLiteral("UPDATE Prova SET Nome = 'cambiato'"));

  {
    frmBackup w(&main);
    w.show();
    // The last backup is offered on both tabs.
    EXPECT_EQ(trova<QLineEdit>(w, "txtFileZip")->text(), scelto);
    trova<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(w.cartellaIniziale(), home.file("salvataggi"));
    EXPECT_EQ(w.nomeProposto(), scelto);
    trova<QRadioButton>(w, "optAll")->setChecked(true);
    ui->expectMessage(::ui::vbOK, "Recupero eseguito con successo");
    QTest::mouseClick(trova<QToolButton>(w, "cmdConfermaZip"), Qt::LeftButton);
    // A successful restore leaves this file behind; the failure test checks that an unreadable
    // archive does not even create the folder.
    EXPECT_TRUE(QFile::exists(home.file("BackupDB/VESTRAMIL.mdb")));
    w.Chiudi();
  }
  ASSERT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(righe("SELECT Nome FROM Prova"), QStringList{"salvato"});
  EXPECT_EQ(ui->pending(), 0);
}

// Two failures in the same window end differently: the unreadable archive leaves it open with its
// button enabled, the name without an extension closes it. In both cases the row is untouched and
// no backup file is recorded.
TEST_F(FinestraBackup, FailuresReportAndTheConnectionComesBack) {
  const QString rotto = home.file("rotto.zip");
  home.write("rotto.zip", "non e' un archivio");
  {
    frmBackup w(&main);
    w.show();
    trova<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    ui->expectOpenFile(rotto);
    QTest::mouseClick(trova<QPushButton>(w, "cmdSfogliaZip"), Qt::LeftButton);
    ui->expectMessage(::ui::vbOK, "Recupero fallito");
    QTest::mouseClick(trova<QToolButton>(w, "cmdConfermaZip"), Qt::LeftButton);
    EXPECT_TRUE(trova<QToolButton>(w, "cmdConfermaZip")->isEnabled());
    EXPECT_FALSE(QDir(home.path()).exists("BackupDB"));

    // A name without an extension ends on the error path: the window closes itself.
    trova<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
    ui->expectSaveFile(home.file("senzaestensione"));
    QTest::mouseClick(trova<QPushButton>(w, "cmdSfogliaBak"), Qt::LeftButton);
    ui->expectMessage(::ui::vbOK, "Errore 5\r\n");
    QTest::mouseClick(trova<QToolButton>(w, "cmdConfermaBak"), Qt::LeftButton);
    EXPECT_EQ(ui->calls().back().title, "Errore");
  }
  EXPECT_TRUE(main.isEnabled());
  ASSERT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(righe("SELECT Nome FROM Prova"), QStringList{"salvato"});
  EXPECT_EQ(fileBackup(), "<manca>");
  EXPECT_EQ(ui->pending(), 0);
}

// The first block checks the state right after Escape, while the object still exists, so closing
// alone must reopen the connection. The second does not show the window at all, which leaves that
// work to the destructor.
TEST_F(FinestraBackup, EscapeAndDestructionGiveTheConnectionBack) {
  {
    frmBackup w(&main);
    w.show();
    EXPECT_FALSE(CorsiDB.isOpen());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(CorsiDB.isOpen());
    EXPECT_TRUE(main.isEnabled());
  }
  {
    frmBackup w(&main);
    EXPECT_FALSE(CorsiDB.isOpen());
  }
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_TRUE(main.isEnabled());
  EXPECT_EQ(righe("SELECT Nome FROM Prova"), QStringList{"salvato"});
}
