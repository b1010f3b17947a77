#pragma once
// How a first installation that cannot go on comes to its end: the install loaders and the
// legal-seat check throw InstallazioneInterrotta after their message; the installation driver (or,
// for a loader called by itself, the loader's own entry) rolls the load back, puts the safety copy
// back, archives the register files in BAD when a loader failed, and ends the program.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/runtime_error.h"
#include "shared/db_backup.h"

struct InstallazioneInterrotta {
  bool versoBad = false;  // a loader failed: the six register files go to BAD
  // Without a safety copy to put back, the rows of these tables are deleted instead, so that the
  // next start runs the first installation again.
  QStringList tabelleDaSvuotare;
};

// Shows the install loaders' failure box for the error and throws InstallazioneInterrotta to BAD.
[[noreturn]] void FallimentoInstallazione(const plat::RuntimeError& errore, const QString& testoCaricamento);
// Throws InstallazioneInterrotta (files stay in the program folder).
[[noreturn]] void InterrompiInstallazione(const QStringList& tabelleDaSvuotare);

// Runs one step of the installation. Inside InstallaBaseDati an interruption goes up to it;
// a step run by itself comes to the end of the installation here (a restore then reopens the
// database in the installation's usual mode).
void PassoInstallazione(const std::function<void()>& passo);

// Marks the span of InstallaBaseDati.
class InstallazioneInCorso {
 public:
  InstallazioneInCorso();
  ~InstallazioneInCorso();
  InstallazioneInCorso(const InstallazioneInCorso&) = delete;
  InstallazioneInCorso& operator=(const InstallazioneInCorso&) = delete;
  static bool attiva();
};

// Rolls nothing back itself (the load's transaction is gone by now): restores the safety copy
// (reopening through riapertura), archives in BAD when asked, and ends the program.
[[noreturn]] void ConcludiInstallazioneInterrotta(const InstallazioneInterrotta& motivo,
                                                  const RiaperturaDB& riapertura = {});
