#pragma once
// Dunbox: the shadowed text box. A flat white text box with a grey shadow 80 twips to the right and
// below; single-line or multi-line (word wrap, no scroll bars). It changes nothing of what is typed:
// the host's KeyPress handler may change or drop a key by changing its code in place. Every
// character the user puts into the box, typed, pasted or composed, reaches KeyPress
// (pastedInput() tells a pasted one); a pasted or composed text that KeyPress drops a character of
// is refused whole (ui::TestoIntero); the box takes no drop. Events: Change, Click, KeyDown,
// KeyPress, MouseMove (arguments by reference, direct connections only).
#include <QFont>
#include <QImage>

#include "controls/boxbase/property_bag.h"
#include "controls/boxbase/shadowed_box.h"

class Dunbox : public controls::ShadowedBox {
  Q_OBJECT
  Q_PROPERTY(bool Multiline READ Multiline WRITE setMultiline)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
  Q_PROPERTY(QString Text READ Text WRITE setText)
  Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
  Q_PROPERTY(qint16 MaxLength READ MaxLength WRITE setMaxLength)
  Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
  Q_PROPERTY(QFont Font READ Font WRITE setFont)
  Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(qint32 Alignment READ Alignment WRITE setAlignment)

 public:
  static constexpr const char* ProgId = "Dunboxlib.Dunbox";
  enum eAlignment : qint32 { LeftJustify = 0, RightJustify = 1, Center = 2 };
  Q_ENUM(eAlignment)
  // "Left Justify", "Right Justify", "Center".
  static QString eAlignmentName(qint32 value);
  // The 16 x 15 picture that stands for the control in a designer's toolbox.
  static QImage ToolboxBitmap();

  explicit Dunbox(QWidget* parent = nullptr);

  // Every setter ends with PropertyChanged naming the property. A value a box refuses raises
  // plat::RuntimeError 380, an Alignment outside 16 bits 6; boxes set before keep the value.
  bool Multiline() const;
  void setMultiline(bool value);
  bool Enabled() const;
  void setEnabled(bool value);
  QString Text() const;
  void setText(const QString& value);
  bool Locked() const;
  void setLocked(bool value);
  // Raises 6 when a stored limit does not fit 16 bits.
  qint16 MaxLength() const;
  void setMaxLength(qint16 value);
  bool FontBold() const;
  void setFontBold(bool value);
  QFont Font() const;
  void setFont(const QFont& value);
  controls::OleColor BackColor() const;
  void setBackColor(controls::OleColor value);
  qint32 Alignment() const;
  void setAlignment(qint32 value);

  void ReadProperties(const controls::PropertyBag& PropBag);
  void WriteProperties(controls::PropertyBag& PropBag) const;

 Q_SIGNALS:
  void KeyDown(qint16& KeyCode, qint16& Shift);
  void KeyPress(qint16& KeyAscii);
  void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);

 protected:
  void layoutParts() override;
  void keyDownRule(controls::InnerBox& box, int& keyCode, int& shift) override;
  void keyPressRule(controls::InnerBox& box, int& keyAscii) override;
  void mouseMoveRule(controls::InnerBox& box, int button, int shift, float x, float y) override;

 private:
  QFont ambientFont() const;
  void readInto(controls::InnerBox& box, QWidget& widget, const controls::PropertyBag& PropBag);
};
