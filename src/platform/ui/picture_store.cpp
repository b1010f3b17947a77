/*
 * Finds pictures by name among the program's PNG resources and builds icons and the hover cursor
 * from them. Lookups go through resourcePath, which registers the resources on first use; an
 * unknown name ends in an empty icon or the system's pointing hand.
 */
#include "platform/ui/picture_store.h"

#include <QFile>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void loadPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace ui {
namespace {
QString resourcePath(const QString& name) {
  static const bool loaded = (loadPictureResources(), true);
  (void)loaded;
  return QStringLiteral(":/pictures/%1.png").arg(name);
}
}  // namespace

bool PictureStore::has(const QString& name) { return !name.isEmpty() && QFile::exists(resourcePath(name)); }

QPixmap PictureStore::pixmap(const QString& name) {
  if (!has(name)) return QPixmap();
  return QPixmap(resourcePath(name));
}

QIcon PictureStore::icon(const QString& name, const QString& disabled) {
  QIcon icon;
  QPixmap normal = pixmap(name);
  if (normal.isNull()) return icon;
  icon.addPixmap(normal, QIcon::Normal);
  icon.addPixmap(normal, QIcon::Active);
  QPixmap grey = pixmap(disabled.isEmpty() ? disabledName(name) : disabled);
  if (!grey.isNull()) icon.addPixmap(grey, QIcon::Disabled);
  return icon;
}

QCursor PictureStore::hoverCursor() {
  QPixmap hand = pixmap(QStringLiteral("ImgMouse"));
  if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
  return QCursor(hand, 10, 2);
}

}  // namespace ui
