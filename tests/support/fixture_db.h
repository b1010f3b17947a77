#pragma once
// The installation's database for tests of the system's rules: the empty schema plus the rows a
// test gives in a few lines, and shared sets of decoding-table and register data. (db_fixture.h
// holds the bare databases of the data layer's own tests.)
//
//   test::TempHome home;
//   test::FixtureDb fx(home.file("VESTRAMIL.mdb"));
//   fx.decodifiche().registro().domanda(1);
//   fx.riga("CorsiProp", {{"NumDoma", 1}, {"GrupOpe", "A"}, ...});
//   fx.chiudi();  // before the code under test opens the file (exclusive openings need it)
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "platform/db/connection.h"

namespace test {

// Puts an empty installation database at `percorso` (which must not exist). With the default key
// the schema is made once per test process and copied, since building it each time is slow.
void DatabaseVuoto(const QString& percorso, const QString& chiave);

class FixtureDb {
 public:
  // The installation's default key.
  static const QString kChiave;

  // Makes the empty database at `percorso` (which must not exist) and keeps a connection open.
  explicit FixtureDb(const QString& percorso, const QString& chiave = kChiave);
  ~FixtureDb();
  FixtureDb(const FixtureDb&) = delete;
  FixtureDb& operator=(const FixtureDb&) = delete;

  // Adds one row; the columns not named take their defaults (Null when none). Values are bound.
  FixtureDb& riga(const QString& tabella, std::initializer_list<std::pair<QString, QVariant>> valori);
  // Runs one statement with bound parameters.
  FixtureDb& esegui(const QString& sql, const QVariantList& parametri = {});

  // Decoding tables: province "001" (TR, region "01") and "002" (BV, another region), their
  // municipalities "001001" BORGO and "002001" VALLE, site types SL/UL/UO, operator types of
  // group A, one economic activity (ID_ATECO 10), directives 1 and 2, axis "1" / activity "1" /
  // action "1" with typology 10, recipient 1, schooling 1, timetable 1, the ceilings of the cost
  // rules for that action, check items 1 (province TR) and 2 (BV), the expense catalogue.
  FixtureDb& decodifiche();
  // Register: operator A/123 "ENTE DI PROVA" with its legal seat 1 (SL, BORGO) and component 2
  // (UL, VALLE); operator A/124 "SECONDO ENTE" with legal seat 1; occasional site 1000 "AULA
  // ESTERNA" in BORGO used by A/123 through component 1; both operators in the company register.
  FixtureDb& registro();
  // The application `numDoma` of A/123 (progressive `domanda`), its operator block copied from
  // the register row by position as a new application does.
  FixtureDb& domanda(int numDoma = 1, int domanda = 1, const QString& grupOpe = QStringLiteral("A"),
                     int operatore = 123);
  // A main course of an application at a site, with its year-1 cost row.
  FixtureDb& corso(int numDoma, int sede, const QString& corso, const QString& grupOpe = QStringLiteral("A"),
                   int operatore = 123);

  db::Connection& connessione() { return c_; }
  const QString& percorso() const { return percorso_; }
  const QString& chiave() const { return chiave_; }
  // Closes the connection (the file stays); riga() and the data sets reopen it.
  void chiudi();

 private:
  db::Connection& aperta();

  QString percorso_;
  QString chiave_;
  db::Connection c_;
};

}  // namespace test
