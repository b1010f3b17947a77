#pragma once
// Table of Italian municipalities: the caller sets gFiltroRicerca and the wait pointer, then calls
// MostraTabComu, which returns the confirmed row; confirm also sets gCodComune, gDesComune,
// gCapComune and gSigProvComune.
#include <optional>

#include "shared/tab_ricerca.h"

struct ComuneScelto {
  QString codice;  // "Cod. Istat"
  QString denominazione;
  QString cap;
  QString sigProv;
};

class TabComu : public TabRicerca {
  Q_OBJECT
 public:
  explicit TabComu(QWidget* parent = nullptr);
  // The confirmed row; nothing until confirm.
  const std::optional<ComuneScelto>& scelta() const { return scelta_; }

 protected:
  db::Recordset& Sorgente() override;
  void ApriSorgente() override;
  db::Filter Criterio(const QString& testo) const override;
  bool CercaAncheVuoto() const override { return false; }
  void NessunaCorrispondenza() override;
  void NessunaSelezione() override;
  void ScriviRisultati() override;
  void ChiudiSorgente() override;

 private:
  std::optional<ComuneScelto> scelta_;
};

// Loads the window, shows it modally and unloads it: the confirmed row, or nothing.
std::optional<ComuneScelto> MostraTabComu();
