// The check of a company download against the companies asked for.
#include "operator/controlla_scarico.h"

#include <gtest/gtest.h>

#include <QFile>

#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace {

TEST(ControllaScarico, LogsMissingCompaniesWhenCountsDiffer) {
  test::TempHome home;
  test::ScriptedScope ui;
  ImpostaCartellaProgramma();  // the folder of home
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

}  // namespace
