#pragma once
// The windows of later subsystems that the main window opens (operator sheet, sites, course window,
// print and send, reassignment, database update). Each subsystem installs its opener here; until it
// does, a plain window says that the function is not available yet.
#include <QString>
#include <functional>

// Names in use: "Operator", "Componen", "Corsi", "StTrasm", "Riass".
void ImpostaFunzione(const QString& nome, std::function<void()> apri);
bool FunzioneDisponibile(const QString& nome);
// Runs the installed opener, or shows the placeholder window (object name = nome) modally.
void ApriFunzione(const QString& nome);
