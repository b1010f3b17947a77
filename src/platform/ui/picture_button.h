#pragma once
// A picture button: a flat tool button showing a picture of the store, with the twin label that
// names its function beside it. Disabling the button shows its "D" picture and greys the label;
// enabling it again gives the label back its normal blue.
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QToolButton>


namespace ui {

// Label colours of the picture windows.
inline const QColor kLabelNormal{0, 0, 255};        // blue
inline const QColor kLabelHighlight{255, 0, 0};     // red
inline const QColor kLabelDisabled{128, 128, 128};  // grey

// The text colour of a label, as the hover effect reads and writes it.
QColor labelColor(const QLabel* label);
void setLabelColor(QLabel* label, const QColor& colour);

class PictureButton : public QToolButton {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent = nullptr);
  PictureButton(const QString& objectName, const QString& picture, QWidget* parent = nullptr);

  // Takes the picture `name` and its disabled twin (by default `name` + "D").
  void setPictures(const QString& name, const QString& disabled = QString());
  QString picture() const { return picture_; }
  QString disabledPicture() const { return disabled_; }
  // The picture shown now: the disabled twin while disabled, when there is one.
  QString shownPicture() const;

  void setTwinLabel(QLabel* label);
  QLabel* twinLabel() const { return twin_; }

 Q_SIGNALS:
  void mouseMoved();

 protected:
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void syncTwin();
  QString picture_, disabled_;
  QPointer<QLabel> twin_;
};

}  // namespace ui
