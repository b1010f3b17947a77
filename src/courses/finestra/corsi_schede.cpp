// The course window's layout: the heading, the twelve tabs and the button bar.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/boxbase/twips.h"
#include "courses/finestra/casella_delega.h"
#include "courses/finestra/corsi.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "shared/elementi_finestra.h"

namespace {

// "cmbDest(0)": an element of a control array.
QString Elemento(const QString& nome, int indice) { return nome + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')'); }

// A box of the estimate: the cost and percentage boxes are typed into; the amounts, the student
// boxes and the totals are written by the computation only.
QWidget* CasellaAnno(Campo campo, int anno, QWidget* parent) {
  // NomeControllo gives one name per field and the index makes it unique among the years: a name
  // holding "221" keeps it in year 0, while in year 2 it reads "215" and ends in "(2)". A name
  // without "221" differs only by its index.
  QString nome = QString::fromLatin1(NomeControllo(campo));
  if (anno > 0) nome.replace(QStringLiteral("221"), QStringLiteral("215"));  // the later years' training line
  nome = Elemento(nome, anno);
  switch (campo) {
    // Totals come from Riquadro and the other boxes from Casella, so the function returns a plain
    // QWidget; code that reads or writes a slot of spesa_ has to know which kind the field has.
    case Campo::Tot215: case Campo::Tot75: case Campo::TotAnno: case Campo::Tot: {
      auto* l = Riquadro(nome, parent, Qt::AlignRight);
      l->setMinimumWidth(controls::toPixels(1500));
      return l;
    }
    // Read-only but not disabled: the student count can still take the focus and be copied. The
    // amounts I70 to I74 below are disabled as well, so the user cannot enter them at all. The
    // program can set the text of both.
    case Campo::NumAll221: case Campo::NumAll75: {
      auto* t = Casella(nome, parent, 2, Qt::AlignRight);
      t->setReadOnly(true);
      t->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; }"));
      t->setFixedWidth(36);
      return t;
    }
    case Campo::I70: case Campo::I71: case Campo::I72: case Campo::I73: case Campo::I74: {
      auto* t = Casella(nome, parent, 15, Qt::AlignRight);
      t->setReadOnly(true);
      t->setEnabled(false);
      return t;
    }
    case Campo::P70: case Campo::P71: case Campo::P72: case Campo::P73: case Campo::P74: {
      auto* t = Casella(nome, parent, 3, Qt::AlignRight);
      t->setFixedWidth(44);
      return t;
    }
    case Campo::NumOre221: case Campo::NumOre75: {
      auto* t = Casella(nome, parent, 5, Qt::AlignRight);
      t->setFixedWidth(56);
      return t;
    }
    case Campo::Param202: case Campo::Param2124:
      return Casella(nome, parent, 10, Qt::AlignRight);
    // The hourly rates Param221 and Param75 end here. A new Campo without a case of its own also
    // gets this editable box, so a computed field needs a case above.
    default:
      return Casella(nome, parent, 7, Qt::AlignRight);
  }
}

// The option pair "Si" (0) and "No" (1) of a question, at the end of its row.
QButtonGroup* SiNo(const QString& nome, QWidget* parent, QHBoxLayout* riga) {
  // The button ids are the answer: OptPartner_Click receives 0 for "Si" and enables the row
  // buttons, 1 for "No", and ScegliOpzione(OptPartner_, 0, true) goes back to "Si". Changing the
  // order of the loop would turn the answers round. Neither button is checked here, so the
  // question starts without an answer.
  auto* gruppo = new QButtonGroup(parent);
  for (int i = 0; i < 2; ++i) {
    auto* o = ui::named<QRadioButton>(parent, Elemento(nome, i), i == 0 ? QStringLiteral("Si") : QStringLiteral("No"));
    gruppo->addButton(o, i);
    riga->addWidget(o);
  }
  return gruppo;
}

// A tab page holding one frame, which fills the page or keeps its height at the top.
QWidget* Pagina(QGroupBox* frame, bool riempie) {
  // The page starts as a child of the frame's own parent; adding the frame to the layout moves it
  // under the page, and addTab later moves the page into the tab widget. Qt's parent chain
  // therefore owns everything and nothing is deleted by hand.
  auto* pagina = new QWidget(frame->parentWidget());
  auto* v = new QVBoxLayout(pagina);
  v->addWidget(frame, riempie ? 1 : 0);
  if (!riempie) v->addStretch(1);
  return pagina;
}

}  // namespace

// Each Scheda method makes its widgets, keeps in members those the window needs later, and returns
// a page or frame that is placed only here. It must run once, before any code that uses those
// members: a second run would append to cmbDest_ instead of replacing its lists.
void Corsi::Costruisci() {
  setObjectName(QStringLiteral("Corsi"));
  setWindowTitle(QStringLiteral("Sezione C - Corsi Proposti"));
  setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  // The selector needs the object name set above. It also keeps the grey to this dialog: style
  // sheets pass down to children, so a plain QDialog rule would colour sheets opened with this
  // window as parent, such as FrmPartner.
  setStyleSheet(QStringLiteral("QDialog#Corsi { background-color: #E0E0E0; }"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 6, 8, 6);
  v->setSpacing(6);
  v->addWidget(Intestazione());

  SSTab1_ = ui::named<QTabWidget>(this, QStringLiteral("SSTab1"));
  SSTab1_->setUsesScrollButtons(false);
  SSTab1_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  const QStringList titoli = {"Sez.C.1", "Sez.C.1", "Sez.C.2", "-", "-", "-", "-", "-", "-", "-", "Sez.C.3", "Sez.C.4"};
  // Pages are matched to titles by position alone. Nine pages are not estimates, so the twelve
  // titles fit with three years: 0 and 1 here, 2 to 4 for the years, 5 and 6 blank, then 7 to 11,
  // which puts the partners on "Sez.C.3" and the delegation on "Sez.C.4".
  QList<QWidget*> schede = {SchedaAzione(), SchedaParametri()};
  for (int anno = 0; anno < PreventivoSpese::kAnni; ++anno) schede << Pagina(FrameAnno(anno), false);
  // The two blank pages hold places 5 and 6; taking them out would shift the five tabs after them
  // against their titles and against any index used for them. SSTab1_ is their parent, so it has
  // to exist by now.
  schede << new QWidget(SSTab1_) << new QWidget(SSTab1_) << Pagina(SchedaFabbisogni(), false)
         << Pagina(SchedaCaratteristiche(), false) << Pagina(SchedaTipo(), false) << Pagina(SchedaPartner(), true)
         << Pagina(SchedaDelega(), true);
  for (int i = 0; i < kSchede; ++i) SSTab1_->addTab(schede[i], titoli[i]);
  // The later years' estimates are never shown.
  SSTab1_->setTabEnabled(3, false);
  // Tab 2 is year 0, so 3 and 4 are years 1 and 2. They are disabled rather than left out, and
  // their boxes stay in spesa_ for code that walks the years.
  SSTab1_->setTabEnabled(4, false);
  v->addWidget(SSTab1_, 1);

  ProgrBarSalva_ = ui::named<QProgressBar>(this, QStringLiteral("ProgrBarSalva"));
  ProgrBarSalva_->setRange(0, 100);
  ProgrBarSalva_->setTextVisible(false);
  ProgrBarSalva_->setFixedHeight(14);
  // Hidden before the size is worked out, so the size hint leaves it out. When shown it needs its
  // 14 pixels plus the layout's spacing of 6, and the tabs, the only item with stretch, give up
  // those 20.
  ProgrBarSalva_->hide();
  v->addWidget(ProgrBarSalva_);
  v->addWidget(BarraPulsanti());
  // A fixed dialog: the user cannot resize it, and the save's progress bar takes its room from the
  // tabs.
  ensurePolished();
  // Width and height are raised separately: a hint of 760 x 650 gives 800 x 650. The hint is read
  // only after polishing, since the fonts and style sheets change it, and after the last widget is
  // in the layout.
  setFixedSize(sizeHint().expandedTo(QSize(800, 620)));
}

// Builds the boxes that name the current course. They are more than display: RigheProprie reads
// lblCorso_ and lblAccorp_ to build the filter for the course's own rows, so whatever is written
// there decides which partners are looked for and deleted.
QWidget* Corsi::Intestazione() {
  auto* f = ui::named<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral(" Operatore, Provincia, Sede Interessata e Corso selezionati "));
  auto* g = new QGridLayout(f);
  g->setContentsMargins(6, 4, 6, 6);
  lblGrOpe_ = Riquadro(QStringLiteral("lblGrOpe"), f, Qt::AlignHCenter);
  lblGrOpe_->setFixedWidth(34);
  lblOpe_ = Riquadro(QStringLiteral("lblOpe"), f, Qt::AlignRight);
  lblOpe_->setFixedWidth(64);
  lblCompo_ = Riquadro(QStringLiteral("lblCompo"), f, Qt::AlignRight);
  lblCompo_->setFixedWidth(54);
  lblDenCompo_ = Riquadro(QStringLiteral("lblDenCompo"), f, Qt::AlignLeft);
  lblCorso_ = Riquadro(QStringLiteral("lblCorso"), f, Qt::AlignHCenter);
  lblCorso_->setFixedWidth(60);
  // Placeholder until a course is shown. It is not a course number, so code that takes the key
  // from this box must run after the real one has been written.
  lblCorso_->setText(QStringLiteral(" ---- "));
  lblAccorp_ = Riquadro(QStringLiteral("lblAccorp"), f, Qt::AlignHCenter);
  lblAccorp_->setText(QStringLiteral(" -- "));
  // Hidden but in use: its text is the second half of the course key in RigheProprie. Removing it
  // because the user never sees it would break that filter.
  lblAccorp_->hide();
  auto* label5 = Etichetta(QStringLiteral("Accor."), f, QStringLiteral("Label5"));
  label5->hide();
  lblQuali_ = Riquadro(QStringLiteral("lblQuali"), f, Qt::AlignLeft);
  // The region heading lies hidden in its hidden rectangle.
  auto* shape4 = ui::named<QFrame>(f, QStringLiteral("Shape4"));
  lblDesProv_ = Riquadro(QStringLiteral("lblDesProv"), shape4, Qt::AlignLeft);
  shape4->hide();
  g->addWidget(lblGrOpe_, 0, 0);
  g->addWidget(lblOpe_, 0, 1);
  g->addWidget(lblCompo_, 0, 2);
  g->addWidget(lblDenCompo_, 0, 3);
  g->addWidget(Etichetta(QStringLiteral("Corso"), f, QStringLiteral("Label4")), 0, 4);
  g->addWidget(lblCorso_, 0, 5);
  g->addWidget(label5, 0, 6);
  g->addWidget(lblAccorp_, 0, 7);
  g->addWidget(lblQuali_, 1, 0, 1, 6);
  // The widths of the code boxes are fixed, so only lblDenCompo_ in column 3 takes the spare
  // width.
  g->setColumnStretch(3, 1);
  return f;
}

QWidget* Corsi::BarraPulsanti() {
  auto* barra = new QWidget(this);
  auto* h = new QHBoxLayout(barra);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // The navigation buttons enter the row first and so stand at its left; cmdVai_ follows them
  // directly and reads as part of that group.
  navigazione_.Costruisci(h, barra, {"Primo Corso", "Corso Precedente", "Corso Successivo", "Ultimo Corso"},
                          QSize(46, 44));
  // Each entry carries the address of the member to fill, so one loop can make the buttons and
  // store them. The order of the entries is the order on screen; a new button needs its member,
  // object name, picture and tooltip here.
  const struct {
    ui::PictureButton** pulsante;
    const char *nome, *immagine, *suggerimento;
  } pulsanti[] = {
      {&cmdVai_, "cmdVai", "imgVai", "Vai al Corso"},
      {&cmdAiuto_, "cmdAiuto", "imgHelp", "Aiuto"},
      {&cmdInserisci_, "cmdInserisci", "imgNuovo", "Inserisci Corso"},
      {&cmdDuplica_, "cmdDuplica", "imgDuplica", "Duplica Corso"},
      {&cmdStampa_, "cmdStampa", "imgStampa", "Stampa Corso"},
      {&cmdElimina_, "cmdElimina", "imgCance", "Cancella Corso"},
      {&cmdSalva_, "cmdSalva", "imgSalva", "Salva Modifiche"},
      {&cmdEsci_, "cmdEsci", "imgExit", "Esci"},
  };
  for (const auto& p : pulsanti) {
    auto* b = new ui::PictureButton(QString::fromLatin1(p.nome), QString::fromLatin1(p.immagine), barra);
    b->setToolTip(QString::fromUtf8(p.suggerimento));
    b->setFixedSize(46, 44);
    *p.pulsante = b;
    h->addWidget(b);
    // The member was assigned just above, so the comparison holds on that button's own pass. The
    // gaps split the table into groups of one, three and four: go to; help, insert, duplicate;
    // print, delete, save, exit.
    if (b == cmdVai_ || b == cmdDuplica_) h->addSpacing(12);
  }
  h->addStretch(1);
  return barra;
}

QWidget* Corsi::SchedaAzione() {
  auto* scheda = new QWidget(this);
  auto* v = new QVBoxLayout(scheda);

  auto* frame5 = ui::named<QGroupBox>(scheda, QStringLiteral("Frame5"), QStringLiteral(" Asse, Obiettivo Specifico, Attività e Azione"));
  auto* g5 = new QGridLayout(frame5);
  // All three lists are made before they are placed, because Qt's default Tab order follows
  // creation: axis, then activity, then action, as they stand from top to bottom.
  cmbAsse_ = NuovaLista(QStringLiteral("cmbAsse"), frame5);
  cmbMisura_ = NuovaLista(QStringLiteral("cmbMisura"), frame5);
  cmbAzione_ = NuovaLista(QStringLiteral("cmbAzione"), frame5);
  const QStringList righe = {QStringLiteral("Asse.Obiettivo"), QStringLiteral("Attività"), QStringLiteral("Azione")};
  // Paired with the captions above by index. Note that cmbMisura_ is the list the user sees as
  // "Attività".
  const QList<ui::LookupCombo*> liste = {cmbAsse_, cmbMisura_, cmbAzione_};
  for (int i = 0; i < 3; ++i) {
    g5->addWidget(Etichetta(righe[i], frame5), i, 0);
    g5->addWidget(liste[i], i, 1);
  }
  g5->setColumnStretch(1, 1);
  v->addWidget(frame5);

  auto* frame8 = ui::named<QGroupBox>(scheda, QStringLiteral("Frame8"), QStringLiteral(" Denominazione del percorso di laurea"));
  auto* h8 = new QHBoxLayout(frame8);
  h8->addWidget(Etichetta(QStringLiteral("Denominazione"), frame8));
  txtQuali_ = Casella(QStringLiteral("txtQuali"), frame8, 85);
  h8->addWidget(txtQuali_, 1);
  v->addWidget(frame8);

  auto* frame26 = ui::named<QGroupBox>(scheda, QStringLiteral("Frame26"), QStringLiteral(" Se il corso è svolto da una Sede Occasionale indicare il Componente responsabile "));
  auto* v26 = new QVBoxLayout(frame26);
  v26->addWidget(Etichetta(QStringLiteral("(l'elenco comprende le sole componenti associate alla sede occasionale)"), frame26));
  cmbCompoResp_ = NuovaLista(QStringLiteral("cmbCompoResp"), frame26);
  v26->addWidget(cmbCompoResp_);
  v->addWidget(frame26);

  auto* tipologia = ui::named<QGroupBox>(scheda, QStringLiteral("FraTipologia"), QStringLiteral("Tipologia Corso"));
  auto* ht = new QHBoxLayout(tipologia);
  CmbTipologia_ = NuovaLista(QStringLiteral("CmbTipologia"), tipologia);
  ht->addWidget(CmbTipologia_);
  v->addWidget(tipologia);
  // The spare height goes below the last frame, so the four frames stay together at the top.
  v->addStretch(1);
  return scheda;
}

QWidget* Corsi::SchedaParametri() {
  auto* scheda = new QWidget(this);
  auto* g = new QGridLayout(scheda);

  auto* frame9 = ui::named<QGroupBox>(scheda, QStringLiteral("Frame9"));
  auto* g9 = new QGridLayout(frame9);
  cmbOra_ = NuovaLista(QStringLiteral("cmbOra"), frame9);
  txtNumAll_ = Casella(QStringLiteral("txtNumAll"), frame9, 2, Qt::AlignRight);
  // Read-only stops typing but not setText, so the program can still change the number.
  txtNumAll_->setReadOnly(true);  // written by the program only
  txtNumAll_->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; }"));
  txtNumAll_->setText(QStringLiteral("1\r\n"));
  txtNumAll_->setFixedWidth(44);
  cmbDurata_ = NuovaLista(QStringLiteral("cmbDurata"), frame9);
  txtNumCFU_ = Casella(QStringLiteral("txtNumCFU"), frame9, 3, Qt::AlignRight);
  txtNumCFU_->setFixedWidth(56);
  g9->addWidget(Etichetta(QStringLiteral("Orario    "), frame9), 0, 0);
  g9->addWidget(cmbOra_, 0, 1, 1, 3);
  g9->addWidget(Etichetta(QStringLiteral("N. allievi previsti "), frame9), 1, 0);
  g9->addWidget(txtNumAll_, 1, 1);
  g9->addWidget(Etichetta(QStringLiteral("Durata totale (in anni)"), frame9), 1, 2);
  g9->addWidget(cmbDurata_, 1, 3);
  g9->addWidget(Etichetta(QStringLiteral("Numero CFU da conseguire"), frame9), 2, 0);
  g9->addWidget(txtNumCFU_, 2, 1);
  g9->setColumnStretch(3, 1);
  g->addWidget(frame9, 0, 0, 1, 2);

  FrmDurataAnnuale_ = ui::named<QGroupBox>(scheda, QStringLiteral("FrmDurataAnnuale"), QStringLiteral("Annuale"));
  auto* ga = new QGridLayout(FrmDurataAnnuale_);
  const QStringList titoli = {QStringLiteral("Ore totali"), QStringLiteral("Formazione specialistica"),
                              QStringLiteral("Tutoring individualizzato")};
  // The hour boxes go into year 0 of spesa_, beside the estimate's boxes, so they too are found by
  // their Campo. FrameAnno runs later and fills that row from 0 to Tot, so these three values have
  // to lie beyond Tot or their boxes would be replaced in the table.
  const Campo ore[] = {Campo::TotIter, Campo::OreFormazione, Campo::OreTutoring};
  for (int i = 0; i < 3; ++i) {
    ga->addWidget(Etichetta(titoli[i], FrmDurataAnnuale_), 0, i);
    auto* box = Casella(QString::fromLatin1(NomeControllo(ore[i])), FrmDurataAnnuale_, 6, Qt::AlignRight);
    box->setFixedWidth(70);
    spesa_[0][static_cast<int>(ore[i])] = box;
    ga->addWidget(box, 1, i);
  }
  // Disabling the group box disables the three boxes inside it as well: they show hours written by
  // the program and take no typing. Enabling one box alone would have no effect while its frame is
  // disabled.
  FrmDurataAnnuale_->setEnabled(false);
  g->addWidget(FrmDurataAnnuale_, 1, 0, 1, 2);

  auto* frame4 = ui::named<QGroupBox>(scheda, QStringLiteral("Frame4"), QStringLiteral(" Destinatari "));
  auto* v4 = new QVBoxLayout(frame4);
  for (int i = 0; i < kDestinatari; ++i) {
    // Appending keeps the position in cmbDest_ equal to the index in the name: element 0 is
    // "cmbDest(0)". This holds only while the list is empty at the start.
    cmbDest_ << NuovaLista(Elemento(QStringLiteral("cmbDest"), i), frame4);
    v4->addWidget(cmbDest_.last());
  }
  g->addWidget(frame4, 2, 0);
  auto* frame7 = ui::named<QGroupBox>(scheda, QStringLiteral("Frame7"), QStringLiteral(" Scolarità "));
  auto* v7 = new QVBoxLayout(frame7);
  cmbScol_ = NuovaLista(QStringLiteral("cmbScol"), frame7);
  v7->addWidget(cmbScol_);
  g->addWidget(frame7, 2, 1);
  // Row 3 holds nothing and takes the spare height, so the frames above keep their own.
  g->setRowStretch(3, 1);
  return scheda;
}

// Builds one year's estimate in two passes: first a box for each field, stored in spesa_ by year
// and field, then the grid, which takes them from there. The years share this layout; they differ
// in the frame's title, the research line and the names made by CasellaAnno.
QGroupBox* Corsi::FrameAnno(int anno) {
  auto* f = ui::named<QGroupBox>(this, Elemento(QStringLiteral("frmAnno"), anno), anno == 0 ? QStringLiteral("C.4.1 Preventivo di spesa del corso") : QString());
  frmAnno_[anno] = f;
  // Counts through the enumeration, Tot included, so the fields up to Tot must have consecutive
  // values starting at 0. A field added in that range gets a box by itself, but it also needs a
  // place in the grid below, or it stays outside the layout.
  for (int c = 0; c <= static_cast<int>(Campo::Tot); ++c)
    spesa_[anno][c] = CasellaAnno(static_cast<Campo>(c), anno, f);
  auto box = [&](Campo c) { return spesa_[anno][static_cast<int>(c)]; };
  auto* g = new QGridLayout(f);
  g->setVerticalSpacing(3);
  int r = 0;
  g->addWidget(Etichetta(QStringLiteral("Euro"), f), r, 1, Qt::AlignRight);
  g->addWidget(Etichetta(QStringLiteral("Ore"), f), r, 2, Qt::AlignRight);
  g->addWidget(Etichetta(QStringLiteral("Allievi"), f), r, 3, Qt::AlignRight);
  g->addWidget(Etichetta(QStringLiteral("Totale Euro"), f), r, 4, Qt::AlignRight);
  ++r;
  g->addWidget(Etichetta(QStringLiteral("Spese Preparazione"), f), r, 0);
  g->addWidget(box(Campo::Param202), r++, 1);
  auto* ricerca = Etichetta(QStringLiteral("Gestione della ricerca"), f);
  g->addWidget(ricerca, r, 0);
  g->addWidget(box(Campo::Param2124), r++, 1);
  // The box is hidden, not skipped, so spesa_[0] still has a widget for Param2124 and code that
  // goes through the fields finds no gap. With both widgets hidden the row takes no room.
  if (anno == 0) {  // the first year has no research line
    ricerca->hide();
    box(Campo::Param2124)->hide();
  }
  // One entry per training line, with its boxes in the order of the headings: rate, hours,
  // students, total. A further line needs only an entry here, as the rows below move down with r.
  const struct {
    const char* titolo;
    Campo tariffa, ore, allievi, totale;
  } righe[] = {{"Formazione Specialistica", Campo::Param221, Campo::NumOre221, Campo::NumAll221, Campo::Tot215},
               {"Tutoring Individualizzato", Campo::Param75, Campo::NumOre75, Campo::NumAll75, Campo::Tot75}};
  for (const auto& riga : righe) {
    g->addWidget(Etichetta(QString::fromLatin1(riga.titolo), f), r, 0);
    g->addWidget(box(riga.tariffa), r, 1);
    g->addWidget(box(riga.ore), r, 2);
    g->addWidget(box(riga.allievi), r, 3);
    g->addWidget(box(riga.totale), r++, 4);
  }
  g->addWidget(Etichetta(QStringLiteral("Totale PREVENTIVO  Euro"), f), r, 0, 1, 4);
  g->addWidget(box(Campo::TotAnno), r++, 4);
  const char* voci[] = {"a) Preparazione", "b) Realizzazione", "c) Diffusione risultati", "d) Direzione e controllo",
                        "e) Indiretti"};
  g->addWidget(Etichetta(QStringLiteral("%"), f), r++, 2, Qt::AlignRight);
  // Adding i to P70 and I70 works only while each group of five is consecutive in Campo and in the
  // order of voci. For i = 3 the label is "d) Direzione e controllo", with P73 in the percentage
  // column and I73 in the amount column.
  for (int i = 0; i < 5; ++i) {
    g->addWidget(Etichetta(QString::fromLatin1(voci[i]), f), r, 0, 1, 2);
    g->addWidget(box(static_cast<Campo>(static_cast<int>(Campo::P70) + i)), r, 2);
    g->addWidget(box(static_cast<Campo>(static_cast<int>(Campo::I70) + i)), r++, 4);
  }
  g->addWidget(Etichetta(QStringLiteral("Totale PREVENTIVO calcolato Euro"), f), r, 0, 1, 4);
  // Tot is a field apart from TotAnno, which closes the rates and hours above; the two boxes must
  // not be swapped.
  g->addWidget(box(Campo::Tot), r, 4);
  g->setColumnStretch(0, 1);
  return f;
}

QGroupBox* Corsi::SchedaFabbisogni() {
  auto* f = ui::named<QGroupBox>(this, QStringLiteral("Frame17"), QStringLiteral(" Caratteristiche specifiche del corso"));
  auto* g = new QGridLayout(f);
  g->addWidget(Etichetta(QStringLiteral("- Corrispondenza a fabbisogni formativi :"), f), 0, 0, 1, 2);
  chkTORVISNonPres_ = ui::named<QCheckBox>(f, QStringLiteral("chkTORVISNonPres"), QStringLiteral("  Ricerca ORMEL non presente"));
  g->addWidget(chkTORVISNonPres_, 1, 0, 1, 2);
  // These captions are kept in members, unlike the heading above them, so the window can reach
  // each caption together with its list.
  Label33_ = Etichetta(QStringLiteral("a) Ambito territoriale"), f, QStringLiteral("Label33"));
  Label50_ = Etichetta(QStringLiteral("b) Settore produttivo"), f, QStringLiteral("Label50"));
  Label69_ = Etichetta(QStringLiteral("c) Figura professionale"), f, QStringLiteral("Label69"));
  cmbAmbitoTerr_ = NuovaLista(QStringLiteral("cmbAmbitoTerr"), f);
  cmbSettProd_ = NuovaLista(QStringLiteral("cmbSettProd"), f);
  cmbFigProf_ = NuovaLista(QStringLiteral("cmbFigProf"), f);
  g->addWidget(Label33_, 2, 0);
  g->addWidget(cmbAmbitoTerr_, 2, 1);
  g->addWidget(Label50_, 3, 0);
  g->addWidget(cmbSettProd_, 3, 1);
  g->addWidget(Label69_, 4, 0);
  g->addWidget(cmbFigProf_, 4, 1);
  g->setColumnStretch(1, 1);
  return f;
}

QGroupBox* Corsi::SchedaCaratteristiche() {
  auto* f = ui::named<QGroupBox>(this, QStringLiteral("Frame14"), QStringLiteral(" Caratteristiche specifiche del corso"));
  auto* vf = new QVBoxLayout(f);
  // The position in these arrays is also the index in caratteristiche_: 0 is chkPO_1, 4 is chkM3.
  // Code that uses the array by number depends on this order, so a new box belongs at the end,
  // with the loop's limit raised to match.
  const char* nomi[] = {"chkPO_1", "chkCO_1", "chkM1", "chkM2", "chkM3"};
  const char* testi[] = {"Pari opportunità", "Capacità organizzativa", "Priorità M1", "Priorità M2", "Priorità M3"};
  for (int i = 0; i < 5; ++i) {
    // The captions are decoded as UTF-8 because of their accents: read as Latin-1, the "à" of
    // "opportunità" would turn into two characters. The object names are plain ASCII, where both
    // give the same text.
    caratteristiche_[i] = ui::named<QCheckBox>(f, QString::fromLatin1(nomi[i]), QString::fromUtf8(testi[i]));
    vf->addWidget(caratteristiche_[i]);
  }
  return f;
}

// No member points to these widgets; they can be reached only by object name or through the frame.
// The hiding loop finds them as children of the frame, so it has to come after the last one is
// made. The frame itself is not hidden and shows as an empty box.
QGroupBox* Corsi::SchedaTipo() {
  auto* f = ui::named<QGroupBox>(this, Elemento(QStringLiteral("Frm"), 0));
  auto* h = new QHBoxLayout(f);
  h->addWidget(ui::named<QCheckBox>(f, Elemento(QStringLiteral("ChkTipoC"), 0)));
  for (const char* nome : {"LblTipoL", "LblTipoT", "LblTipoC"}) h->addWidget(ui::named<QLabel>(f, Elemento(QString::fromLatin1(nome), 0)));
  for (QWidget* w : f->findChildren<QWidget*>()) w->hide();  // no operation of the window uses them
  return f;
}

QGroupBox* Corsi::SchedaPartner() {
  auto* f = ui::named<QGroupBox>(this, QStringLiteral("Frame12"), QStringLiteral(" Dati anagrafici riferiti ai soggetti partner"));
  auto* vf = new QVBoxLayout(f);
  auto* domanda = new QHBoxLayout;
  domanda->addWidget(Etichetta(QStringLiteral("Nella realizzazione del Corso sono previsti soggetti Partner"), f,
                               QStringLiteral("Label23")));
  // SiNo appends to the row, so the call must stand between the question and the stretch to keep
  // the two buttons next to the text.
  OptPartner_ = SiNo(QStringLiteral("OptPartner"), f, domanda);
  domanda->addStretch(1);
  vf->addLayout(domanda);
  // Only the columns are set here; the rows come with AggiornaGrigliaPartner, which opens
  // CorsiPartner and then calls CollegaGriglia. The row buttons read CodFiscale and Denominazione
  // from the recordset's current row, not from the cells, so changing the order of the columns
  // does not change which row they act on.
  modelloPartner_ = new db::RecordsetModel(this);
  modelloPartner_->setColumns({QStringLiteral("Denominazione"), QStringLiteral("CodFiscale"), QStringLiteral("AttivitaSvolta")});
  GrdPartner_ = GrigliaRecordset(QStringLiteral("GrdPartner"), f, modelloPartner_);
  LarghezzeColonne(GrdPartner_, {});
  vf->addWidget(GrdPartner_, 1);
  auto* pulsanti = new QHBoxLayout;
  // Created enabled; OptPartner_Click then switches all three together, on for "Si" and off for
  // "No".
  CmdInsPartner_ = ui::named<QPushButton>(f, QStringLiteral("CmdInsPartner"), QStringLiteral("Aggiungi riga"));
  CmdModPartner_ = ui::named<QPushButton>(f, QStringLiteral("CmdModPartner"), QStringLiteral("Modifica riga"));
  CmdCancPartner_ = ui::named<QPushButton>(f, QStringLiteral("CmdCancPartner"), QStringLiteral("Elimina riga"));
  for (QPushButton* b : {CmdInsPartner_, CmdModPartner_, CmdCancPartner_}) {
    b->setAutoDefault(false);  // Enter in a text box presses nothing
    pulsanti->addWidget(b);
  }
  pulsanti->addStretch(1);
  vf->addLayout(pulsanti);
  return f;
}

// Makes one text row and hands its three widgets back through the reference parameters, so both
// delegation texts share the same geometry. Positions are set by hand, without a layout, because
// the shadow has to lie partly under the box.
QWidget* Corsi::RigaDelega(CasellaDelega*& testo, QFrame*& ombra, ui::PictureButton*& pulsante, const QString& nome,
                           const QString& nomeOmbra, const QString& nomePulsante) {
  // The box over its grey shadow, 60 twips right and 90 down, and the button that shows the whole
  // text; the box takes the button's room while the button is hidden (AbilitaControlli).
  auto* riga = new QWidget(this);
  // At 15 twips to the pixel the box is 574 x 40 and the row 620 + 4 + 2 = 626 wide and 40 + 6 + 2
  // = 48 high. The button starts at 574 + 10 = 584 and ends at 620, which is the 9300 twips of the
  // row.
  const QSize box = controls::toPixels(QSize(8610, 600));
  riga->setFixedSize(controls::toPixels(9300) + controls::toPixels(60) + 2, box.height() + controls::toPixels(90) + 2);
  // Must be created before the text box: siblings are stacked in order of creation, and a later
  // frame would cover the text.
  ombra = ui::named<QFrame>(riga, nomeOmbra);
  ombra->setStyleSheet(QStringLiteral("QFrame { background: #808080; }"));
  ombra->setGeometry(QRect(QPoint(controls::toPixels(60), controls::toPixels(90)), controls::toPixels(QSize(8640, 600))));
  testo = ui::named<CasellaDelega>(riga, nome);
  testo->setGeometry(QRect(QPoint(0, 0), box));
  // With both scroll bars off, a text longer than the box is cut at its edge, which is why the row
  // has a button to show it whole.
  testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  testo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Sets a plain weight; otherwise the box would inherit the bold font that Costruisci gives the
  // window.
  testo->setFont(QFont(QStringLiteral("Arial"), 9));
  // Tab moves on, as in every other box: the text is written in the editor.
  testo->setTabChangesFocus(true);
  pulsante = new ui::PictureButton(nomePulsante, QStringLiteral("imgStBozza"), riga);
  pulsante->setToolTip(QStringLiteral("Visualizza tutto il testo"));
  // Follows the box's width, so a wider box moves the button; the row's fixed width has to grow
  // with it, or the button is cut off.
  pulsante->setGeometry(box.width() + 10, 0, 36, box.height());
  return riga;
}

QGroupBox* Corsi::SchedaDelega() {
  auto* f = ui::named<QGroupBox>(this, QStringLiteral("Frame13"), QStringLiteral(" DELEGA (Affidamento d'attività a soggetti giuridici terzi)"));
  auto* vf = new QVBoxLayout(f);
  auto* domanda = new QHBoxLayout;
  domanda->addWidget(Etichetta(QStringLiteral("E' prevista delega:"), f, QStringLiteral("Label17")));
  OptDelega_ = SiNo(QStringLiteral("OptDelega"), f, domanda);
  // The stretch stands between the answers and chkSel_, which pushes the check box to the right
  // edge.
  domanda->addStretch(1);
  chkSel_ = ui::named<QCheckBox>(f, QStringLiteral("chkSel"), QStringLiteral("Visualizza solo selezionabili"));
  domanda->addWidget(chkSel_);
  vf->addLayout(domanda);
  vf->addWidget(Etichetta(QStringLiteral("Elenco attività delegate"), f, QStringLiteral("Label18")));
  // The first list names the fields and the second the headings, matched by position; here they
  // differ only by the spaces in "Voce Spesa" and "Sotto Voce Spesa".
  modelloSottoVoci_ = new db::RecordsetModel(this);
  modelloSottoVoci_->setColumns({QStringLiteral("VoceSpesa"), QStringLiteral("SottoVoceSpesa"), QStringLiteral("Descrizione"),
                                 QStringLiteral("Selezionato")},
                                {QStringLiteral("Voce Spesa"), QStringLiteral("Sotto Voce Spesa"), QStringLiteral("Descrizione"),
                                 QStringLiteral("Selezionato")});
  GrdSottoVociSpesa_ = GrigliaRecordset(QStringLiteral("GrdSottoVociSpesa"), f, modelloSottoVoci_);
  // One width per column in the order given to setColumns, so the widest, 5715, belongs to
  // Descrizione. Moving a column means moving its width too.
  LarghezzeColonne(GrdSottoVociSpesa_, {1125, 960, 5715, 1035});
  vf->addWidget(GrdSottoVociSpesa_, 1);
  vf->addWidget(Etichetta(QStringLiteral("Descrizione dettagliata dell'attività delegata"), f, QStringLiteral("Label1(4)")));
  // The three members are filled by this call and must not be used before it. The object names
  // follow in the same order: text, shadow, button.
  vf->addWidget(RigaDelega(txtDelegaDescrizione_, ShpDelegaDescrizione_, cmdDelegaDescrizione_,
                           QStringLiteral("txtDelegaDescrizione"), QStringLiteral("ShpDelegaDescrizione"),
                           QStringLiteral("cmdDelegaDescrizione")));
  vf->addWidget(Etichetta(QStringLiteral("Motivazioni della delega"), f, QStringLiteral("Label20")));
  vf->addWidget(RigaDelega(txtDelegaMotivazioni_, ShpDelegaMotivazioni_, cmdDelegaMotivazioni_,
                           QStringLiteral("txtDelegaMotivazioni"), QStringLiteral("ShpDelegaMotivazioni"),
                           QStringLiteral("cmdDelegaMotivazioni")));
  return f;
}
