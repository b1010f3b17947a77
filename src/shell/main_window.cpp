/*
 * Builds the main window and runs its life from creation to the end of the program. The
 * constructor lays out the widgets, with the buttons taken from the kVoci table; FinestraMain then
 * calls Form_Load, which reads the options and sets the window up as SERVER or CLIENT. The first
 * activation goes through CicloSelezione until an application number is set, and each activation
 * refreshes the status bar from the shared globals. Closing in any way ends in Form_Unload, which
 * closes the database, runs CopiaRiservaDB and ends the program. The waiting panel is driven from
 * outside through mostraAttesa, impostaEtichetta and nascondiAttesa.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "platform/ui/click_label.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/apri_indirizzo.h"
#include "shared/avvio_stato.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/evidenzia.h"
#include "shared/file_ini.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shell/calendario.h"
#include "shell/copia_riserva.h"
#include "shell/mdi_main.h"
#include "startup/avvio_sequenza.h"

#ifndef VESTRAMIL_VERSIONE
// Used when the build does not define the version itself.
#define VESTRAMIL_VERSIONE "1.0.0"
#endif

const QString Main::kCaptionProgetto = QStringLiteral("Ardentia  (VESTRAMIL) - Ver. ");

namespace {

// The single main window, owned here from FinestraMain to DistruggiMain.
std::unique_ptr<Main> gMain;
// True only once Form_Load has returned, so a window still loading does not count as loaded.
bool gMainPronta = false;
// What Form_Unload calls to end the program; while empty, the event loop is left with code 0.
std::function<void()> gFineProgramma;

// The values on the right list blue, green and red in that order: in &H00C00000& the C0 is the
// blue part, 192, as in kBluScuro.
const QColor kBlu(0, 0, 255);            // &H00FF0000&
const QColor kGrigio(128, 128, 128);     // &H00808080&
const QColor kVerde(0, 128, 0);          // &H00008000&
const QColor kBluScuro(0, 0, 192);       // &H00C00000&

QFont Carattere(const QString& famiglia, double punti, bool grassetto = false) {
  QFont f(famiglia);
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// The picture buttons with their twin labels, in three columns; the member that keeps a button the
// window touches after building itself.
struct Voce {
  // disabilitata may be null: it then becomes a null QString when Form_Load sets the pictures.
  const char *pulsante, *etichetta, *testo, *immagine, *disabilitata;
  void (Main::*azione)();
  int riga, colonna;  // -1: not placed
  bool visibile;
};
// The order matters: GrigliaPulsanti fills pulsanti_ in this order and Form_Load pairs the two by
// index.
const Voce kVoci[] = {
    {"cmdConfi", "Label8", "Selezione Domanda/Operatore", "imgSelOper", nullptr, &Main::cmdConfi_Click, 0, 0, true},
    {"cmdOpe", "Label9", "Sezione A Operatore", "imgOperator", nullptr, &Main::cmdOpe_Click, 1, 0, true},
    {"cmdRiepDoma", "Label10", "Riepilogo Domanda", "imgStBozza", nullptr, &Main::cmdRiepDoma_Click, 2, 0, true},
    {"cmdCompon", "Label18", "Sezione B    Sedi Interessate", "imgComponen", nullptr, &Main::cmdCompon_Click, 3, 0,
     true},
    {"cmdCorsi", "Label11", "Sezione 3 Corsi", "imgCorsi", nullptr, &Main::cmdCorsi_Click, 0, 1, true},
    {"cmdInvia1", "Label13", "Stampa / Invio Domanda", "imgMail", nullptr, &Main::cmdInvia1_Click, 1, 1, true},
    {"cmdRiass", "lblRiass", "Riassegnazione Corsi", "imgRiass", nullptr, &Main::cmdRiass_Click, 2, 1, true},
    {"cmdAggInst", "lblAggiorna", "Aggiorna base dati", "imgAggiorna", nullptr, &Main::cmdAggInst_Click, 3, 1, true},
    // The handicap sheets stay hidden below the update.
    {"cmdHandi", "Label6", "Sezione 4 Schede Handicap", "imgHandic", nullptr, &Main::cmdHandi_Click, 4, 1, false},
    {"cmdMailHelp", "Label1", "Contatta l'assistenza", "imgSend", "imgSend", &Main::cmdMailHelp_Click, 0, 2, true},
    {"cmdOpzioni", "Label2", "Opzioni", "imgSalva", "imgSalva", &Main::cmdOpzioni_Click, 1, 2, true},
    {"cmdHelp", "Label14", "Aiuto (tasto F1)", "imgHelp", nullptr, &Main::cmdHelp_Click, 2, 2, true},
    {"cmdBackup", "Label16", "Salvataggio/ Recupero Dati", "imgBackup", nullptr, &Main::cmdBackup_Click, 3, 2, true},
    {"cmdEsci", "Label15", "Esci", "imgExit", nullptr, &Main::cmdEsci_Click, 4, 2, true},
    // The operator and province chooser, hidden on the summary's place.
    {"cmdSelDoma", "Label7", "Selezione Domanda", "imgSelOper", nullptr, &Main::cmdSelDoma_Click, -1, -1, false},
};

// The banner Image1: the programme's colours with the four logos the links stand over.
QPixmap DisegnaBanner(const QSize& dimensione, const QList<QRect>& loghi) {
  // Needs at least three rectangles, because the title is placed between the second and the third.
  // The pixmap has no content until the gradient covers all of it.
  QPixmap p(dimensione);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sfondo(0, 0, dimensione.width(), 0);
  sfondo.setColorAt(0, QColor(0x1B, 0x36, 0x63));
  sfondo.setColorAt(1, QColor(0x5B, 0x86, 0xC5));
  g.fillRect(p.rect(), sfondo);
  g.setPen(QColor(255, 255, 255, 40));
  // Starts one height to the left of the edge so that the slanted lines also cover the left
  // corner: with a height of 76 the first one runs from (-76, 76) to (0, 0).
  for (int x = -dimensione.height(); x < dimensione.width(); x += 14)
    g.drawLine(x, dimensione.height(), x + dimensione.height(), 0);
  const QStringList titoli = {QStringLiteral("FSE"), QStringLiteral("REGIONE\nVALDORA"),
                              QStringLiteral("MINISTERO\nDEL LAVORO"), QStringLiteral("ORVEK")};
  const QList<QColor> colori = {QColor(0x00, 0x33, 0x99), QColor(0xA0, 0x12, 0x1E), QColor(0x2E, 0x6B, 0x30),
                                QColor(0xE0, 0x8A, 0x00)};
  for (int i = 0; i < loghi.size() && i < titoli.size(); ++i) {
    const QRectF r = QRectF(loghi[i]).adjusted(3, 6, -3, -6);
    g.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    g.setBrush(colori[i]);
    g.drawRoundedRect(r, 8, 8);
    if (i == 0) {  // the stars of the fund's flag
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(0xFF, 0xD7, 0x00));
      // The ring is centred 18 pixels inside the left edge of the logo. For the first one, 114
      // wide from x = 11 after the margins, the centre is 68 - (57 - 18) = 29; the text is moved
      // 26 pixels to the right to make room.
      const QPointF c = r.center() - QPointF(r.width() / 2 - 18, 0);
      for (int k = 0; k < 12; ++k) {
        // Twelve steps of 30 degrees make the full circle.
        const double a = k * 3.14159265 / 6;
        g.drawEllipse(c + QPointF(11 * std::cos(a), 11 * std::sin(a)), 1.8, 1.8);
      }
    }
    g.setPen(Qt::white);
    g.setFont(Carattere(QStringLiteral("Arial"), i == 0 || i == 3 ? 13 : 8, true));
    g.drawText(i == 0 ? r.adjusted(26, 0, 0, 0) : r, Qt::AlignCenter, titoli[i]);
  }
  g.setPen(QColor(255, 255, 255, 230));
  g.setFont(Carattere(QStringLiteral("Arial"), 15, true));
  // Leaves 8 pixels or so on both sides: with the second logo ending at x = 255 and the third
  // starting at 410, the text gets 139 pixels from 263.
  g.drawText(QRect(loghi[1].right() + 8, 0, loghi[2].left() - loghi[1].right() - 16, dimensione.height()),
             Qt::AlignCenter, QStringLiteral("VESTRAMIL"));
  return p;
}

}  // namespace

// Builds the widgets and starts the clock; settings and pictures are left to Form_Load. Costruisci
// comes before the timer because each tick writes to lblNow_.
Main::Main(QWidget* parent) : QDialog(parent, Qt::Window) {
  ui::setFixedFrame(*this);
  ui::onCloseRequest(*this, [this] { Form_Unload(); }, ui::EscKey::DoesNothing);
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(kCaptionProgetto);
  setFont(Carattere(QStringLiteral("Arial"), 9, true));
  Costruisci();
  ImpostaContestoAiuto(this, kContestoAiuto);
  timer_ = ui::named<QTimer>(this, QStringLiteral("Timer"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &Main::Timer_Timer);
  timer_->start();
}

Main::~Main() = default;

// Makes one button and its twin label, both running the same action. Each keeps this window as
// event filter, which is how eventFilter learns that the mouse is over them.
ui::PictureButton* Main::Pulsante(const QString& nome, const QString& etichetta, const QString& testo,
                                  void (Main::*azione)()) {
  auto* p = ui::named<ui::PictureButton>(this, nome);
  p->setFixedSize(44, 42);
  p->setIconSize(QSize(32, 32));
  auto* l = new ui::ClickLabel(etichetta, testo, this);
  l->setFont(Carattere(QStringLiteral("Tahoma"), 9));
  l->setWordWrap(true);
  l->setMinimumWidth(130);
  ui::setLabelColor(l, kBlu);
  p->setTwinLabel(l);
  connect(p, &QToolButton::clicked, this, azione);
  connect(l, &ui::ClickLabel::clicked, this, [this, p, azione] {
    if (p->isEnabled()) (this->*azione)();  // the labels of disabled functions do nothing
  });
  // Their moves must not reach the window, whose own moves reset every label.
  p->setAttribute(Qt::WA_NoMousePropagation);
  l->setAttribute(Qt::WA_NoMousePropagation);
  p->installEventFilter(this);
  l->installEventFilter(this);
  return p;
}

void Main::Costruisci() {
  // At 15 twips to the pixel, 9990 / 15 = 666 and 7815 / 15 = 521.
  setFixedSize(666, 521);  // 9990 x 7815 twips
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  v->addWidget(Banner());
  v->addLayout(RigaOrologio());
  shape_ = TestiFissi();
  auto* hs = new QHBoxLayout;
  hs->setContentsMargins(14, 0, 14, 0);
  hs->addWidget(shape_);
  v->addLayout(hs);
  v->addLayout(GrigliaPulsanti());
  PannelliAttesa();
  v->addStretch(1);
  v->addWidget(BarraStato());
  // Comes after the size is fixed, since the calendar's position is worked out from the window's
  // width.
  Calendario();
  // Without tracking, Qt reports mouse moves only while a button is held, and the reset of the
  // labels in event() would miss plain hovering.
  setMouseTracking(true);
}

// The banner with the four logo links.
QLabel* Main::Banner() {
  auto* banner = ui::named<QLabel>(this, QStringLiteral("Image1"));
  banner->setFixedSize(666, 76);
  // These places are matched by index with the entries of Collegamenti, and with the titles and
  // colours in DisegnaBanner. A new link needs its entry in all of them.
  const QList<QRect> loghi = {QRect(8, 0, 120, 76), QRect(136, 0, 120, 76), QRect(410, 0, 120, 76),
                              QRect(538, 0, 120, 76)};
  banner->setPixmap(DisegnaBanner(banner->size(), loghi));
  const QList<Collegamento> collegamenti = Collegamenti();
  for (int i = 0; i < collegamenti.size(); ++i) {
    const Collegamento& c = collegamenti[i];
    auto* logo = new ui::ClickLabel(c.etichetta, QString(), banner);
    logo->setGeometry(loghi[i]);
    logo->setAttribute(Qt::WA_TranslucentBackground);
    logo->installEventFilter(this);
    logo->setToolTip(c.nome + QStringLiteral(" - ") + c.indirizzo);
    const QString nome = c.etichetta;
    // The label's name is captured, not the address: the list is read again at each click, so a
    // changed setting is followed. The tooltip keeps the address known when the window was built.
    connect(logo, &ui::ClickLabel::clicked, this, [this, nome] {
      for (const Collegamento& x : Collegamenti())
        if (x.etichetta == nome) ApriCollegamento(x.nome, x.indirizzo);
    });
  }
  return banner;
}

// The clock and the calendar toggle.
QHBoxLayout* Main::RigaOrologio() {
  auto* riga = new QHBoxLayout;
  riga->setContentsMargins(10, 0, 10, 0);
  riga->addStretch(1);
  lblNow_ = ui::named<QLabel>(this, QStringLiteral("lblNow"));
  lblNow_->setFont(Carattere(QStringLiteral("Tahoma"), 9));
  ui::setLabelColor(lblNow_, kGrigio);
  lblNow_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblNow_->setMinimumWidth(130);
  riga->addWidget(lblNow_);
  lblCalendario_ = new ui::ClickLabel(QStringLiteral("lblCalendario"), QString(QChar(0x25BC)), this);
  lblCalendario_->setFont(Carattere(QStringLiteral("Arial"), 8));
  lblCalendario_->setAlignment(Qt::AlignCenter);
  lblCalendario_->setFixedSize(18, 16);
  lblCalendario_->setFrameShape(QFrame::Box);
  lblCalendario_->setToolTip(QStringLiteral("Mostra calendario"));
  connect(lblCalendario_, &ui::ClickLabel::clicked, this, &Main::lblCalendario_Click);
  riga->addWidget(lblCalendario_);
  return riga;
}

// Shape1 with the three fixed texts.
QFrame* Main::TestiFissi() {
  auto* shape = ui::named<QFrame>(this, QStringLiteral("Shape1"));
  shape->setFrameShape(QFrame::Box);
  // The rule names Shape1 because QLabel is a QFrame too: a plain QFrame rule would also draw the
  // border around the texts inside.
  shape->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid #6E84A8; background: rgba(255,255,255,150); }"));
  auto* vs = new QVBoxLayout(shape);
  vs->setSpacing(3);
  auto* l4 = ui::named<QLabel>(shape, QStringLiteral("Label4"), QStringLiteral("Ardentia - 2012"));
  l4->setFont(Carattere(QStringLiteral("Tahoma"), 11.25, true));
  ui::setLabelColor(l4, Qt::black);
  auto* l3 = ui::named<QLabel>(
      shape, QStringLiteral("Label3"),
      QStringLiteral("Bando regionale per la sperimentazione di percorsi di Alta formazione in apprendistato per "
                     "l'acquisizione del titolo di Laurea triennale e Laurea  magistrale - art. 5 D.Lgs. "
                     "n.167/2011.  Domanda di contributi."));
  l3->setFont(Carattere(QStringLiteral("Tahoma"), 8.25, true));
  ui::setLabelColor(l3, kBluScuro);
  auto* l5 = ui::named<QLabel>(
      shape, QStringLiteral("Label5"),
      QStringLiteral("Tutti i dati e le informazioni raccolte dalla procedura si intendono autocertificati sotto la "
                     "responsabilità  dell'operatore che sottoscrive la domanda e sarannno ufficializzati solo a "
                     "seguito della presentazione, presso gli uffici regionali preposti, della modulistica cartacea "
                     "della domanda"));
  l5->setFont(Carattere(QStringLiteral("Tahoma"), 8.25));
  ui::setLabelColor(l5, Qt::black);
  for (QLabel* l : {l4, l3, l5}) {
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    // Hovering over these texts clears the highlight, through eventFilter.
    l->installEventFilter(this);
    vs->addWidget(l);
  }
  return shape;
}

// The fifteen picture buttons in three columns.
QGridLayout* Main::GrigliaPulsanti() {
  auto* griglia = new QGridLayout;
  griglia->setContentsMargins(24, 6, 24, 0);
  griglia->setHorizontalSpacing(8);
  griglia->setVerticalSpacing(6);
  for (const Voce& voce : kVoci) {
    ui::PictureButton* p = Pulsante(QString::fromUtf8(voce.pulsante), QString::fromUtf8(voce.etichetta),
                                    QString::fromUtf8(voce.testo), voce.azione);
    pulsanti_.push_back(p);
    if (voce.riga >= 0) {
      // Each column of the table takes two of the grid, button and label: column 2 of the table
      // uses grid columns 4 and 5.
      griglia->addWidget(p, voce.riga, voce.colonna * 2);
      griglia->addWidget(p->twinLabel(), voce.riga, voce.colonna * 2 + 1);
    }
    // An entry with row -1 is outside the layout and would show at the window's corner if it were
    // not hidden; in the table each such entry is also marked as not visible.
    if (!voce.visibile) {
      p->hide();
      p->twinLabel()->hide();
    }
    // The buttons needed later are recognised by their action, so a change of name or place in the
    // table does not disturb these members.
    if (voce.azione == &Main::cmdAggInst_Click) cmdAggInst_ = p;
    if (voce.azione == &Main::cmdRiass_Click) cmdRiass_ = p;
    if (voce.azione == &Main::cmdOpzioni_Click) lblOpzioni_ = p->twinLabel();
  }
  // The extra width goes to the label columns; the buttons keep their fixed size.
  for (int c : {1, 3, 5}) griglia->setColumnStretch(c, 1);
  return griglia;
}

// The waiting panels, hidden. They stand over the frame of fixed texts, outside the layout, so the
// buttons keep their places.
void Main::PannelliAttesa() {
  auto* pannello =
      ui::named<QGroupBox>(this, QStringLiteral("pnlAttesa"), QStringLiteral("Attendere aggiornamento in corso..."));
  auto* hp = new QHBoxLayout(pannello);
  lblAttesa_ = ui::named<QLabel>(pannello, QStringLiteral("lblAttesa"));
  lblAttesa_->setFont(Carattere(QStringLiteral("Arial"), 8.25));
  ui::setLabelColor(lblAttesa_, kBlu);
  hp->addWidget(lblAttesa_, 1);
  auto* annulla = ui::named<QPushButton>(pannello, QStringLiteral("cmdAnnullaAgg"), QStringLiteral("Annulla"));
  connect(annulla, &QPushButton::clicked, this, &Main::cmdAnnullaAgg_Click);
  hp->addWidget(annulla);
  pannello->hide();
  pnlAttesa_ = pannello;
  auto* controllo = ui::named<QGroupBox>(this, QStringLiteral("panel_Attesa"),
                                         QStringLiteral("Controllo dati in corso. Attendere..."));
  auto* hc = new QHBoxLayout(controllo);
  auto* barra = ui::named<QProgressBar>(controllo, QStringLiteral("PB1"));
  hc->addWidget(barra);
  controllo->hide();
  panelAttesa_ = controllo;
  // The panels lie over other widgets, which would show through without a filled background.
  for (QWidget* p : {pnlAttesa_, panelAttesa_}) p->setAutoFillBackground(true);
}

// The status bar Picture1.
QFrame* Main::BarraStato() {
  auto* stato = ui::named<QFrame>(this, QStringLiteral("Picture1"));
  stato->setFixedHeight(31);
  // The palette's window colour is painted only when the widget fills its own background.
  stato->setAutoFillBackground(true);
  QPalette ps = stato->palette();
  ps.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  stato->setPalette(ps);
  stato->setFrameShape(QFrame::StyledPanel);
  stato->installEventFilter(this);
  stato->setMouseTracking(true);
  auto* hb = new QHBoxLayout(stato);
  hb->setContentsMargins(8, 2, 8, 2);
  lblGrOpe_ = ui::named<QLabel>(stato, QStringLiteral("lblGrOpe"));
  lblCompo_ = ui::named<QLabel>(stato, QStringLiteral("lblCompo"));
  lblDenOper_ = ui::named<QLabel>(stato, QStringLiteral("lblDenOper"));
  for (QLabel* l : {lblGrOpe_, lblCompo_, lblDenOper_}) {
    l->setFont(Carattere(QStringLiteral("Arial"), 9.75, true));
    ui::setLabelColor(l, l == lblDenOper_ ? QColor(Qt::black) : kVerde);
    hb->addWidget(l);
  }
  hb->addStretch(1);
  return stato;
}

// The calendar pops up over the buttons at the top right.
void Main::Calendario() {
  calendario_ = NuovoCalendario(this);
  // Ten pixels from the right edge. The calendar is in no layout, so it keeps this place when
  // shown.
  calendario_->move(width() - calendario_->width() - 10, 100);
  calendario_->hide();
  calendario_->installEventFilter(this);
  calendario_->setMouseTracking(true);
}

void Main::paintEvent(QPaintEvent* evento) {
  QPainter g(this);
  // The grey is painted first and remains visible when the background picture is missing. The
  // picture is stretched to the whole window.
  g.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
  const QPixmap sfondo = ui::PictureStore::pixmap(QStringLiteral("imgSfondoMain"));
  if (!sfondo.isNull()) g.drawPixmap(rect(), sfondo);
  QDialog::paintEvent(evento);
}

// Must run once after construction and before the window is used; FinestraMain sees to both. An
// exception raised here makes FinestraMain discard the window.
void Main::Form_Load() {
  QDir::setCurrent(gPathApp);
  primaAttivazione_ = true;
  ImpostaContestoAiuto(this, kContestoAiuto);
  for (size_t i = 0; i < pulsanti_.size(); ++i)
    pulsanti_[i]->setPictures(QString::fromUtf8(kVoci[i].immagine), QString::fromUtf8(kVoci[i].disabilitata));

  // The title is composed again from the fixed prefix, so the version and the role added below do
  // not pile up if this runs twice.
  setWindowTitle(kCaptionProgetto + QLatin1Char(' ') + QStringLiteral(VESTRAMIL_VERSIONE));
  calendario_->setSelectedDate(QDate::currentDate());
  LeggiOpzioniEvidenzia();

  ControllaVersioneInstallazione();  // ends the program unless SERVER or CLIENT
  if (gVersione == u"SERVER") {
    setWindowTitle(windowTitle() + QStringLiteral(" ***SERVER***"));
  } else {
    setWindowTitle(windowTitle() + QStringLiteral(" ___CLIENT___"));
    // Disabled, the buttons show their "D" pictures and grey their labels.
    cmdAggInst_->setEnabled(false);
    cmdRiass_->setEnabled(false);
  }
  // Set last: event() ignores activations until then, so the selection cannot start on a window
  // half prepared.
  caricata_ = true;
}

bool Main::event(QEvent* evento) {
  if (evento->type() == QEvent::WindowActivate && caricata_) {
    // Activations come from the event loop: the program's end or a run-time error surfaces there.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
  }
  // A move that reaches the window itself is over empty space, so no entry stays highlighted.
  if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) EvidenziaVoce(QStringLiteral("XX"));
  return QDialog::event(evento);
}

void Main::Form_Activate() {
  if (inSelezione_) return;  // an activation on return from the chooser of the first one
  QCoreApplication::processEvents();
  if (primaAttivazione_) {
    inSelezione_ = true;
    // Clears inSelezione_ on every way out of the block, exceptions included; otherwise a failed
    // selection would block all later activations.
    struct Fine {
      bool& f;
      ~Fine() { f = false; }
    } fine{inSelezione_};
    // The background window may not exist, hence the test.
    if (QWidget* sfondo = SfondoMain()) sfondo->setEnabled(false);
    ui::service().resetCursor();
    if (gPrimaInstallazione) MostraAiuto(kContestoAiuto);
    CicloSelezione();
    // Reached only when the selection has finished: after an exception the next activation starts
    // it again.
    primaAttivazione_ = false;
  }
  // Runs at each activation outside the selection, so the bar follows an operator changed in a
  // window that has just closed.
  AggiornaBarraStato();
  gAvvioInCorso = false;
}

// Repeats until gNumDoma is not 0, so leaving the chooser without a choice brings it back. With
// one row and a number already set, the chooser is skipped; with three rows it is shown at least
// once even if a number is set.
void Main::CicloSelezione() {
  do {
    ui::service().setWaitCursor(true);
    QCoreApplication::processEvents();
    db::Recordset& rs = DE.rs(u"Installazione");
    rs.close();
    // The recordset is shared, and a filter left by another window would make the count too low.
    rs.clearFilter();
    rs.open();
    const int domande = rs.recordCount();
    rs.close();
    if (domande > 1 || gNumDoma == 0) {
      ui::service().resetCursor();
      panelAttesa_->hide();
      cmdConfi_Click();
      panelAttesa_->hide();
    }
    ui::service().resetCursor();
  } while (gNumDoma == 0);
}

void Main::AggiornaBarraStato() {
  lblGrOpe_->setText(gGrOpe);
  bool numero = false;
  // A numeric code loses blanks and leading zeros, " 0012" becoming "12"; other text is shown as
  // it stands.
  const qint64 codice = gOper.trimmed().toLongLong(&numero);
  lblCompo_->setText(numero ? QString::number(codice) : gOper);
  // A name of 44 characters is shown whole. One of 45 is cut to the first 44 plus dots, and the
  // tooltip then carries the full name.
  if (gDenominazioneOP.size() <= 44) {
    lblDenOper_->setText(QStringLiteral("-  ") + gDenominazioneOP);
    lblDenOper_->setToolTip(QString());
  } else {
    lblDenOper_->setText(QStringLiteral("-  ") + gDenominazioneOP.left(44) + QStringLiteral("..."));
    lblDenOper_->setToolTip(gDenominazioneOP);
  }
}

void Main::closeEvent(QCloseEvent* evento) {
  // Qt must not close the window by itself: Form_Unload hides it and ends the program in its own
  // order.
  evento->ignore();
  Form_Unload();
}

void Main::Form_Unload() {
  // The exit button, closeEvent and the close request all lead here, and the closing steps must
  // run once. The flag is not reset in this code.
  if (uscita_) return;
  uscita_ = true;
  timer_->stop();
  // The database is closed before CopiaRiservaDB, so the copy does not run with this connection
  // open; the timer is stopped first so that no tick falls in between.
  CorsiDB.close();
  CopiaRiservaDB();
  hide();
  if (gFineProgramma) gFineProgramma();
  else QCoreApplication::exit(0);
}

void Main::cmdEsci_Click() { Form_Unload(); }

void Main::Timer_Timer() {
  // Read once for both parts, so that date and time cannot fall on different sides of midnight.
  const QDateTime adesso = QDateTime::currentDateTime();
  lblNow_->setText(adesso.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                   adesso.toString(QStringLiteral("hh:mm")));
}

void Main::lblCalendario_Click() {
  // The toggle shows a down arrow while the calendar is hidden, an up arrow while it is shown.
  if (!calendarioAperto_) {
    calendario_->show();
    calendario_->raise();
    lblCalendario_->setText(QString(QChar(0x25B2)));
    lblCalendario_->setToolTip(QStringLiteral("Nascondi calendario"));
  } else {
    calendario_->hide();
    lblCalendario_->setText(QString(QChar(0x25BC)));
    lblCalendario_->setToolTip(QStringLiteral("Mostra calendario"));
  }
  calendarioAperto_ = !calendarioAperto_;
}

// Finds the twin label's name for a button's name; an unknown button gives an empty string.
QString Main::EtichettaDi(const QString& nomePulsante) {
  for (const Voce& voce : kVoci)
    if (nomePulsante == QLatin1String(voce.pulsante)) return QString::fromUtf8(voce.etichetta);
  return QString();
}

QList<Main::Collegamento> Main::Collegamenti() {
  // The addresses are settings of the installation ([Collegamenti] of the settings file).
  QList<Collegamento> c = {
      {QStringLiteral("lblFSE"), QStringLiteral(" Fondo sociale europeo"), QStringLiteral("FSE"),
       QStringLiteral("https://fse.europa.example/lavoro")},
      {QStringLiteral("lblRegione"), QStringLiteral("la Regione Valdora (formazione professionale)"),
       QStringLiteral("Regione"), QStringLiteral("https://www.regione.valdora.example/formazione")},
      {QStringLiteral("lblMinistero"), QStringLiteral(" Ministero del lavoro"), QStringLiteral("Ministero"),
       QStringLiteral("https://www.lavoro.example")},
      {QStringLiteral("lblORVEK"), QStringLiteral(" ORVEK Valdora"), QStringLiteral("ORVEK"),
       QStringLiteral("https://www.orvek.example")},
  };
  // Without a settings file the built-in addresses are used as they are.
  if (gIni().NomeFile().isEmpty()) return c;
  for (Collegamento& x : c) {
    gIni().setSezione(QStringLiteral("Collegamenti"));
    const QString indirizzo = gIni().Leggi(x.chiave, QString()).trimmed();
    // A missing or blank setting keeps the built-in address, so each link can be replaced
    // independently of the others.
    if (!indirizzo.isEmpty()) x.indirizzo = indirizzo;
  }
  return c;
}

void Main::ApriCollegamento(const QString& nome, const QString& indirizzo) {
  // The name continues the word "del", which is why some names start with a blank: "del" + "
  // Ministero del lavoro" and "del" + "la Regione Valdora" both read correctly. A new name must
  // follow the same rule.
  const int risposta = ui::MsgBox(QStringLiteral("Collegamento alla pagina principale del") + nome + QStringLiteral(".\n") +
                                      QStringLiteral("Procedere?"),
                                  ui::vbYesNo | ui::vbInformation, QStringLiteral("Collegamento a ") + indirizzo);
  if (risposta != ui::vbYes) return;
  ApriIndirizzo(indirizzo);
}

void Main::impostaEtichetta(const QString& etichetta, const QString& testo) {
  // Any other label name is silently ignored.
  if (etichetta != u"lblAttesa") return;
  lblAttesa_->setText(testo);
  // Painted at once, since the caller may be busy and not return to the event loop for a while.
  lblAttesa_->repaint();
}

void Main::mostraAttesa(const QString& testo) {
  // A group title has one line.
  static_cast<QGroupBox*>(pnlAttesa_)->setTitle(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  layout()->activate();  // the frame has its place also before the window is first shown
  // The panel takes the place of the frame of fixed texts at each showing, and is then raised
  // above it.
  pnlAttesa_->setGeometry(shape_->geometry());
  pnlAttesa_->show();
  pnlAttesa_->raise();
}

void Main::nascondiAttesa() { pnlAttesa_->hide(); }

void Main::cmdAnnullaAgg_Click() {
  // Stops the transfer before dropping the text received so far, so that a later update starts
  // from an empty buffer.
  inet_.Cancel();
  testoRicevuto_.clear();
  pnlAttesa_->hide();
}

Main& FinestraMain() {
  if (!gMain) {
    // The window is stored before Form_Load runs, so a nested call gets this same window instead
    // of building a second one. MainCaricata stays false meanwhile.
    gMain = std::make_unique<Main>();
    try {
      gMain->Form_Load();
    } catch (...) {
      // A window that failed to load is destroyed and the error passed on, so the next call starts
      // from nothing.
      gMain.reset();
      throw;
    }
    gMainPronta = true;
  }
  return *gMain;
}

bool MainCaricata() { return gMain && gMainPronta; }

void DistruggiMain() {
  // reset() empties the pointer before deleting the window, so MainCaricata already answers false
  // while the destructor runs.
  gMain.reset();
  gMainPronta = false;
}

void ImpostaFineProgramma(std::function<void()> fine) { gFineProgramma = std::move(fine); }
