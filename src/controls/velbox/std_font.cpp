/*
 * Keeps one QFont and emits FontChanged after each setter call, even when the value is the one it
 * already had. A new object starts with the application font's family and size only.
 */
#include "controls/velbox/std_font.h"

#include <QGuiApplication>

namespace velbox {

StdFont::StdFont(QObject* parent) : QObject(parent) {
  const QFont app = QGuiApplication::font();
  font_.setFamily(app.family());
  // A font sized in pixels reports a point size of -1; 8.25 then stands in.
  font_.setPointSizeF(app.pointSizeF() > 0 ? app.pointSizeF() : 8.25);
}

void StdFont::setName(const QString& name) {
  font_.setFamily(name);
  Q_EMIT FontChanged(QStringLiteral("Name"));
}

void StdFont::setSize(double size) {
  // Zero or a negative size keeps the old one, but the signal still goes out.
  if (size > 0) font_.setPointSizeF(size);
  Q_EMIT FontChanged(QStringLiteral("Size"));
}

void StdFont::setBold(bool bold) {
  font_.setBold(bold);
  Q_EMIT FontChanged(QStringLiteral("Bold"));
}

void StdFont::setItalic(bool italic) {
  font_.setItalic(italic);
  Q_EMIT FontChanged(QStringLiteral("Italic"));
}

void StdFont::setUnderline(bool underline) {
  font_.setUnderline(underline);
  Q_EMIT FontChanged(QStringLiteral("Underline"));
}

void StdFont::setStrikethrough(bool strike) {
  font_.setStrikeOut(strike);
  Q_EMIT FontChanged(QStringLiteral("Strikethrough"));
}

}  // namespace velbox
