// The operator sheet's layout: three tabs of frames, the ATS box and the button row.
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/velbox/velbox.h"
#include "operator/finestre/operator.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "shared/elementi_finestra.h"

namespace {

// The identification codes: bold on a panel of their own width.
QLabel* Codice(const QString& nome, QWidget* parent, int larghezza, const QString& esempio, Qt::Alignment allineamento) {
  auto* l = Riquadro(nome, parent, allineamento);
  l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  l->setFixedSize(larghezza, 22);
  // Sample text that fills the panel until CaricaOperatore writes the real code over it.
  l->setText(esempio);
  return l;
}

// Day, month and year boxes: centred, as wide as their digits.
QLineEdit* CasellaData(const QString& nome, QWidget* parent, int lunghezza) {
  auto* t = Casella(nome, parent, lunghezza, Qt::AlignHCenter);
  // Two widths are enough: 46 pixels for a four-digit year, 30 for a day or a month.
  t->setFixedWidth(lunghezza == 4 ? 46 : 30);
  return t;
}

// A validating box: single line, left-aligned, letters turned to upper case.
Velbox* Validante(const QString& nome, QWidget* parent, int lunghezza) {
  auto* b = ui::named<Velbox>(parent, nome);
  // The limit is passed as a qint16, so lengths have to stay within its range; those used on this
  // sheet go from 1 to 30.
  b->setMaxLength(static_cast<qint16>(lunghezza));
  b->setTipoInserimento(velbox::Maiuscolo);
  b->setFixedHeight(27);
  return b;
}

ui::LookupCombo* Lista(const QString& nome, QWidget* parent) {
  auto* c = NuovaLista(nome, parent);
  // Asks for room for about 20 characters whatever the items are, since the lists are still empty
  // when the layout is built and IniCombo fills them later.
  c->setMinimumContentsLength(20);
  return c;
}

// The object name is optional: frames that nothing needs to find by name are created with an empty
// one.
QGroupBox* Frame(const QString& titolo, QWidget* parent, const QString& nome = QString()) {
  auto* f = ui::named<QGroupBox>(parent, nome, titolo);
  f->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  return f;
}

// "gg / mm / anno": the three boxes of a date under their headings.
QWidget* Data(QWidget* parent, QLineEdit* gg, QLineEdit* mm, QLineEdit* aaaa, const QString& anno) {
  auto* w = new QWidget(parent);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(0);
  const QString titoli[] = {QStringLiteral("gg"), QStringLiteral("mm"), anno};
  QLineEdit* caselle[] = {gg, mm, aaaa};
  // Boxes take the even columns and slashes the odd ones between them: i = 1 puts the month in
  // column 2 and its slash in column 3, while the year in column 4 has none. Headings sit in row 0
  // and boxes in row 1.
  for (int i = 0; i < 3; ++i) {
    g->addWidget(Etichetta(titoli[i], w), 0, 2 * i, Qt::AlignHCenter);
    // The caller created the boxes under its own frame; from here on they belong to w and are
    // shown, moved and destroyed with it.
    caselle[i]->setParent(w);
    g->addWidget(caselle[i], 1, 2 * i);
    if (i < 2) g->addWidget(Etichetta(QStringLiteral("/"), w), 1, 2 * i + 1);
  }
  // The empty column 6 takes all the spare width, so the three boxes stay close together on the
  // left.
  g->setColumnStretch(6, 1);
  return w;
}

// A tab page holding its frames one under the other.
QWidget* Pagina(QWidget* parent, std::initializer_list<QWidget*> frames) {
  auto* pagina = new QWidget(parent);
  auto* v = new QVBoxLayout(pagina);
  for (QWidget* f : frames) {
    // The frames were created with the tab widget as parent and pass to the page, which then owns
    // them.
    f->setParent(pagina);
    v->addWidget(f);
  }
  // The stretch at the end takes the spare height, so the frames keep to the top of the page.
  v->addStretch(1);
  return pagina;
}

}  // namespace

// Creates every widget the other methods reach through the members, so it has to run before
// FiltriCaselle, IniCombo, CaricaOperatore and Valori, which use those pointers without testing
// them.
void Operator::Costruisci() {
  setObjectName(QStringLiteral("Operator"));
  setWindowTitle(QStringLiteral("Sezione A - Operatore"));
  setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  // The selector names the dialog by the object name set above, so the grey background applies to
  // the window itself and is not imposed on the boxes and lists inside it.
  setStyleSheet(QStringLiteral("QDialog#Operator { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 8, 8, 6);

  // Has to exist before the three page methods run, because they create their frames with SSTab1_
  // as parent.
  SSTab1_ = ui::named<QTabWidget>(this, QStringLiteral("SSTab1"));
  SSTab1_->addTab(SchedaA1A2(), QStringLiteral("Sezioni A.1 - A.2"));
  SSTab1_->addTab(SchedaA3A4(), QStringLiteral("Sezione A.3/A.4"));
  SSTab1_->addTab(SchedaPrecedente(), QStringLiteral("Dom. Precedente"));
  // The stretch factor gives the tabs the extra height when the window grows; the ATS row and the
  // buttons keep theirs.
  v->addWidget(SSTab1_, 1);

  auto* ats = new QHBoxLayout;
  auto* testoATS = Etichetta(QStringLiteral("Se è prevista, per la gestione di questo corso, la costituzione di "
                                            "Associazione Temporanea di Scopo/Accordo, contrassegnare l'opzione"),
                             this);
  testoATS->setWordWrap(true);
  ats->addWidget(testoATS, 1);
  // The box carries no text of its own: the wrapped label on its left is its caption.
  chkATS_ = ui::named<QCheckBox>(this, QStringLiteral("chkATS"));
  ats->addWidget(chkATS_);
  v->addLayout(ats);
  v->addWidget(BarraPulsanti());
  resize(660, 480);
}

QWidget* Operator::SchedaA1A2() {
  auto* a1 = Frame(QStringLiteral(" A.1 Codici di identificazione "), SSTab1_);
  auto* g = new QGridLayout(a1);
  // The three codes are panels rather than input boxes, so the user cannot change them here;
  // Valori reads them back as CaricaOperatore wrote them.
  lblGrOpe_ = Codice(QStringLiteral("lblGrOpe"), a1, 26, QStringLiteral("X"), Qt::AlignHCenter);
  lblOpe_ = Codice(QStringLiteral("lblOpe"), a1, 60, QStringLiteral("XXXXX"), Qt::AlignRight);
  lblCodFisc_ = Codice(QStringLiteral("lblCodFisc"), a1, 150, QString(16, QLatin1Char('X')), Qt::AlignLeft);
  auto* codici = new QHBoxLayout;
  codici->addWidget(lblGrOpe_);
  codici->addWidget(lblOpe_);
  codici->addStretch(1);
  codici->addWidget(Etichetta(QStringLiteral("Codice Fiscale"), a1));
  codici->addWidget(lblCodFisc_);
  g->addWidget(Etichetta(QStringLiteral("Codice anagrafico regionale dell'operatore"), a1), 0, 0);
  g->addLayout(codici, 0, 1);
  // The operator type, its caption and underline stay hidden: loaded and saved as they are.
  auto* tipo = Etichetta(QStringLiteral("Tipo Operatore"), a1, QStringLiteral("lblTipoOper"));
  auto* linea = ui::named<QFrame>(a1, QStringLiteral("linTipoOper"));
  linea->setFrameShape(QFrame::HLine);
  // Though never shown, the list has to exist and be filled: CaricaOperatore selects the stored
  // type in it and Valori reads the type from it.
  cmbTOper_ = Lista(QStringLiteral("cmbTOper"), a1);
  g->addWidget(tipo, 1, 0);
  g->addWidget(linea, 2, 0);
  g->addWidget(cmbTOper_, 1, 1);
  // The element type is spelled out because the three pointers have different classes, from which
  // a braced list could not deduce a common one. Hidden widgets take no space in a Qt layout, so
  // no gap is left between the codes and the name.
  for (QWidget* w : std::initializer_list<QWidget*>{tipo, linea, cmbTOper_}) w->hide();
  txtDenomi_ = Casella(QStringLiteral("txtDenomi"), a1, 100);
  g->addWidget(Etichetta(QStringLiteral("Denominazione"), a1), 3, 0);
  g->addWidget(txtDenomi_, 3, 1);
  cmbCorrispondenza_ = Lista(QStringLiteral("cmbCorrispondenza"), a1);
  auto* corrispondenza = Etichetta(QStringLiteral("Componente responsabile della corrispondenza"), a1);
  corrispondenza->setWordWrap(true);
  g->addWidget(corrispondenza, 4, 0);
  g->addWidget(cmbCorrispondenza_, 4, 1);
  g->setColumnStretch(1, 1);

  auto* a2 = Frame(QStringLiteral(" A.2 Legale rappresentante o procuratore firmatario della convenzione "), SSTab1_);
  auto* h = new QGridLayout(a2);
  txtLegNome_ = Casella(QStringLiteral("txtLegNome"), a2, 35);
  h->addWidget(Etichetta(QStringLiteral("Cognome e nome"), a2), 0, 0);
  h->addWidget(txtLegNome_, 0, 1, 1, 4);
  // The two buttons fill the birthplace through a picker, as an alternative to typing it:
  // cmdComuNasc_Click also sets the province, cmdStatoEstero_Click empties and disables it.
  cmdComuNasc_ = ui::named<QPushButton>(a2, QStringLiteral("cmdComuNasc"), QStringLiteral("Comune"));
  cmdStatoEstero_ = ui::named<QPushButton>(a2, QStringLiteral("cmdStatoEstero"), QStringLiteral("Stato Estero"));
  txtcomleg_ = Casella(QStringLiteral("txtcomleg"), a2, 30);
  txtProvLeg_ = Casella(QStringLiteral("txtProvLeg"), a2, 2, Qt::AlignHCenter);
  txtProvLeg_->setFixedWidth(34);
  auto* luogo = new QHBoxLayout;
  luogo->addWidget(cmdComuNasc_);
  luogo->addWidget(cmdStatoEstero_);
  luogo->addWidget(txtcomleg_, 1);
  luogo->addWidget(Etichetta(QStringLiteral("Prov."), a2));
  luogo->addWidget(txtProvLeg_);
  h->addWidget(Etichetta(QStringLiteral("Luogo di nascita"), a2), 1, 0);
  // Spans columns 1 to 4, like the name above and the date below, so the three rows share the same
  // left and right edges.
  h->addLayout(luogo, 1, 1, 1, 4);
  txtGGLeg_ = CasellaData(QStringLiteral("txtGGLeg"), a2, 2);
  txtMMLeg_ = CasellaData(QStringLiteral("txtMMLeg"), a2, 2);
  txtAALeg_ = CasellaData(QStringLiteral("txtAALeg"), a2, 4);
  // Data puts its headings above the boxes, so the caption is aligned to the bottom to stand level
  // with the boxes and not with "gg" and "mm".
  h->addWidget(Etichetta(QStringLiteral("Data di nascita"), a2), 2, 0, Qt::AlignBottom);
  h->addWidget(Data(a2, txtGGLeg_, txtMMLeg_, txtAALeg_, QStringLiteral("anno")), 2, 1, 1, 4);
  h->setColumnStretch(1, 1);
  return Pagina(SSTab1_, {a1, a2});
}

QWidget* Operator::SchedaA3A4() {
  auto* a3 = Frame(QStringLiteral(" A.3 Estremi per il versamento dei contributi "), SSTab1_);
  auto* g = new QGridLayout(a3);
  txtIntCC_ = Validante(QStringLiteral("txtIntCC"), a3, 30);
  txtDesBanca_ = Validante(QStringLiteral("txtDesBanca"), a3, 30);
  txtContAge_ = Validante(QStringLiteral("txtContAge"), a3, 5);
  txtIndirAge_ = Validante(QStringLiteral("txtIndirAge"), a3, 30);
  txtNumCC_ = Validante(QStringLiteral("txtNumCC"), a3, 15);
  // 27 characters is the full length of an Italian IBAN.
  txtContIBAN_ = Validante(QStringLiteral("txtContIBAN"), a3, 27);
  txtContABI_ = Validante(QStringLiteral("txtContABI"), a3, 6);
  txtContCAB_ = Validante(QStringLiteral("txtContCAB"), a3, 6);
  txtContCIN_ = Validante(QStringLiteral("txtContCIN"), a3, 1);
  // Each row gives a caption, its box and the grid cell of the caption; the box goes in the next
  // column. The table reads the member pointers when it is built, so the boxes have to be created
  // above it.
  const struct {
    const char* testo;
    Velbox* casella;
    int riga, colonna;
  } conto[] = {
      {"Intest. conto", txtIntCC_, 0, 0},  {"Banca", txtDesBanca_, 1, 0},     {"Agenzia n.", txtContAge_, 2, 0},
      {"Indirizzo", txtIndirAge_, 2, 2},   {"Numero c/c", txtNumCC_, 3, 0},    {"Cod. IBAN", txtContIBAN_, 3, 2},
      {"Cod. ABI", txtContABI_, 4, 0},     {"Cod. CAB", txtContCAB_, 4, 2},    {"Cod. CIN", txtContCIN_, 5, 0},
  };
  for (const auto& c : conto) {
    auto* etichetta = Etichetta(QString::fromUtf8(c.testo), a3);
    g->addWidget(etichetta, c.riga, c.colonna);
    // Boxes in rows 0 and 1 stretch over columns 1 to 3, as they have the row to themselves. From
    // row 2 on, a box takes one cell, leaving room for a second pair: "Agenzia n." uses columns 0
    // and 1, "Indirizzo" columns 2 and 3.
    g->addWidget(c.casella, c.riga, c.colonna + 1, 1, c.riga < 2 ? 3 : 1);
    // ABI, CAB and CIN are kept hidden with their captions.
    if (c.riga >= 4) {
      etichetta->hide();
      c.casella->hide();
    }
  }
  // Columns 1 and 3 hold the boxes and share the spare width equally, while the captions keep
  // their natural size.
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);

  auto* a4 = Frame(QStringLiteral(" A.4 Sede Legale "), SSTab1_);
  auto* h = new QGridLayout(a4);
  txtProvCC_ = Casella(QStringLiteral("txtProvCC"), a4, 2, Qt::AlignHCenter);
  txtProvCC_->setFixedWidth(34);
  txtCodCC_ = Casella(QStringLiteral("txtCodCC"), a4, 7, Qt::AlignRight);
  txtCodCC_->setFixedWidth(70);
  txtAnnCC_ = Casella(QStringLiteral("txtAnnCC"), a4, 4, Qt::AlignRight);
  txtAnnCC_->setFixedWidth(46);
  auto* cciaa = new QHBoxLayout;
  cciaa->addWidget(Etichetta(QStringLiteral("Prov."), a4));
  cciaa->addWidget(txtProvCC_);
  cciaa->addSpacing(12);
  cciaa->addWidget(Etichetta(QStringLiteral("N. Reg.Ditte"), a4));
  cciaa->addWidget(txtCodCC_);
  cciaa->addSpacing(12);
  cciaa->addWidget(Etichetta(QStringLiteral("Anno iscrizione"), a4));
  cciaa->addWidget(txtAnnCC_);
  cciaa->addStretch(1);
  h->addWidget(Etichetta(QStringLiteral("CCIAA"), a4), 0, 0);
  h->addLayout(cciaa, 0, 1);
  // Its items have to stay in the order in which IniCombo adds them, because Valori uses the
  // selected index to read IdAteco.
  cmbAEco_ = Lista(QStringLiteral("cmbAEco"), a4);
  h->addWidget(Etichetta(QStringLiteral("Attività Economica (ISTAT)"), a4), 1, 0);
  h->addWidget(cmbAEco_, 1, 1);
  h->setColumnStretch(1, 1);

  auto* referente = Frame(QStringLiteral(" 1.5 Referente pari opportunità"), SSTab1_, QStringLiteral("frmReferente"));
  auto* r = new QGridLayout(referente);
  txtNominativoReferente_ = Validante(QStringLiteral("txtNominativoReferente"), referente, 30);
  txtCodFiscaleReferente_ = Validante(QStringLiteral("txtCodFiscaleReferente"), referente, 16);
  r->addWidget(Etichetta(QStringLiteral("Nominativo"), referente), 0, 0);
  r->addWidget(txtNominativoReferente_, 0, 1);
  r->addWidget(Etichetta(QStringLiteral("Codice Fiscale"), referente), 1, 0);
  r->addWidget(txtCodFiscaleReferente_, 1, 1);
  // The whole frame is hidden, yet its two boxes are loaded and read like the others. Qt keeps an
  // explicit hide when a widget changes parent, so the frame stays hidden after Pagina moves it.
  referente->hide();
  return Pagina(SSTab1_, {a3, a4, referente});
}

QWidget* Operator::SchedaPrecedente() {
  auto* f = Frame(QStringLiteral(" Eventuale domanda precedente "), SSTab1_);
  auto* g = new QGridLayout(f);
  auto* nota = Etichetta(
      QStringLiteral("Gli operatori che hanno già prodotto la documentazione in concomitanza con la presentazione di "
                     "precedenti Bandi, qualora non siano sopravvenute variazioni, sono esentati da una nuova "
                     "presentazione. In tal caso devono tuttavia indicare gli estremi e il n° di protocollo della "
                     "domanda a cui tale documento è stato allegato."),
      f);
  // Without wrapping, this long note would force the window to the width of a single line.
  nota->setWordWrap(true);
  g->addWidget(nota, 0, 0, 1, 2);
  txtDomPrece_ = Casella(QStringLiteral("txtDomPrece"), f, 20);
  g->addWidget(Etichetta(QStringLiteral("Numero"), f), 1, 0);
  g->addWidget(txtDomPrece_, 1, 1);
  txtGGPrece_ = CasellaData(QStringLiteral("txtGGPrece"), f, 2);
  txtMMPrece_ = CasellaData(QStringLiteral("txtMMPrece"), f, 2);
  txtAAPrece_ = CasellaData(QStringLiteral("txtAAPrece"), f, 4);
  g->addWidget(Etichetta(QStringLiteral("Data"), f), 2, 0, Qt::AlignBottom);
  g->addWidget(Data(f, txtGGPrece_, txtMMPrece_, txtAAPrece_, QStringLiteral("aaaa")), 2, 1);
  // Filled by IniCombo, and selected by CaricaOperatore from the stored DESPROV text, so it
  // matches on the name and not on a code.
  CmbProv_ = Lista(QStringLiteral("CmbProv"), f);
  g->addWidget(Etichetta(QStringLiteral("Provincia"), f), 3, 0);
  g->addWidget(CmbProv_, 3, 1);
  txtDirettiva_ = Casella(QStringLiteral("txtDirettiva"), f, 80);
  g->addWidget(Etichetta(QStringLiteral("Presentata sulla direttiva"), f), 4, 0);
  g->addWidget(txtDirettiva_, 4, 1);
  // A plain box and not a CasellaData: it stands alone, without day and month, and FiltriCaselle
  // gives it the numeric filter but not the DueCifre rewriting on exit.
  txtAnnoDirettiva_ = Casella(QStringLiteral("txtAnnoDirettiva"), f, 4);
  txtAnnoDirettiva_->setFixedWidth(46);
  g->addWidget(Etichetta(QStringLiteral("Anno"), f), 5, 0);
  // The column stretches while the box has a fixed width; without the alignment Qt would centre it
  // in the cell instead of lining it up with the boxes above.
  g->addWidget(txtAnnoDirettiva_, 5, 1, Qt::AlignLeft);
  g->setColumnStretch(1, 1);
  return Pagina(SSTab1_, {f});
}

QWidget* Operator::BarraPulsanti() {
  auto* barra = new QWidget(this);
  auto* h = new QHBoxLayout(barra);
  h->setContentsMargins(0, 0, 0, 0);
  // Added before the buttons, the stretch pushes them to the right edge of the bar.
  h->addStretch(1);
  // Each row gives the address of the member to set, the object name, the picture name and the
  // caption. The button members, CmdATS_ among them, therefore point to nothing usable until this
  // call has run.
  AggiungiPulsanti(h, barra,
                   {{&cmdAiuto_, "cmdAiuto", "imgHelp", " Aiuto "},
                    {&CmdATS_, "CmdATS", "ImgATS", "Sez. 1.5 - Componenti ATS"},
                    {&cmdSedeLeg_, "cmdSedeLeg", "ImgSedeLeg", "Sede Legale"},
                    {&cmdSalva_, "cmdSalva", "imgSalva", "Salva Modifiche "},
                    {&cmdEsci_, "cmdEsci", "imgExit", " Esci "}});
  return barra;
}
