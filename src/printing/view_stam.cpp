/*
 * Shows a small modal window that starts a print run by itself and closes when the run ends.
 * MostraStampa builds the window, whose constructor reads the application's number, and the first
 * showing queues Esegui on the event loop. Esegui lends a local session to the chosen run, and the
 * page number comes back through MostraPagina. Three flags carry the state: avviata_ lets the run
 * start once, finita_ permits closing, and completa_ is the result that MostraStampa returns.
 */
#include "printing/view_stam.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "platform/text/italian.h"
#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_requests.h"
#include "printing/errori_stampa.h"
#include "printing/globali_stampa.h"
#include "printing/passo_finestra.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/form_helpers.h"

#ifndef VESTRAMIL_VERSIONE
#define VESTRAMIL_VERSIONE "1.0.0"
#endif

namespace {

const QString kTitolo = QStringLiteral("Compilazione File di stampa");

// NumDoma of the current application, read from its Installazione row.
QString NumDomaCorrente() {
  db::Recordset& rs = DE.rs(u"Installazione");
  rs.close();
  rs.setFilter(gFiltroOpe);
  try {
    rs.open();
    // Read before the close, while the row is still current.
    const QString numero = rs.text(u"NumDoma");
    rs.close();
    rs.clearFilter();
    return numero;
  } catch (...) {
    // The recordset is shared through DE, so it is left closed and unfiltered on the error path
    // too; the error then goes on to the caller.
    rs.close();
    rs.clearFilter();
    throw;
  }
}

}  // namespace

bool MostraStampa(const CorseStampa& corse, const UsciteStampa& uscite, QWidget* parent) {
  // Held by pointer so that the construction, which can throw, lies inside the try while the
  // window lives on after it.
  std::unique_ptr<ViewStam> finestra;
  try {
    finestra = std::make_unique<ViewStam>(corse, uscite, parent);
  } catch (const plat::RuntimeError& e) {
    // Clears any wait cursor still on before the box asks for a click.
    ui::service().resetCursor();
    MostraErroreGenerico(e);
    return false;
  }
  ui::service().showModal(*finestra);
  return finestra->stampaCompleta();
}

QString TestoVersioneStampa() {
  const QStringList parti = QStringLiteral(VESTRAMIL_VERSIONE).split(QLatin1Char('.'));
  return QStringLiteral("ver. ") + parti.value(0, QStringLiteral("0")) + QLatin1Char('.') +
         parti.value(1, QStringLiteral("0")) + QLatin1Char('.') + parti.value(2, QStringLiteral("0"));
}

ViewStam::ViewStam(CorseStampa corse, UsciteStampa uscite, QWidget* parent)
    : QDialog(parent), corse_(std::move(corse)), uscite_(std::move(uscite)) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("ViewStam"));
  setWindowTitle(kTitolo);
  setFixedSize(319, 126);  // 4785 x 1890 twips
  QPalette sfondo = palette();
  sfondo.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(sfondo);
  setAutoFillBackground(true);

  auto* cornice = ui::named<QFrame>(this, QStringLiteral("Frame1"));
  cornice->setFrameShape(QFrame::Box);
  cornice->setGeometry(8, 8, 303, 110);
  QFont tahoma(QStringLiteral("Tahoma"), 9);
  tahoma.setBold(true);
  auto* lblPagina = ui::named<QLabel>(this, QStringLiteral("lblPagina"), QStringLiteral("Pagina"));
  lblPagina->setGeometry(24, 24, 60, 18);
  lblPagina->setFont(tahoma);
  lblPag_ = ui::named<QLabel>(this, QStringLiteral("lblPag"));
  lblPag_->setGeometry(84, 24, 60, 18);
  lblPag_->setFont(QFont(QStringLiteral("Arial"), 9));
  lblPag_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* linea = ui::named<QFrame>(this, QStringLiteral("Line1"));
  linea->setFrameShape(QFrame::HLine);
  linea->setGeometry(16, 52, 287, 4);
  QFont corsivo(QStringLiteral("Arial"), 9);
  corsivo.setItalic(true);
  auto* label4 = ui::named<QLabel>(this, QStringLiteral("Label4"),
                                   QStringLiteral("Compilazione ") + gTipoStampa + QStringLiteral(" in corso ..."));
  label4->setGeometry(24, 70, 280, 18);
  label4->setFont(corsivo);
  QPalette blu = label4->palette();
  blu.setColor(QPalette::WindowText, Qt::blue);
  label4->setPalette(blu);
  auto* annulla = ui::named<QPushButton>(this, QStringLiteral("cmAnnStamp"), QStringLiteral("Annulla"));
  annulla->setGeometry(220, 90, 80, 22);
  annulla->setVisible(false);
  connect(annulla, &QPushButton::clicked, this, &ViewStam::Annulla);

  data_ = txt::formatDate(QDate::currentDate()).trimmed();
  versione_ = TestoVersioneStampa();
  // Can throw; the exception leaves the constructor and is caught in MostraStampa before a window
  // is shown.
  numDoma_ = NumDomaCorrente();
}

ViewStam::~ViewStam() = default;

void ViewStam::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentraForm(this);
  // Queued, not called directly, so that showEvent returns before the long run begins.
  if (!avviata_) QTimer::singleShot(0, this, &ViewStam::Esegui);
}

void ViewStam::closeEvent(QCloseEvent* event) {
  if (finita_) event->accept();
  else event->ignore();
}

void ViewStam::reject() {
  // Escape reaches a dialog through reject() and not through closeEvent(), so both have to test
  // finita_; with one test missing the window could go away during a run.
  if (finita_) QDialog::reject();
}

void ViewStam::MostraPagina(int numero) {
  lblPag_->setText(QString::number(numero));
  // setText only schedules a paint, which would wait for the event loop while the run keeps this
  // thread busy; repaint draws the number at once.
  lblPag_->repaint();
}

void ViewStam::Annulla() {
  if (sessione_) sessione_->Chiudi();
  finita_ = true;
  done(QDialog::Rejected);
}

void ViewStam::Esegui() {
  // Esegui is public and the window can be shown more than once; the flag is set before the run,
  // so a second call, even during the run, returns here.
  if (avviata_) return;
  avviata_ = true;
  SessioneStampa sessione(uscite_, this);
  sessione.numDomaTesto = numDoma_;
  sessione.dataTesto = data_;
  sessione.versioneTesto = versione_;
  sessione.stop = false;
  // Points to a local object, so it has to be null again before this function returns.
  sessione_ = &sessione;
  std::function<void(SessioneStampa&)> corsa;
  if (gTipoStampa == QLatin1String("BOZZA") || gTipoStampa == QLatin1String("ORIGINALE")) corsa = corse_.tutto;
  else if (gTipoStampa == QLatin1String("BOZZA CORSO")) corsa = corse_.unCorso;

  const EsitoPassoFinestra esito = EseguiPassoFinestra(
      [&] {
        // The test is needed because calling an empty std::function throws std::bad_function_call;
        // corsa stays empty when gTipoStampa matches no run.
        if (corsa) corsa(sessione);
      },
      [&] {
        sessione.Chiudi();
        sessione_ = nullptr;
        finita_ = true;
      });
  // The same clean-up as in the function handed over above, repeated so that it is done however
  // the step ended; Chiudi may therefore run twice on one session.
  sessione.Chiudi();
  sessione_ = nullptr;
  finita_ = true;
  // The step can complete although the session counted errors: with errori at 2 the dialog is
  // accepted, yet stampaCompleta() is false.
  completa_ = esito == EsitoPassoFinestra::Completato && sessione.errori == 0;
  if (esito == EsitoPassoFinestra::Completato)
    ui::MsgBox(QStringLiteral("Stampa effettuata."), ui::vbInformation, kTitolo);
  done(esito == EsitoPassoFinestra::Completato ? QDialog::Accepted : QDialog::Rejected);
}
