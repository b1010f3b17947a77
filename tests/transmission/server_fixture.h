#pragma once
// A program folder, the fake region server trusted through CA_ROOT.DER, and connection settings
// that point every exchange at it.
#include <gtest/gtest.h>

#include <QMap>

#include "support/fake_region_server.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"
#include "transmission/connessione.h"

namespace test {

class MappaConnessione : public ImpostazioniConnessione {
 public:
  QMap<QString, QString> valori;
  // Scrambling of the tests' installation: each character's code XOR 0x2A.
  static QString cifra(const QString& testo) {
    QString out;
    for (QChar c : testo) out += QChar(c.unicode() ^ 0x2A);
    return out;
  }
  QString leggi(const QString& chiave) const override { return valori.value(chiave.toUpper()); }
  QString decodifica(const QString& cifrato) const override { return cifra(cifrato); }
};

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Removes the trusted root, so the server's certificate is not trusted.
  void nonFidato();
  MappaConnessione* connessione = nullptr;
  TempHome home;
  FakeRegionServer server;
  ScriptedScope ui;

 private:
  std::unique_ptr<ImpostazioniConnessione> precedenti_;
  QString pathApp_, credenziali_;
};

}  // namespace test
