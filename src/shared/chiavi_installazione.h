#pragma once
// Secrets of the installation kept in "VESTRAMIL.key" in the program folder (mode 0600, made
// with the defaults when missing): the database password and the one-byte key that scrambles
// the settings file's PWD. Never logged or shown.
#include <QString>

struct ChiaviInstallazione {
  QString passwordDB;  // default "QX47MBTRE"
  quint8 chiaveXor;    // default 0x80
};

// Reads the file from gPathApp, creating it with the defaults when missing. A value that cannot
// serve (an empty password, a key beyond a byte) leaves the default. A symbolic link in its place
// is refused (error 70): its rights are set on the file itself, never on a link's target.
ChiaviInstallazione LeggiChiaviInstallazione();
QString PasswordDB();
quint8 ChiaveXor();
