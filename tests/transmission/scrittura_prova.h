#pragma once
// The transmission file's writers over a buffer, on the fixture database, with the golden file's
// date and sender; the boxes they show, and the golden files.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "domanda_trasmissione.h"
#include "platform/text/cp1252.h"
#include "support/fixture_db.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"
#include "transmission/file_trasmissione.h"

namespace test {

// One message box as the user saw it.
struct Riquadro {
  QString testo, titolo;
  int flags;
  bool operator==(const Riquadro&) const = default;
};
inline void PrintTo(const Riquadro& r, std::ostream* os) {
  *os << "{" << r.testo.toStdString() << " | " << r.titolo.toStdString() << " | " << r.flags << "}";
}

// The message boxes shown so far.
inline QList<Riquadro> Riquadri(const ui::ScriptedInteraction& ui) {
  QList<Riquadro> r;
  for (const auto& c : ui.calls())
    if (c.kind == "message") r << Riquadro{c.text, c.title, c.flags};
  return r;
}

// The module's error box for an error number and text.
inline Riquadro ErroreCreazione(const QString& procedura, const QString& primaRiga) {
  return {primaRiga + "\n\rdurante la creazione del file di trasmissione con i dati della domanda",
          "Creazione file di trasmissione - " + procedura, 16};
}
inline Riquadro Anomalia(const QString& procedura, const QString& testo) {
  return {testo, "Creazione file di trasmissione - " + procedura, 16};
}

inline QByteArray Golden(const QString& nome) {
  QFile f(QStringLiteral(TRASMISSIONE_GOLDEN) + u'/' + nome);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
  return f.readAll();
}

// The fields of a record line.
inline QStringList Campi(const QString& riga) { return riga.mid(1, riga.size() - 2).split("#,#"); }

class ScritturaProva : public ::testing::Test {
 protected:
  TempHome home;
  FixtureDb fx{home.file("VESTRAMIL.mdb")};
  ScriptedScope ui;
  QBuffer buffer;

  ScritturaProva() { buffer.open(QIODevice::WriteOnly); }

  ScritturaTrasmissione scrittura(const QString& email = EMailGolden()) {
    return ScritturaTrasmissione(buffer, fx.connessione(), ContestoFile::Del(DataGolden()), email);
  }
  bool scriviTutto(int numDoma = 1) {
    ScritturaTrasmissione s = scrittura();
    return ScriviFileTrasmissione(s, {numDoma, "A", "123"});
  }
  // The lines written so far, decoded, without their CR LF.
  QStringList righe() const {
    QStringList r = txt::decode1252(buffer.data()).split("\r\n");
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
  }
  // The lines of one record letter.
  QStringList righe(const QString& lettera) const {
    QStringList r;
    for (const QString& riga : righe())
      if (riga.startsWith('#' + lettera + "#,#") && riga != "#Z#,#EOF#") r << riga;
    return r;
  }
  QList<Riquadro> riquadri() { return Riquadri(*ui); }
};

}  // namespace test
