#pragma once
// Helpers of the loader tests: sample table files, table files written on the spot, and a
// progress display that records what it was shown.
#include <QDir>
#include <QFile>
#include <QMap>

#include "dataupdate/avanzamento.h"
#include "platform/text/cp1252.h"
#include "support/db_prova.h"

namespace test {

class AvanzamentoRegistrato : public IAvanzamentoCaricamento {
 public:
  void mostra() override { mostrata = true; }
  void impostaEtichetta(const QString& etichetta, const QString& testo) override {
    etichette[etichetta] = testo;
    ++chiamate;
  }
  bool mostrata = false;
  int chiamate = 0;
  QMap<QString, QString> etichette;
};

inline QString CartellaCampioni() { return QStringLiteral(VESTRAMIL_RISORSE "/tabelle"); }

// Copies the sample table files (and their installa.tab) into the program folder.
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

}  // namespace test
