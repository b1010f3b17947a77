#pragma once
// The windows the main window opens that are not built yet (reassignment "Riass"). Once a window
// exists, the shell links its library and opens it directly in place of its placeholder.
#include <QString>

// The placeholder of the window of that name: a plain modal window (object name = nome) saying
// that the function is not available yet.
void MostraNonDisponibile(const QString& nome);
