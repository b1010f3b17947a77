/*
 * Search window over the municipalities that hands the chosen one back to its caller. The
 * constructor gives TabRicerca the captions and columns, and the overrides supply the recordset,
 * the prefix filter, the messages and the result. ScriviRisultati stores the choice both in
 * scelta_, which MostraTabComu returns, and in the gCodComune group of globals.
 */
#include "shared/tab_comu.h"

#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"

TabComu::TabComu(QWidget* parent)
    : TabRicerca({QStringLiteral("TabComu"), QStringLiteral("Tabella Comuni"), QStringLiteral("Nome Comune"),
                  QStringLiteral("txtRicComu"), QStringLiteral("GrdComu"), QStringLiteral("COMUNI ITALIANI"),
                  {QStringLiteral("CodComune"), QStringLiteral("Denominazione"), QStringLiteral("Cap"),
                   QStringLiteral("SigProv")},
                  {QStringLiteral("Cod. Istat"), QStringLiteral("Denominazione"), QStringLiteral("CAP"),
                   QStringLiteral("Prov")}},
                 parent) {}

db::Recordset& TabComu::Sorgente() { return DE.rs(u"QryComuni"); }

void TabComu::ApriSorgente() {
  db::Recordset& rs = Sorgente();
  EseguiConRiprova([&] { rs.setSort(QStringLiteral("Denominazione")); });
  EseguiConRiprova([&] { rs.setFilter(gFiltroRicerca); });
  // Sort and filter are set before this step, and a recordset left open is closed first, so that
  // it opens anew with both.
  EseguiConRiprova([&] {
    if (rs.isOpen()) rs.close();
    rs.open();
  });
}

db::Filter TabComu::Criterio(const QString& testo) const {
  return db::startsWith(QStringLiteral("Denominazione"), testo);
}

void TabComu::NessunaCorrispondenza() {
  ui::MsgBox(QStringLiteral("Nessun comune trovato"), ui::vbExclamation, QStringLiteral("Ricerca comune"));
}

void TabComu::NessunaSelezione() {
  ui::MsgBox(QStringLiteral("Selezionare un comune oppure Uscire"), ui::vbExclamation, QString());
}

void TabComu::ScriviRisultati() {
  // Columns go by position in the constructor's field list: 0 CodComune, 1 Denominazione, 2 Cap, 3
  // SigProv. Reordering that list means changing these numbers too.
  scelta_ = ComuneScelto{TestoColonna(0), TestoColonna(1), TestoColonna(2), TestoColonna(3)};
  gCodComune = scelta_->codice;
  gDesComune = scelta_->denominazione;
  gSigProvComune = scelta_->sigProv;
  gCapComune = scelta_->cap;
}

void TabComu::ChiudiSorgente() {
  db::Recordset& rs = Sorgente();
  rs.close();
  // The recordset belongs to DE and outlives the window, so the search filter must not stay on it.
  rs.clearFilter();
}

std::optional<ComuneScelto> MostraTabComu() {
  TabComu finestra;
  finestra.Carica();
  ui::service().showModal(finestra);
  // Empty unless ScriviRisultati ran.
  return finestra.scelta();
}
