#pragma once
// Starting a program and waiting for it, and pausing.
#include <QString>
#include <QVariant>

// Starts the command line and returns when the started process has ended; the program's windows
// keep receiving events meanwhile. The window style (a number, else 1) has no effect here. A
// program that cannot be started throws plat::RuntimeError 53.
void ShellAttendi(const QString& rigaComando, const QVariant& stileFinestra = QVariant());
// The window style ShellAttendi uses for the argument given.
int StileFinestra(const QVariant& stileFinestra);
// Blocks the program for the given milliseconds (no events run meanwhile).
void Sleep(int millisecondi);
