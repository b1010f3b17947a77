#include "shared/form_helpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include "platform/ui/interaction.h"
#include "shared/key_filters.h"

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

bool FiltraTasto(QLineEdit* casella, const QKeyEvent* tasto, int (*filtro)(int)) {
  if (tasto->text().isEmpty() || tasto->key() == Qt::Key_Backspace) return false;
  const int codice = CodiceTasto(tasto->text());
  if (codice < 32) return false;
  const int filtrato = filtro(codice);
  if (filtrato == codice) return false;
  if (filtrato != 0) casella->insert(TestoTasto(filtrato));
  return true;
}
