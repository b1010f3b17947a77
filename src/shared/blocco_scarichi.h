#pragma once
// The program folder's lock (txt::FolderLock) for a download, or for a reader of what downloads
// put there (the table load, the update, the installation, the confirmation), held for the life of
// this object: one of them at a time across processes and accounts. While another holds it the
// user waits, with the wait cursor and a notice, for at most `limite`.
#include <chrono>

#include "platform/text/file_set.h"

class BloccoScarichi {
 public:
  // plat::RuntimeError 75 naming the lock file when another still holds it at the limit ("è in
  // corso un altro scarico dei dati"), or the write error of a lock file that cannot be opened.
  explicit BloccoScarichi(std::chrono::milliseconds limite = txt::kFolderLockWait);

 private:
  txt::FolderLock blocco_;
};
