#pragma once
// The sending side on a SERVER installation: the test installation's database as CorsiDB with
// application 1 of A/123 current, the fake region server, a scripted print and e-mail prompt.
#include <QAbstractButton>
#include <QDialog>
#include <QStringList>

#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "support/clic.h"
#include "support/installazione.h"
#include "transmission/crea_file.h"
#include "transmission/prompt_email.h"
#include "transmission/stampa_domanda.h"

namespace test {

// The print dialogs as a test scripts them: each call records its mode and gives the next answer
// (false once they run out).
struct StampaScriptata : StampaDomanda {
  QStringList modi;
  QList<bool> esiti;
  bool SelBozza(const QString& modo, QWidget*) override {
    modi << modo;
    return esiti.isEmpty() ? false : esiti.takeFirst();
  }
};

// The e-mail prompt: stores the address and confirms, or is cancelled.
struct PromptScriptato : PromptEMail {
  bool conferma = true;
  int volte = 0;
  bool Mostra() override {
    ++volte;
    return conferma && ScriviValoreUtente(QStringLiteral("E-Mail"), QStringLiteral("segreteria@ente.example"));
  }
};

class InvioProva : public InstallazioneTest {
 protected:
  void SetUp() override {
    server();
    fx->decodifiche().registro().domanda(1).corso(1, 2, "0001").corso(1, 1000, "0002");
    // Everything the anomaly check asks for is there.
    fx->esegui("UPDATE CorsiSediOccUtil SET Riferimento = 'VERDI'");
    gVersione = QStringLiteral("SERVER");
    Corrente(1);
  }
  // Application numDoma of A/123 current, the database open as the program's connection.
  void Corrente(int numDoma) {
    if (!CorsiDB.isOpen()) apri();
    Contesto c;
    c.numDoma = numDoma;
    c.grOpe = QStringLiteral("A");
    c.oper = QStringLiteral("123");
    c.domanda = 1;
    c.denominazioneOP = QStringLiteral("ENTE DI PROVA");
    c.filtroOpe = FiltroOperatore(c.grOpe, 123) && db::eq(QStringLiteral("NumDoma"), numDoma);
    c.filtroCorsiProp = FiltroOperatore(c.grOpe, 123, QStringLiteral("CorsiProp"));
    c.domandaStampata = CorsiDB.scalar("SELECT DomandaStampata FROM Installazione WHERE NumDoma = ?", {numDoma}).toBool();
    c.Applica();
  }
  // The last message box shown.
  ui::ScriptedInteraction::Call UltimoMessaggio() {
    const auto m = messaggi();
    return m.empty() ? ui::ScriptedInteraction::Call{} : m.back();
  }
  // Runs SQL on the open program connection.
  void Esegui(const QString& sql, const QVariantList& parametri = {}) { CorsiDB.execute(sql, parametri); }

  FixtureDb* const fx = &db();
  StampaScriptata stampa;
  PromptScriptato prompt;
};

}  // namespace test
