// The schema files themselves, applied with the database engine alone: every statement runs on an
// empty encrypted database, every table and view the program names exists and selects, keys are
// the expected ones in order, and the operator block of Installazione stays aligned with CorsiOper.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "schema/expected_schema.h"
#include "shared/schema_database.h"

// Readable failures for Qt texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A test works on its own database file in its own temporary folder, so rows inserted by one are
// not seen by another. TearDown closes the handle before dir_ is destroyed and removes the folder.
class SqlSchema : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QByteArray path = dir_.filePath("VESTRAMIL.mdb").toUtf8();
    ASSERT_EQ(sqlite3_open(path.constData(), &db_), SQLITE_OK);
    const QByteArray key = "QX47MBTRE";
    // The key has to be set before the first statement touches the file, so this call stands
    // directly after the open and ahead of the schema.
    ASSERT_EQ(sqlite3_key(db_, key.constData(), key.size()), SQLITE_OK);
    // Statements run one at a time so that a failure names the one that caused it. A failed ASSERT
    // in SetUp also makes gtest skip the test body, which would otherwise fail again on missing
    // tables.
    for (const QString& sql : IstruzioniSchema()) {
      char* err = nullptr;
      ASSERT_EQ(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK)
          << (err ? err : "") << "\n" << sql.toStdString();
    }
  }
  // sqlite3_close refuses to close while a prepared statement is still open, so code that prepares
  // one has to finalize it before the test ends.
  void TearDown() override { sqlite3_close(db_); }

  // Runs a query and gives its rows, each as a list of texts ("<null>" for Null).
  QList<QStringList> righe(const QString& sql) {
    QList<QStringList> out;
    sqlite3_stmt* st = nullptr;
    // EXPECT is used because ASSERT needs a function returning void. A failed prepare leaves st
    // null, and the caller then gets an empty list.
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_) << " in " << sql.toStdString();
    if (!st) return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList r;
      // The type is asked before the text, since sqlite3_column_text may convert the value and
      // make a later type query unreliable. Numbers come out as text too, so the tests compare 7
      // with "7".
      for (int i = 0; i < sqlite3_column_count(st); ++i)
        r << (sqlite3_column_type(st, i) == SQLITE_NULL
                  ? QStringLiteral("<null>")
                  : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
      out << r;
    }
    sqlite3_finalize(st);
    return out;
  }
  QStringList colonne(const QString& nome) {
    QStringList out;
    for (const QStringList& r : righe(QStringLiteral("PRAGMA table_info(\"%1\")").arg(nome))) out << r[1];
    return out;
  }
  QStringList chiave(const QString& tabella) {
    // Field 5 is 0 for a column outside the key and otherwise its position in the key, counted
    // from 1. The map sorts by that position: if GrupOpe stood before NumDoma in the table but the
    // key were (NumDoma, GrupOpe), their positions would be 2 and 1 and the result NumDoma,
    // GrupOpe.
    QMap<int, QString> perPosizione;
    for (const QStringList& r : righe(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabella)))
      if (r[5].toInt() > 0) perPosizione.insert(r[5].toInt(), r[1]);
    return perPosizione.values();
  }
  // sqlite3_exec runs several statements separated by semicolons and stops at the first that
  // fails, so one call can load a whole set of rows.
  void esegui(const QString& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "") << "\n" << sql.toStdString();
  }

  QTemporaryDir dir_;
  sqlite3* db_ = nullptr;
};

// SQLite accepts a CREATE VIEW that names a missing table or column and resolves it at prepare
// time, so selecting from the view is what proves it. With no rows in the database, the first step
// must already report SQLITE_DONE.
TEST_F(SqlSchema, EveryNamedTableAndViewSelects) {
  for (const QString& nome : test::NomiComandiDE()) {
    // This name is passed over here but still counts in the total of 74 below.
    if (nome == u"CmdQuery") continue;
    SCOPED_TRACE(nome.toStdString());
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, QStringLiteral("SELECT * FROM %1").arg(nome).toUtf8().constData(), -1,
                                 &st, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
    if (st) {
      EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    }
    // Finalizing a null statement does nothing, so this also holds after a failed prepare.
    sqlite3_finalize(st);
  }
  // The fixed total catches a name dropped from the list, which the loop would simply not test.
  EXPECT_EQ(test::NomiComandiDE().size(), 74);
}

// A file added to schema/ but not to the resource list would silently be left out.
TEST(SchemaFiles, EveryFileIsEmbedded) {
  // The folder on disk is compared with the embedded statements by count alone, so the order of
  // the files does not matter.
  const QDir cartella(QStringLiteral(VESTRAMIL_SCHEMA_DIR));
  QString tutto;
  for (const QString& nome : cartella.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
    QFile f(cartella.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    tutto += QString::fromUtf8(f.readAll());
  }
  const QStringList istruzioni = IstruzioniSchema();
  // A statement end is a semicolon with nothing but white space up to the line end or the end of
  // the text. "a;\n\nb;" counts as two; a semicolon followed by more text on its line does not
  // count.
  EXPECT_EQ(istruzioni.size(), tutto.count(QRegularExpression(QStringLiteral(";\\s*(\\n|$)"))));
  // Filtering must keep the whole list. A statement of another kind, or one with a comment left in
  // front, makes the filtered list shorter.
  EXPECT_EQ(istruzioni.filter(QRegularExpression(QStringLiteral("^CREATE (TABLE|VIEW|UNIQUE INDEX) "))).size(), istruzioni.size());
}

TEST_F(SqlSchema, TablesWithoutCommandDoNotExist) {
  // Only names of schema objects are searched: AttEcono is still a column of Installazione. SQLite
  // ignores case in names, hence NOCASE.
  for (const char* nome : {"CentroCosto", "AttEcono", "MassimaliSpesa", "AmmissioneSchedaHand"})
    EXPECT_TRUE(righe(QStringLiteral("SELECT name FROM sqlite_master WHERE name='%1' COLLATE NOCASE").arg(nome))
                    .isEmpty())
        << nome;
}

TEST_F(SqlSchema, EveryTableHasItsKeyLeadingInOrder) {
  const auto attese = test::ChiaviAttese();
  const QList<QStringList> tabelle =
      righe(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
  // Equal counts, together with the check that each table found is expected, also reveal an
  // expected table that is absent. SQLite's own tables, such as sqlite_sequence, would be counted
  // here as well.
  EXPECT_EQ(tabelle.size(), attese.size());
  for (const QStringList& t : tabelle) {
    SCOPED_TRACE(t[0].toStdString());
    ASSERT_TRUE(attese.contains(t[0])) << "table without an expected key";
    EXPECT_EQ(chiave(t[0]), attese.value(t[0]));
    // Besides forming the key, these columns must be the first of the table, in the same order.
    // For a key of three, the first three columns are compared.
    EXPECT_EQ(colonne(t[0]).mid(0, attese.value(t[0]).size()), attese.value(t[0]));
  }
}

TEST_F(SqlSchema, OperatorBlockOfInstallazioneFollowsCorsiOper) {
  const QStringList oper = colonne("CorsiOper");
  const QStringList inst = colonne("Installazione");
  // This bound keeps inst[i + 3] in range below: the last i is oper.size() - 1, which reads index
  // oper.size() + 2.
  ASSERT_GE(inst.size(), oper.size() + 3);
  EXPECT_EQ(oper.mid(0, 2), (QStringList{"GrupOpe", "Operatore"}));
  EXPECT_EQ(inst.mid(0, 5), (QStringList{"NumDoma", "GrupOpe", "Operatore", "Prov", "Domanda"}));
  // NumDoma in front, and Prov and Domanda after the two shared key columns, shift the rest by
  // three: column 2 of CorsiOper is column 5 of Installazione. One column has a different name
  // there.
  for (int i = 2; i < oper.size(); ++i)
    EXPECT_EQ(inst[i + 3], oper[i] == u"Denominazione" ? QStringLiteral("DenominazioneOP") : oper[i])
        << "CorsiOper column " << i;
  // The tail must be exactly these five, so a column added to the end of Installazione alone fails
  // here.
  EXPECT_EQ(inst.mid(oper.size() + 3), (QStringList{"DomandaStampata", "DomandaTrasmessa", "nImpegno",
                                                     "nAdesioni", "nAdesioniEnti"}));
}

TEST_F(SqlSchema, ViewsExposeTheColumnNamesReadersUse) {
  for (const auto& [vista, attese] : test::ColonneViste().asKeyValueRange()) {
    SCOPED_TRACE(vista.toStdString());
    const QStringList presenti = colonne(vista);
    // Presence alone is checked, without regard to case; order and additional columns are free.
    for (const QString& c : attese) EXPECT_TRUE(presenti.contains(c, Qt::CaseInsensitive)) << c.toStdString();
  }
}

TEST_F(SqlSchema, ViewsJoinTheirLookUps) {
  // The rows give the look-ups both hits and misses. Application 7 has operator type 01 and
  // component 1, which exist; application 8 has type 99 and component 5, which do not, and its
  // group is in lower case. The site AULA lies in a town absent from Comuni. Prov and
  // DomandaStampata are left out of the inserts, yet must read 000 and 0.
  esegui(
      "INSERT INTO Province VALUES ('001','TORRE','TR','01');"
      "INSERT INTO Comuni (CodComune, Denominazione, Cap, Prov) VALUES ('001001','BORGO','10100','001');"
      "INSERT INTO TipoOper VALUES ('A','01','ENTE',NULL);"
      "INSERT INTO TipoCompo VALUES ('SL','SEDE LEGALE',NULL);"
      "INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A',123,'ENTE PROVA');"
      "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune)"
      "  VALUES ('A',123,1,'SL','SEDE','001001');"
      "INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, CodComune, TipoCompo) VALUES (1000,'AULA','999999','UO');"
      "INSERT INTO CorsiSediOccUtil (GrupOpe, Operatore, Componente, SedeOcc) VALUES ('A',123,1,1000);"
      "INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Domanda, TipoOper, Corrispondenza, AttEcono)"
      "  VALUES (7,'A',123,1,'01',1,55);"
      "INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Domanda, TipoOper, Corrispondenza)"
      "  VALUES (8,'a',123,2,'99',5);"
      "INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CompoResp)"
      "  VALUES (7,'A',123,1000,'0001','0',1);"
      "INSERT INTO CorsiPropSpese (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno)"
      "  VALUES (7,'A',123,1000,'0001','0',1);");
  // Look-ups that match nothing leave Null; the group compares without regard to case.
  EXPECT_EQ(righe("SELECT NumDoma, Prov, DomandaStampata, Descrizione, TipoCompo, COD_GRUPPO FROM QryDomande"
                  " ORDER BY NumDoma"),
            (QList<QStringList>{{"7", "000", "0", "ENTE", "SL", "<null>"},
                                {"8", "000", "0", "<null>", "<null>", "<null>"}}));
  // Site views carry the application number of each application of the operator.
  EXPECT_EQ(righe("SELECT \"CorsiCompo.Denominazione\", \"Comuni.Denominazione\", PROV, SigProv, Descrizione"
                  " FROM QryCompo WHERE GrupOpe='A' AND Operatore=123 AND NumDoma=8"),
            (QList<QStringList>{{"SEDE", "BORGO", "001", "TR", "SEDE LEGALE"}}));
  // Town 999999 is unknown, so the province is Null, but the site must still be listed.
  EXPECT_EQ(righe("SELECT \"CorsiSediOccUtil.SedeOcc\", PROV FROM QrySediOccUtil WHERE NumDoma=7"),
            (QList<QStringList>{{"1000", "<null>"}}));
  EXPECT_EQ(righe("SELECT \"CorsiOper.Denominazione\", COD_GRUPPO FROM QrySedLeg WHERE NumDoma=7"),
            (QList<QStringList>{{"ENTE PROVA", "<null>"}}));
  // The operator has two applications, but only 7 has a course, so a single row is right.
  EXPECT_EQ(righe("SELECT NumDoma, \"CorsiSediOcc.SedeOcc\", CompoResp FROM QryStSediOcc"),
            (QList<QStringList>{{"7", "1000", "1"}}));
  EXPECT_EQ(righe("SELECT NumDoma, \"CorsiSediOccUtil.SedeOcc\" FROM QrySediOccUtilCorsi"),
            (QList<QStringList>{{"7", "1000"}}));
  // The one course is at site 1000, while the one CorsiCompo row has Componente 1, so no row may
  // appear.
  EXPECT_TRUE(righe("SELECT * FROM QryCompoCorsi").isEmpty());
  // CompoResp is given in the CorsiProp insert and not in the CorsiPropSpese one; the view has to
  // bring the two together.
  EXPECT_EQ(righe("SELECT ProgrAnno, CompoResp FROM QryCorsiPropSpese"), (QList<QStringList>{{"1", "1"}}));
}

}  // namespace
