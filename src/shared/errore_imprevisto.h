#pragma once
// The Retry/Cancel box of an unexpected error: "Errore <n>", the description, then "Si è verificato
// un errore imprevisto,scegliere riprova per ritentare l'operazione.". Retry repeats the failing
// step; Cancel ends the program at once.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "platform/runtime_error.h"

// The box's text for an error.
QString TestoErroreImprevisto(int numero, const QString& descrizione);

// "Errore ", the number (one blank in front when it is not negative), " --> " and the error's text:
// the first line of the loaders' failure messages.
QString TestoErrore(const plat::RuntimeError& errore);
QString TestoErrore(int numero, const QString& descrizione);

// Shows the box (warning icon, Retry and Cancel, the given title or none). Returns when the user
// chose Retry; Cancel ends the program (ui::ProgramEnd).
void MsgErroreImprevisto(int numero, const QString& descrizione, const QString& titolo = QString());
// The same box for a step that nothing has half-done (a rolled-back save): true on Retry, false on
// Cancel, and the caller goes on.
bool ChiediRiprova(int numero, const QString& descrizione, const QString& titolo = QString());

// A remedy some procedures apply to one error number before repeating the step without asking
// (binding a recordset to the connection again on error 3709, say). It is tried at most
// kMaxRimediAutomatici times in a row; a further failure goes to the Retry/Cancel box, so a
// remedy that does not help can never loop for ever.
struct RimedioAutomatico {
  int numero;
  std::function<void()> rimedio;
};
constexpr int kMaxRimediAutomatici = 3;

// Runs the step; on a run-time error shows the Retry/Cancel box and repeats the step on Retry.
void EseguiConRiprova(const std::function<void()>& passo, const QString& titolo = QString(),
                      const std::optional<RimedioAutomatico>& rimedio = std::nullopt);

// The same for a step that gives a result.
template <typename F>
auto EseguiConRiprovaValore(F&& passo, const QString& titolo = QString(),
                            const std::optional<RimedioAutomatico>& rimedio = std::nullopt) -> decltype(passo()) {
  std::optional<decltype(passo())> risultato;
  EseguiConRiprova([&] { risultato.emplace(passo()); }, titolo, rimedio);
  return std::move(*risultato);
}
