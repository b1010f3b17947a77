#pragma once
// Several files of one folder put in place all or none, also across a crash (a kill, a power cut).
//
// A replacement works in a private folder of its own, made inside the set's folder and named
// ".file-set-" and six characters of mkdtemp: the new files are written and flushed there, and each
// older file is kept there (a second link where the disk allows, else moved) until the set is
// whole, so neither takes a name a file of the user's may hold. Before the first name of the folder changes, a record
// in the private folder, flushed to the disk with its folder, says which names are replaced and
// whether a file stood there ("pending"). Once every new file has its name the record says "done",
// the older files go, then the record and the private folder.
//
// recoverReplacements() is what every reader of the folder calls first: a pending record is undone
// (the older files come back, names that had none are freed), a done record is finished (the older
// files go), and a private folder without a valid record is only removed, since nothing of the folder
// had changed yet. A replacement still running (its process holds a lock on its private folder) is
// left alone.
//
// The record ("record" in the private folder), one line each, LF:
//   file-set 1
//   pending | done
//   member <new|none> <none|linked|moved> <name, percent-encoded>   (one per member, in order)
//   end
// The i-th member's new file is "new-<i>", its older file "old-<i>". "linked": a second link of the
// older file was made before the record; "moved": the older file is moved there after the record.
#include <QString>
#include <memory>
#include <vector>

#include "platform/text/safe_file.h"

namespace txt {

// Only a file is ever replaced or removed, never a folder or a link: anything else under a
// member's name fails the commit before any name changes, naming that path.
class FileSetReplacer {
 public:
  explicit FileSetReplacer(const QString& folder);
  ~FileSetReplacer();
  FileSetReplacer(const FileSetReplacer&) = delete;
  FileSetReplacer& operator=(const FileSetReplacer&) = delete;

  // A new file of the set under name (a name of the folder, as it is to be spelt); the set keeps
  // it. Written through the returned replacer (open, write), put in place by commit().
  FileReplacer& add(const QString& name, int mode = kModeUsual);
  // The file standing under name goes with the set; nothing when no file stands there.
  void remove(const QString& name);
  // The files added, in order.
  size_t size() const { return added_.size(); }
  FileReplacer& file(size_t i);
  bool commit();
  WriteError error() const { return error_; }
  // The name that failed the commit, as a path.
  QString failedPath() const { return failed_; }

 private:
  struct Member;
  bool failWith(WriteError e, const QString& path);
  // Undoes what the commit changed (keeping the record when it cannot), then fails.
  bool undoWith(WriteError e, const QString& path);
  bool makePrivateFolder();
  bool writeRecord(bool done);
  void dropPrivateFolder();
  QString inPrivate(const QString& name) const;

  QString folder_;
  QString private_;
  int privateFd_ = -1;  // holds the lock that tells a running replacement
  WriteError folderError_ = WriteError::None;  // why the private folder could not be made
  bool recorded_ = false;
  bool committed_ = false;
  std::vector<Member> members_;
  std::vector<size_t> added_;
  WriteError error_ = WriteError::None;
  QString failed_;
};

// Finishes or undoes what replacements stopped half way left in folder (see the top). True when
// none is left half done; otherwise *failedPath (when given) names what could not be put back, and
// the record stays for the next look.
bool recoverReplacements(const QString& folder, QString* failedPath = nullptr);

}  // namespace txt
