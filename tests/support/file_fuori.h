#pragma once
// A file outside a shared folder as it stands (its bytes, rights, owner and group), for the tests
// that put a link to it in the folder: whatever the program does there, it must stay so.
#include <QByteArray>
#include <QString>
#include <string>

#include <sys/types.h>

namespace test {

struct FileFuori {
  QByteArray byte;
  mode_t modo = 0;
  uid_t utente = 0;
  gid_t gruppo = 0;
  bool operator==(const FileFuori&) const = default;
};

// The file at path itself (a link is not followed for its rights).
FileFuori FileFuoriDi(const QString& percorso);
// For a failure: its size, rights, owner and group.
std::string Descrivi(const FileFuori& f);

}  // namespace test
