#pragma once
// What the loader tests share, on the test installation: a progress display and a main window that
// record what they were shown, the sample table and register files, and the register tests'
// installation (database open on CorsiDB, the sample's municipalities, progress recorded).
#include <QDir>
#include <QFile>
#include <QMap>

#include "dataupdate/avanzamento.h"
#include "dataupdate/finestra_attesa.h"
#include "dataupdate/registro_file.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "support/installazione.h"

// Readable QString values in failure reports.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace test {

// The progress labels of the loaders: each label's last text and how often it was set.
class EtichetteRegistrate : public IAvanzamentoCaricamento {
 public:
  void mostra() override { mostrata = true; }
  void impostaEtichetta(const QString& etichetta, const QString& testo) override {
    valori[etichetta] = testo;
    ++aggiornamenti[etichetta];
    ++chiamate;
  }
  bool mostrata = false;
  int chiamate = 0;
  QMap<QString, QString> valori;
  QMap<QString, int> aggiornamenti;
};

// The main window as the database update sees it: a caption, a waiting panel and its label, with
// what the update did to them recorded, and the connection's mode at each progress step.
class MainProva : public FinestraAttesa {
 public:
  QString testoCaption = QStringLiteral("VESTRAMIL ***SERVER***");
  bool attesa = false;
  QString testoAttesa;
  QMap<QString, QString> etichette;
  QList<db::OpenMode> modiDuranteCaricamento;

  QString caption() const override { return testoCaption; }
  void mostraAttesa(const QString& testo) override {
    attesa = true;
    testoAttesa = testo;
  }
  void nascondiAttesa() override { attesa = false; }
  void ridisegna() override {}
  void impostaEtichetta(const QString& etichetta, const QString& testo) override {
    etichette[etichetta] = testo;
    modiDuranteCaricamento << CorsiDB.mode();
  }
};

// The sample decoding-table files.
inline QString CartellaCampioni() { return QStringLiteral(VESTRAMIL_RISORSE "/tabelle"); }

// Copies the sample table files (and their installa.tab) into the program folder; the tables' names.
inline QStringList CopiaCampioni(TempHome& home) {
  QStringList nomi;
  for (const QString& f : QDir(CartellaCampioni()).entryList(QDir::Files)) {
    QFile::copy(CartellaCampioni() + "/" + f, home.file(f));
    if (f.endsWith(QLatin1String(".txt"))) nomi << f.chopped(4);
  }
  return nomi;
}

// A table file: the header and the lines, Windows-1252 with CR LF.
inline void ScriviTabella(TempHome& home, const QString& nome, const QString& intestazione, const QStringList& righe) {
  QString testo = intestazione + "\r\n";
  for (const QString& r : righe) testo += r + "\r\n";
  home.write(nome, txt::encode1252(testo));
}

inline int RigheDati(const QString& percorso) {
  QFile f(percorso);
  f.open(QIODevice::ReadOnly);
  return f.readAll().count("\r\n") - 1;
}

inline const QStringList& FileRegistro() {
  static const QStringList nomi = {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1",
                                   "percmod.tx1"};
  return nomi;
}

// The register tests' installation: the database open, the sample's municipalities (province 001
// A..., 002 B..., 003 C...), the loaders' progress recorded.
class RegistroProva : public InstallazioneTest {
 protected:
  RegistroProva() {
    apri();
    ImpostaAvanzamentoRegistro(&etichette);
    for (const char* codice : {"A00101", "A00102", "A00103", "B00201", "B00202", "C00301", "C00302", "C00303"}) {
      const QString c = QString::fromLatin1(codice);
      CorsiDB.execute("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, ?)",
                      {c, "COMUNE " + c, "00" + c.mid(3, 1)});
    }
  }

  QString file(const QString& nome) { return percorso(nome); }
  // Copies the sample register files (all of them, or those named) into the program folder.
  void CopiaCampioni(const QStringList& nomi = FileRegistro()) {
    for (const QString& n : nomi)
      ASSERT_TRUE(QFile::copy(QStringLiteral(VESTRAMIL_RISORSE "/registro/") + n, file(n))) << n.toStdString();
  }
  // A register file of these lines, CR LF, Windows-1252.
  void Scrivi(const QString& nome, const QStringList& righe) { ASSERT_TRUE(txt::writeLines(file(nome), righe)); }
  static QString Riga(const QStringList& campi) { return "#" + campi.join("#,#") + "#"; }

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

  EtichetteRegistrate etichette;
};

}  // namespace test
