#pragma once
// The steps of one page builder, each under the page's error rule. A builder reads as its page's
// steps:
//
//   PassiPagina p(sessione, RegolaCompilazione());
//   if (!p.apri("_VESTRAMIL05.doc")) return;
//   p.passo([&] { sessione.SostituisciSegnaposto(nDoma, "<NumDoma>", false); });
//   ...
//   p.concludi();
//
// A step that fails is handled in this order: under "DEBUG", when the rule says so, a box with the
// description and the step again; a number with a remedy runs the remedy and the step again; a
// number that ends the page ends it at once without a box (the steps after it do nothing); a
// number that is skipped goes on with the next step without a box; any other shows the rule's box
// (critical icon, the number, CR LF and the description) and goes on with the next step.
// Repetitions are bounded (kMaxRimediAutomatici in a row): after them the error is handled as if
// there were no remedy and no "DEBUG".
//
// A template that cannot be opened shows the rule's box once and ends the page: its other steps
// are not tried one by one. A page that ends, however it ends, leaves no document open. Every box
// and every page ended by an error counts in the session's errori; a skipped step does not.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "shared/errore_imprevisto.h"

class SessioneStampa;

struct RegolaPagina {
  QString titolo;                             // title of the error box
  QList<int> finePagina;                      // end the page without a box
  QList<int> passoSaltato;                    // go on with the next step without a box
  bool ripetiInDebug = false;                 // under "DEBUG": the description, the step again
  std::optional<RimedioAutomatico> rimedio;   // a number with its remedy, the step again
  std::function<void()> allaFinePagina;       // runs when a number of finePagina ends the page
};

// "Errore in fase di compilazione file di stampa": 91 and 462 end the page, 94 is skipped.
RegolaPagina RegolaCompilazione();
// "Errore in fase di stampa": every error shows the box and the page goes on.
RegolaPagina RegolaFaseStampa();

class PassiPagina {
 public:
  PassiPagina(SessioneStampa& sessione, RegolaPagina regola);
  ~PassiPagina();
  PassiPagina(const PassiPagina&) = delete;
  PassiPagina& operator=(const PassiPagina&) = delete;

  // Page cycle steps 1-5 with the template; false when the page has ended.
  bool apri(const QString& nomeModello);
  // One step; false when the page has ended (before it or by it).
  bool passo(const std::function<void()>& azione);
  // Steps 7-10: the footer "(counter)", then emetti().
  void concludi();
  // Steps 8-10: printed or saved, closed, the pause; each its own step.
  void emetti();
  // Ends the page here; the steps after do nothing.
  void termina();
  bool finita() const { return finita_; }

 private:
  void mostra(int numero, const QString& descrizione);

  SessioneStampa& sessione_;
  RegolaPagina regola_;
  bool finita_ = false;
};
