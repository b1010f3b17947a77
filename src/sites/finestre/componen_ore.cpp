// The site editor's hours per directive (a tab nothing reaches): the directives' list, the grid
// on the shown site's rows with its totals and its small button, the no-activity option, the
// panel PanOre (opened empty or on the grid's row, confirmed into an insert or an update,
// cancelled) and the delete of a row.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "controls/boxbase/twips.h"
#include "controls/velbox/velbox.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/interrogazioni.h"
#include "sites/finestre/componen.h"
#include "sites/ore_direttive.h"

void Componen::CaricaDirettive() {
  db::Recordset& rs = DE.rs(u"Direttiva");
  if (rs.isOpen()) rs.close();
  rs.open();
  CmbDirettiva_->clearEntries();
  for (; !rs.eof(); rs.moveNext()) CmbDirettiva_->addEntry(rs.text(u"Descrizione"), rs.value(u"CodDiret").toInt());
  rs.close();
}

void Componen::RefresGrdOre() {
  try {
    db::Recordset& rs = DE.rs(u"QryCompoOre");
    if (rs.isOpen()) rs.close();
    rs.open();
    rs.setUpdateCriteria(db::UpdateCriteria::Key);
    rs.setFilter(SedeCorrente().filtro());
    modelloOre_->setRecordset(&rs);
    modelloOre_->refresh();
    // Binding resets the grid's columns: the directive's code stays out of sight.
    grdOre_->setColumnHidden(0, true);
    txtTotDiurne_->setText(QString::number(SommaOreComponente(gSedeInteressata, QStringLiteral("OreDiurne"))));
    txtTotSerali_->setText(QString::number(SommaOreComponente(gSedeInteressata, QStringLiteral("OreSerali"))));
    PosizionaCmdOre();
  } catch (const plat::RuntimeError& e) {
    ErroreComponen(QStringLiteral("RefresGrd"), e);
  }
}

// The small button beside the grid's current row; hidden without one.
void Componen::PosizionaCmdOre() {
  const int riga = modelloOre_->currentRow();
  if (riga < 0) {
    CmdOre_->hide();
    return;
  }
  const int alto = grdOre_->y() + grdOre_->viewport()->y() + grdOre_->rowViewportPosition(riga);
  CmdOre_->move(grdOre_->x() - CmdOre_->width() - 2, alto);
  CmdOre_->show();
  CmdOre_->raise();
}

void Componen::ChkDirettive_Click() {
  const bool nessunaAttivita = ChkDirettive_->isChecked();
  CmdInsOre_->setEnabled(!nessunaAttivita);
  CmdCancOre_->setEnabled(!nessunaAttivita);
  if (!nessunaAttivita) return;
  try {
    CancellaOreSede(CorsiDB, SedeCorrente());
  } catch (const plat::RuntimeError& e) {
    ErroreComponen(QStringLiteral("ChkDirettive_Click"), e);
  }
  RefresGrdOre();
}

void Componen::CmdInsOre_Click() {
  PanOre_->move((width() - PanOre_->width()) / 2, controls::toPixels(1550));
  SSTab1_->setEnabled(false);
  PanOre_->show();
  PanOre_->raise();
  FrmPulsanti_->setEnabled(false);
}

void Componen::CmdOre_Click() {
  // Below the button, but never past the window's edge: the panel is the only way out.
  const int alto = CmdOre_->mapTo(this, QPoint(0, 0)).y() + controls::toPixels(1000);
  PanOre_->move((width() - PanOre_->width()) / 2, std::min(alto, height() - PanOre_->height()));
  SSTab1_->setEnabled(false);
  if (modelloOre_->currentRow() >= 0) {
    codDiretCorrente_ = TestoGriglia(*modelloOre_, 0);
    bool numero = false;
    const qint64 codice = codDiretCorrente_.toLongLong(&numero);
    for (int i = 0; numero && i < CmbDirettiva_->count(); ++i)
      if (CmbDirettiva_->itemData(i).toLongLong() == codice) CmbDirettiva_->setListIndex(i);
    // An existing row keeps its directive.
    CmbDirettiva_->setEnabled(false);
    txtOreDiurne_->setText(TestoGriglia(*modelloOre_, 2));
    txtOreSerali_->setText(TestoGriglia(*modelloOre_, 3));
  }
  PanOre_->show();
  PanOre_->raise();
  FrmPulsanti_->setEnabled(false);
}

void Componen::ChiudiPanOre() {
  SSTab1_->setEnabled(true);
  PanOre_->hide();
  FrmPulsanti_->setEnabled(true);
  CmbDirettiva_->setEnabled(true);
}

void Componen::cmdRispCertAnn_Click() {
  ChiudiPanOre();
  txtOreDiurne_->setText(QString());
  txtOreSerali_->setText(QString());
  CmbDirettiva_->setListIndex(-1);
}

void Componen::cmdRispCertConf_Click() {
  ChiudiPanOre();
  if (CmbDirettiva_->text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare una direttiva"), ui::vbCritical);
    return;
  }
  try {
    codDiretCorrente_ = CmbDirettiva_->selectedData().toString();
    ScriviOreDirettiva(CorsiDB, SedeCorrente(), CmbDirettiva_->selectedData().toLongLong(), txtOreDiurne_->Text(),
                       txtOreSerali_->Text());
    txtOreDiurne_->setText(QString());
    txtOreSerali_->setText(QString());
    CmbDirettiva_->setListIndex(-1);
    RefresGrdOre();
  } catch (const plat::RuntimeError& e) {
    ErroreComponen(QStringLiteral("cmdRispCertConf_Click"), e);
  }
}

void Componen::CmdCancOre_Click() {
  if (modelloOre_->currentRow() < 0 || TestoGriglia(*modelloOre_, 0).isEmpty()) return;
  if (ui::MsgBox(QStringLiteral("Cencellare la previsione Ore Corsi Rientranti Nell'Anno Formativo per la direttiva ") +
                     TestoGriglia(*modelloOre_, 1) + QStringLiteral(" ?"),
                 ui::vbYesNo + ui::vbInformation) != ui::vbYes)
    return;
  codDiretCorrente_ = TestoGriglia(*modelloOre_, 0);
  try {
    CancellaOreDirettiva(CorsiDB, SedeCorrente(), codDiretCorrente_.toLongLong());
  } catch (const plat::RuntimeError& e) {
    ErroreComponen(QStringLiteral("CmdCancOre_Click"), e);
  }
  RefresGrdOre();
}
