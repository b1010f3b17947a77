/*
 * Shows what is about to be printed and starts the print. The constructor reads the mode, operator
 * and site globals once into fixed texts, so they must be set before the window is built.
 * Confirming stores the pause and the print type in globals, then hands the runs and outputs to
 * MostraStampa. The result is recorded only for a whole final print, in a global and in the member
 * the opening window reads. Printing does not close the window, so it can be repeated until
 * Annulla.
 */
#include "printing/st_bozza.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/click_label.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "printing/globali_stampa.h"
#include "printing/sedi_stampa.h"
#include "shared/aiuto.h"
#include "shared/apri_indirizzo.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/elementi_finestra.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"

namespace {

constexpr std::int16_t kAiutoBozza = 8000;
constexpr std::int16_t kAiutoOriginale = 9000;

// A width of 0 leaves the label's size to the layout.
QLabel* Valore(const QString& nome, QWidget* parent, const QString& testo, Qt::Alignment allineamento, int larghezza = 0) {
  QLabel* l = Riquadro(nome, parent, allineamento);
  l->setText(testo);
  if (larghezza) l->setFixedWidth(larghezza);
  return l;
}

}  // namespace

StBozza::StBozza(CorseStampa corse, UsciteStampa uscite, QWidget* parent)
    : QDialog(parent), corse_(std::move(corse)), uscite_(std::move(uscite)) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("StBozza"));
  setStyleSheet(QStringLiteral("QDialog#StBozza { background-color: #E0E0E0; }"));
  const bool definitivo = gModoStampa == kStampaDefinitivo;
  // Kept in a member because cmdAiuto_Click must show the same help topic that is set on the
  // window here.
  contestoAiuto_ = definitivo ? kAiutoOriginale : kAiutoBozza;
  ImpostaContestoAiuto(this, static_cast<std::int16_t>(contestoAiuto_));
  setWindowTitle(definitivo ? QStringLiteral("Stampa Originale") : QStringLiteral("Stampa Bozza"));

  auto* v = new QVBoxLayout(this);
  auto* lblTipoStampa = Etichetta(definitivo ? QStringLiteral("STAMPA DEL MODULO DI DOMANDA ORIGINALE.")
                                             : QStringLiteral("STAMPA DELLA BOZZA DELLA DOMANDA."),
                                  this, QStringLiteral("lblTipoStampa"));
  lblTipoStampa->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  v->addWidget(lblTipoStampa);

  auto* operatore = ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral(" Operatore selezionato"));
  operatore->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  auto* go = new QGridLayout(operatore);
  go->addWidget(Valore(QStringLiteral("lblGrOpe"), operatore, gGrOpe, Qt::AlignLeft, 30), 0, 0);
  go->addWidget(Valore(QStringLiteral("lblOpe"), operatore, gOper, Qt::AlignRight, 60), 0, 1);
  go->addWidget(Valore(QStringLiteral("lblDenOpe"), operatore, gDenominazioneOP, Qt::AlignLeft), 0, 2);
  // The site line, for one site only.
  const bool unaSede = !gTipoSedeStampa.isEmpty();
  // The site's code goes in column 1 with the same width as lblOpe above it, so the two numbers
  // line up at the right.
  QLabel* lblCompo = Valore(QStringLiteral("lblCompo"), operatore, gSedeInteressata, Qt::AlignRight, 60);
  QLabel* lblDenCompo = Valore(QStringLiteral("lblDenCompo"), operatore, gDesSede, Qt::AlignLeft);
  // Both labels are created in either case and merely hidden for all sites, so the layout code
  // below needs no second branch.
  lblCompo->setVisible(unaSede);
  lblDenCompo->setVisible(unaSede);
  go->addWidget(lblCompo, 1, 1);
  go->addWidget(lblDenCompo, 1, 2);
  // The spare width goes to the descriptions, not to the short codes.
  go->setColumnStretch(2, 1);
  v->addWidget(operatore);

  auto* avviso = ui::named<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral(" ATTENZIONE "));
  auto* va = new QVBoxLayout(avviso);
  // A clickable label in place of a button; its click reaches Label4_Click, which opens the
  // address of the PDF reader.
  auto* label4 = new ui::ClickLabel(QStringLiteral("Label4"),
                                    QStringLiteral("Per leggere le stampe salvate come documento occorre un lettore di "
                                                   "file PDF: fare clic qui per scaricarne uno gratuito."),
                                    avviso);
  label4->setWordWrap(true);
  label4->setStyleSheet(QStringLiteral("QLabel { color: blue; text-decoration: underline; }"));
  label4->setCursor(ui::PictureStore::hoverCursor());
  va->addWidget(label4);
  v->addWidget(avviso);
  connect(label4, &ui::ClickLabel::clicked, this, &StBozza::Label4_Click);

  auto* intervallo = ui::named<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral(" Intervallo di stampa"));
  auto* vi = new QVBoxLayout(intervallo);
  auto* spiegazione = Etichetta(
      QStringLiteral("E' possibile impostare un intervallo di stampa nel caso in cui lo spooler della stampante abbia "
                     "una capacità ridotta di memoria e quindi potrebbe generare degli errori in fase di stampa per "
                     "una mole di dati  eccessiva.\nNota: per non impostare nessun intervallo di stampa lasciare 0 "
                     "nell'apposito spazio."),
      intervallo);
  spiegazione->setWordWrap(true);
  vi->addWidget(spiegazione);
  auto* hi = new QHBoxLayout;
  hi->addWidget(Etichetta(QStringLiteral("Intervallo di stampa:"), intervallo));
  txtIntervallo_ = Casella(QStringLiteral("txtIntervallo"), intervallo, 2, Qt::AlignRight);
  txtIntervallo_->setFixedWidth(36);
  // Starting from "0" means no pause unless the user types one, since SessioneStampa::Pausa waits
  // only for a value above 0.
  txtIntervallo_->setText(QStringLiteral("0"));
  // Filters what is typed; the conversion in cmdSt_Click still copes with other text, giving 0
  // when it does not begin with a digit.
  FiltraCasella(txtIntervallo_, KeyNumerico);
  hi->addWidget(txtIntervallo_);
  hi->addWidget(Etichetta(QStringLiteral("secondi."), intervallo));
  hi->addStretch(1);
  vi->addLayout(hi);
  v->addWidget(intervallo);

  // AggiungiPulsanti fills these pointers through the addresses in its list, so it must run before
  // the connections below use them.
  ui::PictureButton *cmdSt = nullptr, *cmdAnnSt = nullptr, *cmdAiuto = nullptr;
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  AggiungiPulsanti(pulsanti, this,
                   {{&cmdSt, "cmdSt", "imgConferma", "Conferma la stampa"},
                    {&cmdAnnSt, "cmdAnnSt", "imgAnnulla", "Annulla"},
                    {&cmdAiuto, "cmdAiuto", "imgHelp", "Aiuto"}});
  v->addLayout(pulsanti);
  connect(cmdSt, &QToolButton::clicked, this, &StBozza::cmdSt_Click);
  // Leaves without touching the globals: the pause typed is stored only by cmdSt_Click.
  connect(cmdAnnSt, &QToolButton::clicked, this, &QDialog::reject);
  connect(cmdAiuto, &QToolButton::clicked, this, &StBozza::cmdAiuto_Click);
  cmdAiuto->setEnabled(true);

  // Size first, then position: centring depends on the final size, and the hidden site labels and
  // wrapped texts change it.
  adjustSize();
  CentraForm(this);
}

void StBozza::cmdSt_Click() {
  // Stored before the print starts, because the session reads the global after the pages it sends.
  // "5" gives 5000 and "2,7" gives 2000, as the part after the comma is dropped.
  gIntervalloStampa = IntervalloStampaMs(txtIntervallo_->text());
  const bool definitivo = gModoStampa == kStampaDefinitivo;
  // Any mode other than final or draft prints nothing and leaves gTipoStampa as it was; the pause
  // has already been stored by then.
  if (!definitivo && gModoStampa != kStampaBozza) return;
  gTipoStampa = definitivo ? QStringLiteral("ORIGINALE") : QStringLiteral("BOZZA");
  // The result is read as whether the print went out whole. The runs and outputs stay in the
  // members for another attempt.
  const bool completa = MostraStampa(corse_, uscite_, this);
  // A whole draft changes neither flag, and neither does a final print that was broken off.
  if (definitivo && completa) {
    gOriginaleStampato = true;
    // SelBozza reads this through originaleStampato() once the window closes. It is never lowered
    // here, so a second, incomplete attempt keeps the earlier success.
    originaleStampato_ = true;
  }
}

// The member is wider than the help call accepts, hence the cast; both possible values, 8000 and
// 9000, fit in 16 bits.
void StBozza::cmdAiuto_Click() { MostraAiuto(static_cast<std::int16_t>(contestoAiuto_)); }

void StBozza::Label4_Click() { ApriIndirizzo(kIndirizzoLettorePdf); }
