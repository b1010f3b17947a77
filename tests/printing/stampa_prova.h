#pragma once
// A program folder with the continuation template and a small page template of the tests, a print
// session whose pages reach a recording sink, and the command line and print globals put back
// after each test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

#include "platform/doc/sinks.h"
#include "printing/globali_stampa.h"
#include "printing/sessione_stampa.h"
#include "shared/command_line.h"
#include "shared/globals.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace test {

// A page of the tests: a heading, a check box, a table with the bookmark "Righe" and a list place.
inline const char* kModelloProva =
    "<p>Domanda &lt;NumDoma&gt; del &lt;Data&gt; &lt;NomStampa&gt;</p>"
    "<p>Partner &lt;ck1&gt; SI &lt;ck2&gt; NO</p>"
    "<table border=\"1\"><tr><td>Voce</td><td>Descrizione</td></tr>"
    "<tr><td><a name=\"Righe\"></a>segnalibro</td><td>-</td></tr></table>"
    "<p>&lt;n3&gt;</p>";

class StampaProva : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaCartellaProgramma();
    ImpostaRigaComando({});
    gIntervalloStampa = 0;
    gTipoStampa.clear();
    ASSERT_NO_FATAL_FAILURE(copiaModelli("_pVuotoZentor.html"));
    home.write("_prova.html", kModelloProva);
  }
  void TearDown() override {
    ImpostaRigaComando({});
    gIntervalloStampa = 0;
    gTipoStampa.clear();
  }

  // The program's templates whose names match the pattern, into the program folder.
  void copiaModelli(const QString& schema) {
    const QDir modelli(QStringLiteral(VESTRAMIL_RISORSE "/modelli"));
    const QStringList nomi = modelli.entryList({schema});
    ASSERT_FALSE(nomi.isEmpty()) << schema.toStdString();
    for (const QString& nome : nomi) {
      QFile f(modelli.filePath(nome));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      home.write(nome, f.readAll());
    }
  }

  UsciteStampa uscite() {
    return {&stampante, stampante.fileSinks(), [this](int ms) { pause.push_back(ms); }};
  }
  // A session of a run, with the texts the print window gives it.
  std::unique_ptr<SessioneStampa> sessione() {
    auto s = std::make_unique<SessioneStampa>(uscite());
    s->numDomaTesto = QStringLiteral("4711");
    s->dataTesto = QStringLiteral("05/03/2024");
    s->versioneTesto = QStringLiteral("ver. 1.0.0");
    return s;
  }
  // The footers of the printed documents, in the order they were printed.
  QStringList piediStampati() const {
    QStringList out;
    for (const auto& r : stampante.records())
      if (r.path.isEmpty()) out << r.document->bandText(doc::Band::Footer, 1);
    return out;
  }
  static QString golden(const QString& nome) {
    QFile f(QStringLiteral(VESTRAMIL_GOLDEN "/") + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<golden assente>");
  }

  TempHome home;
  ScriptedScope ui;
  doc::RecordingSink stampante;
  std::vector<int> pause;
};

inline int ErroreDi(const std::function<void()>& azione) {
  try {
    azione();
  } catch (const plat::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace test
