#pragma once
// A stored text that the transmission file cannot carry: it holds a character that Windows-1252
// lacks, and a "?" in its place would send another text than the one the user sees. The record
// line throws it; the writer that meets it tells the user where the text is, so that it can be
// corrected, and the file stops there.
#include <QString>

namespace db {
class RowReader;
}  // namespace db

struct TestoNonTrasmissibile {
  QString record;  // the record's letter
  QString campo;   // the column (without its table), or what the field holds
  QString dove;    // the row's site, course and merged course, where it has them
  QString testo;   // the whole text, as stored
};

// The site, course and merged course of the reader's current row, those it has ("sede 2, corso
// 0001"), for the user to find the row.
QString DoveRiga(const db::RowReader& r);

// The writer's "ANOMALIA" text: the column, the record and its row, the first character the file
// cannot carry, the text (around that character when it is long) and what to do.
QString TestoAnomalia(const TestoNonTrasmissibile& t);
