/*
 * Supplies the foreign states table to the shared search dialog and returns the confirmed row. The
 * recordset is opened only when it is found closed, and this class adds no closing step, so a
 * later window can find it open. Carica must run before the modal loop, because it attaches the
 * rows to the grid.
 */
#include "shared/tab_naz.h"

#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"

TabNaz::TabNaz(QWidget* parent)
    : TabRicerca({QStringLiteral("TabNaz"), QStringLiteral("Tabella Stati esteri"), QStringLiteral("Nome Stato"),
                  QStringLiteral("txtRicNaz"), QStringLiteral("GrdNaz"), QStringLiteral("STATI ESTERI"),
                  {QStringLiteral("CodStato"), QStringLiteral("DenomStato")},
                  {QStringLiteral("Codice"), QStringLiteral("Deniminazione")}},
                 parent) {}

db::Recordset& TabNaz::Sorgente() { return DE.rs(u"StatiEsteri"); }

void TabNaz::ApriSorgente() {
  // The grid is bound to the command: its recordset opens with the window and then stays open.
  db::Recordset& rs = Sorgente();
  EseguiConRiprova([&] {
    if (!rs.isOpen()) rs.open();
  });
}

db::Filter TabNaz::Criterio(const QString& testo) const {
  // Matches from the start of the name only: "GER" finds "GERMANIA" but not "ALGERIA".
  return db::startsWith(QStringLiteral("DenomStato"), testo);
}

void TabNaz::NessunaCorrispondenza() {
  ui::MsgBox(QStringLiteral("Nessuno Stato trovato"), ui::vbExclamation, QStringLiteral("Ricerca stato"));
}

void TabNaz::NessunaSelezione() {
  ui::MsgBox(QStringLiteral("Selezionare uno Stato Estero oppure Uscire"), ui::vbExclamation,
             QStringLiteral("Stati esteri"));
}

void TabNaz::ScriviRisultati() {
  // The code stays text, so leading zeros are kept.
  scelta_ = StatoEsteroScelto{TestoColonna(0), TestoColonna(1)};
  gCodStatoEstero = scelta_->codice;
  gDesStatoEstero = scelta_->descrizione;
}

std::optional<StatoEsteroScelto> MostraTabNaz() {
  TabNaz finestra;
  finestra.Carica();
  ui::service().showModal(finestra);
  return finestra.scelta();
}
