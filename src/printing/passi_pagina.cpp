/*
 * Runs the work of a page as callables inside a try block and lets the page's RegolaPagina decide
 * what a plat::RuntimeError does. The outcome is kept in finita_: once it is set, apri() and
 * passo() return without running anything, so builders need not test each step. Exceptions of
 * other types pass through to the caller.
 */
#include "printing/passi_pagina.h"

#include "platform/ui/interaction.h"
#include "printing/errori_stampa.h"
#include "printing/sessione_stampa.h"
#include "shared/command_line.h"
#include "shared/globals.h"

RegolaPagina RegolaCompilazione() {
  RegolaPagina r;
  r.titolo = QStringLiteral("Errore in fase di compilazione file di stampa");
  r.finePagina = {kErrOggettoNonImpostato, kErrServerNonDisponibile};
  r.passoSaltato = {kErrUsoNull};
  return r;
}

RegolaPagina RegolaFaseStampa() {
  RegolaPagina r;
  r.titolo = QStringLiteral("Errore in fase di stampa");
  return r;
}

PassiPagina::PassiPagina(SessioneStampa& sessione, RegolaPagina regola)
    : sessione_(sessione), regola_(std::move(regola)) {}

// Covers early returns and exceptions: the documents are closed whichever way the builder is left.
PassiPagina::~PassiPagina() { sessione_.ChiudiDocumenti(); }

void PassiPagina::mostra(int numero, const QString& descrizione) {
  ++sessione_.errori;
  ui::MsgBox(QString::number(numero) + QStringLiteral("\r\n") + descrizione, ui::vbCritical, regola_.titolo);
}

void PassiPagina::termina() {
  finita_ = true;
  sessione_.ChiudiDocumenti();
}

bool PassiPagina::apri(const QString& nomeModello) {
  if (finita_) return false;
  try {
    sessione_.ApriModello(nomeModello);
    return true;
  } catch (const plat::RuntimeError& e) {
    mostra(e.number(), e.description());
    termina();
    return false;
  }
}

bool PassiPagina::passo(const std::function<void()>& azione) {
  if (finita_) return false;
  int ripetizioni = 0;
  for (;;) {
    try {
      azione();
      return true;
    } catch (const plat::RuntimeError& e) {
      const int numero = e.number();
      // The count belongs to this call and is shared by both kinds of repetition. A repeated
      // action starts again from its beginning, so it must bear being run after a partial attempt.
      if (ripetizioni < kMaxRimediAutomatici) {
        if (regola_.ripetiInDebug && ModalitaDebug()) {
          ++ripetizioni;
          ui::MsgBox(e.description(), ui::vbOKOnly, gTitoloProgramma);
          continue;
        }
        if (regola_.rimedio && numero == regola_.rimedio->numero) {
          ++ripetizioni;
          // The remedy runs inside the handler, outside the try: an error it raises leaves
          // passo().
          if (regola_.rimedio->rimedio) regola_.rimedio->rimedio();
          continue;
        }
      }
      if (regola_.finePagina.contains(numero)) {
        // Counted here because mostra(), which counts the other errors, is not called.
        ++sessione_.errori;
        termina();
        if (regola_.allaFinePagina) regola_.allaFinePagina();
        return false;
      }
      if (!regola_.passoSaltato.contains(numero)) mostra(numero, e.description());
      // True means that the page goes on, not that the action succeeded.
      return true;
    }
  }
}

void PassiPagina::concludi() {
  passo([this] { sessione_.CompilaHF(10, sessione_.contatorePagine, 1, QString()); });
  emetti();
}

void PassiPagina::emetti() {
  // Three steps, so that an error shown while printing does not prevent the closing and the pause.
  passo([this] { sessione_.StampaOSalva(); });
  passo([this] { sessione_.ChiudiDocumenti(); });
  passo([this] { sessione_.Pausa(); });
}
