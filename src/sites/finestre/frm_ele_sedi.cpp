/*
 * Fills a list dialog with the operator's sites and turns the selected row into a SedeScelta. The
 * constructor builds the widgets and then runs Form_Load, so the rows are there before the dialog
 * is shown. Each row carries its site code as user data, and the confirm handler reads the code
 * from there, not from the row's text.
 */
#include "sites/finestre/frm_ele_sedi.h"

#include <QListWidget>

#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/text_helpers.h"
#include "sites/elenco_sedi.h"
#include "sites/finestre/elenco_modale.h"

FrmEleSedi::FrmEleSedi(QString sedeMostrata, QWidget* parent) : QDialog(parent), sedeMostrata_(std::move(sedeMostrata)) {
  setObjectName(QStringLiteral("FrmEleSedi"));
  setWindowTitle(QStringLiteral("Elenco Sedi Interessate"));
  QFont righe(QStringLiteral("Courier New"));
  righe.setPointSizeF(8.25);
  righe.setStyleHint(QFont::TypeWriter);
  righe.setFixedPitch(true);
  const ElencoModale e = CostruisciElenco(this, 8460, QStringLiteral("Selezionare la sede interessata"),
                                          QStringLiteral("lstSedi"), righe);
  lstSedi_ = e.lista;
  connect(e.cmdSele2, &QToolButton::clicked, this, &FrmEleSedi::cmdSele2_Click);
  connect(e.cmdEsci2, &QToolButton::clicked, this, &FrmEleSedi::cmdEsci2_Click);
  Form_Load();
}

void FrmEleSedi::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  lstSedi_->clear();
  ui::service().setWaitCursor(false);
  const QList<VoceSede> sedi = EseguiConRiprovaValore(
      [] { return SediOperatore(CorsiDB, gGrOpe, OperCorrente()); }, QStringLiteral("FrmEleSedi_Load"));
  int scelta = -1;
  for (const VoceSede& sede : sedi) {
    auto* riga = new QListWidgetItem(sede.testo, lstSedi_);
    riga->setData(Qt::UserRole, sede.codice);
    // The item joins the list in its constructor, so count() - 1 is its row as long as the list is
    // unsorted: with codes 10, 20, 30 and "20" shown, scelta becomes 1.
    if (QString::number(sede.codice) == sedeMostrata_) scelta = lstSedi_->count() - 1;
  }
  if (scelta >= 0) lstSedi_->setCurrentRow(scelta);
}

void FrmEleSedi::cmdSele2_Click() {
  const QList<QListWidgetItem*> scelte = lstSedi_->selectedItems();
  if (scelte.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare una sede dalla lista."), ui::vbCritical, QStringLiteral("Verifica Dati"));
    return;
  }
  const QString codice = QString::number(scelte.front()->data(Qt::UserRole).toLongLong());
  // Filled before done(), because the caller can read Scelta() as soon as the dialog has ended.
  scelta_ = SedeScelta{codice, SedeOccasionale(codice)};
  done(QDialog::Accepted);
}

void FrmEleSedi::cmdEsci2_Click() {
  scelta_.reset();
  // done() is called directly because reject() is overridden to do nothing: Esc leaves the dialog
  // open, and calling reject() here would too.
  done(QDialog::Rejected);
}

QString FrmEleSedi::Allinea(const QString& Riga, int Lungh, const QString& All) {
  return AllineaTesto(Riga, Lungh, All);
}
