/*
 * Builds a text box control on the shadowed frame, with one set of properties over its single-line
 * and multi-line boxes. Apart from Multiline, which picks the box to show, the setters write to
 * both boxes and then emit PropertyChanged, so a getter needs to read only one of them. Size
 * changes end in layoutParts, which enforces the minimum and places the boxes and the shadow. The
 * frame's key and mouse rules are turned into signals here, and the key codes are read back from
 * the handlers.
 */
#include "controls/dunbox/dunbox.h"

#include <QApplication>
#include <QPainter>
#include <limits>

#include "controls/boxbase/box_errors.h"

using controls::InnerBox;
using controls::OleColor;

namespace {
constexpr int kShadowOffset = 80;
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 390;

void setBold(QWidget& box, bool bold) {
  QFont f = box.font();
  f.setBold(bold);
  box.setFont(f);
}
}  // namespace

Dunbox::Dunbox(QWidget* parent)
    : ShadowedBox(parent, QStringLiteral("txt"), QStringLiteral("TxtM"), QStringLiteral("ShpOmbra"),
                  QSize(kMinWidth, kMinHeight), QSize(2370, kMinHeight)) {
  setAutoFillBackground(true);
  multi().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  multi().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font = ambientFont();
  font.setBold(false);
  for (InnerBox* box : {static_cast<InnerBox*>(&line()), static_cast<InnerBox*>(&multi())}) {
    box->setFlat(true);
    box->setBackColor(controls::kWhite);
    box->widget()->setFont(font);
  }
  shape().setFillColor(controls::rgbColor(128, 128, 128));
  shape().setOutlined(true);
  // The first layout has to happen here: layoutParts is pure virtual in the frame and cannot reach
  // this class while the frame's constructor runs.
  resizeTwips(kMinWidth, kMinHeight);
}

QString Dunbox::eAlignmentName(qint32 value) {
  switch (value) {
    case LeftJustify: return QStringLiteral("Left Justify");
    case RightJustify: return QStringLiteral("Right Justify");
    case Center: return QStringLiteral("Center");
    default: return QString();
  }
}

QImage Dunbox::ToolboxBitmap() {
  QImage image(16, 15, QImage::Format_RGB32);
  image.fill(QColor(255, 33, 255));
  QPainter p(&image);
  p.setPen(Qt::black);
  p.setBrush(QColor(128, 128, 128));
  // The outline adds a pixel each way, so 4 + 11 and 4 + 10 end on the image's last column, 15,
  // and last row, 14.
  p.drawRect(4, 4, 11, 10);
  p.setBrush(Qt::white);
  p.drawRect(0, 0, 11, 10);
  return image;
}

void Dunbox::layoutParts() {
  const QSize s = sizeTwips();
  // resizeTwips calls back into this method, so a size of 100 by 100 becomes 240 by 100, then 240
  // by 390, and only that pass places the parts. The returns matter because s is out of date after
  // the nested call.
  if (s.width() < kMinWidth) {
    resizeTwips(kMinWidth, s.height());
    return;
  }
  if (s.height() < kMinHeight) {
    resizeTwips(s.width(), kMinHeight);
    return;
  }
  // The boxes give up the offset so that the shifted shadow ends at the control's edge: at width
  // 240 they span 0 to 160 and the shadow 80 to 240.
  const QRect box(0, 0, s.width() - kShadowOffset, s.height() - kShadowOffset);
  placeTwips(&line(), box);
  placeTwips(&multi(), box);
  placeTwips(&shape(), box.translated(kShadowOffset, kShadowOffset));
}

// isHidden reflects the box's own state; isVisible would also be false while a parent window is
// hidden.
bool Dunbox::Multiline() const { return !multi().isHidden(); }

void Dunbox::setMultiline(bool value) {
  showMulti(value);
  Q_EMIT PropertyChanged(QStringLiteral("Multiline"));
}

bool Dunbox::Enabled() const { return ownEnabled(); }

void Dunbox::setEnabled(bool value) {
  // The inner boxes are switched, not the control widget, and ownEnabled reads the state back from
  // the single-line box.
  line().setEnabled(value);
  multi().setEnabled(value);
  Q_EMIT PropertyChanged(QStringLiteral("Enabled"));
}

QString Dunbox::Text() const { return line().boxText(); }

void Dunbox::setText(const QString& value) {
  multi().setBoxText(value);
  line().setBoxText(value);
  Q_EMIT PropertyChanged(QStringLiteral("Text"));
}

bool Dunbox::Locked() const { return line().locked(); }

void Dunbox::setLocked(bool value) {
  line().setLocked(value);
  multi().setLocked(value);
  Q_EMIT PropertyChanged(QStringLiteral("Locked"));
}

qint16 Dunbox::MaxLength() const {
  // Without this check the cast would wrap, a limit of 40000 coming out as -25536.
  if (line().limit() > std::numeric_limits<qint16>::max()) throw controls::boxError(controls::kErrOverflow);
  return static_cast<qint16>(line().limit());
}

void Dunbox::setMaxLength(qint16 value) {
  line().setLimit(value);
  multi().setLimit(value);
  Q_EMIT PropertyChanged(QStringLiteral("MaxLength"));
}

bool Dunbox::FontBold() const { return line().font().bold(); }

void Dunbox::setFontBold(bool value) {
  setBold(line(), value);
  setBold(multi(), value);
  Q_EMIT PropertyChanged(QStringLiteral("FontBold"));
}

QFont Dunbox::Font() const { return line().font(); }

void Dunbox::setFont(const QFont& value) {
  multi().setFont(value);
  line().setFont(value);
  Q_EMIT PropertyChanged(QStringLiteral("Font"));
}

OleColor Dunbox::BackColor() const { return line().backColor(); }

void Dunbox::setBackColor(OleColor value) {
  line().setBackColor(value);
  multi().setBackColor(value);
  Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
}

qint32 Dunbox::Alignment() const { return multi().alignment(); }

void Dunbox::setAlignment(qint32 value) {
  // The parameter has 32 bits but only the 16-bit range is accepted; the error is raised before
  // either box changes, so they stay in step.
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    throw controls::boxError(controls::kErrOverflow);
  line().setAlignment(value);
  multi().setAlignment(value);
  Q_EMIT PropertyChanged(QStringLiteral("Alignment"));
}

void Dunbox::keyDownRule(InnerBox&, int& keyCode, int& shift) {
  qint16 code = static_cast<qint16>(keyCode);
  qint16 sh = static_cast<qint16>(shift);
  // Handlers work on the 16-bit copies, which are then written back for the frame to act on.
  Q_EMIT KeyDown(code, sh);
  keyCode = code;
  shift = sh;
}

void Dunbox::keyPressRule(InnerBox&, int& keyAscii) {
  // Passing through quint16 lets codes above 32767 survive the round trip: 40000 reaches the
  // handler as -25536 and returns as 40000.
  qint16 key = static_cast<qint16>(static_cast<quint16>(keyAscii));
  Q_EMIT KeyPress(key);
  keyAscii = static_cast<quint16>(key);
}

void Dunbox::mouseMoveRule(InnerBox&, int button, int shift, float x, float y) {
  qint16 b = static_cast<qint16>(button);
  qint16 s = static_cast<qint16>(shift);
  // Nothing is read back here, unlike in the key rules.
  Q_EMIT MouseMove(b, s, x, y);
}

QFont Dunbox::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }
