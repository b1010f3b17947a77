/*
 * Edits one long text in a modal window, or only shows it in the reading mode. The constructor
 * builds the window, connects it and loads the parameters; the caller may then add a text through
 * Inserisci before reading the result. Leaving the box and pressing Conferma go through the same
 * replacement of "#", which can refuse the text. confermato_ is filled only by a successful
 * Conferma, so an empty one tells the caller to keep what it had.
 */
#include "courses/finestra/frm_testo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/dunbox/dunbox.h"
#include "courses/testo_sharp.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"

FrmTesto::FrmTesto(ParametriTesto parametri, QWidget* parent) : QDialog(parent), parametri_(std::move(parametri)) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { cmAnnTesto_Click(); }, ui::EscKey::DoesNothing);
  // The connections below need the box and the buttons made here, and Form_Load fills them last.
  Costruisci();
  connect(cmdConfTesto_, &QToolButton::clicked, this, &FrmTesto::cmdConfTesto_Click);
  connect(cmAnnTesto_, &QToolButton::clicked, this, &FrmTesto::cmAnnTesto_Click);
  // Typed letters (keys and input methods) become capitals; a pasted text keeps its case.
  connect(
      txtTesto_, &Dunbox::KeyPress, this,
      [this](qint16& tasto) {
        if (!txtTesto_->pastedInput()) tasto = static_cast<qint16>(KeyMaiuscolo(tasto));
      },
      Qt::DirectConnection);
  connect(txtTesto_, &Dunbox::LostFocus, this, [this] { txtTesto_LostFocus(); });
  CentraForm(this);
  Form_Load();
}

void FrmTesto::Costruisci() {
  setObjectName(QStringLiteral("FrmTesto"));
  setWindowTitle(QStringLiteral("Testo Descrittivo"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  QPalette sfondo = palette();
  sfondo.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  sfondo.setBrush(QPalette::Window, QBrush(ui::PictureStore::pixmap(QStringLiteral("imgSfondoForm"))));
  setPalette(sfondo);
  setAutoFillBackground(true);
  auto* v = new QVBoxLayout(this);

  txtTesto_ = new Dunbox(this);
  txtTesto_->setObjectName(QStringLiteral("txtTesto"));
  txtTesto_->setMultiline(true);
  txtTesto_->setMinimumSize(620, 320);
  // A long text scrolls; the editor's box has no shadow.
  if (auto* riga = txtTesto_->findChild<QPlainTextEdit*>()) riga->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (auto* ombra = txtTesto_->findChild<QWidget*>(QStringLiteral("ShpOmbra"))) ombra->hide();
  v->addWidget(txtTesto_, 1);

  lblTesto_ = ui::named<QLabel>(this, QStringLiteral("lblTesto"));
  lblTesto_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Normal, true));
  lblTesto_->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; }"));
  lblTesto_->setWordWrap(true);
  v->addWidget(lblTesto_);

  auto* riga = new QHBoxLayout;
  lblMaxRighe_ = ui::named<QLabel>(this, QStringLiteral("lblMaxRighe"));
  riga->addWidget(lblMaxRighe_);
  lblNonModif_ = ui::named<QLabel>(this, QStringLiteral("lblNonModif"), QStringLiteral("Testo descrittivo NON MODIFICABILE"));
  lblNonModif_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  lblNonModif_->setStyleSheet(QStringLiteral("QLabel { color: #C00000; }"));
  riga->addWidget(lblNonModif_);
  riga->addStretch(1);
  cmdConfTesto_ = new ui::PictureButton(QStringLiteral("cmdConfTesto"), QStringLiteral("imgConferma"), this);
  cmAnnTesto_ = new ui::PictureButton(QStringLiteral("cmAnnTesto"), QStringLiteral("imgAnnulla"), this);
  for (ui::PictureButton* b : {cmdConfTesto_, cmAnnTesto_}) {
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(64, 52);
    riga->addWidget(b);
  }
  // Only this caption is fixed; the other button's depends on the mode and is set in Form_Load.
  cmdConfTesto_->setText(QStringLiteral("Conferma"));
  v->addLayout(riga);
}

// For example 10 lines allow 700 characters. From 469 lines on (32830) the product exceeds a
// qint16, so Form_Load caps the box's limit at 32767.
int FrmTesto::Massimo() const { return parametri_.maxRighe * kCaratteriRiga; }

// The order matters: the text goes in before the limit, so that a longer one is not cut, and
// before the caret, which must fall inside it.
void FrmTesto::Form_Load() {
  txtTesto_->setText(parametri_.testo);
  // A position outside the text is brought to its nearest end: 25 in a text of 10 characters
  // becomes 10, and a negative one becomes 0.
  txtTesto_->shownBox().setSelStart(std::clamp(parametri_.posizione, 0, static_cast<int>(parametri_.testo.size())));
  lblTesto_->setText(parametri_.titolo);
  lblMaxRighe_->setText(QStringLiteral("Numero massimo di righe: ") + QString::number(parametri_.maxRighe));
  // A text given longer than the limit is shown whole; it only cannot grow.
  txtTesto_->setMaxLength(static_cast<qint16>(std::clamp(Massimo(), 0, 32767)));
  const bool lettura = parametri_.modo == kModoLettura;
  lblNonModif_->setVisible(lettura);
  cmdConfTesto_->setEnabled(!lettura);
  cmAnnTesto_->setText(lettura ? QStringLiteral("Esci") : QStringLiteral("Annulla"));
  // Besides barring edits, the lock makes txtTesto_LostFocus pass the text as it is, so a "#" in a
  // text that is only shown stays.
  txtTesto_->setLocked(lettura);
}

// The two routes differ in the capitals: composed text counts as typed and is raised, pasted text
// keeps its case. The text goes in at the caret Form_Load placed.
void FrmTesto::Inserisci(const InserimentoTesto& inserito) {
  controls::InnerBox& box = txtTesto_->shownBox();
  inserito.incollato ? box.pasteText(inserito.testo) : box.composeText(inserito.testo);
}

void FrmTesto::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The focus goes to the inner editing widget, the same one txtTesto_LostFocus asks about when it
  // decides whether to warn.
  ui::service().setFocus(txtTesto_->shownBox().widget());
}

// Runs both when the box loses the focus, where the result is ignored, and from
// cmdConfTesto_Click, where false stops the confirmation. Running twice does no harm: once the "#"
// are replaced, the second pass finds none.
bool FrmTesto::txtTesto_LostFocus() {
  // Nothing is kept when the user leaves for Annulla.
  if (txtTesto_->Locked() || QApplication::focusWidget() == cmAnnTesto_) return true;
  // The text keeps the focus when it has just been refused on leaving it: no second box then.
  const bool avvisa = !txtTesto_->shownBox().widget()->hasFocus();
  // "SHARP" is four characters longer than "#": with one line allowed (70), a text of 67
  // characters holding one "#" would become 71 and is refused.
  const std::optional<QString> sostituito = SostituisciSharp(txtTesto_->Text(), Massimo(), avvisa);
  if (!sostituito) {
    ui::service().setFocus(txtTesto_->shownBox().widget());
    return false;
  }
  if (*sostituito != txtTesto_->Text()) txtTesto_->setText(*sostituito);
  return true;
}

void FrmTesto::cmdConfTesto_Click() {
  // The text must fit once "#" is replaced, however the button was pressed.
  if (!txtTesto_LostFocus()) return;
  // Read after the check, so the caller gets the text with "#" already replaced, and stored before
  // the window closes.
  confermato_ = txtTesto_->Text();
  done(QDialog::Accepted);
}

// confermato_ is left empty, and done is needed because reject does nothing here.
void FrmTesto::cmAnnTesto_Click() { done(QDialog::Rejected); }
