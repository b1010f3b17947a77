// Draws the pictures of the picture store: one 32x32 tile per button picture (a coloured rounded
// square with a white sign), its grey twin for the disabled state, the hand pointer and the two
// window backgrounds. Run once; the PNG files it writes are committed beside it.
//   draw_pictures <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace {

using Sign = std::function<void(QPainter&)>;

// Shared by the pens of the signs and by fillWhite, so lines and filled parts of a sign have the
// same white.
const QColor kWhite(255, 255, 255);

// Paints the button face first and the sign last, over it. The sign starts with a white 2.4 pen
// with round ends and no brush, so closed shapes come out as outlines until the sign asks for a
// fill. The painter lives for one tile, so a sign may leave its pen and brush changed without
// touching the next tile.
QImage tile(const QColor& base, const Sign& sign) {
  QImage img(32, 32, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; without this fill the corners outside the rounded square
  // would show garbage instead of being see-through.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 32);
  g.setColorAt(0, base.lighter(135));
  g.setColorAt(1, base.darker(115));
  p.setPen(QPen(base.darker(160), 1));
  p.setBrush(g);
  // The half-pixel start lines the 1-pixel border up with the pixel grid: the edge runs from 1.5
  // to 30.5, the pen covers 1 to 31, and one clear pixel is left on each side.
  p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
  p.setPen(QPen(kWhite, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  sign(p);
  return img;
}

// The brush stays white for the shapes that follow, so a sign draws its hollow shapes before
// calling this.
void fillWhite(QPainter& p) { p.setBrush(kWhite); }

// Signs, drawn on the 32x32 tile with a white pen.
void check(QPainter& p) { p.drawPolyline(QPolygonF({{8, 17}, {14, 23}, {24, 10}})); }
void cross(QPainter& p) { p.drawLine(10, 10, 22, 22); p.drawLine(22, 10, 10, 22); }
// The hook is stroked while there is no brush; with a white one the open curve would be filled
// into a blob. Only the dot is solid.
void question(QPainter& p) {
  QPainterPath path;
  path.moveTo(11, 12);
  path.cubicTo(11, 5, 22, 5, 21, 12);
  path.cubicTo(20, 16, 16, 15, 16, 20);
  p.drawPath(path);
  fillWhite(p);
  p.drawEllipse(QPointF(16, 25), 1.2, 1.2);
}
// The feet stay at y 25 whatever the scale, so people of different sizes stand on one line. The
// head is scaled around y 16: at scale 1 its centre is at 11 with radius 4, at 0.7 it is at 7.7 +
// 4.8 = 12.5 with radius 2.8.
void person(QPainter& p, double cx = 16, double scale = 1) {
  fillWhite(p);
  p.drawEllipse(QPointF(cx, 11 * scale + (1 - scale) * 16), 4 * scale, 4 * scale);
  QPainterPath body;
  body.moveTo(cx - 8 * scale, 25);
  // Both control points lie straight above the feet, which gives round shoulders. At scale 0.7
  // they sit at y 10.5 + 5.4 = 15.9 and the body is 11.2 wide.
  body.cubicTo(cx - 8 * scale, 15 * scale + (1 - scale) * 18, cx + 8 * scale, 15 * scale + (1 - scale) * 18,
               cx + 8 * scale, 25);
  body.closeSubpath();
  p.drawPath(body);
}
// The larger figure in the middle spans x 9.2 to 22.8 and overlaps the two at the sides, which end
// at 14.6 and begin at 17.4, so the three merge into one white shape.
void group(QPainter& p) { person(p, 9, 0.7); person(p, 23, 0.7); person(p, 16, 0.85); }
void house(QPainter& p) {
  p.drawPolyline(QPolygonF({{6, 16}, {16, 7}, {26, 16}}));
  p.drawRect(QRectF(9, 15, 14, 10));
  p.drawRect(QRectF(14, 19, 4, 6));
}
// The flag comes after the building because its fill would otherwise turn the front into a white
// block and hide the three bars.
void flagHouse(QPainter& p) {
  p.drawRect(QRectF(7, 14, 18, 11));
  p.drawLine(10, 18, 10, 22); p.drawLine(16, 18, 16, 22); p.drawLine(22, 18, 22, 22);
  p.drawLine(16, 14, 16, 5);
  fillWhite(p);
  p.drawPolygon(QPolygonF({{16, 5}, {23, 7}, {16, 9}}));
}
void book(QPainter& p) {
  p.drawPolyline(QPolygonF({{16, 10}, {10, 8}, {5, 9}, {5, 24}, {10, 23}, {16, 25}}));
  p.drawPolyline(QPolygonF({{16, 10}, {22, 8}, {27, 9}, {27, 24}, {22, 23}, {16, 25}}));
  p.drawLine(16, 10, 16, 25);
}
// The wheel is drawn before the white fill so that it stays a ring; the head is the solid part.
void wheel(QPainter& p) {
  p.drawEllipse(QPointF(14, 20), 6, 6);
  fillWhite(p);
  p.drawEllipse(QPointF(15, 7), 2.2, 2.2);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{15, 11}, {15, 18}, {22, 18}, {25, 25}}));
}
void envelope(QPainter& p) {
  p.drawRect(QRectF(6, 9, 20, 14));
  p.drawPolyline(QPolygonF({{6, 9}, {16, 17}, {26, 9}}));
}
// drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: a start of 180 * 16
// with a span of 180 * 16 is the lower half of the ellipse. The sides run from y 9 to 23, the
// middles of the top ellipse and of the lowest arc.
void database(QPainter& p) {
  p.drawEllipse(QRectF(8, 6, 16, 6));
  p.drawLine(8, 9, 8, 23); p.drawLine(24, 9, 24, 23);
  p.drawArc(QRectF(8, 20, 16, 6), 180 * 16, 180 * 16);
  p.drawArc(QRectF(8, 14, 16, 6), 180 * 16, 180 * 16);
}
void door(QPainter& p) {
  p.drawPolyline(QPolygonF({{17, 8}, {8, 8}, {8, 24}, {17, 24}}));
  p.drawLine(13, 16, 26, 16);
  p.drawPolyline(QPolygonF({{21, 11}, {26, 16}, {21, 21}}));
}
// The arcs cover 30 to 180 and 210 to 360 degrees, leaving two gaps of 30 degrees. The corner of
// each arrowhead sits where an arc starts: 30 degrees on a circle of radius 8 around (16, 16) is
// about (23, 12).
void refresh(QPainter& p) {
  p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 150 * 16);
  p.drawArc(QRectF(8, 8, 16, 16), 210 * 16, 150 * 16);
  p.drawPolyline(QPolygonF({{22, 6}, {23, 12}, {17, 12}}));
  p.drawPolyline(QPolygonF({{10, 26}, {9, 20}, {15, 20}}));
}
void swapArrows(QPainter& p) {
  p.drawLine(7, 11, 24, 11); p.drawPolyline(QPolygonF({{20, 7}, {24, 11}, {20, 15}}));
  p.drawLine(25, 21, 8, 21); p.drawPolyline(QPolygonF({{12, 17}, {8, 21}, {12, 25}}));
}
void floppy(QPainter& p) {
  p.drawPolygon(QPolygonF({{7, 7}, {22, 7}, {25, 10}, {25, 25}, {7, 25}}));
  p.drawRect(QRectF(11, 7, 9, 6));
  p.drawRect(QRectF(10, 17, 12, 8));
}
// The offsets move the whole sheet, to make room for a second sign. Unmoved it spans x 9 to 24 and
// y 6 to 26, with the top right corner cut off.
void page(QPainter& p, double dx = 0, double dy = 0) {
  p.drawPolygon(QPolygonF({{9 + dx, 6 + dy}, {19 + dx, 6 + dy}, {24 + dx, 11 + dy}, {24 + dx, 26 + dy}, {9 + dx, 26 + dy}}));
}
void newPage(QPainter& p) { page(p, -2, 0); p.drawLine(18, 19, 26, 19); p.drawLine(22, 15, 22, 23); }
// The sheet behind is only its left and top edges: the front sheet has no fill, so a full outline
// would show through it.
void twoPages(QPainter& p) { page(p, 2, 2); p.drawPolyline(QPolygonF({{7, 22}, {7, 4}, {18, 4}})); }
void trash(QPainter& p) {
  p.drawLine(7, 9, 25, 9); p.drawLine(13, 9, 14, 6); p.drawLine(14, 6, 18, 6); p.drawLine(18, 6, 19, 9);
  p.drawPolygon(QPolygonF({{9, 9}, {23, 9}, {21, 26}, {11, 26}}));
  p.drawLine(14, 13, 14, 22); p.drawLine(18, 13, 18, 22);
}
void printer(QPainter& p) {
  p.drawRect(QRectF(10, 5, 12, 7));
  p.drawRect(QRectF(5, 12, 22, 9));
  p.drawRect(QRectF(10, 18, 12, 8));
}
// The thinner pen is set after the printer is drawn, so only the two lines of text on the sheet
// are thin.
void draftPrinter(QPainter& p) {
  printer(p);
  p.setPen(QPen(kWhite, 1.6));
  p.drawLine(12, 21, 20, 21); p.drawLine(12, 24, 17, 24);
}
void plane(QPainter& p) {
  p.drawPolygon(QPolygonF({{5, 15}, {27, 6}, {21, 26}, {15, 19}}));
  p.drawLine(15, 19, 27, 6);
}
// The left edge is at x for both directions and the width is 10: last() asks for 11 and gets 11 to
// 21, clear of its bar at 24.
void triangle(QPainter& p, bool right, double x) {
  fillWhite(p);
  if (right) p.drawPolygon(QPolygonF({{x, 9}, {x + 10, 16}, {x, 23}}));
  else p.drawPolygon(QPolygonF({{x + 10, 9}, {x, 16}, {x + 10, 23}}));
}
void first(QPainter& p) { p.drawLine(8, 9, 8, 23); triangle(p, false, 11); }
void back(QPainter& p) { triangle(p, false, 10); }
void forward(QPainter& p) { triangle(p, true, 12); }
void last(QPainter& p) { p.drawLine(24, 9, 24, 23); triangle(p, true, 11); }
void go(QPainter& p) {
  p.drawLine(6, 16, 24, 16);
  p.drawPolyline(QPolygonF({{18, 10}, {24, 16}, {18, 22}}));
  p.drawLine(27, 8, 27, 24);
}
// The handle starts on the ring of the lens: radius 4.5 at 45 degrees from (19, 18) is about
// (22.2, 21.2).
void searchDoc(QPainter& p) {
  page(p, -3, 0);
  p.drawEllipse(QPointF(19, 18), 4.5, 4.5);
  p.drawLine(22, 21, 27, 26);
}
void exportDoc(QPainter& p) {
  page(p, -3, 0);
  p.drawLine(14, 16, 28, 16);
  p.drawPolyline(QPolygonF({{24, 12}, {28, 16}, {24, 20}}));
}

// Filled white with a black outline, so the pointer shows on light and dark windows alike; the
// rest of the image stays transparent.
QImage handCursor() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  hand.moveTo(10, 2);
  hand.cubicTo(12, 1, 14, 2, 14, 4);
  hand.lineTo(14, 13);
  hand.lineTo(22, 14);
  hand.cubicTo(25, 15, 26, 17, 25, 20);
  hand.lineTo(23, 28);
  hand.lineTo(11, 28);
  hand.lineTo(4, 18);
  hand.cubicTo(4, 16, 6, 15, 8, 17);
  hand.lineTo(10, 19);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.4));
  p.setBrush(kWhite);
  p.drawPath(hand);
  p.drawLine(QPointF(17.5, 14), QPointF(17.5, 19));
  p.drawLine(QPointF(21, 14.5), QPointF(21, 19));
  return img;
}

// Needs no first fill, unlike the tiles: the gradient rectangle covers the whole image, which has
// no transparency. The colour changes only from top to bottom.
QImage background(const QColor& top, const QColor& bottom, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(img.rect(), g);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const QColor blue(40, 100, 190), green(40, 140, 70), teal(20, 130, 140), orange(215, 120, 30),
      red(190, 50, 45), violet(110, 70, 160), grey(150, 150, 150);
  // disabledName is null for a picture without a grey twin. It is a name of its own because it
  // can't be derived: the twin of imgMail is imgInviaD.
  struct Entry { const char* name; QColor colour; Sign sign; const char* disabledName; };
  // person is wrapped in a lambda because a std::function calls it with the painter alone and
  // would not supply its default arguments.
  const Entry entries[] = {
      {"imgSelOper", blue, searchDoc, nullptr},   {"imgOperator", blue, [](QPainter& p) { person(p); }, nullptr},
      {"imgComponen", teal, house, nullptr},      {"imgCorsi", green, book, nullptr},
      {"imgHandic", teal, wheel, nullptr},        {"imgMail", orange, envelope, "imgInviaD"},
      {"imgHelp", violet, question, nullptr},     {"imgBackup", teal, database, nullptr},
      {"imgExit", red, door, nullptr},            {"imgAggiorna", orange, refresh, "imgAggiornaD"},
      {"imgRiass", orange, swapArrows, "imgRiassD"},    {"imgSalva", blue, floppy, "imgSalvaD"},
      {"imgNuovo", green, newPage, "imgNuovoD"},  {"imgDuplica", green, twoPages, "imgDuplicaD"},
      {"imgCance", red, trash, "imgCanceD"},      {"imgStampa", blue, printer, "imgStampaD"},
      {"imgSend", orange, plane, "imgSendD"},     {"ImgATS", violet, group, "ImgATSD"},
      {"imgPrimo", blue, first, "imgPrimoD"},     {"imgDietro", blue, back, "imgDietroD"},
      {"imgAvanti", blue, forward, "imgAvantiD"}, {"imgUltimo", blue, last, "imgUltimoD"},
      {"imgVai", green, go, "imgVaiD"},           {"imgConferma", green, check, nullptr},
      {"imgAnnulla", red, cross, nullptr},        {"imgStBozza", teal, draftPrinter, nullptr},
      {"ImgSedeLeg", teal, flagHouse, nullptr},   {"ImgNEBRIX", violet, exportDoc, nullptr},
  };
  // &= on a bool still evaluates its right side, so one failed save doesn't stop the pictures
  // after it; it only turns the exit code to 1. The output folder isn't created here, so a missing
  // one makes the saves fail.
  bool ok = true;
  for (const Entry& e : entries) {
    ok &= tile(e.colour, e.sign).save(out + '/' + e.name + ".png");
    if (e.disabledName) ok &= tile(grey, e.sign).save(out + '/' + e.disabledName + ".png");
  }
  ok &= handCursor().save(out + "/ImgMouse.png");
  ok &= background(QColor(214, 222, 232), QColor(178, 192, 210), 64, 256).save(out + "/imgSfondoMain.png");
  ok &= background(QColor(236, 236, 236), QColor(214, 218, 224), 64, 256).save(out + "/imgSfondoForm.png");
  return ok ? 0 : 1;
}
