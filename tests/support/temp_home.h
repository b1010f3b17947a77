#pragma once
// A temporary program folder for one test: VESTRAMIL_HOME and XDG_CONFIG_HOME point into it while
// the object lives.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace test {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // The folder, without a trailing "/".
  QString path() const { return dir_.path(); }
  // A path inside the folder.
  QString file(const QString& name) const { return dir_.filePath(name); }
  // Writes bytes to a file inside the folder, making its folders.
  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  // A symbolic link named name (inside the folder) to target; false when it cannot be made.
  bool link(const QString& target, const QString& name) const;
  // The permission bits of the file itself (a link is not followed); -1 when there is none.
  int mode(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QByteArray oldHome_, oldConfig_;
};

}  // namespace test
