#pragma once
// The program folder's lock (txt::FolderLock), held for the life of this object by whatever
// orders itself against the other runs of the installation, in every process and account: a start
// up to its database opening, the key file's making, a download, and every reader of what downloads
// put there (the table load, the update, the installation, the confirmation). While another holds
// it the program waits, with the wait cursor and a notice on the window's thread, for at most
// `limite`. No holder waits on a person: what the user is shown meanwhile waits for its release
// (ConBloccoCartella).
#include <chrono>
#include <optional>
#include <type_traits>

#include "platform/text/file_set.h"
#include "platform/ui/interaction.h"

class BloccoCartella {
 public:
  // plat::RuntimeError 75 naming the lock file when another still holds it at the limit ("è in
  // corso un altro scarico dei dati"), or the write error of a lock file that cannot be opened.
  explicit BloccoCartella(std::chrono::milliseconds limite = txt::kFolderLockWait);

 private:
  txt::FolderLock blocco_;
};

// Runs lavoro holding the program folder's lock; the boxes it gives with the OK button alone, and
// what it hands to ui::defer, are shown once the lock is let go, also when lavoro throws (the
// error then goes on). Nested calls show theirs at the end of the outermost. A question cannot be
// held back: lavoro takes what it needs to know before, or leaves it to its caller.
template <typename Lavoro>
auto ConBloccoCartella(Lavoro&& lavoro) -> decltype(lavoro()) {
  using Esito = decltype(lavoro());
  ui::DeferredBoxes rinviati;
  try {
    if constexpr (std::is_void_v<Esito>) {
      {
        const BloccoCartella blocco;
        lavoro();
      }
      rinviati.release();
    } else {
      std::optional<Esito> esito;
      {
        const BloccoCartella blocco;
        esito.emplace(lavoro());
      }
      rinviati.release();
      return std::move(*esito);
    }
  } catch (...) {
    rinviati.release();
    throw;
  }
}
