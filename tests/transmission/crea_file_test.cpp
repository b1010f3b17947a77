#include "transmission/crea_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDate>
#include <QDir>

#include "scrittura.h"
#include "shared/command_line.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "support/guasti.h"

using test::Anomalia;
using test::ErroreCreazione;
using test::Riquadro;

namespace {

class CreazioneFile : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    test::DomandaTrasmissione(db());
    apri();
    gEMail = test::EMailGolden();
    gFileTrasmissione = "<precedente>";
  }

  // The transmission files (and anything of their names) in the program folder.
  static QStringList trasmissioni() {
    return QDir(gPathApp).entryList({"*VESTRAMIL_*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  }
  static int permessi(const QString& nome) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(gPathApp + nome).constData(), &st), 0) << nome.toStdString();
    return st.st_mode & 0777;
  }
  // The golden file with the date of a creation made today.
  static QByteArray attesoOggi() {
    return test::Golden("VESTRAMIL_1.A123").replace("#20120315#", "#" + QDate::currentDate().toString("yyyyMMdd").toLatin1() + "#");
  }
  QList<Riquadro> riquadri() { return test::Riquadri(*ui); }
};

TEST_F(CreazioneFile, WritesTheWholeFileForTheOwnerAndTheGroupOnly) {
  // An older file of the same name, readable by all, is replaced by one of its owner and the
  // installation's group alone.
  home.write("VESTRAMIL_1.A123", "vecchio contenuto\r\n");
  QFile(gPathApp + "VESTRAMIL_1.A123").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
  ASSERT_TRUE(CreaFile(1, "A", "123"));
  EXPECT_EQ(gFileTrasmissione, "VESTRAMIL_1.A123");
  EXPECT_EQ(trasmissioni(), QStringList{"VESTRAMIL_1.A123"});
  EXPECT_EQ(home.read("VESTRAMIL_1.A123"), attesoOggi());
  EXPECT_EQ(permessi("VESTRAMIL_1.A123"), 0660);
  EXPECT_TRUE(riquadri().isEmpty());
}

TEST_F(CreazioneFile, DebugCommandLineRenamesTheFileAfterSayingSo) {
  for (const char* riga : {"debug", "DEBUG STAMPA_SU_FILE", ""}) {
    ImpostaRigaComando(QString(riga).split(' ', Qt::SkipEmptyParts));
    ASSERT_TRUE(CreaFile(1, "A", "123")) << riga;
    EXPECT_EQ(gFileTrasmissione, "VESTRAMIL_1.A123");
  }
  EXPECT_TRUE(riquadri().isEmpty());
  ImpostaRigaComando({"DEBUG"});
  ui->expectMessage(ui::vbOK, "MODIFICO");
  ASSERT_TRUE(CreaFile(1, "A", "123"));
  EXPECT_EQ(riquadri(), (QList<Riquadro>{{"MODIFICO IL NOME DELL'ALLEGATO IN MODO DA NON ELABORARE IL FILE",
                                           gTitoloProgramma, 0}}));
  EXPECT_EQ(gFileTrasmissione, "DEBUG_VESTRAMIL_1.A123");
  EXPECT_EQ(home.read("DEBUG_VESTRAMIL_1.A123"), attesoOggi());
}

// A failed writer leaves the older file of the name as it was and nothing beside it.
TEST_F(CreazioneFile, AFailedWriterKeepsTheOlderFileAndTheNextRunSucceeds) {
  home.write("VESTRAMIL_1.A123", "vecchio contenuto\r\n");
  CorsiDB.execute("UPDATE CorsiCompo SET TipoCompo = 'UL' WHERE Componente = 1");
  ui->expectMessage(ui::vbOK, "ANOMALIA");
  ui->expectMessage(ui::vbOK, "Errore  0");
  EXPECT_FALSE(CreaFile(1, "A", "123"));
  EXPECT_EQ(riquadri(),
            (QList<Riquadro>{
                Anomalia("ScriviRec_B", "ANOMALIA: Sede Legale dell'Operatore non trovata. Impossibile continuare"),
                ErroreCreazione("Nomina_e_Crea", "Errore  0 --> ")}));
  EXPECT_EQ(gFileTrasmissione, "");
  EXPECT_EQ(trasmissioni(), QStringList{"VESTRAMIL_1.A123"});
  EXPECT_EQ(home.read("VESTRAMIL_1.A123"), "vecchio contenuto\r\n");

  CorsiDB.execute("UPDATE CorsiCompo SET TipoCompo = 'SL' WHERE Componente = 1");
  ASSERT_TRUE(CreaFile(1, "A", "123"));
  EXPECT_EQ(home.read(gFileTrasmissione), attesoOggi());
}

// The program killed while it writes the file, at its first byte or half-way: the older file is
// there whole under the name; the next creation replaces it.
TEST_F(CreazioneFile, AKillWhileWritingLeavesTheOlderFileWhole) {
  ASSERT_TRUE(CreaFile(1, "A", "123"));
  const qint64 intero = home.read("VESTRAMIL_1.A123").size();
  home.write("VESTRAMIL_1.A123", "vecchio contenuto\r\n");
  for (const qint64 limite : {qint64(0), intero / 2}) {
    SCOPED_TRACE(limite);
    CorsiDB.close();
    const test::FineFiglio fine = test::EseguiInFiglio([&] {
      apri();
      test::UccidiOltre(rlim_t(limite));
      CreaFile(1, "A", "123");
    });
    ASSERT_TRUE(fine.ucciso) << fine.codice;
    EXPECT_EQ(home.read("VESTRAMIL_1.A123"), "vecchio contenuto\r\n");
    apri();
  }
  ASSERT_TRUE(CreaFile(1, "A", "123"));
  EXPECT_EQ(home.read("VESTRAMIL_1.A123"), attesoOggi());
  EXPECT_EQ(trasmissioni(), QStringList{"VESTRAMIL_1.A123"});
}

// A full disk says so, with the module's box, and leaves what a kill leaves: the older file of the
// name whole, and no part of the new one beside it.
TEST_F(CreazioneFile, AFullDiskIsError61AndKeepsTheOlderFile) {
  home.write("VESTRAMIL_1.A123", "vecchio contenuto\r\n");
  ui->expectMessage(ui::vbOK, "61");
  {
    test::DiscoPieno disco(1024);
    EXPECT_FALSE(CreaFile(1, "A", "123"));
  }
  EXPECT_EQ(riquadri(),
            (QList<Riquadro>{ErroreCreazione("Nomina_e_Crea", "Errore  61 --> Disco pieno: " + gPathApp + "VESTRAMIL_1.A123")}));
  EXPECT_EQ(gFileTrasmissione, "");
  EXPECT_EQ(trasmissioni(), QStringList{"VESTRAMIL_1.A123"});
  EXPECT_EQ(home.read("VESTRAMIL_1.A123"), "vecchio contenuto\r\n");
}

TEST_F(CreazioneFile, OnlyALetterAndDigitsNameTheFile) {
  const char* nomi[][2] = {{"AB", "123"}, {"", "123"}, {"1", "123"}, {"/", "123"}, {".", "123"},
                           {"A", "12a"},  {"A", ""},    {"A", "../1"}, {"A", "1 "}, {"A", "-1"}};
  for (const auto& n : nomi) {
    SCOPED_TRACE(std::string(n[0]) + "|" + n[1]);
    ui->clear();
    ui->expectMessage(ui::vbOK, "52");
    EXPECT_FALSE(CreaFile(1, n[0], n[1]));
    EXPECT_EQ(riquadri(),
              (QList<Riquadro>{ErroreCreazione("NomeFile", "Errore  52 --> Nome o numero di file non valido")}));
    EXPECT_EQ(gFileTrasmissione, "");
  }
  EXPECT_TRUE(trasmissioni().isEmpty());
  EXPECT_EQ(NomeFileTrasmissione(32767, "a", "0042"), "VESTRAMIL_32767.a0042");
}

TEST_F(CreazioneFile, AFileThatCannotBeCreatedIsReportedAndNothingIsRemoved) {
  ASSERT_TRUE(QDir(gPathApp).mkdir("VESTRAMIL_1.A123"));
  ui->expectMessage(ui::vbOK, "75");
  EXPECT_FALSE(CreaFile(1, "A", "123"));
  EXPECT_EQ(riquadri(), (QList<Riquadro>{ErroreCreazione("Nomina_e_Crea", "Errore  75 --> Errore di accesso al "
                                                                           "percorso/file: " + gPathApp + "VESTRAMIL_1.A123")}));
  EXPECT_EQ(gFileTrasmissione, "");
  EXPECT_TRUE(QFileInfo(gPathApp + "VESTRAMIL_1.A123").isDir());
}

}  // namespace
