#pragma once
// Which file stands under a name: a later replacement puts another file there (another inode, or
// the same inode number again with another size or time of writing), so a caller that let the
// folder's lock go may tell, once it holds it again, whether the files it left are still the ones
// there. A change of rights or links is no other file.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace txt {

struct FileIdentity {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0;
  long long modified = 0;  // ns
  bool operator==(const FileIdentity& o) const;
  bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// The file under path itself (a link is not followed, nor one at a folder on the way: folder.h);
// exists is false where none stands.
FileIdentity identityOf(const QString& path);

// The files under some paths as they stand now.
class StandingFiles {
 public:
  StandingFiles() = default;
  explicit StandingFiles(const QStringList& paths);
  // Whether each path still holds the file it held (or still none).
  bool unchanged() const;

 private:
  std::vector<std::pair<QString, FileIdentity>> files_;
};

}  // namespace txt
