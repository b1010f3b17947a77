#pragma once
// Section A's installation: the pickers' one (the fixture database with applications 1 and 2 of
// operator A/123, the scripted interaction) with the help file, the operator's name in the context
// and the look-up results empty.
#include <QApplication>
#include <QTest>

#include "shared/email_check.h"
#include "shared/globals.h"
#include "shared/tab_ricerca.h"
#include "sites/sedi_prova.h"

namespace test {

class OperatoreProva : public SediProva {
 protected:
  void SetUp() override {
    SediProva::SetUp();
    azzeraRicerche();
    home.write(QStringLiteral("VESTRAMIL.html"), "<html><body><a id=\"ctx2000\"></a></body></html>");
    gFileHelp = home.file(QStringLiteral("VESTRAMIL.html"));
  }
  void TearDown() override {
    SediProva::TearDown();
    azzeraRicerche();
    gSedeInteressata.clear();
    gDenominazioneOP.clear();
    gOperatoreStampato = false;
    gFileHelp.clear();
  }
  void apri(int numDoma = 1) {
    SediProva::apri(numDoma);
    gDenominazioneOP = QStringLiteral("ENTE DI PROVA");
  }
  static void azzeraRicerche() {
    gCodComune.clear();
    gDesComune.clear();
    gSigProvComune.clear();
    gCapComune.clear();
    gCodStatoEstero.clear();
    gDesStatoEstero.clear();
    gFiltroRicerca = db::Filter();
    gEMailValida = false;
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
};

}  // namespace test
