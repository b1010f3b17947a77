#pragma once
// F1 as the user presses it on a control of a shown window, with a help file present.
#include <QTest>
#include <QWidget>

#include "shared/aiuto.h"
#include "shared/globals.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace test {

// The help topic that F1 on the control opens; 0 when it opens none.
inline int AiutoConF1(TempHome& home, ScriptedScope& ui, QWidget& controllo) {
  home.write(QStringLiteral("aiuto_f1.html"), "<html><body></body></html>");
  const QString prima = gFileHelp;
  gFileHelp = home.file(QStringLiteral("aiuto_f1.html"));
  AttivaTastoAiuto();
  controllo.window()->show();
  controllo.setFocus();
  const auto aiuti = ui->callsOf(QStringLiteral("help")).size();
  QTest::keyClick(&controllo, Qt::Key_F1);
  gFileHelp = prima;
  if (ui->callsOf(QStringLiteral("help")).size() == aiuti) return 0;
  for (auto c = ui->calls().rbegin(); c != ui->calls().rend(); ++c)
    if (c->kind == QLatin1String("help")) return c->flags;
  return 0;
}

}  // namespace test
