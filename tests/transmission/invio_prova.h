#pragma once
// The sending side on a SERVER installation: the fixture database as CorsiDB with application 1
// of A/123 current, the fake region server, a scripted print and e-mail prompt.
#include <QAbstractButton>
#include <QDialog>
#include <QStringList>

#include "server_fixture.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "support/fixture_db.h"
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
    if (conferma) ScriviValoreUtente(QStringLiteral("E-Mail"), QStringLiteral("segreteria@ente.example"));
    return conferma;
  }
};

class InvioProva : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    fx = std::make_unique<FixtureDb>(gPathApp + QStringLiteral("VESTRAMIL.mdb"));
    fx->decodifiche().registro().domanda(1).corso(1, 2, "0001").corso(1, 1000, "0002");
    // Everything the anomaly check asks for is there.
    fx->esegui("UPDATE CorsiSediOccUtil SET Riferimento = 'VERDI'");
    versione_ = gVersione;
    gVersione = QStringLiteral("SERVER");
    Corrente(1);
  }
  void TearDown() override {
    CorsiDB.close();
    Contesto().Applica();
    gVersione = versione_;
    gEMail.clear();
    gFileTrasmissione.clear();
    ServerFixture::TearDown();
  }
  // Application numDoma of A/123 current, the database open as the program's connection.
  void Corrente(int numDoma) {
    fx->chiudi();
    if (!CorsiDB.isOpen()) CorsiDB.open(fx->percorso(), fx->chiave());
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
    for (auto it = ui->calls().rbegin(); it != ui->calls().rend(); ++it)
      if (it->kind == QLatin1String("message")) return *it;
    return {};
  }
  // Runs SQL on the open program connection.
  void Esegui(const QString& sql, const QVariantList& parametri = {}) { CorsiDB.execute(sql, parametri); }
  template <class T = QAbstractButton>
  static T* Trova(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }

  std::unique_ptr<FixtureDb> fx;
  StampaScriptata stampa;
  PromptScriptato prompt;

 private:
  QString versione_;
};

}  // namespace test
