// Layout, properties, font and persistence of the validating text box.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPlainTextEdit>

#include "controls/boxbase/twips.h"
#include "controls/velbox/velbox.h"
#include "platform/runtime_error.h"
#include "support/scripted_scope.h"

using controls::PropertyBag;

namespace {
// Finds a part by its object name and gives null when there is none. The tests use the result
// unchecked, so Text1, Text1M and Shape1 must keep these names in the control.
QWidget* part(Velbox& v, const char* name) { return v.findChild<QWidget*>(QLatin1String(name)); }
constexpr controls::OleColor kDarkGrey = controls::rgbColor(96, 96, 96);
}  // namespace

// Sizes below 590 by 390 twips are raised to that minimum, each direction by itself. Asked for 300
// by 200, the control becomes 590 by 390, and both text boxes take 520 by 320 from the top left
// corner, 70 less each way.
TEST(VelboxFrame, SizingKeepsTheMinimumAndTheShadowStrips) {
  struct Case {
    QSize asked, size;
  } cases[] = {
      {{300, 200}, {590, 390}}, {{2370, 450}, {2370, 450}}, {{1000, 100}, {1000, 390}}, {{100, 1000}, {590, 1000}}};
  for (const Case& c : cases) {
    Velbox v;
    v.resizeTwips(c.asked.width(), c.asked.height());
    EXPECT_EQ(v.sizeTwips(), c.size);
    const QRect box(0, 0, c.size.width() - 70, c.size.height() - 70);
    EXPECT_EQ(v.geometryTwips(part(v, "Text1")), box);
    EXPECT_EQ(v.geometryTwips(part(v, "Text1M")), box);
    // The shape is as large as the whole control but starts 70 twips in, so it runs past the right
    // and bottom edges and shows only in the strips the boxes leave free.
    EXPECT_EQ(v.geometryTwips(part(v, "Shape1")), QRect(QPoint(70, 70), c.size));
    EXPECT_EQ(part(v, "Text1")->geometry(), controls::toPixels(box));
  }
  // Resized by a layout in pixels, the same rule holds.
  Velbox v;
  v.show();
  v.resize(10, 10);
  // The width is held to 585, not 590, because a pixel size is whole: at 15 twips to the pixel 590
  // is 39.33 pixels, and 39 pixels read back as 585. The height of 390 is exactly 26 pixels.
  EXPECT_GE(v.sizeTwips().width(), 585);
  EXPECT_GE(v.sizeTwips().height(), 390);
}

TEST(VelboxFrame, ShadowOffLeavesTheShapeWhereItWas) {
  Velbox v;
  v.resizeTwips(2000, 500);
  v.setShadow(false);
  v.resizeTwips(1000, 400);
  EXPECT_TRUE(part(v, "Shape1")->isHidden());
  // With the shadow off the shape is hidden and left out of the layout, so it keeps the size from
  // the first resize, while the boxes follow the second: 1000 - 70 = 930 and 400 - 70 = 330.
  EXPECT_EQ(v.geometryTwips(part(v, "Shape1")), QRect(70, 70, 2000, 500));
  EXPECT_EQ(v.geometryTwips(part(v, "Text1")), QRect(0, 0, 930, 330));
}

TEST(VelboxFrame, NewInstance) {
  Velbox v;
  QStringList notices;
  QObject::connect(&v, &Velbox::PropertyChanged, [&](const QString& n) { notices << n; });
  v.InitProperties();
  EXPECT_EQ(v.Text(), "Velbox");
  EXPECT_EQ(v.sizeTwips(), QSize(2370, 390));
  EXPECT_TRUE(v.Shadow());
  EXPECT_EQ(v.ShadowBackColor(), kDarkGrey);
  EXPECT_EQ(v.BackColor(), controls::kWindowBackground);
  EXPECT_TRUE(v.Enabled());
  EXPECT_FALSE(v.Locked());
  EXPECT_FALSE(v.MultiLinea());
  EXPECT_EQ(v.MaxLength(), 0);
  EXPECT_EQ(v.TipoInserimento(), 0);
  // The list is compared in order, so a change in the sequence of notices fails here even when the
  // final values are the same.
  EXPECT_EQ(notices, (QStringList{"Text", "Enabled", "Shadow", "BackColor", "TipoInserimento", "MaxLength",
                                  "Alignment", "ShadowBackColor", "Locked", "MultiLinea", "SelStart"}));
}

TEST(VelboxFrame, BoxesStayEqualAndMultiLineSwaps) {
  Velbox v;
  v.setText(QStringLiteral("ABCDEF"));
  v.setSelStart(3);
  v.setAlignment(1);
  v.setLocked(true);
  v.setBackColor(controls::kWhite);
  v.setMultiLinea(true);
  // isHidden reads the box's own state. isVisible would be false for both boxes, since the control
  // itself is never shown in this test.
  EXPECT_TRUE(part(v, "Text1")->isHidden());
  EXPECT_FALSE(part(v, "Text1M")->isHidden());
  auto* m = static_cast<QPlainTextEdit*>(part(v, "Text1M"));
  EXPECT_EQ(m->toPlainText(), "ABCDEF");
  EXPECT_TRUE(m->isReadOnly());
  EXPECT_EQ(m->textCursor().position(), 3);
  // The caret of the multi-line box moves; SelStart still reads the single-line one.
  QTextCursor c = m->textCursor();
  c.setPosition(5);
  m->setTextCursor(c);
  EXPECT_EQ(v.SelStart(), 3);
  EXPECT_EQ(v.Alignment(), 1);
  v.setMultiLinea(false);
  EXPECT_FALSE(part(v, "Text1")->isHidden());
  EXPECT_TRUE(part(v, "Text1M")->isHidden());
  v.setEnabled(false);
  EXPECT_FALSE(part(v, "Text1M")->isEnabled());
  EXPECT_FALSE(v.Enabled());
}

// A refused value must raise its error before anything is stored or announced: no notice goes out
// and the old values stay.
TEST(VelboxFrame, RefusedValuesRaiseTheBoxError) {
  Velbox v;
  int notices = 0;
  QObject::connect(&v, &Velbox::PropertyChanged, [&] { ++notices; });
  const std::function<void()> refused[] = {[&] { v.setAlignment(3); }, [&] { v.setMaxLength(-1); },
                                           [&] { v.setSelStart(-1); }};
  for (const auto& set : refused) {
    try {
      set();
      // Reached only when the setter returns normally. The failure is recorded without ending the
      // test, so the remaining setters are still tried.
      ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number(), 380);
    }
  }
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(v.Alignment(), 0);
  EXPECT_EQ(v.MaxLength(), 0);
}

TEST(VelboxFrame, FontObjectReachesBothBoxes) {
  Velbox v;
  QStringList notices;
  QObject::connect(&v, &Velbox::PropertyChanged, [&](const QString& n) { notices << n; });
  v.Font()->setBold(true);
  EXPECT_TRUE(part(v, "Text1")->font().bold());
  EXPECT_TRUE(part(v, "Text1M")->font().bold());
  // A change made through the font object reaches both boxes but sends no PropertyChanged; only
  // setFont below announces "Font".
  EXPECT_TRUE(notices.isEmpty());

  QFont given(QStringLiteral("DejaVu Sans"));
  given.setPointSizeF(12);
  given.setItalic(true);
  given.setUnderline(true);
  v.setFont(given);
  EXPECT_EQ(notices, QStringList{"Font"});
  for (const char* name : {"Text1", "Text1M"}) {
    const QFont f = part(v, name)->font();
    EXPECT_EQ(f.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 12);
    EXPECT_TRUE(f.italic());
    // The bold set earlier through Font() is gone, because setFont takes over the weight of the
    // given font, which is not bold.
    EXPECT_FALSE(f.bold());
    EXPECT_FALSE(f.underline());  // underline is not copied
  }
}

TEST(VelboxFrame, SavingLeavesOutDefaults) {
  Velbox v;
  v.InitProperties();
  PropertyBag bag;
  v.WriteProperties(bag);
  // Enabled, Shadow, TipoInserimento and Locked are left out. The names listed are stored even for
  // a fresh control, MaxLength at 0 and MultiLinea at false among them.
  EXPECT_EQ(bag.names(), (QStringList{"MultiLinea", "Text", "Font", "BackColor", "MaxLength", "Alignment",
                                      "ShadowBackColor", "SelStart"}));
}

TEST(VelboxFrame, PersistenceRoundTrip) {
  test::ScriptedScope ui;
  Velbox a;
  a.InitProperties();
  a.setText(QStringLiteral("NOME"));
  a.setTipoInserimento(4);
  a.setMaxLength(30);
  a.setAlignment(2);
  a.setBackColor(16777215);
  a.setShadowBackColor(8421504);
  a.setLocked(true);
  // Enabled, Shadow, Locked and MultiLinea are set opposite to a new instance, so one lost in
  // saving or loading shows up as a wrong value in the second control.
  a.setEnabled(false);
  a.setShadow(false);
  a.setMultiLinea(true);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  a.setFont(f);
  PropertyBag bag;
  a.WriteProperties(bag);
  const PropertyBag stored = PropertyBag::fromBytes(bag.toBytes());

  Velbox b;
  b.ReadProperties(stored);
  EXPECT_EQ(b.Text(), "NOME");
  EXPECT_EQ(b.TipoInserimento(), 4);
  EXPECT_EQ(b.MaxLength(), 30);
  EXPECT_EQ(b.Alignment(), 2);
  EXPECT_EQ(b.BackColor(), 16777215u);
  EXPECT_EQ(b.ShadowBackColor(), 8421504u);
  EXPECT_TRUE(b.Locked());
  EXPECT_FALSE(b.Enabled());
  EXPECT_FALSE(b.Shadow());
  EXPECT_TRUE(b.MultiLinea());
  EXPECT_TRUE(b.Font()->Bold());
  EXPECT_DOUBLE_EQ(b.Font()->Size(), 8.25);
  EXPECT_EQ(b.Font()->Name(), "MS Sans Serif");
  // Saving the loaded control again must give the same names in the same order with equal values,
  // which also covers stored properties not checked one by one above.
  PropertyBag again;
  b.WriteProperties(again);
  EXPECT_EQ(again.names(), bag.names());
  for (const QString& name : bag.names())
    EXPECT_TRUE(controls::sameValue(again.ReadProperty(name), bag.ReadProperty(name))) << name.toStdString();
}

TEST(VelboxFrame, LoadingMatchesNamesWithoutCaseAndStopsOnOverflow) {
  Velbox v;
  v.ReadProperties(PropertyBag{{"text", "ABC"}, {"TIPOINSERIMENTO", 1}, {"maxlength", 10}});
  EXPECT_EQ(v.Text(), "ABC");
  EXPECT_EQ(v.TipoInserimento(), 1);
  EXPECT_EQ(v.MaxLength(), 10);

  Velbox w;
  try {
    // 40000 does not fit the 16-bit MaxLength, whose highest value is 32767, so loading stops
    // there with error 6.
    w.ReadProperties(PropertyBag{{"Text", "X"}, {"MaxLength", 40000}, {"Alignment", 1}});
    ADD_FAILURE() << "no error";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
  // Nothing is rolled back: Text was read before the failure and stays, while Alignment comes
  // after MaxLength and never gets its stored 1.
  EXPECT_EQ(w.Text(), "X");
  EXPECT_EQ(w.Alignment(), 0);
}

TEST(VelboxFrame, AboutBoxIsShownModally) {
  test::ScriptedScope ui;
  Velbox v;
  // The answer has to be registered before ShowAboutBox, which shows the dialog modally; accepting
  // it is what closes the dialog.
  ui->expectModal(QStringLiteral("frmAbout"), [](QDialog& d) { d.accept(); });
  v.ShowAboutBox();
}
