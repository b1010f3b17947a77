#pragma once
// The program speaks Italian: Qt's own dialogs, buttons and calendars too.
class QCoreApplication;

namespace ui {

// Makes Italian (Italy) the default locale of widgets and installs Qt's own Italian translations
// when they are there (without them Qt's dialogs stay in English). Once, before any window.
void UsaLinguaItaliana(QCoreApplication& app);

}  // namespace ui
