#pragma once
// The main window as the database update sees it: a caption, a waiting panel and its label, with
// what the update did to them recorded, and the connection's mode at each progress step.
#include <QMap>
#include <QString>

#include "dataupdate/finestra_attesa.h"
#include "shared/de.h"

namespace test {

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

}  // namespace test
