#pragma once
// Table of foreign states: the caller clears gCodStatoEstero and gDesStatoEstero, then calls
// MostraTabNaz; a non-empty gCodStatoEstero afterwards means a row was confirmed.
#include "shared/tab_ricerca.h"

class TabNaz : public TabRicerca {
  Q_OBJECT
 public:
  explicit TabNaz(QWidget* parent = nullptr);

 protected:
  db::Recordset& Sorgente() override;
  void ApriSorgente() override;
  db::Filter Criterio(const QString& testo) const override;
  bool CercaAncheVuoto() const override { return true; }
  void NessunaCorrispondenza() override;
  void NessunaSelezione() override;
  void ScriviRisultati() override;
  bool RipristinaPuntatore() const override { return false; }
};

void MostraTabNaz();
