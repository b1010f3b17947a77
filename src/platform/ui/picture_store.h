#pragma once
// The picture store: the named pictures every window's picture buttons take ("imgSalva"), kept
// as Qt resources. A button that can be disabled shows a twin picture whose name adds "D".
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

class PictureStore {
 public:
  // The picture of that name; a null pixmap when the store has none.
  static QPixmap pixmap(const QString& name);
  static bool has(const QString& name);
  // The name of the disabled twin: the picture's name followed by "D".
  static QString disabledName(const QString& name) { return name + QLatin1Char('D'); }
  // An icon showing `name` while enabled and `disabled` (default: the "D" twin) while disabled.
  static QIcon icon(const QString& name, const QString& disabled = QString());
  // The hover pointer: the store's hand picture "ImgMouse".
  static QCursor hoverCursor();
};

}  // namespace ui
