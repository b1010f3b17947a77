#pragma once
// Runs part of a test as a user with no rights over the test's folders, in a child process: under
// root (as CI runs) the child becomes "nobody", so that a folder without write rights refuses it
// as it refuses an ordinary user. The body's text comes back to the test.
#include <QByteArray>
#include <functional>

namespace test {

QByteArray runAsOrdinaryUser(const std::function<QByteArray()>& body);

}  // namespace test
