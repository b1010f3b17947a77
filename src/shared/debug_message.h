#pragma once
#include <QString>

// A note for the developers, shown only when the command line is exactly "DEBUG".
void MsgDebug(const QString& messaggio);
