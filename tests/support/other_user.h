#pragma once
// Runs part of a test as a user with no rights over the test's folders, in a child process: under
// root (as CI runs) the child becomes "nobody", so that a folder without write rights refuses it
// as it refuses an ordinary user. The body's text comes back to the test.
//
// What a test hands to another account goes in a folder of its own under RadicePerAltri(), which
// that account may enter whatever TMPDIR is (a private one, 0700, as pam_tmpdir and many CI
// runners give, lets nobody else in).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace test {

QByteArray runAsOrdinaryUser(const std::function<QByteArray()>& body);

// Whether every folder from the root down to path lets any account in.
bool AltriEntrano(const QString& path);
// The first of the temporary folder, /tmp and /dev/shm that every account may enter (the temporary
// folder when none may).
QString RadicePerAltri();

// A new folder under RadicePerAltri() that every account may enter and read (0755), removed with
// the object.
class CartellaPerAltri {
 public:
  CartellaPerAltri();
  bool isValid() const;
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace test
