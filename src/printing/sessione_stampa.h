#pragma once
// One print run: the page counter, the stop flag, the texts every page carries, the page that is
// open, the pages kept for the end of the run, and the operations with which the page builders
// fill a template.
//
// The page cycle, as every builder goes through it (PassiPagina runs each step under its page's
// error rule):
//   1-5  ApriModello: pending window events run, the counter is shown, the template opens with the
//        cursor at its start;
//   6    the builder fills it (SostituisciSegnaposto, CompilaCk, InserisciRigaTabella, the page
//        engine's own typing through documento());
//   7    CompilaHF(10, counter, 1, ""): "(n)" centred in the footer;
//   8    StampaOSalva: printed, or under "STAMPA_SU_FILE" saved as "Pag<n> - hh-mm-ssPelvargo_p01.pdf"
//        in the program folder; a page that does not get there is PaginaNonUscita, which ends the run;
//   9    ChiudiDocumenti;
//   10   Pausa: gIntervalloStampa milliseconds when it is above 0.
// The counter is the running number of the sheet within the run: the runs raise it before each
// page, ChiudiPagina after the page it keeps, a page of several sheets by the sheets it used.
//
// The pages go out in the order of their numbers, where the run sends them: ChiudiPagina sends the
// part of a page that runs on to a continuation at once, under its own number, as every page is
// sent. Kept pages (SalvaPagina, the pages no run reaches) go out the same way, in the order of
// their numbers, when StampaPagineSalvate empties the store. The store belongs to this run: it
// starts empty, and what is still in it when the run ends is discarded, so no page of a broken
// run reaches the next one.
//
// Errors are plat::RuntimeError: 91 for an operation with no page open, the page engine's numbers
// (53, 75, 482, 4605, 5101) otherwise; but a page that the printer or its file refuses is
// PaginaNonUscita (errori_stampa.h), which the pages' rules let through.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

#include "platform/db/filter.h"
#include "platform/doc/page_document.h"
#include "platform/doc/sinks.h"

// Shows the counter of the page being built (the print window's label).
class AvanzamentoStampa {
 public:
  virtual ~AvanzamentoStampa() = default;
  virtual void MostraPagina(int numero) = 0;
};

// Where the run's pages go. Empty members take the program's own: the default printer, PDF files,
// a sleep that blocks the program.
struct UsciteStampa {
  doc::Sink* stampante = nullptr;
  doc::FileSinkFactory suFile;
  std::function<void(int millisecondi)> pausa;
};

// The template file of ours for a template name as the pages give it: "_VESTRAMIL01.doc" is
// "_VESTRAMIL01.html" in the program folder.
QString PercorsoModello(const QString& nomeModello);

// "" for Null; any other value as text.
QString ValoreTesto(const QVariant& valore);

class SessioneStampa {
 public:
  explicit SessioneStampa(UsciteStampa uscite = {}, AvanzamentoStampa* avanzamento = nullptr);
  ~SessioneStampa();
  SessioneStampa(const SessioneStampa&) = delete;
  SessioneStampa& operator=(const SessioneStampa&) = delete;

  // Texts that every page carries, taken when the print window loads.
  QString numDomaTesto;   // NumDoma of the current application
  QString dataTesto;      // today, dd/MM/yyyy
  QString versioneTesto;  // "ver. " and the program's version
  // The runs' state.
  int contatorePagine = 0;
  bool stop = false;       // set by a page that lost its document; read by the full print
  db::Filter filtroSede;   // the sites the full print visits
  // Errors the run met and handled: a page error that showed its box or ended its page, a site or
  // a run broken off. A skipped Null (94) is none. The print went out whole only while it is 0.
  int errori = 0;

  // The open page; 91 when there is none.
  doc::PageDocument& documento();
  bool paginaAperta() const { return documento_ != nullptr; }

  // Page cycle steps 1-5: events, counter, template (see PercorsoModello).
  void ApriModello(const QString& nomeModello);
  // Step 8; PaginaNonUscita when the page does not get there.
  void StampaOSalva();
  // Step 9: the open page is closed without being saved.
  void ChiudiDocumenti();
  // Step 10.
  void Pausa();

  // Replaces the next occurrence of the placeholder, from the cursor on, with the value, bold
  // when asked; a placeholder the page lacks changes nothing.
  void SostituisciSegnaposto(const QString& valore, const QString& segnaposto, bool grassetto);
  // Replaces the next occurrence of a check-box placeholder with a ticked or an empty box; a
  // placeholder the page lacks changes nothing.
  void CompilaCk(const QString& checkBox, bool spunta);
  // An empty row right below the bookmark's row, the cursor in its first cell.
  void InserisciRigaTabella(const QString& segnalibro);
  // Header (9) or footer (10) of the page: "(" text ")" or "(" text ")." subtext, aligned as
  // the word processor's values say (0 left, 1 centre, 2 right). Any other view does nothing.
  void CompilaHF(int extView, const QVariant& extText, int extAlign, const QString& extSubText);
  // Header (9) or footer (10) of the page: the sheets' numbers from extText on, centred, with
  // extSubPage in front of them. extText must be a whole number (13 otherwise).
  void CompilaNumeroPag(int extView, const QVariant& extText, int extAlign, const QString& extSubPage);
  // Opens a continuation page and fills its heading; the counter stays as it is.
  void ApriDoc(const QString& tipoStampa, const QString& nDoma, const QString& corso, const QString& compoResp,
               const QString& sedeInteressata, const QString& capitolo);
  // Keeps the open page, as it stands, under a number for StampaPagineSalvate (a page kept
  // earlier under that number is replaced); the page stays open.
  void SalvaPagina(int numero);
  // Ends the open page where a continuation page follows it: the footer, the page sent out under
  // the counter's number (StampaOSalva), closed, the pause, the counter raised and shown.
  void ChiudiPagina();
  // Sends the kept pages out in number order, as StampaOSalva sends a page, and empties the store;
  // a page that does not get there discards the rest (PaginaNonUscita).
  void StampaPagineSalvate();
  int pagineInAttesa() const { return static_cast<int>(inAttesa_.size()); }

  // The end of the run: the open page closed, kept pages not printed discarded.
  void Chiudi();

  // The printer drawn on directly, outside any page (the run's printer); 482 when it offers none.
  doc::Canvas& OggettoStampante();

 private:
  void apri(const QString& nomeModello);
  void esci(const doc::PageDocument& pagina, int numero);
  void mostraContatore();
  doc::Sink& stampante();

  UsciteStampa uscite_;
  AvanzamentoStampa* avanzamento_;
  std::unique_ptr<doc::Sink> stampanteDiSistema_;
  std::unique_ptr<doc::PageDocument> documento_;
  std::map<int, std::unique_ptr<doc::PageDocument>> inAttesa_;
};
