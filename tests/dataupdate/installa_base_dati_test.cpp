// The first installation: the sample register into an empty database, broken files, stops
// part-way and refused file sets.
#include <QDir>

#include "dataupdate/caricamento_registro.h"
#include "platform/ui/program_end.h"
#include "registro_prova.h"

namespace {

using test::RegistroProva;

// Each test lays out register files in the program folder, runs InstallaBaseDati and then inspects
// the messages, the tables and the folders. Where the files end up tells the outcomes apart: CAR
// after a completed installation, BAD after a loader error, and the program folder itself when the
// run stops or is refused. The helpers here hold the checks that the failing paths share, above
// all that the database is back to its earlier content.
class InstallaBaseDatiTest : public RegistroProva {
 protected:
  // The end of the program arrives as an exception, so the test survives it and can examine what
  // was left behind.
  void AttendiFine() { EXPECT_THROW(InstallaBaseDati(), ui::ProgramEnd); }
  // A folder that does not exist also gives an empty list, which is why the tests check exists()
  // separately when absence matters.
  QStringList Cartella(const QString& nome) {
    return QDir(file(nome)).entryList(QDir::Files, QDir::Name);
  }
  // QDir matches name filters without regard to case, so a file named ".TX1" would be counted too.
  QStringList FileNelProgramma() { return QDir(home()).entryList({"*.tx1"}, QDir::Files, QDir::Name); }
  // The database is reopened first because a failed installation can leave the connection closed.
  // The eight register tables must be empty while Comuni keeps its rows, which tells a restored
  // database from a newly emptied one.
  void RegistroVuoto() {
    Riapri();
    for (const char* t : {"CorsiOper", "Operatori", "CorsiCompo", "Componenti", "CorsiSediOcc", "CorsiSediOccUtil",
                          "PrecCorsi", "PercMod"})
      EXPECT_EQ(conta(t), 0) << t;
    EXPECT_EQ(conta("Comuni"), 8);  // what was there before stays
    EXPECT_FALSE(esiste("VESTRAMIL.mdb_BAK"));
  }
};

TEST_F(InstallaBaseDatiTest, SampleRegisterIsInstalledAndArchived) {
  CopiaCampioni();
  InstallaBaseDati();

  EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("|").toStdString();
  // Operators and components are each stored in two tables, so the counts must agree in pairs: 3
  // and 3, then 8 and 8.
  EXPECT_EQ(conta("CorsiOper"), 3);
  EXPECT_EQ(conta("Operatori"), 3);
  EXPECT_EQ(conta("CorsiCompo"), 8);
  EXPECT_EQ(conta("Componenti"), 8);
  EXPECT_EQ(conta("CorsiSediOcc"), 3);
  EXPECT_EQ(conta("CorsiSediOccUtil"), 4);
  EXPECT_EQ(conta("PrecCorsi"), 3);
  EXPECT_EQ(conta("PercMod"), 2);

  // Each operator's correspondence goes to its legal seat.
  EXPECT_EQ(db.righe("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper ORDER BY GrupOpe, Operatore"),
            QStringList({"A|101|1", "A|202|1", "C|7|1"}));
  // The birth date is spread over three columns, and the month must keep its leading zero: 23, 07,
  // 1965. The two empty places at the end are empty strings, as a null would print as "<null>".
  EXPECT_EQ(db.righe("SELECT TipoOper, LegGGNasc, LegMMNasc, LegAAAANasc, AttEcono, ContABI, ATIATS FROM CorsiOper "
                     "WHERE Operatore = 7"),
            QStringList({"UNI|23|07|1965|8542||"}));
  EXPECT_EQ(db.righe("SELECT PartitaIVA FROM Operatori WHERE Operatore = 202"), QStringList({"98765430019"}));
  // Blank text fields are stored as empty strings, whereas MA_Data and NumLocali become null. Code
  // that tests these columns has to respect the difference.
  EXPECT_EQ(db.righe("SELECT Pref, Tel, PrefFax, Fax, Riferimento, MA_nCert, tINN_nCert, MA_Data, NumLocali "
                     "FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 101 AND Componente = 1"),
            QStringList({"|0551234567||0551234568||||<null>|<null>"}));
  EXPECT_EQ(db.righe("SELECT Componente, Cod_Quartiere FROM Componenti WHERE Operatore = 202 ORDER BY Componente"),
            QStringList({"1|552", "2|0"}));
  EXPECT_EQ(db.righe("SELECT SedeOcc, Tel, Fax, TipoCompo, Pref FROM CorsiSediOcc ORDER BY SedeOcc"),
            QStringList({"1001|0551201020||UO|", "1002|0552303030|0552303031|UO|", "1003|0553404040||UO|"}));
  EXPECT_EQ(db.righe("SELECT SedeOcc, CodAsse, AnnGest FROM PercMod ORDER BY IdAttivitaPrec"),
            QStringList({"<null>|1|2024", "<null>|1|2024"}));
  // The site number links this earlier course to one of the three occasional sites checked above.
  EXPECT_EQ(db.righe("SELECT SedeOcc FROM PrecCorsi WHERE IdAttivitaPrec = 5002"), QStringList({"1002"}));

  // The files are archived, the safety copy is gone, the connection is open.
  EXPECT_EQ(Cartella("CAR"), QStringList({"compo.car", "corsipre.car", "oper.car", "percmod.car", "sediocc.car",
                                          "sediutil.car"}));
  EXPECT_TRUE(FileNelProgramma().isEmpty());
  EXPECT_FALSE(esiste("VESTRAMIL.mdb_BAK"));
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_FALSE(QDir(file("BAD")).exists());
  // The labels keep the state of the last load, so they also fix PercMod as the final table, with
  // its 2 rows.
  EXPECT_EQ(etichette.valori.value("lblTabe"), "PercMod");
  EXPECT_EQ(etichette.valori.value("lblNRec"), "2");
  EXPECT_EQ(etichette.valori.value("lblFile"), file("percmod.tx1"));
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

// The two occasional site files are optional only as a pair: with both absent the installation
// goes through, while one without the other is refused (see InsiemeIncompletoTest). The archive
// then holds just the four files supplied.
TEST_F(InstallaBaseDatiTest, WithoutOccasionalSitesTheInstallationCompletes) {
  CopiaCampioni({"oper.tx1", "compo.tx1", "corsipre.tx1", "percmod.tx1"});
  InstallaBaseDati();
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(conta("CorsiOper"), 3);
  EXPECT_EQ(conta("CorsiSediOcc"), 0);
  EXPECT_EQ(Cartella("CAR").size(), 4);
}

// A broken file: its loader's box, the database as it was, every register file in BAD.
struct FileGuasto {
  // Becomes the suffix of the test name, so it must be unique within the suite and made of letters
  // and digits.
  const char* nome;
  const char* file;
  QString riga;  // replaces the second line; null: the file is removed
  // Only the beginning of the message is compared; the common ending is checked in the test body.
  const char* messaggio;
};

class FileGuastoTest : public InstallaBaseDatiTest, public ::testing::WithParamInterface<FileGuasto> {};

// Only the second line is spoiled, so the first can already have been loaded when the error comes,
// and the checks on empty tables prove a real return to the earlier state.
TEST_P(FileGuastoTest, LeavesTheDatabaseAsItWasAndTheFilesInBad) {
  const FileGuasto& caso = GetParam();
  CopiaCampioni();
  // The test is for null, not empty: QString("") is a blank replacement line and must still be
  // written, while QString() removes the file.
  if (!caso.riga.isNull()) {
    QStringList righe = txt::readLines(file(caso.file));
    righe[1] = caso.riga;
    Scrivi(caso.file, righe);
  } else {
    QFile::remove(file(caso.file));
  }
  ui->expectMessage(ui::vbOK, "Errore ");
  AttendiFine();

  // A fatal check, because the lines below index the first message.
  ASSERT_EQ(ui->messages().size(), 1) << ui->messages().join("|").toStdString();
  EXPECT_TRUE(ui->messages()[0].startsWith(QString::fromUtf8(caso.messaggio))) << ui->messages()[0].toStdString();
  EXPECT_TRUE(ui->messages()[0].endsWith("sarà interrotta.\n\r\n\rL'aggiornamento della Base Dati non è andato a buon "
                                         "fine, verrà riprisitnata la situazione iniziale. Contattare il servizio di "
                                         "assistenza ORVEK riportando il presente messaggio."));
  EXPECT_EQ(ui->calls().back().title, "Installazione Base Dati");
  RegistroVuoto();
  EXPECT_TRUE(FileNelProgramma().isEmpty());
  // The sound files go to BAD along with the broken one, renamed to .car. A removed file cannot be
  // moved, so the case without percmod.tx1 expects five names instead of six. The list is sorted
  // to match the order Cartella returns.
  QStringList attesi;
  for (const QString& n : test::FileRegistro())
    if (!caso.riga.isNull() || n != caso.file) attesi << QString(n).replace(".tx1", ".car");
  attesi.sort();
  EXPECT_EQ(Cartella("BAD"), attesi);
  EXPECT_FALSE(QDir(file("CAR")).exists());
}

// Each case provokes one error in one loader. "2O2" has a letter O among the digits, and the
// duplicate repeats operator A 101. The long component line has 3 fields, 48 empty ones and then
// "x", which is the 52nd. Component 40000 exceeds the 16-bit limit of 32,767, and 256 is one more
// than a byte holds. Unlike corsipre.tx1, a missing percmod.tx1 is noticed only during loading,
// hence "File not found" rather than the refusal of an incomplete set.
INSTANTIATE_TEST_SUITE_P(
    Casi, FileGuastoTest,
    ::testing::Values(
        FileGuasto{"OperCodiceNonNumerico", "oper.tx1", "#A#,#2O2#,#ENTE#",
                   "Errore  13 --> Type mismatch\n\rdurante il caricamento dei dati anagrafici dell' OPERATORE/I. "},
        FileGuasto{"OperDoppio", "oper.tx1",
                   "#A#,#101#,#DOPPIO#,#ENT#,##,##,##,##,##,##,##,##,#1#,##", "Errore -2147467259 --> "},
        FileGuasto{"RigaVuotaNeiComponenti", "compo.tx1", QString(""),
                   "Errore  13 --> Type mismatch\n\rdurante il caricamento dei dati anagrafici dei COMPONENTI. "},
        FileGuasto{"CampoOltreIlCinquantunesimo", "compo.tx1",
                   "#A#,#101#,#9#," + QString("##,").repeated(48) + "#x#",
                   "Errore  9 --> "},
        FileGuasto{"SedeOccasionaleSenzaNumero", "sediocc.tx1", "#NULL#,#SALA#",
                   "Errore  13 --> Type mismatch\n\rdurante il caricamento dei dati anagrafici delle SEDI OCCASIONALI. "},
        FileGuasto{"UtilizzoConComponenteFuoriMisura", "sediutil.tx1", "#A#,#101#,#40000#,#1001#",
                   "Errore  6 --> Overflow\n\rdurante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI. "},
        FileGuasto{"CorsoPrecedenteConAccFuoriMisura", "corsipre.tx1",
                   "#5009#,#A#,#101#,#1#,##,#1#,#2022#,#256#,#X#,#A#,#101#,#1#,#2#,#3#",
                   "Errore  6 --> Overflow\n\rdurante il caricamento dei dati dei CORSI PRECEDENTI. "},
        FileGuasto{"PercorsiModulariAssenti", "percmod.tx1", QString(),
                   "Errore  53 --> File not found\n\rdurante il caricamento dei dati dei CORSI PRECEDENTI. "}),
    [](const ::testing::TestParamInfo<FileGuasto>& info) { return std::string(info.param.nome); });

// Stops part-way: the loader's own message, the safety copy back in place, the register files
// left in the program folder for the next attempt.
struct Interruzione {
  const char* nome;
  const char* file;
  // The whole content of the file, not one line as in FileGuasto; an empty list leaves a file that
  // is present but has no lines.
  QStringList righe;
  // Compared in full, unlike the messages of FileGuasto.
  const char* messaggio;
};

class InterruzioneTest : public InstallaBaseDatiTest, public ::testing::WithParamInterface<Interruzione> {};

// These stops are decisions of the loaders rather than runtime errors, so the files are neither
// renamed nor moved: all six, the altered one included, must still be in place, and neither BAD
// nor CAR may appear.
TEST_P(InterruzioneTest, PutsTheSafetyCopyBack) {
  const Interruzione& caso = GetParam();
  CopiaCampioni();
  Scrivi(caso.file, caso.righe);
  ui->expectMessage(ui::vbOK);
  AttendiFine();

  EXPECT_EQ(ui->messages(), QStringList({QString::fromUtf8(caso.messaggio)}));
  // The connection is closed when the program ends, so RegistroVuoto has to reopen it before
  // counting.
  EXPECT_FALSE(CorsiDB.isOpen());
  RegistroVuoto();
  EXPECT_EQ(FileNelProgramma().size(), 6);
  EXPECT_FALSE(QDir(file("BAD")).exists());
  EXPECT_FALSE(QDir(file("CAR")).exists());
}

// In SenzaSedeLegale operators 101 and 7 each have an "SL" component but 202 has only an "SO" one,
// so the message must name A - 202. The last two cases cover the linked site files: usage without
// rows stops the installation, and so do sites without rows when usage has some.
INSTANTIATE_TEST_SUITE_P(
    Casi, InterruzioneTest,
    ::testing::Values(
        Interruzione{"OperatoriVuoti", "oper.tx1", {},
                     "ATTENZIONE: non è presente alcun OPERATORE da caricare nella base dati.\n\rImpossibile utilizzare "
                     "il programma."},
        Interruzione{"ComponentiVuoti", "compo.tx1", {},
                     "ATTENZIONE: non è presente alcun COMPONENTE da caricare nella base dati.\n\rImpossibile "
                     "utilizzare il programma."},
        Interruzione{"SenzaSedeLegale", "compo.tx1",
                     {"#A#,#101#,#1#,#SL#,#SEDE LEGALE#", "#A#,#202#,#1#,#SO#,#SEDE OPERATIVA#",
                      "#C#,#7#,#1#,#SL#,#RETTORATO#"},
                     "Manca la sede legale dell'Operatore A - 202. Impossibile utilizzare il programma."},
        Interruzione{"UtilizziVuoti", "sediutil.tx1", {},
                     "ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali è vuoto. La base dati è "
                     "incompleta.\n\rImpossibile continuare l'installazione."},
        Interruzione{"SediVuoteConUtilizzi", "sediocc.tx1", {},
                     "ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, ma non lo è quello con "
                     "i dati di utilizzo delle sedi stesse. La base dati è incompleta.\n\rImpossibile continuare "
                     "l'installazione."}),
    [](const ::testing::TestParamInfo<Interruzione>& info) { return std::string(info.param.nome); });

// A file set that cannot be installed: nothing is loaded, no safety copy is taken.
struct InsiemeIncompleto {
  const char* nome;
  QStringList presenti;
  // The verb form that fills %1 in the message: "spostate" when just one of the two occasional
  // site files is present, "spostare" in the other cases.
  const char* verbo;
};

class InsiemeIncompletoTest : public InstallaBaseDatiTest, public ::testing::WithParamInterface<InsiemeIncompleto> {};

// The set is judged by which files exist before any is read, so the files stay where they were and
// RegistroVuoto finds both the tables and the backup name untouched.
TEST_P(InsiemeIncompletoTest, EndsBeforeLoading) {
  const InsiemeIncompleto& caso = GetParam();
  CopiaCampioni(caso.presenti);
  ui->expectMessage(ui::vbOK);
  AttendiFine();
  EXPECT_EQ(ui->messages(),
            QStringList({QString("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari (è "
                                 "possibile che si trovino ancora nella cartella temporanea dove è stato scaricato il "
                                 "pacchetto di installazione da Internet. In tal caso, %1 da tale cartella tutti i "
                                 "files .TX1 nella cartella %2).")
                             .arg(caso.verbo, home())}));
  EXPECT_FALSE(CorsiDB.isOpen());
  RegistroVuoto();
  EXPECT_EQ(FileNelProgramma().size(), caso.presenti.size());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, InsiemeIncompletoTest,
    ::testing::Values(
        InsiemeIncompleto{"SenzaComponenti", {"oper.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1"}, "spostare"},
        InsiemeIncompleto{"SoloSediOccasionali", {"oper.tx1", "compo.tx1", "sediocc.tx1", "corsipre.tx1"}, "spostate"},
        InsiemeIncompleto{"SoloUtilizzi", {"oper.tx1", "compo.tx1", "sediutil.tx1", "corsipre.tx1"}, "spostate"},
        InsiemeIncompleto{"SenzaCorsiPrecedenti", {"oper.tx1", "compo.tx1", "percmod.tx1"}, "spostare"}),
    [](const ::testing::TestParamInfo<InsiemeIncompleto>& info) { return std::string(info.param.nome); });

// Mixed-case names must be found, loaded and archived like the others, and an existing "Car"
// folder must be used instead of creating "CAR" beside it. The final check needs a file system
// that distinguishes case.
TEST_F(InstallaBaseDatiTest, FileNamesMatchWithoutRegardToCase) {
  CopiaCampioni();
  QFile::rename(file("corsipre.tx1"), file("CorsiPre.tx1"));
  QFile::rename(file("sediutil.tx1"), file("SEDIUTIL.TX1"));
  QDir().mkdir(file("Car"));
  InstallaBaseDati();
  EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("|").toStdString();
  EXPECT_EQ(conta("PrecCorsi"), 3);
  EXPECT_EQ(conta("CorsiSediOccUtil"), 4);
  EXPECT_EQ(Cartella("Car").size(), 6);
  EXPECT_FALSE(QDir(file("CAR")).exists());
}

TEST_F(InstallaBaseDatiTest, FailedSafetyCopyLoadsNothingAndGoesOn) {
  CopiaCampioni();
  // A folder in the way of the copy.
  QDir().mkdir(file("VESTRAMIL.mdb_BAK"));
  // The file inside keeps the folder from being removed as an empty one, so the obstacle stays in
  // place.
  QFile blocco(file("VESTRAMIL.mdb_BAK/x"));
  ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
  blocco.close();
  // Two boxes are expected in this order: the error from the copy itself, then the notice that
  // loading cannot continue.
  ui->expectMessage(ui::vbOK, "Crea_DB_Backup - ");
  ui->expectMessage(ui::vbOK, "Copia di sicurezza");
  // Called directly rather than through AttendiFine, because here the function must return
  // normally: loading is skipped, the connection stays open and the files wait in the program
  // folder.
  InstallaBaseDati();
  ASSERT_EQ(ui->messages().size(), 2) << ui->messages().join("|").toStdString();
  EXPECT_TRUE(ui->messages()[0].startsWith("Crea_DB_Backup - "));
  EXPECT_EQ(ui->messages()[1], "Copia di sicurezza della base dati non riuscita. Impossibile continuare l'operazione "
                               "di caricamento.");
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(conta("CorsiOper"), 0);
  EXPECT_EQ(FileNelProgramma().size(), 6);
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

}  // namespace

namespace {

// Calls a single loader directly, without the safety copy, archiving and error handling that
// InstallaBaseDati puts around it.
class CaricatoreTest : public test::RegistroProva {};

// The line count is no 16-bit number: a file of more than 32,767 lines loads whole.
TEST_F(CaricatoreTest, FilesLongerThanSixteenBitCountsLoad) {
  QStringList righe;
  // 32,770 is three past the 16-bit maximum. The counter is also the first field of each row, so
  // no two rows share a number.
  for (int i = 1; i <= 32770; ++i)
    righe << Riga({QString::number(i), "A", "101", "1", "", "1", "2020", "0", "CORSO", "A", "101", "", "", ""});
  Scrivi("corsipre.tx1", righe);
  InstPrecCorsi(file("corsipre.tx1"), "PrecCorsi");
  EXPECT_EQ(conta("PrecCorsi"), 32770);
  // The label must show the true count too; wrapped to 16 bits, 32,770 would read -32,766.
  EXPECT_EQ(etichette.valori.value("lblNRec"), "32770");
  EXPECT_TRUE(ui->messages().isEmpty());
}

}  // namespace
