/*
 * Supplies the institute table to the shared search dialog: it names the columns, the source and
 * the messages, while TabRicerca runs the window. MostraTabIsti opens the source through Carica
 * before the modal loop and reads the confirmed row before the window is destroyed. The recordset
 * comes from DE and outlives the window, so the filter set at opening is cleared again at closing.
 */
#include "shared/tab_isti.h"

#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"

TabIsti::TabIsti(QWidget* parent)
    : TabRicerca({QStringLiteral("TabIsti"), QStringLiteral("Tabella Istituti"), QStringLiteral("Nome Istituto"),
                  QStringLiteral("txtRicComu"), QStringLiteral("GrdComu"), QStringLiteral("ISTITUTI"),
                  {QStringLiteral("CodIsti"), QStringLiteral("DesIsti")},
                  {QStringLiteral("Cod. Istituto"), QStringLiteral("Denominazione")}},
                 parent) {}

db::Recordset& TabIsti::Sorgente() { return DE.rs(u"Istituti"); }

void TabIsti::ApriSorgente() {
  db::Recordset& rs = Sorgente();
  EseguiConRiprova([&] { rs.setSort(QStringLiteral("DesIsti")); });
  EseguiConRiprova([&] { rs.setFilter(gFiltroRicerca); });
  // Close and open form one retry step with isOpen asked again inside it, so a Retry after a
  // failed open does not close a closed recordset.
  EseguiConRiprova([&] {
    if (rs.isOpen()) rs.close();
    rs.open();
  });
}

db::Filter TabIsti::Criterio(const QString& testo) const {
  // Matches anywhere in the name, so "ROSSI" also finds "ISTITUTO ROSSI".
  return db::contains(QStringLiteral("DesIsti"), testo);
}

void TabIsti::NessunaCorrispondenza() {
  ui::MsgBox(QStringLiteral("Nessun istituto trovato"), ui::vbExclamation, QStringLiteral("Ricerca comune"));
}

void TabIsti::NessunaSelezione() {
  ui::MsgBox(QStringLiteral("Selezionare un istituto oppure Uscire"), ui::vbExclamation, QString());
}

void TabIsti::ScriviRisultati() {
  // Codes are whole numbers; wider than the old 16 bits so no code overflows.
  scelta_ = IstitutoScelto{TestoColonna(0).toInt(), TestoColonna(1)};
  gCodIstituto = scelta_->codice;
  gDesIstituto = scelta_->descrizione;
}

void TabIsti::ChiudiSorgente() {
  db::Recordset& rs = Sorgente();
  rs.close();
  rs.clearFilter();
}

std::optional<IstitutoScelto> MostraTabIsti() {
  TabIsti finestra;
  finestra.Carica();
  ui::service().showModal(finestra);
  return finestra.scelta();
}
