#pragma once
// A temporary installation with an empty database, the sample register files at hand, the
// municipalities of the sample and a recorder of the installation's progress labels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "dataupdate/registro_file.h"
#include "platform/text/line_io.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "startup/avanzamento.h"
#include "shared/globals.h"
#include "shared/schema_database.h"
#include "support/temp_home.h"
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

// An installation with the empty database of the schema, open on CorsiDB ("Multiutenza").
class DatabaseRegistro {
 public:
  DatabaseRegistro() {
    ImpostaCartellaProgramma();
    gTipoInstallazione = QStringLiteral("Multiutenza");
    gPathDB = gPathApp;
    gNomeFileDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
    db::Connection::create(gNomeFileDB, PasswordDB());
    CorsiDB.open(gNomeFileDB, PasswordDB());
    for (const QString& istruzione : IstruzioniSchema()) CorsiDB.execute(istruzione);
    RicollegaComandiDE();
  }
  ~DatabaseRegistro() { CorsiDB.close(); }
  DatabaseRegistro(const DatabaseRegistro&) = delete;
  DatabaseRegistro& operator=(const DatabaseRegistro&) = delete;

  const TempHome& home() const { return home_; }
  // Rows of a query, each as its values joined by "|" (Null as "<null>").
  QStringList righe(const QString& sql, const QVariantList& params = {}) {
    db::Recordset rs(&CorsiDB);
    rs.open(sql, params);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
      QStringList campi;
      for (int i = 0; i < rs.fieldCount(); ++i)
        campi << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
      out << campi.join(QLatin1Char('|'));
    }
    return out;
  }
  qint64 conta(const QString& tabella) {
    return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
  }

 private:
  TempHome home_;  // first: the folder outlives the database
};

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

  QString home() const { return db.home().path(); }
  QString file(const QString& nome) const { return db.home().file(nome); }
  bool esiste(const QString& nome) const { return QFile::exists(file(nome)); }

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
      CorsiDB.open(gNomeFileDB, PasswordDB());
      RicollegaComandiDE();
    }
  }
  // An application of the operator for the province, printed in final form or not.
  void Domanda(int numero, const QString& g, int operatore, const QString& prov, QVariant stampata) {
    CorsiDB.execute("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, DomandaStampata) VALUES (?,?,?,?,?)",
                    {numero, g, operatore, prov, stampata});
  }

  DatabaseRegistro db;
  ScriptedScope ui;
  EtichetteProva etichette;
};

}  // namespace test
