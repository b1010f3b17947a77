/*
 * Carries pages from template to printer or PDF file during one print run. A page is opened from
 * its template, filled through the operations on the open document, and sent out by esci, which
 * both the immediate and the kept pages pass through. The open page and the store of kept pages
 * belong to the session, while the counter supplies footer, file name and progress display. The
 * fill operations need a page open first and search from the cursor on, so their order matters.
 */
#include "printing/sessione_stampa.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTime>

#include "platform/text/path_resolver.h"
#include "platform/text/rounding.h"
#include "platform/text/variant.h"
#include "printing/errori_stampa.h"
#include "printing/globali_stampa.h"
#include "shared/command_line.h"
#include "shared/globals.h"

namespace {

const QString kModelloContinuazione = QStringLiteral("_pVuotoZentor.doc");

Qt::Alignment Allineamento(int extAlign) {
  switch (extAlign) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

QString PercorsoModello(const QString& nomeModello) {
  const QFileInfo nome(nomeModello);
  // Drops any folder and only the last extension: "a.b.doc" becomes "a.b.html". Nothing is put
  // between gPathApp and the name, so gPathApp must end with its separator.
  const QString percorso = gPathApp + nome.completeBaseName() + QStringLiteral(".html");
  const QString esistente = txt::resolvePath(percorso);
  // When no file is found the plain path is returned, so opening the page is where the absence
  // shows.
  return esistente.isEmpty() ? percorso : esistente;
}

QString ValoreTesto(const QVariant& valore) { return txt::valueText(valore); }

SessioneStampa::SessioneStampa(UsciteStampa uscite, AvanzamentoStampa* avanzamento)
    : uscite_(std::move(uscite)), avanzamento_(avanzamento) {
  // The file factory and the pause are filled in here so that esci and Pausa can call them without
  // a test; a null printer is resolved later by stampante().
  if (!uscite_.suFile) uscite_.suFile = doc::PdfSink::factory();
  if (!uscite_.pausa) uscite_.pausa = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

SessioneStampa::~SessioneStampa() = default;

doc::PageDocument& SessioneStampa::documento() {
  // Must leave by an exception, since the next line dereferences the pointer.
  if (!documento_) NessunaPaginaAperta();
  return *documento_;
}

doc::Sink& SessioneStampa::stampante() {
  if (uscite_.stampante) return *uscite_.stampante;
  // Created at the first need and kept for the session, so a run that goes to files need not
  // create it; a printer given by the caller is not owned.
  if (!stampanteDiSistema_) stampanteDiSistema_ = std::make_unique<doc::PrinterSink>();
  return *stampanteDiSistema_;
}

doc::Canvas& SessioneStampa::OggettoStampante() {
  doc::Canvas* tela = stampante().canvas();
  if (!tela) throw plat::RuntimeError(plat::ErrorKind::PrinterError);
  return *tela;
}

void SessioneStampa::mostraContatore() {
  if (avanzamento_) avanzamento_->MostraPagina(contatorePagine);
}

void SessioneStampa::apri(const QString& nomeModello) {
  // Released before the new template is opened, so a failed opening leaves no page open instead of
  // the previous one.
  documento_.reset();  // one page open at a time
  documento_ = doc::PageDocument::open(PercorsoModello(nomeModello));
}

void SessioneStampa::ApriModello(const QString& nomeModello) {
  // Pending events are handled before the previous page is replaced, so window handlers can run at
  // this point.
  QCoreApplication::processEvents();
  mostraContatore();
  apri(nomeModello);
}

// Takes the number apart from the counter, because kept pages go out under the number they were
// stored with. Page 3 sent to file at 14:05:09 becomes "Pag3 - 14-05-09Pelvargo_p01.pdf".
void SessioneStampa::esci(const doc::PageDocument& pagina, int numero) {
  try {
    if (StampaSuFile()) {
      const QString nome = QStringLiteral("Pag") + QString::number(numero) + QStringLiteral(" - ") +
                           QTime::currentTime().toString(QStringLiteral("hh-mm-ss")) +
                           QStringLiteral("Pelvargo_p01.pdf");
      uscite_.suFile(gPathApp + nome)->write(pagina);
    } else {
      stampante().write(pagina);
    }
  } catch (const plat::RuntimeError& e) {
    // Changes the type of the error so that callers can tell a page that did not get out from an
    // error made while filling it.
    throw PaginaNonUscita(e);
  }
}

void SessioneStampa::StampaOSalva() { esci(documento(), contatorePagine); }

void SessioneStampa::ChiudiDocumenti() { documento_.reset(); }

void SessioneStampa::Pausa() {
  if (gIntervalloStampa > 0) uscite_.pausa(gIntervalloStampa);
}

void SessioneStampa::SostituisciSegnaposto(const QString& valore, const QString& segnaposto, bool grassetto) {
  documento().replaceNext(segnaposto, valore, grassetto);
}

void SessioneStampa::CompilaCk(const QString& checkBox, bool spunta) {
  documento().replaceNextWithMark(checkBox, spunta);
}

void SessioneStampa::InserisciRigaTabella(const QString& segnalibro) {
  doc::PageDocument& pagina = documento();
  pagina.goToBookmark(segnalibro);
  pagina.insertRowBelow();
}

void SessioneStampa::CompilaHF(int extView, const QVariant& extText, int extAlign, const QString& extSubText) {
  // Asked for before the view is checked, so a missing page is an error even for a view that is
  // ignored.
  doc::PageDocument& pagina = documento();
  if (extView != 9 && extView != 10) return;
  QString testo = QLatin1Char('(') + ValoreTesto(extText) + QLatin1Char(')');
  // Text 5 gives "(5)", and with the subtext "2" it gives "(5).2".
  if (!extSubText.isEmpty()) testo += QLatin1Char('.') + extSubText;
  pagina.setBandText(extView == 9 ? doc::Band::Header : doc::Band::Footer, testo, Allineamento(extAlign));
}

void SessioneStampa::CompilaNumeroPag(int extView, const QVariant& extText, int extAlign,
                                      const QString& extSubPage) {
  doc::PageDocument& pagina = documento();
  if (extView != 9 && extView != 10) return;
  (void)extAlign;  // the numbers are added centred, whatever the paragraph's alignment
  double inizio = 0;
  if (!txt::valueNumber(extText, inizio))
    throw plat::RuntimeError(plat::ErrorKind::TypeMismatch);
  pagina.setBandPageNumbers(extView == 9 ? doc::Band::Header : doc::Band::Footer, txt::toWhole(inizio),
                            Qt::AlignHCenter, extSubPage);
}

void SessioneStampa::ApriDoc(const QString& tipoStampa, const QString& nDoma, const QString& corso,
                             const QString& compoResp, const QString& sedeInteressata, const QString& capitolo) {
  // Uses apri and not ApriModello, so no window events run and the counter is not shown again.
  apri(kModelloContinuazione);
  // Each replacement starts from the cursor, so these calls must follow the order of the
  // placeholders in the template.
  SostituisciSegnaposto(nDoma.trimmed(), QStringLiteral("<NumDoma>"), false);
  SostituisciSegnaposto(dataTesto, QStringLiteral("<Data>"), false);
  SostituisciSegnaposto(versioneTesto, QStringLiteral("<ver>"), false);
  SostituisciSegnaposto(tipoStampa, QStringLiteral("<TIPOSTAMPA>"), true);
  SostituisciSegnaposto(corso, QStringLiteral("<ProgCorso>"), false);
  SostituisciSegnaposto(sedeInteressata, QStringLiteral("<ProgSede>"), true);
  SostituisciSegnaposto(compoResp, QStringLiteral("<n2>"), true);
  SostituisciSegnaposto(capitolo, QStringLiteral("<n3>"), true);
}

// A copy is stored, so further changes to the open page do not reach the kept one.
void SessioneStampa::SalvaPagina(int numero) { inAttesa_[numero] = documento().clone(); }

// Footer and file name both use the counter before it is raised: at 7 the page carries "(7)", goes
// out as page 7, and the next is 8. If sending fails, the exception leaves the page open and the
// counter at 7.
void SessioneStampa::ChiudiPagina() {
  CompilaHF(10, contatorePagine, 1, QString());
  StampaOSalva();
  ChiudiDocumenti();
  Pausa();
  ++contatorePagine;
  mostraContatore();
}

void SessioneStampa::StampaPagineSalvate() {
  try {
    while (!inAttesa_.empty()) {
      // The map is ordered by key, so its first element is the lowest number left.
      auto prima = inAttesa_.begin();
      esci(*prima->second, prima->first);
      // Erased only after sending, because esci still uses the page.
      inAttesa_.erase(prima);
    }
  } catch (const PaginaNonUscita&) {
    // Emptied before the error goes on, so a later call cannot send the rest of a broken run.
    inAttesa_.clear();
    throw;
  }
}

void SessioneStampa::Chiudi() {
  documento_.reset();
  inAttesa_.clear();
}
