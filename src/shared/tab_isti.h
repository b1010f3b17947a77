#pragma once
// Table of institutes: the caller clears gCodIstituto and gDesIstituto, sets gFiltroRicerca, then
// calls MostraTabIsti; a non-empty gDesIstituto (and gCodIstituto not 0) afterwards means a row
// was confirmed.
#include "shared/tab_ricerca.h"

class TabIsti : public TabRicerca {
  Q_OBJECT
 public:
  explicit TabIsti(QWidget* parent = nullptr);

 protected:
  db::Recordset& Sorgente() override;
  void ApriSorgente() override;
  db::Filter Criterio(const QString& testo) const override;
  bool CercaAncheVuoto() const override { return true; }
  void NessunaCorrispondenza() override;
  void NessunaSelezione() override;
  void ScriviRisultati() override;
  void ChiudiSorgente() override;
};

void MostraTabIsti();
