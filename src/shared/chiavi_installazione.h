#pragma once
// Secrets of the installation kept in "VESTRAMIL.key" in the program folder (made with the
// defaults when missing, read and written by its owner and the program folder's group alone, so
// that every account of the installation's group opens the database): the database password and
// the one-byte key that scrambles the settings file's PWD. Never logged or shown.
#include <QString>

struct ChiaviInstallazione {
  QString passwordDB;  // default "QX47MBTRE"
  quint8 chiaveXor;    // default 0x80
};

// Reads the file from gPathApp, creating it with the defaults when missing. A value that cannot
// serve (an empty password, a key beyond a byte) leaves the default. A file that cannot be read, or a
// symbolic link in its place, is refused with error 70 naming it. Its owner's read gives it the
// folder's group and group read and write where it lacks them (a file of an earlier version), and
// takes nothing away.
ChiaviInstallazione LeggiChiaviInstallazione();
QString PasswordDB();
quint8 ChiaveXor();
