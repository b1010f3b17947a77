// The check of a company download against the companies asked for.
#include "operator/controlla_scarico.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "support/installazione.h"

namespace {

using ControllaScaricoTest = test::InstallazioneTest;

TEST_F(ControllaScaricoTest, LogsMissingCompaniesWhenCountsDiffer) {
  const QStringList richieste = {VoceOperatore("A", "123"), VoceOperatore("C", "7")};

  ControllaScarico(richieste);  // no Operatori.txt: nothing at all
  EXPECT_FALSE(QFile::exists(home.file("Scarico.log")));

  home.write("Operatori.txt", "#A#\r\n");
  ui->expectMessage(ui::vbOK, "E' stato creato un file di log con nome: " + home.path() + "/Scarico.log, contenente");
  ControllaScarico(richieste);
  EXPECT_EQ(home.read("Scarico.log"),
            "Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\r\n\r\n"
            "Azienda: A      -   123\r\nAzienda: C      -     7\r\n\r\n"
            "non sono presenti nel DataBase centrale.\r\n"
            "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.\r\n");
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{home.file("Scarico.log")});

  // Equal counts: nothing logged even though the companies differ.
  QFile::remove(home.file("Scarico.log"));
  home.write("Operatori.txt", "#A#\r\n#A#,# 9 #,#ALTRA#\r\n #C#,#7#,#ENTE#\r\n");
  ControllaScarico(richieste);
  EXPECT_FALSE(QFile::exists(home.file("Scarico.log")));

  // A code too long for five characters: the check's own error box.
  home.write("Operatori.txt", "#A#\r\n#A#,#1234567#\r\n");
  ui->expectMessage(ui::vbOK, "Errore nel controllo dei dati scaricati.");
  ControllaScarico(richieste);
  EXPECT_EQ(ui->pending(), 0);
}

// A company file that cannot be read is no file without companies: the check says the error and
// the file, and logs no company as missing. Here a link to a file that opens but cannot be read,
// which the check refuses without reading through it.
TEST_F(ControllaScaricoTest, AFileThatCannotBeReadIsAnErrorNotMissingCompanies) {
  if (QFile illeggibile("/proc/self/mem"); !illeggibile.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no /proc/self/mem";
  ASSERT_TRUE(QFile::link("/proc/self/mem", home.file("Operatori.txt")));
  ui->expectMessage(ui::vbOK, "Errore nel controllo dei dati scaricati.Autorizzazione negata: " + home.file("Operatori.txt"));
  ControllaScarico({VoceOperatore("A", "123")});
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(QFile::exists(home.file("Scarico.log")));
}

// One that cannot be opened (a folder under its name, no file to read) is refused with its name too.
TEST_F(ControllaScaricoTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
  ASSERT_TRUE(QDir(home.path()).mkdir("Operatori.txt"));
  ui->expectMessage(ui::vbOK, "Errore nel controllo dei dati scaricati.Autorizzazione negata: " + home.file("Operatori.txt"));
  ControllaScarico({VoceOperatore("A", "123")});
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(QFile::exists(home.file("Scarico.log")));
}

}  // namespace
