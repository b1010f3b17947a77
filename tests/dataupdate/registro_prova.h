#pragma once
// A temporary installation with an empty database, the sample register files at hand, the
// municipalities of the sample and a recorder of the installation's progress labels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "dataupdate/avanzamento.h"
#include "dataupdate/registro_file.h"
#include "platform/text/line_io.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "support/db_prova.h"
#include "support/scripted_scope.h"

// Readable QString values in failure reports.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace test {

class EtichetteProva : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString& etichetta, const QString& testo) override {
    valori[etichetta] = testo;
    ++aggiornamenti[etichetta];
  }
  QMap<QString, QString> valori;
  QMap<QString, int> aggiornamenti;
};

inline const QStringList& FileRegistro() {
  static const QStringList nomi = {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1",
                                   "percmod.tx1"};
  return nomi;
}

class RegistroProva : public ::testing::Test {
 protected:
  RegistroProva() {
    ImpostaAvanzamentoRegistro(&etichette);
    // The sample municipalities: province 001 (A...), 002 (B...), 003 (C...).
    for (const char* codice : {"A00101", "A00102", "A00103", "B00201", "B00202", "C00301", "C00302", "C00303"}) {
      const QString c = QString::fromLatin1(codice);
      CorsiDB.execute("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, ?)",
                      {c, "COMUNE " + c, "00" + c.mid(3, 1)});
    }
  }
  ~RegistroProva() override { ImpostaAvanzamentoRegistro(nullptr); }

  QString home() { return db.home().path(); }
  QString file(const QString& nome) { return db.home().file(nome); }
  bool esiste(const QString& nome) { return QFile::exists(file(nome)); }

  // Copies the sample register files (all of them, or those named) into the program folder.
  void CopiaCampioni(const QStringList& nomi = FileRegistro()) {
    for (const QString& n : nomi)
      ASSERT_TRUE(QFile::copy(QStringLiteral(VESTRAMIL_RISORSE "/registro/") + n, file(n))) << n.toStdString();
  }
  // A register file of these lines, CR LF, Windows-1252.
  void Scrivi(const QString& nome, const QStringList& righe) { ASSERT_TRUE(txt::writeLines(file(nome), righe)); }
  static QString Riga(const QStringList& campi) { return "#" + campi.join("#,#") + "#"; }

  qint64 conta(const QString& tabella) { return db.conta(tabella); }
  QVariant valore(const QString& sql, const QVariantList& params = {}) { return CorsiDB.scalar(sql, params); }
  // The program ended with the connection closed: open it again to look.
  void Riapri() {
    if (!CorsiDB.isOpen()) {
      CorsiDB.open(gPathDB, PasswordDB());
      RicollegaComandiDE();
    }
  }
  // An application of the operator for the province, printed in final form or not.
  void Domanda(int numero, const QString& g, int operatore, const QString& prov, QVariant stampata) {
    CorsiDB.execute("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, DomandaStampata) VALUES (?,?,?,?,?)",
                    {numero, g, operatore, prov, stampata});
  }

  DatabaseProva db;
  ScriptedScope ui;
  EtichetteProva etichette;
};

}  // namespace test
