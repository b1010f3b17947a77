// The site editor's layout: the operator's frame, the tab "Sez. B.1" with the site's fields, the
// three tabs nothing reaches, and the toolbar.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/boxbase/twips.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "sites/componen.h"

namespace {

// A control named as in the window's design.
template <typename T, typename... A>
T* Crea(const QString& nome, QWidget* parent, A&&... argomenti) {
  // The parent goes last, after any other arguments, as in the constructors of Qt's widgets: a
  // QLabel gets (text, parent), a QLineEdit just (parent). The parent owns the new widget, so
  // callers keep plain pointers and delete nothing.
  auto* w = new T(std::forward<A>(argomenti)..., parent);
  w->setObjectName(nome);
  return w;
}

const QFont kCarattere(QStringLiteral("Arial"), 9);

// A caption beside a field, in the plain weight.
QLabel* Didascalia(const QString& testo, QWidget* parent, const QString& nome = QString()) {
  // The name comes last and may be left out, since most captions are never looked up again; those
  // kept as members are given one.
  auto* l = Crea<QLabel>(nome, parent, testo);
  l->setFont(kCarattere);
  return l;
}

// A value the window shows and nobody types: a sunken white panel.
QLabel* Pannello(const QString& nome, QWidget* parent, int larghezza = 0) {
  auto* l = Crea<QLabel>(nome, parent);
  l->setFont(kCarattere);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAutoFillBackground(true);
  l->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 3px; }"));
  l->setMinimumHeight(22);
  // A width of 0 leaves the panel free to grow with its layout, as lblDenOpe does.
  if (larghezza > 0) l->setFixedWidth(larghezza);
  return l;
}

QLineEdit* Campo(const QString& nome, QWidget* parent, int limite, Qt::Alignment allineamento = Qt::AlignLeft) {
  auto* t = Crea<QLineEdit>(nome, parent);
  t->setFont(kCarattere);
  // The limit is in characters, and QLineEdit also cuts a longer text set from code, so a stored
  // value beyond it would be shown shortened.
  t->setMaxLength(limite);
  // Callers give the horizontal part alone; the vertical centring is added here because
  // setAlignment replaces both.
  t->setAlignment(allineamento | Qt::AlignVCenter);
  return t;
}

}  // namespace

// Builds the whole window and fills the member pointers to its controls, so it has to run before
// any code that uses them. The signals are not connected here. From top to bottom come the
// operator's frame, the tabs and the toolbar.
void Componen::Costruisci() {
  setObjectName(QStringLiteral("Componen"));
  setWindowTitle(QStringLiteral("Sez.B - Sedi Interessate "));
  QFont carattere(QStringLiteral("Arial"), 9, QFont::Bold);
  // Child widgets inherit this font unless they set their own, as the captions and fields do with
  // kCarattere.
  setFont(carattere);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 8, 8, 8);
  v->addWidget(Intestazione());
  SSTab1_ = Crea<QTabWidget>(QStringLiteral("SSTab1"), this);
  SSTab1_->addTab(SchedaSede(), QStringLiteral("Sez. B.1"));
  // Kept in an array so that the loop below can add them after the site's tab: entry 0 becomes tab
  // index 1 with the caption "Tab 1", and entry 2 becomes tab index 3 with the caption "Tab 3".
  schedeDormienti_ = {SchedaDormiente(QStringLiteral("Scheda1"), QStringLiteral(" 2.2 Autocertificazione")),
                      SchedaDormiente(QStringLiteral("Scheda2"), QStringLiteral(" 2.3 Accreditamento")),
                      SchedaDormiente(QStringLiteral("Scheda3"),
                                      QStringLiteral(" 2.4 Previsione Ore Corsi Rientranti Nell'Anno Formativo"))};
  for (int i = 0; i < 3; ++i) SSTab1_->addTab(schedeDormienti_[i], QStringLiteral("Tab %1").arg(i + 1));
  // The stretch gives the tabs the height that the frame and the toolbar leave over.
  v->addWidget(SSTab1_, 1);
  v->addWidget(BarraPulsanti());
  // Set in twips like the window's design; at 15 twips a pixel this is 636 x 521.
  setFixedSize(controls::toPixels(QSize(9540, 7815)));
}

// Group and code have fixed widths, and the name takes the rest of the row. The panels start
// empty: their text comes from elsewhere.
QWidget* Componen::Intestazione() {
  auto* f = Crea<QGroupBox>(QStringLiteral("Frame1"), this, QStringLiteral(" Operatore selezionato"));
  auto* h = new QHBoxLayout(f);
  h->setContentsMargins(8, 4, 8, 6);
  lblGrOpe_ = Pannello(QStringLiteral("lblGrOpe"), f, 34);
  lblGrOpe_->setAlignment(Qt::AlignCenter);
  lblOpe_ = Pannello(QStringLiteral("lblOpe"), f, 64);
  lblOpe_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblDenOpe_ = Pannello(QStringLiteral("lblDenOpe"), f);
  h->addWidget(lblGrOpe_);
  h->addWidget(lblOpe_);
  h->addWidget(lblDenOpe_, 1);
  return f;
}

// Lays the site's fields on a grid of seven columns, 0 to 6, and nine rows, 0 to 8. Captions sit
// mostly in column 0, and a second pair of caption and field shares some rows from column 2, 3 or
// 5 on. A new field has to fit these spans or it will overlap a neighbour.
QWidget* Componen::SchedaSede() {
  auto* scheda = new QWidget(this);
  auto* v = new QVBoxLayout(scheda);
  auto* f = Crea<QGroupBox>(QStringLiteral("Frame2"), scheda,
                            QStringLiteral(" B.1 Dati anagrafici riferiti alla sede interessata "));
  auto* g = new QGridLayout(f);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(7);

  lblComponente_ = Pannello(QStringLiteral("lblComponente"), f, 70);
  lblComponente_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The long caption spans columns 0 to 3, so that it does not widen column 0 for the rows below.
  g->addWidget(Didascalia(QStringLiteral("Progressivo  anagrafico regionale della sede interessata"), f), 0, 0, 1, 4);
  g->addWidget(lblComponente_, 0, 4, 1, 2, Qt::AlignLeft);

  txtDenominazione_ = Crea<QPlainTextEdit>(QStringLiteral("txtDenominazione"), f);
  txtDenominazione_->setFont(kCarattere);
  txtDenominazione_->setFixedHeight(42);
  // Tab moves on to the next field, as in the single-line fields, instead of entering a tab
  // character in the text.
  txtDenominazione_->setTabChangesFocus(true);
  g->addWidget(Didascalia(QStringLiteral("Denominazione"), f), 1, 0, Qt::AlignTop);
  g->addWidget(txtDenominazione_, 1, 1, 1, 6);

  // Takes its object name in the constructor, so it does not go through Crea.
  cmbTipoCompo_ = new ui::LookupCombo(QStringLiteral("cmbTipoCompo"), f);
  cmbTipoCompo_->setFont(kCarattere);
  // Lies on the same grid cells as cmbTipoCompo_ and starts hidden. Code that shows it has to hide
  // the combo, or the two are drawn over each other.
  lblSedeOcc_ = Crea<QLabel>(QStringLiteral("lblSedeOcc"), f, QStringLiteral("SEDE OCCASIONALE"));
  lblSedeOcc_->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
  lblSedeOcc_->hide();
  g->addWidget(Didascalia(QStringLiteral("Tipo di sede interessata"), f), 2, 0);
  g->addWidget(cmbTipoCompo_, 2, 1, 1, 4);
  g->addWidget(lblSedeOcc_, 2, 1, 1, 4);

  // A button stands where the other rows have their caption, so it also labels the municipality
  // field beside it.
  cmdComu_ = Crea<QPushButton>(QStringLiteral("cmdComu"), f, QStringLiteral("Comune"));
  cmdComu_->setFont(kCarattere);
  txtComDes_ = Campo(QStringLiteral("txtComDes"), f, 30);
  lblCodComune_ = Pannello(QStringLiteral("lblCodComune"), f, 64);
  lblSigProv_ = Pannello(QStringLiteral("lblSigProv"), f, 34);
  lblSigProv_->setAlignment(Qt::AlignCenter);
  // Hidden and given no cell in the grid: if shown, it would not be placed by the layout.
  lblProv_ = Crea<QLabel>(QStringLiteral("lblProv"), f);
  lblProv_->hide();
  g->addWidget(cmdComu_, 3, 0);
  g->addWidget(txtComDes_, 3, 1, 1, 2);
  g->addWidget(Didascalia(QStringLiteral("codice istat"), f), 3, 3, Qt::AlignRight);
  g->addWidget(lblCodComune_, 3, 4);
  g->addWidget(Didascalia(QStringLiteral("Prov."), f), 3, 5, Qt::AlignRight);
  g->addWidget(lblSigProv_, 3, 6);

  // Five characters, the length of an Italian postal code.
  txtCap_ = Campo(QStringLiteral("txtCap"), f, 5);
  txtCap_->setFixedWidth(64);
  txtIndirizzo_ = Campo(QStringLiteral("txtIndirizzo"), f, 50);
  g->addWidget(Didascalia(QStringLiteral("C.A.P."), f), 4, 0);
  g->addWidget(txtCap_, 4, 1);
  g->addWidget(Didascalia(QStringLiteral("Indirizzo"), f), 4, 2, Qt::AlignRight);
  g->addWidget(txtIndirizzo_, 4, 3, 1, 4);

  // These captions are named and kept as members, unlike the others, so that they can be reached
  // together with their two fields.
  lblStatoEstero_ = Didascalia(QStringLiteral("Stato Estero"), f, QStringLiteral("lblStatoEstero"));
  lblCittaEstero_ = Didascalia(QStringLiteral("Città Estera"), f, QStringLiteral("lblCittaEstero"));
  txtStatoEstero_ = Campo(QStringLiteral("txtStatoEstero"), f, 30);
  txtCittaEstero_ = Campo(QStringLiteral("txtCittaEstero"), f, 30);
  g->addWidget(lblStatoEstero_, 5, 0);
  g->addWidget(txtStatoEstero_, 5, 1, 1, 2);
  g->addWidget(lblCittaEstero_, 5, 3, Qt::AlignRight);
  g->addWidget(txtCittaEstero_, 5, 4, 1, 3);

  // Telephone and fax differ in length, 13 and 15 characters, and both are aligned right.
  txtTel_ = Campo(QStringLiteral("txtTel"), f, 13, Qt::AlignRight);
  txtFax_ = Campo(QStringLiteral("txtFax"), f, 15, Qt::AlignRight);
  g->addWidget(Didascalia(QStringLiteral("Telefono"), f), 6, 0);
  g->addWidget(txtTel_, 6, 1, 1, 2);
  g->addWidget(Didascalia(QStringLiteral("Fax"), f), 6, 3, Qt::AlignRight);
  g->addWidget(txtFax_, 6, 4, 1, 3);

  txtPostaElettronica_ = Campo(QStringLiteral("txtPostaElettronica"), f, 80);
  g->addWidget(Didascalia(QStringLiteral("Indirizzo di posta elettronica"), f), 7, 0);
  g->addWidget(txtPostaElettronica_, 7, 1, 1, 6);

  txtRiferimento_ = Campo(QStringLiteral("txtRiferimento"), f, 30);
  g->addWidget(Didascalia(QStringLiteral("Persone di riferimento"), f), 8, 0);
  g->addWidget(txtRiferimento_, 8, 1, 1, 6);

  // Columns 2 and 4 share the spare width equally, while the others stay near the size their
  // contents ask for.
  g->setColumnStretch(2, 1);
  g->setColumnStretch(4, 1);
  v->addWidget(f);
  // Takes up the height left below the frame, which would otherwise stretch and spread its rows
  // apart.
  v->addStretch(1);
  return scheda;
}

// A tab nothing reaches: its page and its frame, ready for the tab's controls.
QWidget* Componen::SchedaDormiente(const QString& nome, const QString& cornice) {
  // The page carries the given name and its frame the same name with "Frame" added: "Scheda1"
  // holds "Scheda1Frame".
  auto* scheda = Crea<QWidget>(nome, this);
  auto* v = new QVBoxLayout(scheda);
  auto* f = Crea<QGroupBox>(nome + QStringLiteral("Frame"), scheda, cornice);
  // The layout installs itself on the frame, which then owns it, so no pointer is kept. It holds
  // nothing yet.
  new QVBoxLayout(f);
  v->addWidget(f, 1);
  return scheda;
}

QWidget* Componen::BarraPulsanti() {
  auto* barra = Crea<QFrame>(QStringLiteral("FrmPulsanti"), this);
  auto* h = new QHBoxLayout(barra);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // Each row pairs the address of a member pointer with the button's name, picture and tooltip,
  // and the loop stores the new button through that address. The order of the rows is the order on
  // the toolbar.
  const struct {
    ui::PictureButton** pulsante;
    const char *nome, *immagine, *suggerimento;
  } pulsanti[] = {
      {&cmdFirst_, "cmdFirst", "imgPrimo", "Prima Sede Interessata"},
      {&cmdPrevious_, "cmdPrevious", "imgDietro", "Sede Interessata Precedente "},
      {&cmdNext_, "cmdNext", "imgAvanti", "Sede Interessata Successiva "},
      {&cmdLast_, "cmdLast", "imgUltimo", "Ultima Sede Interessata "},
      {&cmdVai_, "cmdVai", "imgVai", "Vai alla Sede Interessata"},
      {&cmdAiuto_, "cmdAiuto", "imgHelp", "Aiuto "},
      {&cmdSalva_, "cmdSalva", "imgSalva", "Salva Modifiche "},
      {&cmdEsci_, "cmdEsci", "imgExit", "Esci "},
  };
  for (const auto& p : pulsanti) {
    // fromLatin1 suits the table because its texts are plain ASCII; an accented letter in a UTF-8
    // source would come out as two characters.
    auto* b = new ui::PictureButton(QString::fromLatin1(p.nome), QString::fromLatin1(p.immagine), barra);
    b->setToolTip(QString::fromLatin1(p.suggerimento));
    b->setFixedSize(46, 44);
    *p.pulsante = b;
    h->addWidget(b);
    // Works because the member was assigned just above. The stretch after cmdVai leaves the first
    // five buttons on the left and pushes help, save and exit to the right edge.
    if (b == cmdVai_) h->addStretch(1);
  }
  return barra;
}
