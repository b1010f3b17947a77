#pragma once
// Section A's installation: the fixture database (decoding tables, register, application 1 of
// operator A/123) in a temporary program folder with its help file, the scripted interaction, and
// the context of a fresh program; apri() hands the database to CorsiDB with application 1 current.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <ostream>

#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/email_check.h"
#include "shared/globals.h"
#include "shared/tab_ricerca.h"
#include "support/fixture_db.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace test {

class OperatoreProva : public ::testing::Test {
 protected:
  void SetUp() override {
    azzera();
    fx = std::make_unique<FixtureDb>(home.file(QStringLiteral("VESTRAMIL.mdb")));
    fx->decodifiche().registro().domanda(1, 1);
    home.write(QStringLiteral("VESTRAMIL.html"), "<html><body><a id=\"ctx2000\"></a></body></html>");
    gFileHelp = home.file(QStringLiteral("VESTRAMIL.html"));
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
    Contesto c;
    c.numDoma = numDoma;
    c.grOpe = QStringLiteral("A");
    c.oper = QStringLiteral("123");
    c.domanda = 1;
    c.denominazioneOP = QStringLiteral("ENTE DI PROVA");
    c.filtroOpe = FiltroOperatore(c.grOpe, 123) && db::eq(QStringLiteral("NumDoma"), numDoma);
    c.Applica();
  }
  static void azzera() {
    Contesto{}.Applica();
    gSedeInteressata.clear();
    gCodComune.clear();
    gDesComune.clear();
    gSigProvComune.clear();
    gCapComune.clear();
    gCodStatoEstero.clear();
    gDesStatoEstero.clear();
    gFiltroRicerca = db::Filter();
    gEMailValida = false;
    gFileHelp.clear();
  }
  // One value through CorsiDB.
  static QVariant valore(const QString& sql, const QVariantList& parametri = {}) {
    return CorsiDB.scalar(sql, parametri);
  }
  // Shows the window and makes it the active one, as the modal show does, so that focus moves.
  static void attiva(QWidget& finestra) {
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
  }
  // The message boxes shown, as the scripted service recorded them.
  std::vector<ui::ScriptedInteraction::Call> messaggi() {
    std::vector<ui::ScriptedInteraction::Call> m;
    for (const auto& c : ui->calls())
      if (c.kind == "message") m.push_back(c);
    return m;
  }

  TempHome home;
  ScriptedScope ui;
  std::unique_ptr<FixtureDb> fx;
};

}  // namespace test
