#pragma once
// The pickers' installation: the fixture database (decoding tables, register, operator A/123 with
// two applications) open on CorsiDB, application 1 current, the pickers' globals empty.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <ostream>

#include "platform/db/recordset.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "support/fixture_db.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace test {

class SediProva : public ::testing::Test {
 protected:
  void SetUp() override {
    azzera();
    fx = std::make_unique<FixtureDb>(home.file(QStringLiteral("VESTRAMIL.mdb")));
    fx->decodifiche().registro().domanda(1, 1).domanda(2, 2);
  }
  void TearDown() override {
    CorsiDB.close();
    fx.reset();
    azzera();
  }
  // The code under test takes the database over, with application `numDoma` of A/123 current.
  void apri(int numDoma = 1) {
    fx->chiudi();
    CorsiDB.open(fx->percorso(), fx->chiave());
    RicollegaComandiDE();
    gNumDoma = numDoma;
    gGrOpe = QStringLiteral("A");
    gOper = QStringLiteral("123");
    gDomanda = numDoma;
    gFiltroOpe = FiltroOperatore(gGrOpe, 123) && db::eq(QStringLiteral("NumDoma"), numDoma);
    gFiltroCorsiProp = FiltroOperatore(gGrOpe, 123, QStringLiteral("CorsiProp"));
  }
  static void azzera() {
    gNumDoma = 0;
    gGrOpe.clear();
    gOper = QStringLiteral("0");
    gDomanda = 0;
    gDomandaStampata = false;
    gFiltroOpe = db::Filter::none();
    gFiltroCorsiProp = db::Filter::none();
    gChiamante.clear();
    gFormDestinazione.clear();
    gSedeInteressata.clear();
    gDesSede.clear();
    gFiltroSede = db::Filter::none();
    gFiltroSedeCorsiProp = db::Filter::none();
    gGrupOpeATS.clear();
    gOperatoreATS.clear();
    gComponenteATS.clear();
    gCompoResp.clear();
    gCompoRespScelto = false;
    gSedeVai.clear();
    gSedeVaiOcc = false;
    gSchedaHandi.clear();
    gSchedaHandiScelta.clear();
  }
  // A control of a window by its name; a missing one fails the test.
  template <typename T = QWidget>
  static T* w(QWidget& f, const QString& nome) {
    T* trovato = f.findChild<T*>(nome);
    EXPECT_NE(trovato, nullptr) << nome.toStdString();
    return trovato;
  }
  // A component of A/123 (municipality "999999" is unknown to the decoding tables).
  void componente(int codice, const QString& nome, const QString& comune = QStringLiteral("001001")) {
    fx->riga("CorsiCompo", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", codice}, {"TipoCompo", "UL"},
                            {"Denominazione", nome}, {"CodComune", comune}, {"Indirizzo", "VIA NUOVA 9"}});
  }
  // An occasional site used by A/123 through a component.
  void sedeOccasionale(qint64 codice, const QString& nome, int tramite = 1) {
    fx->riga("CorsiSediOcc", {{"SedeOcc", codice}, {"Denominazione", nome}, {"Indirizzo", "VIA LONTANA 1"},
                              {"CodComune", "002001"}, {"TipoCompo", "UO"}});
    fx->riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", tramite}, {"SedeOcc", codice}});
  }

  // The site editor's sequence: the register's components 1 and 2, occasional site 1000 (used
  // through both components) and 1005.
  void quattroSedi() {
    sedeOccasionale(1005, QStringLiteral("PALESTRA COMUNALE"), 2);
    fx->riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 2}, {"SedeOcc", 1000},
                                  {"Email", "altro@example.it"}, {"Riferimento", "ALTRO USO"}});
  }
  // Every row of the site tables, each value quoted with its kind (NULL, '', 12), in key order.
  static QStringList righeSedi() {
    QStringList righe;
    for (const char* tabella : {"CorsiCompo", "CorsiSediOcc", "CorsiSediOccUtil"}) {
      QStringList colonne;
      for (const db::ColumnInfo& c : CorsiDB.columnsOf(QString::fromLatin1(tabella)))
        colonne << QStringLiteral("quote(\"%1\")").arg(c.name);
      db::Recordset rs(&CorsiDB);
      rs.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                  .arg(colonne.join(QStringLiteral(" || '|' || ")), QString::fromLatin1(tabella)));
      for (; !rs.eof(); rs.moveNext()) righe << QString::fromLatin1(tabella) + QLatin1Char(':') + rs.value(0).toString();
    }
    return righe;
  }

  TempHome home;
  std::unique_ptr<FixtureDb> fx;
  ScriptedScope ui;
};

}  // namespace test
