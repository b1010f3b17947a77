#pragma once
// Table of Italian municipalities: the caller clears gCodComune (and the other results), sets
// gFiltroRicerca and the wait pointer, then calls MostraTabComu; a non-empty gCodComune afterwards
// means a row was confirmed.
#include "shared/tab_ricerca.h"

class TabComu : public TabRicerca {
  Q_OBJECT
 public:
  explicit TabComu(QWidget* parent = nullptr);

 protected:
  db::Recordset& Sorgente() override;
  void ApriSorgente() override;
  db::Filter Criterio(const QString& testo) const override;
  bool CercaAncheVuoto() const override { return false; }
  void NessunaCorrispondenza() override;
  void NessunaSelezione() override;
  void ScriviRisultati() override;
  void ChiudiSorgente() override;
};

// Loads the window, shows it modally and unloads it.
void MostraTabComu();
