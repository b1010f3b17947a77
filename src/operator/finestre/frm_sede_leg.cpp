/*
 * Loads the legal-seat row of the current operator from the shared QryCompo recordset, shows it
 * and writes back the five editable values. Construction does the whole load: Form_Load filters
 * the recordset, fills the boxes and sets pronta_, and Mostra opens the window only when that flag
 * is set. The recordset stays open on its row while the window is up, because Esci compares the
 * boxes with it and Salva updates through it; Chiudi then closes it. Saving passes the checks
 * first, and a row reported as changed meanwhile leads to a reinsertion, a reload or the closing
 * of the window.
 */
#include "operator/finestre/frm_sede_leg.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/accesso_concorrente.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/elementi_finestra.h"
#include "shared/email_check.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/key_filters.h"
#include "shared/value_helpers.h"

namespace {

const QString kTitolo = QStringLiteral("Sede Legale");

// A value on its panel, as wide as it needs.
QLabel* Pannello(const QString& nome, QWidget* parent, int larghezza = 0) {
  auto* l = Riquadro(nome, parent, Qt::AlignLeft);
  l->setMinimumHeight(22);
  if (larghezza > 0) l->setFixedWidth(larghezza);
  return l;
}

// Name, municipality and address come from the register: shown, never typed into.
void SoloLettura(QWidget* casella) {
  // Disabling keeps the focus out; read-only is set as well, so the text stays locked even if the
  // box is enabled later. QWidget has no setReadOnly, hence one cast for each of the two box
  // types.
  casella->setEnabled(false);
  if (auto* t = qobject_cast<QLineEdit*>(casella)) t->setReadOnly(true);
  if (auto* t = qobject_cast<QPlainTextEdit*>(casella)) t->setReadOnly(true);
}

void MsgNessunaSedeLegale() {
  ui::MsgBox(QStringLiteral("Nessuna Sede Legale per l'Operatore selezionato.\r\nImpossibile gestire la proposta corsi"),
             ui::vbCritical, kTitolo);
}

}  // namespace

// Costruisci must come before the connections, because the widget pointers have no value until
// then, and Form_Load must come last, because it fills those widgets. Closing from the frame goes
// through cmdEsci_Click, so unsaved changes raise the same question as the button.
FrmSedeLeg::FrmSedeLeg(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmdEsci_Click(); });
  Costruisci();
  connect(cmdAiuto_, &QToolButton::clicked, this, &FrmSedeLeg::cmdAiuto_Click);
  connect(cmdSalva_, &QToolButton::clicked, this, &FrmSedeLeg::cmdSalva_Click);
  connect(cmdEsci_, &QToolButton::clicked, this, &FrmSedeLeg::cmdEsci_Click);
  connect(txtComDes_, &QLineEdit::textChanged, this, [this] { txtComDes_Change(); });
  for (QLineEdit* t : {txtCap_, txtTel_, txtFax_}) FiltraCasella(t, KeyNumerico);
  for (QLineEdit* t : {txtRiferimento_, txtComDes_, txtIndirizzo_}) FiltraCasella(t, KeyMaiuscolo);
  CentraForm(this);
  Form_Load();
}

void FrmSedeLeg::Costruisci() {
  setObjectName(QStringLiteral("FrmSedeLeg"));
  setWindowTitle(kTitolo);
  setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  setStyleSheet(QStringLiteral("QDialog#FrmSedeLeg { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);

  const QFont grassetto(QStringLiteral("Arial"), 9, QFont::Bold);
  auto* operatore = new QGroupBox(QStringLiteral(" Operatore selezionato"), this);
  operatore->setFont(grassetto);
  auto* o = new QHBoxLayout(operatore);
  lblGrOpe_ = Pannello(QStringLiteral("lblGrOpe"), operatore, 26);
  lblOpe_ = Pannello(QStringLiteral("lblOpe"), operatore, 60);
  lblDenOpe_ = Pannello(QStringLiteral("lblDenOpe"), operatore);
  o->addWidget(lblGrOpe_);
  o->addWidget(lblOpe_);
  o->addWidget(lblDenOpe_, 1);
  v->addWidget(operatore);

  auto* sede = new QGroupBox(QStringLiteral(" 2.1 Dati anagrafici riferiti alla sede interessata "), this);
  sede->setFont(grassetto);
  auto* g = new QGridLayout(sede);
  lblComponente_ = Pannello(QStringLiteral("lblComponente"), sede, 60);
  g->addWidget(Etichetta(QStringLiteral("Progressivo  anagrafico regionale della sede interessata"), sede), 0, 0, 1, 3);
  g->addWidget(lblComponente_, 0, 3);
  txtDenominazione_ = ui::named<QPlainTextEdit>(sede, QStringLiteral("txtDenominazione"));
  txtDenominazione_->setFixedHeight(44);
  txtDenominazione_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->addWidget(Etichetta(QStringLiteral("Denominazione"), sede), 1, 0);
  g->addWidget(txtDenominazione_, 1, 1, 1, 7);
  txtComDes_ = Casella(QStringLiteral("txtComDes"), sede, 30);
  lblCodComune_ = Pannello(QStringLiteral("lblCodComune"), sede, 64);
  lblProv_ = Pannello(QStringLiteral("lblProv"), sede, 30);
  txtCap_ = Casella(QStringLiteral("txtCap"), sede, 5);
  txtCap_->setFixedWidth(54);
  g->addWidget(Etichetta(QStringLiteral("Comune"), sede), 2, 0);
  g->addWidget(txtComDes_, 2, 1);
  g->addWidget(Etichetta(QStringLiteral("codice istat"), sede), 2, 2);
  g->addWidget(lblCodComune_, 2, 3);
  g->addWidget(Etichetta(QStringLiteral("Prov."), sede), 2, 4);
  g->addWidget(lblProv_, 2, 5);
  g->addWidget(Etichetta(QStringLiteral("C.A.P."), sede), 2, 6);
  g->addWidget(txtCap_, 2, 7);
  txtIndirizzo_ = Casella(QStringLiteral("txtIndirizzo"), sede, 50);
  g->addWidget(Etichetta(QStringLiteral("Indirizzo"), sede), 3, 0);
  g->addWidget(txtIndirizzo_, 3, 1, 1, 7);
  txtTel_ = Casella(QStringLiteral("txtTel"), sede, 13, Qt::AlignRight);
  txtFax_ = Casella(QStringLiteral("txtFax"), sede, 15, Qt::AlignRight);
  g->addWidget(Etichetta(QStringLiteral("Telefono"), sede), 4, 0);
  g->addWidget(txtTel_, 4, 1);
  g->addWidget(Etichetta(QStringLiteral("Fax"), sede), 4, 2);
  g->addWidget(txtFax_, 4, 3, 1, 5);
  txtPostaElettronica_ = Casella(QStringLiteral("txtPostaElettronica"), sede, 80);
  g->addWidget(Etichetta(QStringLiteral("Indirizzo di posta elettronica"), sede), 5, 0, 1, 2);
  g->addWidget(txtPostaElettronica_, 5, 2, 1, 6);
  txtRiferimento_ = Casella(QStringLiteral("txtRiferimento"), sede, 30);
  g->addWidget(Etichetta(QStringLiteral("Persone di riferimento"), sede), 6, 0, 1, 2);
  g->addWidget(txtRiferimento_, 6, 2, 1, 6);
  g->setColumnStretch(1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{txtDenominazione_, txtComDes_, txtIndirizzo_}) SoloLettura(w);
  v->addWidget(sede);

  auto* h = new QHBoxLayout;
  h->addStretch(1);
  AggiungiPulsanti(h, this,
                   {{&cmdAiuto_, "cmdAiuto", "imgHelp", "Aiuto"},
                    {&cmdSalva_, "cmdSalva", "imgSalva", "Salva Modifiche"},
                    {&cmdEsci_, "cmdEsci", "imgExit", "Esci"}});
  v->addLayout(h);
  resize(600, 360);
}

db::Recordset& FrmSedeLeg::rsQryCompo() { return DE.rs(u"QryCompo"); }

void FrmSedeLeg::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  lblGrOpe_->setText(gGrOpe);
  lblOpe_->setText(gOper);
  lblDenOpe_->setText(gDenominazioneOP);
  bool trovata = false;
  EseguiConRiprova(
      [&] {
        db::Recordset& rs = rsQryCompo();
        // Read afresh: another window may have left it open on older rows.
        if (rs.isOpen()) rs.requery();
        else rs.open();
        rs.setFilter(FiltroOperatore(gGrOpe, OperCorrente()) && db::eq(QStringLiteral("TipoCompo"), gCodSedeLegale));
        rs.setUpdateCriteria(db::UpdateCriteria::Key);
        trovata = !rs.eof();
        if (trovata) MostraSedeLegale();
      },
      kTitolo);
  ui::service().resetCursor();
  // Chiudi runs here while the window is still being constructed and not yet shown; pronta_ stays
  // false, and that is what keeps Mostra from opening it afterwards.
  if (!trovata) {
    MsgNessunaSedeLegale();
    Chiudi();
    return;
  }
  pronta_ = true;
  PulsantiModifica();
  // Only the dormant context loader sets the flag: in normal running the seat stays editable.
  if (gOperatoreStampato) {
    ui::MsgBox(QStringLiteral("Domande già inviate alla Regione\r\nNon sarà possibile modificare i dati della Sede Legale"),
               ui::vbExclamation, QStringLiteral("Anagrafica Sede Legale"));
    // Both calls are needed: one stops saving, the other typing. Esci has to stay on, since
    // reject() does nothing and the frame's close request ends in cmdEsci_Click too.
    PulsantiSolaLettura();
    AbilitaCampi(false);
  }
}

void FrmSedeLeg::Mostra() {
  if (pronta_) ui::service().showModal(*this);
}

bool FrmSedeLeg::event(QEvent* evento) {
  if (evento->type() == QEvent::WindowActivate) update();
  return QDialog::event(evento);
}

// Needs a current row, so both callers test eof() first. The two Denominazione columns carry their
// table name because the query returns one for the seat and one for the municipality.
void FrmSedeLeg::MostraSedeLegale() {
  const db::Recordset& rs = rsQryCompo();
  gSedeInteressata = rs.text(u"Componente");
  lblComponente_->setText(rs.text(u"Componente"));
  txtDenominazione_->setPlainText(rs.text(u"CorsiCompo.Denominazione"));
  lblCodComune_->setText(rs.text(u"CodComune"));
  ImpostaCasella(txtComDes_, rs.text(u"Comuni.Denominazione"));
  // Called directly because Qt emits no textChanged when an already empty box is set to empty. It
  // must stay before the province and CAP lines: with an empty municipality name it clears the
  // code set above, while province and CAP are then filled from the row.
  txtComDes_Change();
  lblProv_->setText(rs.text(u"SigProv"));
  ImpostaCasella(txtCap_, rs.text(u"Cap"));
  ImpostaCasella(txtIndirizzo_, rs.text(u"Indirizzo"));
  ImpostaCasella(txtTel_, rs.text(u"Tel"));
  ImpostaCasella(txtFax_, rs.text(u"Fax"));
  ImpostaCasella(txtRiferimento_, rs.text(u"Riferimento"));
  ImpostaCasella(txtPostaElettronica_, rs.text(u"Email"));
}

// Code, province and CAP belong to the named municipality, so they go when its name does; any
// other change to the name leaves them as they are.
void FrmSedeLeg::txtComDes_Change() {
  if (!txtComDes_->text().isEmpty()) return;
  lblCodComune_->clear();
  lblProv_->clear();
  txtCap_->clear();
}

// The values are given by position: their order must follow the fields of ValoriSedeLegale, and as
// all five are texts the compiler would not notice a swap.
ValoriSedeLegale FrmSedeLeg::Valori() const {
  return {txtCap_->text(), txtTel_->text(), txtFax_->text(), txtPostaElettronica_->text(), txtRiferimento_->text()};
}

void FrmSedeLeg::cmdAiuto_Click() { MostraAiuto(kContestoAiuto); }

void FrmSedeLeg::cmdSalva_Click() { ControllaESalva(); }

void FrmSedeLeg::cmdEsci_Click() {
  db::Recordset& rs = rsQryCompo();
  // The open and end-of-rows tests come first because the comparison reads columns of the current
  // row. With no row there is nothing to compare, and the window closes without a question.
  if (rs.isOpen() && !rs.eof() && !SedeLegaleInvariata(Valori(), [&rs](const QString& c) { return rs.value(c); })) {
    const int risposta =
        ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati della SEDE LEGALE\r\nSalvare le modifiche ?"),
                   ui::vbYesNoCancel | ui::vbInformation, QStringLiteral("Anagrafica Sede legale"));
    if (risposta == ui::vbCancel) return;
    if (risposta == ui::vbYes && !ControllaESalva()) return;
  }
  Chiudi();
}

// True means that the checks passed, not that the row was written: SalvaSedeLegale handles its
// failures itself and may have reloaded the seat or closed the window.
bool FrmSedeLeg::ControllaESalva() {
  if (!VerificaSedeLegale()) return false;
  SalvaSedeLegale();
  return true;
}

bool FrmSedeLeg::VerificaSedeLegale() {
  // The :: picks the free function; without it the member of the same name, which takes no
  // arguments, would hide it.
  const ControlloSedeLegale esito = ::VerificaSedeLegale(Valori());
  if (esito == ControlloSedeLegale::Valida) return true;
  if (esito == ControlloSedeLegale::EMail) {
    // The e-mail check gives its own message and takes the focus back to the box.
    gEMailValida = false;
    ControllaEMail(txtPostaElettronica_);
    return false;
  }
  ui::MsgBox(MessaggioSedeLegale(esito), ui::vbCritical, QStringLiteral("Controllo dati"));
  return false;
}

// Each pass of the loop tries one write: an update at first, an insertion after the user agrees to
// reinsert. Example: the update raises RowChanged, the user accepts, reinserisci becomes true, the
// second pass inserts the row and the message at the end confirms it.
void FrmSedeLeg::SalvaSedeLegale() {
  const ValoriSedeLegale valori = Valori();
  bool reinserisci = false;
  for (;;) {
    try {
      if (reinserisci)
        ReinserisciSedeLegale(rsQryCompo(),
                              {gGrOpe, OperCorrente(), lblComponente_->text(), txtDenominazione_->toPlainText(),
                               lblCodComune_->text(), txtIndirizzo_->text()},
                              valori);
      else
        ::SalvaSedeLegale(rsQryCompo(), valori);
    } catch (const plat::RuntimeError& e) {
      const auto* errore = dynamic_cast<const db::Error*>(&e);
      // Only a RowChanged from the update offers the reinsertion. The same error from the
      // insertion goes to the general retry question below, like the other runtime errors.
      if (!reinserisci && errore && errore->kind() == db::ErrorKind::RowChanged) {
        if (ChiediReinserimento()) {
          reinserisci = true;
          continue;
        }
        // Reinsertion declined: the row is read again and, if it is still there, the stored values
        // replace the typed ones.
        rsQryCompo().requery();
        if (!rsQryCompo().eof()) {
          MostraSedeLegale();
          return;
        }
        // Another workstation took the seat away: nothing is left to edit.
        MsgNessunaSedeLegale();
        Chiudi();
        return;
      }
      // Retry runs the write again from the start.
      reinserisci = false;
      if (RiprovaAggiornamento(e)) continue;
      Chiudi(false);
      return;
    }
    if (reinserisci)
      ui::MsgBox(QStringLiteral("Sede legale reinserita."), ui::vbInformation, QStringLiteral("Accesso concorrente"));
    return;
  }
}

void FrmSedeLeg::PulsantiModifica() {
  for (ui::PictureButton* b : {cmdAiuto_, cmdEsci_, cmdSalva_}) b->setEnabled(true);
}

void FrmSedeLeg::PulsantiSolaLettura() {
  cmdSalva_->setEnabled(false);
  cmdAiuto_->setEnabled(true);
  cmdEsci_->setEnabled(true);
}

// The three boxes closed by SoloLettura are not in this list, so passing true does not open them.
void FrmSedeLeg::AbilitaCampi(bool abilita) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtCap_, txtTel_, txtFax_, txtPostaElettronica_, txtRiferimento_})
    w->setEnabled(abilita);
}

// The error box's Cancel leaves the filter in place, as it found the window's work undone.
void FrmSedeLeg::Chiudi(bool azzeraFiltro) {
  rsQryCompo().close();
  if (azzeraFiltro) rsQryCompo().clearFilter();
  // The result is Accepted however the window ends, so it says nothing about whether anything was
  // saved.
  done(QDialog::Accepted);
}

void MostraFrmSedeLeg(QWidget* parent) {
  FrmSedeLeg finestra(parent);
  finestra.Mostra();
}
