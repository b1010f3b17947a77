#pragma once
// A font object that tells its users of every change to it: the control hands it out as its Font,
// and a host that changes it changes the control's boxes at once.
#include <QFont>
#include <QObject>

namespace velbox {

class StdFont : public QObject {
  Q_OBJECT
 public:
  explicit StdFont(QObject* parent = nullptr);

  QString Name() const { return font_.family(); }
  void setName(const QString& name);
  double Size() const { return font_.pointSizeF(); }
  void setSize(double size);
  bool Bold() const { return font_.bold(); }
  void setBold(bool bold);
  bool Italic() const { return font_.italic(); }
  void setItalic(bool italic);
  bool Underline() const { return font_.underline(); }
  void setUnderline(bool underline);
  bool Strikethrough() const { return font_.strikeOut(); }
  void setStrikethrough(bool strike);

  QFont toQFont() const { return font_; }

 Q_SIGNALS:
  // Every change, with the name of the attribute that changed.
  void FontChanged(const QString& PropertyName);

 private:
  QFont font_;
};

}  // namespace velbox
