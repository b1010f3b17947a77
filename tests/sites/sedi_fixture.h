#pragma once
// The pickers' installation: the test installation's database (decoding tables, register,
// operator A/123 with two applications), opened on CorsiDB with application 1 current by apri().
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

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

  FixtureDb* const fx = &db();
};

}  // namespace test
