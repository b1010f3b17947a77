// The site editor's layout: the operator's frame, the tab "Sez. B.1" with the site's fields, the
// pages of the three tabs nothing reaches (their controls: componen_dormienti.cpp), and the toolbar.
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
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "shared/elementi_finestra.h"
#include "sites/finestre/componen.h"

namespace {

// A value the window shows and nobody types.
QLabel* Pannello(const QString& nome, QWidget* parent, Qt::Alignment allineamento, int larghezza = 0) {
  auto* l = Riquadro(nome, parent, allineamento);
  l->setFont(QFont(QStringLiteral("Arial"), 9));
  if (larghezza > 0) l->setFixedWidth(larghezza);
  return l;
}

}  // namespace

// Builds the window from top to bottom: header, tabs, toolbar, then the panel PanOre, which the
// hours commands later move by hand and raise above the rest. The site's page must stay the first
// tab, because ControllaDati selects index 0 to show a wrong field.
void Componen::Costruisci() {
  setObjectName(QStringLiteral("Componen"));
  setWindowTitle(QStringLiteral("Sez.B - Sedi Interessate "));
  QFont carattere(QStringLiteral("Arial"), 9, QFont::Bold);
  setFont(carattere);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 8, 8, 8);
  v->addWidget(Intestazione());
  SSTab1_ = ui::named<QTabWidget>(this, QStringLiteral("SSTab1"));
  SSTab1_->addTab(SchedaSede(), QStringLiteral("Sez. B.1"));
  // Each entry names the page, its frame's caption and the method that fills it. The three pages
  // are built here, in this order, together with the window.
  schedeDormienti_ = {
      SchedaDormiente(QStringLiteral("Scheda1"), QStringLiteral(" 2.2 Autocertificazione"), &Componen::Autocertificazione),
      SchedaDormiente(QStringLiteral("Scheda2"), QStringLiteral(" 2.3 Accreditamento"), &Componen::Accreditamento),
      SchedaDormiente(QStringLiteral("Scheda3"), QStringLiteral(" 2.4 Previsione Ore Corsi Rientranti Nell'Anno Formativo"),
                      &Componen::PrevisioneOre)};
  // The count must match the list above. Page i lands at tab index i + 1, after the site's page,
  // so the first one, captioned "Tab 1", is at index 1.
  for (int i = 0; i < 3; ++i) SSTab1_->addTab(schedeDormienti_[i], QStringLiteral("Tab %1").arg(i + 1));
  v->addWidget(SSTab1_, 1);
  v->addWidget(BarraPulsanti());
  // The size is in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, and 9540 by
  // 7815 becomes 636 by 521.
  setFixedSize(controls::toPixels(QSize(9540, 7815)));
  CostruisciPanOre();
}

// The two codes have fixed widths, 34 and 64 pixels, and the name takes the rest through its
// stretch factor. The labels are kept in members because their texts are not set here.
QWidget* Componen::Intestazione() {
  auto* f = ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral(" Operatore selezionato"));
  auto* h = new QHBoxLayout(f);
  h->setContentsMargins(8, 4, 8, 6);
  lblGrOpe_ = Pannello(QStringLiteral("lblGrOpe"), f, Qt::AlignHCenter, 34);
  lblOpe_ = Pannello(QStringLiteral("lblOpe"), f, Qt::AlignRight, 64);
  lblDenOpe_ = Pannello(QStringLiteral("lblDenOpe"), f, Qt::AlignLeft);
  h->addWidget(lblGrOpe_);
  h->addWidget(lblOpe_);
  h->addWidget(lblDenOpe_, 1);
  return f;
}

// Lays the fields on a grid of nine rows and seven columns, with captions mostly in column 0.
// Fields are kept in members, to be filled and read by other methods; most captions are not. A new
// row must keep to the same seven columns, or the spans no longer line up.
QWidget* Componen::SchedaSede() {
  auto* scheda = new QWidget(this);
  auto* v = new QVBoxLayout(scheda);
  auto* f = ui::named<QGroupBox>(scheda, QStringLiteral("Frame2"), QStringLiteral(" B.1 Dati anagrafici riferiti alla sede interessata "));
  auto* g = new QGridLayout(f);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(7);

  lblComponente_ = Pannello(QStringLiteral("lblComponente"), f, Qt::AlignRight, 70);
  g->addWidget(Etichetta(QStringLiteral("Progressivo  anagrafico regionale della sede interessata"), f), 0, 0, 1, 4);
  g->addWidget(lblComponente_, 0, 4, 1, 2, Qt::AlignLeft);

  txtDenominazione_ = ui::named<QPlainTextEdit>(f, QStringLiteral("txtDenominazione"));
  txtDenominazione_->setFont(QFont(QStringLiteral("Arial"), 9));
  txtDenominazione_->setFixedHeight(42);
  // By default a plain text editor takes the Tab key as a character; this makes Tab move on to the
  // next field.
  txtDenominazione_->setTabChangesFocus(true);
  g->addWidget(Etichetta(QStringLiteral("Denominazione"), f), 1, 0, Qt::AlignTop);
  g->addWidget(txtDenominazione_, 1, 1, 1, 6);

  cmbTipoCompo_ = NuovaLista(QStringLiteral("cmbTipoCompo"), f);
  lblSedeOcc_ = ui::named<QLabel>(f, QStringLiteral("lblSedeOcc"), QStringLiteral("SEDE OCCASIONALE"));
  lblSedeOcc_->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
  // This label occupies the same cells as cmbTipoCompo_, row 2 from column 1 across four columns.
  // It starts hidden because the two would overlap if shown together.
  lblSedeOcc_->hide();
  g->addWidget(Etichetta(QStringLiteral("Tipo di sede interessata"), f), 2, 0);
  g->addWidget(cmbTipoCompo_, 2, 1, 1, 4);
  g->addWidget(lblSedeOcc_, 2, 1, 1, 4);

  // The button stands in the caption column and takes the place of a label for the municipality's
  // row.
  cmdComu_ = ui::named<QPushButton>(f, QStringLiteral("cmdComu"), QStringLiteral("Comune"));
  cmdComu_->setFont(QFont(QStringLiteral("Arial"), 9));
  txtComDes_ = Casella(QStringLiteral("txtComDes"), f, 30);
  lblCodComune_ = Pannello(QStringLiteral("lblCodComune"), f, Qt::AlignLeft, 64);
  lblSigProv_ = Pannello(QStringLiteral("lblSigProv"), f, Qt::AlignHCenter, 34);
  lblProv_ = ui::named<QLabel>(f, QStringLiteral("lblProv"));
  // Hidden and not placed in the grid: it takes no room in the row, where "Prov." is followed by
  // lblSigProv_.
  lblProv_->hide();
  g->addWidget(cmdComu_, 3, 0);
  g->addWidget(txtComDes_, 3, 1, 1, 2);
  g->addWidget(Etichetta(QStringLiteral("codice istat"), f), 3, 3, Qt::AlignRight);
  g->addWidget(lblCodComune_, 3, 4);
  g->addWidget(Etichetta(QStringLiteral("Prov."), f), 3, 5, Qt::AlignRight);
  g->addWidget(lblSigProv_, 3, 6);

  txtCap_ = Casella(QStringLiteral("txtCap"), f, 5);
  txtCap_->setFixedWidth(64);
  txtIndirizzo_ = Casella(QStringLiteral("txtIndirizzo"), f, 50);
  g->addWidget(Etichetta(QStringLiteral("C.A.P."), f), 4, 0);
  g->addWidget(txtCap_, 4, 1);
  g->addWidget(Etichetta(QStringLiteral("Indirizzo"), f), 4, 2, Qt::AlignRight);
  g->addWidget(txtIndirizzo_, 4, 3, 1, 4);

  // Unlike the other captions these two are named and kept in members, so they can be reached
  // after the page is built.
  lblStatoEstero_ = Etichetta(QStringLiteral("Stato Estero"), f, QStringLiteral("lblStatoEstero"));
  lblCittaEstero_ = Etichetta(QStringLiteral("Città Estera"), f, QStringLiteral("lblCittaEstero"));
  txtStatoEstero_ = Casella(QStringLiteral("txtStatoEstero"), f, 30);
  txtCittaEstero_ = Casella(QStringLiteral("txtCittaEstero"), f, 30);
  g->addWidget(lblStatoEstero_, 5, 0);
  g->addWidget(txtStatoEstero_, 5, 1, 1, 2);
  g->addWidget(lblCittaEstero_, 5, 3, Qt::AlignRight);
  g->addWidget(txtCittaEstero_, 5, 4, 1, 3);

  txtTel_ = Casella(QStringLiteral("txtTel"), f, 13, Qt::AlignRight);
  txtFax_ = Casella(QStringLiteral("txtFax"), f, 15, Qt::AlignRight);
  g->addWidget(Etichetta(QStringLiteral("Telefono"), f), 6, 0);
  g->addWidget(txtTel_, 6, 1, 1, 2);
  g->addWidget(Etichetta(QStringLiteral("Fax"), f), 6, 3, Qt::AlignRight);
  g->addWidget(txtFax_, 6, 4, 1, 3);

  txtPostaElettronica_ = Casella(QStringLiteral("txtPostaElettronica"), f, 80);
  g->addWidget(Etichetta(QStringLiteral("Indirizzo di posta elettronica"), f), 7, 0);
  g->addWidget(txtPostaElettronica_, 7, 1, 1, 6);

  txtRiferimento_ = Casella(QStringLiteral("txtRiferimento"), f, 30);
  g->addWidget(Etichetta(QStringLiteral("Persone di riferimento"), f), 8, 0);
  g->addWidget(txtRiferimento_, 8, 1, 1, 6);

  // Spare width goes to columns 2 and 4, so the fields spanning them widen: the municipality and
  // the telephone through column 2, the fax through column 4, the address through column 4 as
  // well.
  g->setColumnStretch(2, 1);
  g->setColumnStretch(4, 1);
  v->addWidget(f);
  // Takes the spare height, which keeps the frame at the top of the page.
  v->addStretch(1);
  return scheda;
}

// A tab nothing reaches: its page and its frame, which `riempi` fills with the tab's controls.
QWidget* Componen::SchedaDormiente(const QString& nome, const QString& cornice, void (Componen::*riempi)(QGroupBox*)) {
  auto* scheda = ui::named<QWidget>(this, nome);
  auto* v = new QVBoxLayout(scheda);
  // The frame's name derives from the page's: "Scheda1" gives "Scheda1Frame". The frame must exist
  // before `riempi` runs, since the controls are put into it.
  auto* f = ui::named<QGroupBox>(scheda, nome + QStringLiteral("Frame"), cornice);
  (this->*riempi)(f);
  v->addWidget(f, 1);
  return scheda;
}

// The bar is one widget kept in FrmPulsanti_, so opening PanOre can disable its buttons together
// and ChiudiPanOre can enable them again.
QWidget* Componen::BarraPulsanti() {
  auto* barra = FrmPulsanti_ = ui::named<QFrame>(this, QStringLiteral("FrmPulsanti"));
  auto* h = new QHBoxLayout(barra);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // The four texts go by position: first, previous, next, last. Changing their order would put
  // them on the wrong buttons.
  navigazione_.Costruisci(h, barra,
                          {"Prima Sede Interessata", "Sede Interessata Precedente ", "Sede Interessata Successiva ",
                           "Ultima Sede Interessata "},
                          QSize(46, 44));
  AggiungiPulsanti(h, barra, {{&cmdVai_, "cmdVai", "imgVai", "Vai alla Sede Interessata"}}, QSize(46, 44));
  // The stretch parts the bar: moving among sites on the left, help, save and exit on the right.
  h->addStretch(1);
  AggiungiPulsanti(h, barra,
                   {{&cmdAiuto_, "cmdAiuto", "imgHelp", "Aiuto "},
                    {&cmdSalva_, "cmdSalva", "imgSalva", "Salva Modifiche "},
                    {&cmdEsci_, "cmdEsci", "imgExit", "Esci "}},
                   QSize(46, 44));
  return barra;
}
