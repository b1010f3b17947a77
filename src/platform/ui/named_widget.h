#pragma once
// Every control of a window is created with its name, the one the tests and the hover effect find
// it by, in one call:
//   txtCap_ = ui::named<QLineEdit>(this, QStringLiteral("txtCap"));
//   auto* cmdOK = ui::named<QPushButton>(riquadro, QStringLiteral("cmdOK"), QStringLiteral("OK"));
// The arguments after the name go to the control's constructor before its parent (the text of a
// label or button, the title of a group box); ui::PictureButton and ui::ClickLabel also take their
// name in their own constructors. A window keeps a typed member for each control it
// touches after building itself, and never looks its own controls up by name.
// A one-line box made so comes with its guard: no route puts a control character or a line break
// into it (regola_casella.h).
#include <QString>
#include <utility>

class QLineEdit;
class QObject;

namespace ui {

void GuardaCasella(QLineEdit* casella);

namespace dettaglio {
inline void Prepara(QObject*) {}
inline void Prepara(QLineEdit* casella) { GuardaCasella(casella); }
}  // namespace dettaglio

template <class W, class Parent, class... Args>
W* named(Parent* parent, const QString& name, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)..., parent);
  w->setObjectName(name);
  dettaglio::Prepara(w);
  return w;
}

}  // namespace ui
