// Recordset semantics: filters, sorts, moves, bookmarks, find, edits written back, conversion.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/errore.h"
#include "support/installazione.h"
#include "support/temp_home.h"

namespace {

using test::errorOf;

// The rows are inserted out of key order on purpose of the cases: by key, A5 would come before B3,
// yet the unsorted expectations below are 1 to 5, the order of insertion. Operatore numbers are
// unique here, so the tests name a row by it alone, although the key is the pair. NOCASE on
// GrupOpe makes 'a' and 'A' the same value, in filters and in the key alike. Rows 2 and 5 carry
// the Nulls, and rows 4 and 5 share an Importo, so a sort on it needs a second column to settle
// their order.
const char* const kSchema = R"(
CREATE TABLE Operatori(GrupOpe CHAR(1) NOT NULL COLLATE NOCASE, Operatore INTEGER NOT NULL,
  Denominazione VARCHAR(20), Importo DOUBLE, Attivo BOOLEAN, DataIns DATE, Ore SMALLINT,
  PRIMARY KEY(GrupOpe, Operatore));
INSERT INTO Operatori VALUES('A',1,'Alfa',10.5,1,'2012-01-05',1);
INSERT INTO Operatori VALUES('A',2,'beta',NULL,0,NULL,2);
INSERT INTO Operatori VALUES('B',3,'Gamma',3,1,'2011-12-31',3);
INSERT INTO Operatori VALUES('C',4,'delta',7.25,0,'2012-02-01',4);
INSERT INTO Operatori VALUES('A',5,NULL,7.25,1,NULL,5);
)";

// Each test gets a new database and a recordset already open on the whole table, standing on its
// first row. Members are destroyed in reverse order of declaration: the recordset goes before the
// connection it points to, and the connection before the folder that holds its file. Keep that
// order when adding members.
class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = home.file("VESTRAMIL.mdb");
    test::makeDatabase(path, QString::fromLatin1(kSchema));
    conn.open(path, QString::fromLatin1(test::kTestKey));
    rs.setActiveConnection(&conn);
    rs.open(QStringLiteral("Operatori"));
  }
  // Operatore of every visible row, in order, from the first.
  QList<int> codes() {
    // The walk moves the recordset and leaves it at its end, so a caller that then wants a current
    // row has to move to one. As a move stores a pending change, call this with no edit open.
    QList<int> out;
    if (rs.recordCount() == 0) return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs.value(u"Operatore").toInt();
    return out;
  }
  test::TempHome home;
  QString path;
  db::Connection conn;
  db::Recordset rs;
};

// A Null satisfies no comparison with a value, not even "not equal": Importo other than 7.25 gives
// rows 1 and 3, while row 2, with no amount, stays out. Only isNull, or eq with an invalid
// QVariant, finds it. In the mixed case, group A or C leaves rows 1, 2, 4 and 5, and the amount
// test then drops row 2 for its Null.
TEST_F(RecordsetTest, FiltersSelectRowsAsTheCasesSay) {
  using namespace db;
  const struct {
    const char* name;
    Filter filter;
    QList<int> expected;
  } cases[] = {
      {"no filter", Filter(), {1, 2, 3, 4, 5}},
      {"text equal ignores case", eq("GrupOpe", "a"), {1, 2, 5}},
      {"and", eq("GrupOpe", "A") && gt("Operatore", 1), {2, 5}},
      {"or", eq("GrupOpe", "B") || eq("GrupOpe", "C"), {3, 4}},
      {"and of or", (eq("GrupOpe", "A") || eq("GrupOpe", "C")) && ge("Importo", 7.25), {1, 4, 5}},
      {"like with star", like("Denominazione", "*ta"), {2, 4}},
      {"contains is literal", contains("Denominazione", "AM"), {3}},
      {"contains does not take wildcards", contains("Denominazione", "%"), {}},
      {"starts with", startsWith("Denominazione", "AL"), {1}},
      {"is null", isNull("Denominazione"), {5}},
      {"equal to Null is is-null", eq("Importo", QVariant()), {2}},
      {"not equal skips Null", ne("Importo", 7.25), {1, 3}},
      {"numeric text compares as number", eq("Importo", "10,5"), {1}},
      {"boolean", eq("Attivo", true), {1, 3, 5}},
      {"date", lt("DataIns", QDate(2012, 1, 1)), {3}},
      {"dotted name resolves to the column", eq("Operatori.GrupOpe", "C"), {4}},
      {"none", Filter::none(), {}},
  };
  for (const auto& c : cases) {
    // A new filter replaces the one before and does not narrow it: the case that matches nothing
    // is followed by one that finds row 1 again.
    rs.setFilter(c.filter);
    EXPECT_EQ(codes(), c.expected) << c.name;
    // The count is that of the rows the filter lets through, not of those read.
    EXPECT_EQ(rs.recordCount(), c.expected.size()) << c.name;
  }
}

// Case is ignored when sorting text: beta and delta come before Gamma, where a byte comparison
// would put the capital G first. For Importo the order is Null (2), 3 (3), 7.25 twice (4 and 5,
// settled by Operatore), then 10.5 (1).
TEST_F(RecordsetTest, SortsAsTheCasesSay) {
  const struct {
    const char* sort;
    QList<int> expected;
  } cases[] = {
      {"Denominazione", {5, 1, 2, 4, 3}},       // Null first, case ignored
      {"Denominazione DESC", {3, 4, 2, 1, 5}},  // Null last
      {"GrupOpe, Operatore desc", {5, 2, 1, 3, 4}},
      {"Importo, Operatore", {2, 3, 4, 5, 1}},
      {"", {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    rs.setSort(QString::fromLatin1(c.sort));
    EXPECT_EQ(codes(), c.expected) << c.sort;
  }
  // A sort is a list of column names, each with an optional direction. An unknown column and text
  // that is no such list are both refused, with different numbers.
  EXPECT_EQ(errorOf([&] { rs.setSort(QStringLiteral("Nessuno")); }), db::kErrNoSuchField);
  EXPECT_EQ(errorOf([&] { rs.setSort(QStringLiteral("Operatore; DROP TABLE x")); }), db::kErrGenericFailure);
}

// Positions count from 1; -2 stands for before the first row and -3 for after the last. One step
// past either end is allowed and lands there; a second step the same way is an error, and so is
// reading a value there.
TEST_F(RecordsetTest, MovesBofEofAndPositions) {
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.absolutePosition(), 1);
  rs.movePrevious();
  EXPECT_TRUE(rs.bof());
  EXPECT_EQ(rs.absolutePosition(), -2);
  EXPECT_EQ(errorOf([&] { rs.value(0); }), db::kErrNoCurrentRow);
  EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), db::kErrNoCurrentRow);
  rs.moveLast();
  EXPECT_EQ(rs.absolutePosition(), 5);
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.absolutePosition(), -3);
  EXPECT_EQ(errorOf([&] { rs.moveNext(); }), db::kErrNoCurrentRow);
  rs.setAbsolutePosition(3);
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 3);
  // From position 3, two back is row 1. Ten forward from there overshoots the five rows and stops
  // at the end without an error, unlike a moveNext made when already there.
  rs.move(-2);
  EXPECT_EQ(rs.value(u"operatore").toInt(), 1);
  rs.move(10);
  EXPECT_TRUE(rs.eof());

  // With no visible row both ends are true at once, so a loop that tests either one does not
  // start.
  rs.setFilter(db::Filter::none());
  EXPECT_TRUE(rs.bof());
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.recordCount(), 0);
  rs.moveFirst();  // no error on an empty recordset
  EXPECT_EQ(errorOf([&] { rs.moveNext(); }), db::kErrNoCurrentRow);
}

// Names match whatever their case. text() turns a Null into an empty string, so only isNull tells
// a Null from an empty text; it also writes numbers with a decimal comma.
TEST_F(RecordsetTest, FieldsByNameAndIndexWithNull) {
  rs.setFilter(db::eq("Operatore", 5));
  EXPECT_EQ(rs.fieldCount(), 7);
  EXPECT_TRUE(rs.isNull(u"DENOMINAZIONE"));
  EXPECT_EQ(rs.text(u"Denominazione"), QString());
  EXPECT_EQ(rs.text(u"Importo"), QStringLiteral("7,25"));
  // SQLite has no boolean storage of its own: the type comes from the column's declaration.
  EXPECT_EQ(rs.value(u"Attivo").typeId(), QMetaType::Bool);
  EXPECT_EQ(rs.value(0).toString(), QStringLiteral("A"));
  EXPECT_EQ(errorOf([&] { rs.value(u"Manca"); }), db::kErrNoSuchField);
  // Seven fields have indexes 0 to 6, so 7 is the first one out of range.
  EXPECT_EQ(errorOf([&] { rs.value(7); }), db::kErrNoSuchField);
  rs.setFilter(db::eq("Operatore", 1));
  EXPECT_EQ(rs.value(u"DataIns").toDate(), QDate(2012, 1, 5));
  EXPECT_EQ(rs.field(rs.fieldIndex(u"Denominazione")).type.size, 20);
  EXPECT_TRUE(rs.field(0).key);
}

// A bookmark names a row, not a position, so it still leads to the same row when the order or the
// set of rows changes around it.
TEST_F(RecordsetTest, BookmarksSurviveFilterSortAndRequery) {
  rs.setAbsolutePosition(4);
  const db::Bookmark mark = rs.bookmark();
  rs.setSort(QStringLiteral("Denominazione"));
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 4);  // sorting keeps the current row
  rs.moveFirst();
  rs.setBookmark(mark);
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 4);

  // Written straight through the connection, this row is not in the recordset until the requery,
  // which takes the count from 5 to 6.
  conn.execute(QStringLiteral("INSERT INTO Operatori(GrupOpe, Operatore) VALUES('A', 0)"));
  rs.requery();
  EXPECT_EQ(rs.recordCount(), 6);
  rs.setBookmark(mark);  // found again by its key
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 4);
  // The argument decides where a requery leaves the recordset: true returns to the row that was
  // current, false goes to the first.
  rs.requery(true);
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 4);
  rs.requery(false);
  EXPECT_EQ(rs.absolutePosition(), 1);

  // The marked row is in group C, so this filter hides it; the bookmark is then refused and does
  // not bring the row back into view.
  rs.setFilter(db::eq("GrupOpe", "A"));
  EXPECT_EQ(errorOf([&] { rs.setBookmark(mark); }), db::kErrNoCurrentRow);  // filtered out
}

// The second argument is how many rows to skip before testing, the third the direction, forward
// unless false. Group A holds 1, 2 and 5: skipping one from row 1 tests 2 first; skipping one from
// there starts at 3 and stops at 5. To find the next match, skip 1, or the current row matches
// again. A failed search leaves the recordset past the end it was heading for.
TEST_F(RecordsetTest, FindSearchesFromTheCurrentRow) {
  rs.setSort(QStringLiteral("Operatore"));
  rs.moveFirst();
  EXPECT_TRUE(rs.find(db::eq("GrupOpe", "A"), 0));  // the current row itself
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 1);
  EXPECT_TRUE(rs.find(db::eq("GrupOpe", "A"), 1));  // from the next row on
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 2);
  EXPECT_TRUE(rs.find(db::eq("GrupOpe", "A"), 1));
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 5);
  EXPECT_FALSE(rs.find(db::eq("GrupOpe", "A"), 1));
  EXPECT_TRUE(rs.eof());
  rs.moveLast();
  EXPECT_TRUE(rs.find(db::eq("GrupOpe", "B"), 0, false));
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 3);
  EXPECT_FALSE(rs.find(db::eq("GrupOpe", "Z"), 0, false));
  EXPECT_TRUE(rs.bof());
  EXPECT_EQ(rs.recordCount(), 5);  // find filters nothing
}

// Results are checked through the connection, with SQL, so that what is seen is the table and not
// the recordset's own copy of the row.
TEST_F(RecordsetTest, AddUpdateDeleteAreWrittenByKey) {
  rs.addNew();
  rs.setValue(u"GrupOpe", "D");
  rs.setValue(u"Operatore", "6");
  // In text the point groups thousands and the comma marks decimals: "1.234,5" is stored as
  // 1234.5.
  rs.setValue(u"Importo", "1.234,5");
  rs.update();
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT Importo FROM Operatori WHERE Operatore=6")).toDouble(), 1234.5);
  // The added row goes after the five others and becomes the current one.
  EXPECT_EQ(rs.absolutePosition(), 6);

  rs.setAbsolutePosition(2);
  rs.setValue(u"Denominazione", "Beta nuova");
  rs.moveNext();  // a move stores the pending change
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT Denominazione FROM Operatori WHERE Operatore=2")).toString(),
            QStringLiteral("Beta nuova"));

  // The cancel has to come before any move, which would store the text instead of dropping it.
  rs.setAbsolutePosition(1);
  rs.setValue(u"Denominazione", "Scartato");
  rs.cancelUpdate();
  EXPECT_EQ(rs.value(u"Denominazione").toString(), QStringLiteral("Alfa"));

  rs.setAbsolutePosition(3);
  rs.addNew();
  rs.cancelUpdate();  // back where it stood
  EXPECT_EQ(rs.absolutePosition(), 3);
  EXPECT_EQ(rs.recordCount(), 6);

  // The deleted row leaves the count at once, but the recordset stays at its place with no current
  // row until it moves. Reading there is an error; the next move lands on Operatore 4.
  rs.deleteCurrent();  // Operatore 3
  EXPECT_EQ(rs.recordCount(), 5);
  EXPECT_EQ(errorOf([&] { rs.value(0); }), db::kErrNoCurrentRow);
  rs.moveNext();  // the row after the deleted one, none skipped
  EXPECT_EQ(rs.value(u"Operatore").toInt(), 4);
  EXPECT_TRUE(conn.scalar(QStringLiteral("SELECT 1 FROM Operatori WHERE Operatore=3")).isNull());

  // 'a' with 1 collides with the existing 'A' with 1, as the key column ignores case.
  rs.addNew();
  rs.setValue(u"GrupOpe", "a");
  rs.setValue(u"Operatore", 1);
  try {
    rs.update();
    FAIL() << "duplicate key accepted";
  } catch (const db::Error& e) {
    // Test the kind to recognize a duplicate: its number is the generic failure, which other kinds
    // share.
    EXPECT_EQ(e.kind(), db::ErrorKind::DuplicateKey);
    EXPECT_EQ(e.number(), db::kErrGenericFailure);
  }
  EXPECT_EQ(rs.editMode(), db::EditMode::Adding);  // still pending until cancelled
  rs.cancelUpdate();
}

// Conversion happens in setValue, before anything is written: no case here calls update. 40000 is
// refused because a SMALLINT ends at 32767, and a text of 21 characters because the column
// declares 20, a length SQLite itself does not enforce. Dates in text are day first, so
// "05/01/2012" is 5 January, and a day that does not exist is refused.
TEST_F(RecordsetTest, ValuesAreConvertedToTheColumnType) {
  const struct {
    const char* field;
    QVariant value;
    QVariant stored;  // invalid: refused
  } cases[] = {
      {"Importo", "1.234,5", 1234.5},
      {"Importo", "12,75", 12.75},
      {"Importo", "abc", {}},
      {"Operatore", "12", 12},
      {"Operatore", 2.5, 2},  // half to even
      {"Operatore", "", {}},
      {"Ore", 40000, {}},
      {"Denominazione", 12.5, "12,5"},
      {"Denominazione", QString(20, 'x'), QString(20, 'x')},
      {"Denominazione", QString(21, 'x'), {}},
      {"Attivo", "Vero", true},
      {"Attivo", 0, false},
      {"DataIns", "05/01/2012", QDate(2012, 1, 5)},
      {"DataIns", "31/02/2012", {}},
  };
  rs.setFilter(db::eq("Operatore", 1));
  for (const auto& c : cases) {
    try {
      rs.setValue(QString::fromLatin1(c.field), c.value);
      EXPECT_TRUE(c.stored.isValid()) << c.field << " accepted " << c.value.toString().toStdString();
      EXPECT_EQ(rs.value(QString::fromLatin1(c.field)), c.stored) << c.field;
    } catch (const db::Error& e) {
      EXPECT_FALSE(c.stored.isValid()) << c.field << " refused " << c.value.toString().toStdString();
      EXPECT_EQ(e.number(), db::kErrDataConversion);
    }
    // Drops the accepted value, so that the next case starts from the stored row.
    rs.cancelUpdate();
  }
}

// The criteria choose which columns must still hold the values that were read for an update to go
// through: the key alone, the key and the columns being changed, or all of them. A row that no
// longer matches is reported as changed, and so is one that is gone.
TEST_F(RecordsetTest, UpdateCriteriaDecideWhenAnotherConnectionConflicts) {
  db::Connection other;
  other.open(path, QString::fromLatin1(test::kTestKey));
  const struct {
    const char* name;
    db::UpdateCriteria criteria;
    const char* otherChange;
    bool conflict;
  } cases[] = {
      {"key, other column changed", db::UpdateCriteria::Key, "UPDATE Operatori SET Importo=99 WHERE Operatore=1", false},
      {"key, same column changed", db::UpdateCriteria::Key, "UPDATE Operatori SET Denominazione='Z' WHERE Operatore=1", false},
      {"changed columns, same column", db::UpdateCriteria::ChangedColumns,
       "UPDATE Operatori SET Denominazione='Z' WHERE Operatore=1", true},
      {"changed columns, other column", db::UpdateCriteria::ChangedColumns,
       "UPDATE Operatori SET Importo=98 WHERE Operatore=1", false},
      {"all columns, other column", db::UpdateCriteria::AllColumns, "UPDATE Operatori SET Importo=97 WHERE Operatore=1",
       true},
      {"key, row deleted", db::UpdateCriteria::Key, "DELETE FROM Operatori WHERE Operatore=1", true},
  };
  // The cases run on the same row, each on what the last one left, and the one that deletes it has
  // to stay last. The order of steps matters too: the requery reads the current values, then the
  // other connection changes the row behind them. Were the requery made after that change, the new
  // values would be the ones read and no case but the deletion could conflict.
  for (const auto& c : cases) {
    rs.requery();
    rs.setFilter(db::eq("Operatore", 1));
    rs.setUpdateCriteria(c.criteria);
    other.execute(QString::fromLatin1(c.otherChange));
    rs.setValue(u"Denominazione", "Mio");
    try {
      rs.update();
      EXPECT_FALSE(c.conflict) << c.name;
    } catch (const db::Error& e) {
      EXPECT_TRUE(c.conflict) << c.name;
      EXPECT_EQ(e.kind(), db::ErrorKind::RowChanged) << c.name;
      EXPECT_EQ(e.number(), -2147217864) << c.name;
      rs.cancelUpdate();
    }
  }
  // A delete of a row another connection removed.
  rs.clearFilter();
  // Row 1 was deleted by the last case, so the first position is now Operatore 2. It is still
  // readable after the other connection deletes it, as the recordset keeps the rows it read; only
  // the write finds it missing.
  rs.requery();
  other.execute(QStringLiteral("DELETE FROM Operatori WHERE Operatore=2"));
  rs.setAbsolutePosition(1);
  ASSERT_EQ(rs.value(u"Operatore").toInt(), 2);
  EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), db::kErrRowChanged);
}

// Each wrong state has its own number: no usable connection, recordset closed, recordset already
// open.
TEST_F(RecordsetTest, StateErrorsCarryTheirNumbers) {
  db::Recordset loose;
  EXPECT_EQ(errorOf([&] { loose.open(QStringLiteral("Operatori")); }), db::kErrConnection);
  EXPECT_EQ(errorOf([&] { loose.moveFirst(); }), db::kErrClosed);
  EXPECT_EQ(errorOf([&] { rs.open(); }), db::kErrAlreadyOpen);
  rs.close();
  EXPECT_EQ(errorOf([&] { rs.value(0); }), db::kErrClosed);
  EXPECT_EQ(errorOf([&] { rs.recordCount(); }), db::kErrClosed);
  // Without an argument, open reads the source given before; closing does not forget it.
  rs.open();
  // Afterwards the same closed connection gives two numbers: a recordset opened on it reports the
  // connection, while a statement run on it reports that it is closed.
  conn.close();  // closes its recordsets with it
  EXPECT_FALSE(rs.isOpen());
  EXPECT_EQ(errorOf([&] { rs.open(); }), db::kErrConnection);
  EXPECT_EQ(errorOf([&] { conn.execute(QStringLiteral("SELECT 1")); }), db::kErrClosed);
}

// The bound text is compared whole, quotes included, so no row matches. Joined into the statement
// instead, its OR would be true for every row and the count would be 5.
TEST_F(RecordsetTest, SqlSourceWithBoundParameters) {
  db::Recordset q(&conn);
  q.open(QStringLiteral("SELECT Operatore, Importo * 2 AS Doppio FROM Operatori WHERE Denominazione = ?"),
         {QStringLiteral("Alfa' OR '1'='1")});
  EXPECT_EQ(q.recordCount(), 0);
  q.close();
  // The parameter picks row 3 alone, whose Importo of 3 doubles to 6.
  q.open(QStringLiteral("SELECT Operatore, Importo * 2 AS Doppio FROM Operatori WHERE GrupOpe = ?"), {"B"});
  EXPECT_EQ(q.value(u"Doppio").toDouble(), 6.0);
  EXPECT_EQ(errorOf([&] { q.setValue(u"Doppio", 1); }), db::kErrGenericFailure);  // computed: not writable
}

// Thousands of rows span many storage blocks: every row keeps its own values through filter,
// sort, additions, a dropped addition and a requery, and the blocks serve the next recordset.
TEST_F(RecordsetTest, ManyRowsKeepTheirValuesAcrossStorageBlocks) {
  // Codes run from 10 to 5009, 5000 rows in a group of their own, so the row at position p has
  // code p + 9 and each value can be worked out from the code.
  conn.execute(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 5009) "
      "INSERT INTO Operatori(GrupOpe, Operatore, Denominazione, Importo, Ore) "
      "SELECT 'D', i, 'Operatore ' || i, i * 0.5, i % 7 FROM n"));
  db::Recordset big(&conn);
  big.open(QStringLiteral("SELECT * FROM Operatori WHERE GrupOpe = 'D' ORDER BY Operatore"));
  ASSERT_EQ(big.recordCount(), 5000);
  for (const int at : {1, 256, 257, 2048, 4999, 5000}) {
    big.setAbsolutePosition(at);
    EXPECT_EQ(big.value(u"Operatore").toInt(), at + 9);
    EXPECT_EQ(big.text(u"Denominazione"), QStringLiteral("Operatore %1").arg(at + 9));
  }
  // Codes that leave 3 when divided by 7 go from 10 to 5008 in steps of 7: 4998 / 7 + 1 = 715
  // rows.
  big.setFilter(db::eq(QStringLiteral("Ore"), 3));
  int seen = 0;
  for (big.moveFirst(); !big.eof(); big.moveNext(), ++seen)
    ASSERT_EQ(big.value(u"Importo").toDouble(), big.value(u"Operatore").toInt() * 0.5);
  EXPECT_EQ(seen, 715);
  big.clearFilter();
  big.setSort(QStringLiteral("Operatore DESC"));
  big.moveFirst();
  EXPECT_EQ(big.value(u"Operatore").toInt(), 5009);

  big.addNew();
  big.setValue(u"GrupOpe", QStringLiteral("D"));
  big.setValue(u"Operatore", 6000);
  big.update();
  big.addNew();
  big.setValue(u"Operatore", 6001);
  big.cancelUpdate();
  EXPECT_EQ(big.recordCount(), 5001);
  // The added row stays at the end even though the descending sort would put 6000 first: an
  // addition is not sorted into place.
  big.moveLast();
  EXPECT_EQ(big.value(u"Operatore").toInt(), 6000);
  // 5001 again, now read from the table: the stored row counts and the cancelled one left nothing.
  big.requery();
  EXPECT_EQ(big.recordCount(), 5001);
  big.close();

  db::Recordset narrow(&conn);
  narrow.open(QStringLiteral("SELECT Operatore FROM Operatori WHERE GrupOpe = 'D' ORDER BY Operatore DESC"));
  EXPECT_EQ(narrow.recordCount(), 5001);
  narrow.moveLast();
  EXPECT_EQ(narrow.value(0).toInt(), 10);
}

}  // namespace

// A condition on the rows read: only they are in the recordset, filter or no filter, and written
// back as any other; a requery reads them again, and the next opening reads the whole source.
TEST_F(RecordsetTest, OpeningOnAConditionReadsOnlyItsRows) {
  // A filter can be set while closed and holds through the opening. The condition reads rows 1 and
  // 2, and the filter then hides 2. Clearing it brings back row 2 but not 3, 4 or 5, which were
  // never read.
  rs.close();
  rs.setFilter(db::ne("Operatore", 2));
  rs.openWhere(db::eq("GrupOpe", "a") && db::lt("Operatore", 5));
  EXPECT_EQ(codes(), QList<int>({1}));
  rs.clearFilter();
  EXPECT_EQ(codes(), QList<int>({1, 2}));

  // A row outside the condition can still be added and stored: 9 is not below 5. The requery
  // applies the condition again, so 9 is left out, as is the new row of group C, while the new 'A'
  // with 3 comes in. That one does not collide with 'B' with 3, since the key is the pair.
  rs.addNew();
  rs.setValue(u"GrupOpe", "A");
  rs.setValue(u"Operatore", 9);
  rs.update();
  rs.moveFirst();
  rs.setValue(u"Denominazione", "Alfa nuova");
  rs.update();
  EXPECT_EQ(conn.scalar("SELECT Denominazione FROM Operatori WHERE Operatore = 1").toString(), "Alfa nuova");
  conn.execute("INSERT INTO Operatori (GrupOpe, Operatore) VALUES ('A', 3), ('C', 0)");
  rs.requery();
  EXPECT_EQ(codes(), QList<int>({1, 2, 3}));

  rs.close();
  rs.open();
  // The whole table in order of insertion: the first 3 is group B's, the second group A's.
  EXPECT_EQ(codes(), QList<int>({1, 2, 3, 4, 5, 9, 3, 0}));

  rs.close();
  // A condition can be given only when the source is a table, not a SELECT. The refusal leaves the
  // recordset closed but its source usable, so a plain open then reads all 8 rows.
  rs.setSource(QStringLiteral("SELECT * FROM Operatori"));
  EXPECT_EQ(errorOf([&] { rs.openWhere(db::eq("GrupOpe", "A")); }), db::kErrGenericFailure);
  EXPECT_FALSE(rs.isOpen());
  rs.open();
  EXPECT_EQ(rs.recordCount(), 8);
}
