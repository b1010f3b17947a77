#include "platform/text/file_set_folder.h"

#include <QStringList>

#include <algorithm>

#include <sys/stat.h>

#include "platform/text/file_set_record.h"

namespace txt::fileset {

bool removePrivate(const Folder& folder, const QString& name, const Folder& priv) {
  std::optional<QStringList> listed = priv.names();
  if (!listed) return false;
  QStringList& files = *listed;
  // The record last: what stays without it is only what a look may remove.
  std::stable_partition(files.begin(), files.end(), [](const QString& f) { return f != QLatin1String(kRecord); });
  for (const QString& f : files) {
    // A file that stays keeps the record with it: the next look removes both.
    struct stat st;
    if (!priv.statAt(f, st) || !S_ISREG(st.st_mode) || !priv.remove(f)) return false;
  }
  // Another account may have renamed it and put something else at its name: that stays.
  if (!folder.holds(name, priv) || !folder.removeFolder(name)) return false;
  folder.sync();
  return true;
}

}  // namespace txt::fileset
