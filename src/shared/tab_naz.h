#pragma once
// Table of foreign states: MostraTabNaz returns the confirmed row; confirm also sets
// gCodStatoEstero and gDesStatoEstero.
#include <optional>

#include "shared/tab_ricerca.h"

struct StatoEsteroScelto {
  QString codice;
  QString descrizione;
};

class TabNaz : public TabRicerca {
  Q_OBJECT
 public:
  explicit TabNaz(QWidget* parent = nullptr);
  // The confirmed row; nothing until confirm.
  const std::optional<StatoEsteroScelto>& scelta() const { return scelta_; }

 protected:
  db::Recordset& Sorgente() override;
  void ApriSorgente() override;
  db::Filter Criterio(const QString& testo) const override;
  bool CercaAncheVuoto() const override { return true; }
  void NessunaCorrispondenza() override;
  void NessunaSelezione() override;
  void ScriviRisultati() override;
  bool RipristinaPuntatore() const override { return false; }

 private:
  std::optional<StatoEsteroScelto> scelta_;
};

// Loads the window, shows it modally and unloads it: the confirmed row, or nothing.
std::optional<StatoEsteroScelto> MostraTabNaz();
