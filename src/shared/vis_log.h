#pragma once
// Shows a log or list file in the read-only viewer and returns when the user has closed it; when the
// file cannot be shown, tells the user how to open it later.
#include <QString>

void VisLog(const QString& file);
