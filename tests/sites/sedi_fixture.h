#pragma once
// The pickers' installation: the test installation's database (decoding tables, register,
// operator A/123 with two applications), opened on CorsiDB with application 1 current by apri().
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <ostream>

#include "platform/db/recordset.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "support/installazione.h"

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace test {

class SediProva : public InstallazioneTest {
 protected:
  void SetUp() override { fx->decodifiche().registro().domanda(1, 1).domanda(2, 2); }
  // The code under test takes the database over, with application `numDoma` of A/123 current.
  void apri(int numDoma = 1) {
    Installazione::apri();
    gNumDoma = numDoma;
    gGrOpe = QStringLiteral("A");
    gOper = QStringLiteral("123");
    gDomanda = numDoma;
    gFiltroOpe = FiltroOperatore(gGrOpe, 123) && db::eq(QStringLiteral("NumDoma"), numDoma);
    gFiltroCorsiProp = FiltroOperatore(gGrOpe, 123, QStringLiteral("CorsiProp"));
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

  FixtureDb* const fx = &db();
};

}  // namespace test
