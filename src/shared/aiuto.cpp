/*
 * Opens help topics for F1 and for direct calls. Windows store their context number as a dynamic
 * property; an event filter on the application catches the key, climbs from the widget to the
 * nearest number and shows that topic. F1 works only after AttivaTastoAiuto has installed the
 * filter.
 */
#include "shared/aiuto.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/interaction.h"
#include "shared/globals.h"

namespace {
const char* const kContesto = "HelpContextID";

class TastoAiuto : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // Qt sends ShortcutOverride ahead of the key press; accepting it makes F1 arrive as a plain
    // key press and not as a shortcut.
    if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_F1 || tasto->modifiers() != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(oggetto);
    const int contesto = widget ? ContestoAiuto(widget) : 0;
    // Without a number, or for an object that is no widget, the event goes on to its normal
    // receiver.
    if (contesto == 0) return false;
    if (evento->type() == QEvent::ShortcutOverride) {
      evento->accept();  // the key press follows; the topic opens once, there
      return true;
    }
    MostraAiuto(static_cast<std::int16_t>(contesto));
    return true;
  }
};
}  // namespace

void MostraAiuto(std::int16_t contesto) {
  if (gFileHelp.isEmpty() || !QFileInfo(gFileHelp).isFile()) {
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbInformation, QStringLiteral("Aiuto"));
    return;
  }
  ui::service().showHelp(gFileHelp, contesto);
}

void ImpostaContestoAiuto(QWidget* finestra, std::int16_t contesto) {
  if (finestra) finestra->setProperty(kContesto, static_cast<int>(contesto));
}

int ContestoAiuto(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant contesto = w->property(kContesto);
    // A stored 0 counts as unset, so the climb continues: a field with 0 inside a window with 120
    // gives 120.
    if (contesto.isValid() && contesto.toInt() != 0) return contesto.toInt();
  }
  return 0;
}

void AttivaTastoAiuto() {
  static TastoAiuto* filtro = nullptr;
  // A call before the application object exists does nothing and can be repeated later.
  if (filtro || !qApp) return;
  filtro = new TastoAiuto(qApp);
  qApp->installEventFilter(filtro);
}
