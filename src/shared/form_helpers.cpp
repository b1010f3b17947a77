#include "shared/form_helpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include "platform/ui/interaction.h"

void CentraForm(QWidget* finestra) {
  if (!finestra) return;
  QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
  if (!schermo) return;
  const QRect area = schermo->geometry();
  const QSize dim = finestra->frameGeometry().size();
  finestra->move(area.x() + (area.width() - dim.width()) / 2, area.y() + (area.height() - dim.height()) / 2);
}

bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio) {
  if (!controllo || !controllo->property("text").toString().isEmpty()) return true;
  ui::service().resetCursor();
  ui::MsgBox(messaggio, ui::vbCritical, QStringLiteral("Verifica dati"));
  ui::service().setFocus(controllo);
  return false;
}
