/*
 * Fills a list with the operators of the register and turns the confirmed item back into group and
 * code by cutting up its text. Form_Load writes each item as group, code and name parted by two
 * blanks, and cmdConfer_Click depends on exactly that shape. Confirming moves the global operator
 * first, then asks for an application number if the operator has none, and writes the settings
 * only after that step has succeeded.
 */
#include "shell/sel_ope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/file_ini.h"
#include "shared/form_helpers.h"
#include "shared/text_helpers.h"
#include "shell/nuova_domanda.h"

SelOpe::SelOpe(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("SelOpe"));
  setWindowTitle(QStringLiteral("Selezione Operatore"));
  auto* v = new QVBoxLayout(this);
  auto* testo =
      ui::named<QLabel>(this, QStringLiteral("Label1"),
                        QStringLiteral("Selezionare l' Operatore per cui si desidera gestire la proposta corsi"));
  v->addWidget(testo);
  cmbOpe_ = ui::named<ui::WholeItemsCombo>(this, QStringLiteral("cmbOpe"));
  cmbOpe_->setEditable(false);
  v->addWidget(cmbOpe_);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  auto* conferma = new ui::PictureButton(QStringLiteral("cmdConfer"), QStringLiteral("imgConferma"), this);
  conferma->setToolTip(QStringLiteral("Conferma"));
  auto* annulla = new ui::PictureButton(QStringLiteral("cmdAnnul"), QStringLiteral("imgAnnulla"), this);
  annulla->setToolTip(QStringLiteral("Annulla"));
  h->addWidget(conferma);
  h->addWidget(annulla);
  v->addLayout(h);
  connect(conferma, &QToolButton::clicked, this, [this] { cmdConfer_Click(); });
  connect(annulla, &QToolButton::clicked, this, &SelOpe::cmdAnnul_Click);
  resize(430, 120);
  CentraForm(this);
  // Runs last because it fills cmbOpe_, which must exist by then.
  Form_Load();
}

void SelOpe::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  // The body may be repeated after an error, so it starts afresh: it empties the list, resets
  // posizione and opens the recordset only if it is closed.
  EseguiConRiprova([this] {
    db::Recordset& rs = DE.rs(u"CorsiOper");
    if (!rs.isOpen()) rs.open();
    rs.setSort(QStringLiteral("GrupOpe, Operatore"));
    cmbOpe_->clear();
    // One-based, since count() is read after the item is added: a match on the third item gives 3
    // and index 2, while no match leaves 1 and index 0.
    int posizione = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const QString gruppo = rs.text(u"GrupOpe");
      const QString codice = QString::number(rs.value(u"Operatore").toLongLong());
      cmbOpe_->addItem(gruppo + QStringLiteral("  ") + codice + QStringLiteral("  ") + rs.text(u"Denominazione"));
      if (gruppo == gGrOpe && codice == gOper) posizione = cmbOpe_->count();
    }
    rs.close();
    // An empty register leaves the list empty: confirming then asks to choose.
    if (cmbOpe_->count()) cmbOpe_->setCurrentIndex(posizione - 1);
  });
}

bool SelOpe::cmdConfer_Click() {
  const QString voce = cmbOpe_->currentText();
  if (voce.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare un operatore o premere Annulla."), ui::vbCritical, QStringLiteral("Verifica Dati"));
    return false;
  }
  // From "A  123  Nome" this takes "A", and part 1, counted from zero, is "123". The group has to
  // be one character long for this to work.
  const QString gruppo = voce.left(1);
  const QString codice = EstraiParte(voce, QStringLiteral("  "), 1).trimmed();

  db::Recordset& rs = DE.rs(u"CorsiOper");
  if (!rs.isOpen()) rs.open();
  rs.setFilter(FiltroOperatore(gruppo, codice.toLongLong()));
  const QString nome = rs.eof() ? QString() : rs.text(u"Denominazione");
  gDenominazioneOP = nome;
  rs.close();
  // Form_Load reads the same register without clearing a filter, so one left here would shorten
  // the next list.
  rs.clearFilter();

  gGrOpe = gruppo;
  gOper = codice;
  gProv = QStringLiteral("000");
  // NuovoNumeroDomanda runs with the globals already on the new operator. Without a number the
  // window stays open and the settings below are not written.
  if (!OperatoreHaDomande(gruppo, codice)) {
    if (!NuovoNumeroDomanda(this)) {
      ui::MsgBox(QStringLiteral("E' necessario eseguire lo scarico del numero di registrazione per l'operatore ") + gruppo +
                     QLatin1Char(' ') + codice + QStringLiteral(".\n") +
                     QStringLiteral("Per proseguire con l'utilizzo dell'applicativo selezionare un operatore differente o "
                                    "proseguire con lo scarico del numero di registrazione."),
                 ui::vbCritical);
      CaricaVarINI();
      gDenominazioneOP = nome;
      return false;
    }
  }
  gIni().setSezione(QStringLiteral("BaseDati"));
  gIni().Scrivi(QStringLiteral("GrOpe"), gruppo);
  gIni().Scrivi(QStringLiteral("Oper"), codice);
  gIni().Scrivi(QStringLiteral("Prov"), QStringLiteral("000"));
  const QString domanda = RecuperaDomanda();
  // Selected again so that Domanda goes under BaseDati whichever section RecuperaDomanda left
  // current.
  gIni().setSezione(QStringLiteral("BaseDati"));
  gIni().Scrivi(QStringLiteral("Domanda"), domanda);
  CaricaVarINI();
  done(QDialog::Accepted);
  return true;
}
