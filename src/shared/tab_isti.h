#pragma once
// Table of institutes: the caller sets gFiltroRicerca, then calls MostraTabIsti, which returns the
// confirmed row; confirm also sets gCodIstituto and gDesIstituto.
#include <optional>

#include "shared/tab_ricerca.h"

struct IstitutoScelto {
  int codice = 0;
  QString descrizione;
};

class TabIsti : public TabRicerca {
  Q_OBJECT
 public:
  explicit TabIsti(QWidget* parent = nullptr);
  // The confirmed row; nothing until confirm.
  const std::optional<IstitutoScelto>& scelta() const { return scelta_; }

 protected:
  db::Recordset& Sorgente() override;
  void ApriSorgente() override;
  db::Filter Criterio(const QString& testo) const override;
  bool CercaAncheVuoto() const override { return true; }
  void NessunaCorrispondenza() override;
  void NessunaSelezione() override;
  void ScriviRisultati() override;
  void ChiudiSorgente() override;

 private:
  std::optional<IstitutoScelto> scelta_;
};

// Loads the window, shows it modally and unloads it: the confirmed row, or nothing.
std::optional<IstitutoScelto> MostraTabIsti();
