// The shadowed text box: layout, events passed to the host, mirroring and persistence.
#include "controls/dunbox/dunbox.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "host_window.h"
#include "platform/runtime_error.h"
#include "support/errore.h"
#include "support/scripted_scope.h"
#include "support/vie_testo.h"
#include "typing.h"

using controls::PropertyBag;
using test::errorOf;

namespace {

QWidget* part(Dunbox& d, const char* name) { return d.findChild<QWidget*>(QLatin1String(name)); }
}  // namespace

TEST(Dunbox, SizingTable) {
  struct Case {
    QSize asked, size, box;
  } cases[] = {
      {{100, 100}, {240, 390}, {160, 310}},
      {{600, 200}, {600, 390}, {520, 310}},
      {{2000, 500}, {2000, 500}, {1920, 420}},
  };
  for (const Case& c : cases) {
    Dunbox d;
    d.resizeTwips(c.asked.width(), c.asked.height());
    EXPECT_EQ(d.sizeTwips(), c.size);
    EXPECT_EQ(d.geometryTwips(part(d, "txt")), QRect(QPoint(0, 0), c.box));
    EXPECT_EQ(d.geometryTwips(part(d, "TxtM")), QRect(QPoint(0, 0), c.box));
    EXPECT_EQ(d.geometryTwips(part(d, "ShpOmbra")), QRect(QPoint(80, 80), c.box));
  }
  Dunbox placed;
  EXPECT_EQ(placed.sizeTwips(), QSize(240, 390));
}

TEST(Dunbox, TypingRaisesChangeTwiceAndHostKeyPressRules) {
  Dunbox d;
  QStringList seen;
  QObject::connect(&d, &Dunbox::Change, [&] { seen << d.Text(); });
  // The partner sheet's rule: capitals only, and no "%".
  QObject::connect(&d, &Dunbox::KeyPress, [](qint16& key) {
    if (key == '%') key = 0;
    else key = static_cast<qint16>(QChar(key).toUpper().unicode());
  });
  test::typeKeys(part(d, "txt"), QStringLiteral("a%b"));
  EXPECT_EQ(d.Text(), "AB");
  EXPECT_EQ(seen, (QStringList{"A", "A", "AB", "AB"}));
  seen.clear();
  d.setText(QStringLiteral("AB"));
  EXPECT_TRUE(seen.isEmpty());
  d.setText(QStringLiteral("C"));
  EXPECT_EQ(seen, (QStringList{"C", "C"}));
}

TEST(Dunbox, KeysReachTheBoxUnchangedWithoutAHandler) {
  test::ScriptedScope ui;
  Dunbox d;
  d.setMaxLength(4);
  test::typeKeys(part(d, "txt"), QStringLiteral("a#1è!"));
  EXPECT_EQ(d.Text(), "a#1è");
  EXPECT_TRUE(ui->calls().empty());
  QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
  test::typeKeys(part(d, "txt"), QStringLiteral("\b\x16"));
  EXPECT_EQ(d.Text(), "a#1z");
}

// A character outside the code page reaches neither the host's key handler nor the box, whether
// typed, pasted or composed by an input method; the box beeps.
TEST(Dunbox, CharactersOutsideTheCodePageAreRefused) {
  test::ScriptedScope ui;
  Dunbox d;
  d.setMultiline(true);
  int tasti = 0;
  QObject::connect(&d, &Dunbox::KeyPress, [&](qint16&) { ++tasti; });
  QWidget* box = part(d, "TxtM");
  test::typeKeys(box, QString::fromUtf8("aΩb"));
  EXPECT_EQ(d.Text(), "ab");
  EXPECT_EQ(tasti, 2);
  test::pasteKeys(box, QString::fromUtf8("x\u2126y"));
  QInputMethodEvent composto;
  composto.setCommitString(QString::fromUtf8("\xF0\x9F\x98\x80"));
  QApplication::sendEvent(box, &composto);
  EXPECT_EQ(d.Text(), "ab");
  EXPECT_EQ(ui->callsOf("beep").size(), 3);
  QInputMethodEvent accentato;
  accentato.setCommitString(QString::fromUtf8("è"));
  QApplication::sendEvent(box, &accentato);
  EXPECT_EQ(d.Text(), "abè");
}

// Every character that comes into the box by any route reaches the host's KeyPress, which may
// change or drop it; a text that arrives in one piece is taken whole (cut at the limit) or, when
// KeyPress drops a character of it or it holds a control character, refused whole with a beep and
// the box as it was. pastedInput tells the host a pasted character from a typed or composed one.
// Named for the middle button, so it runs once more with a real selection.
TEST(Dunbox, EveryRouteFromThePasteKeysToTheMiddleButtonReachesKeyPress) {
  for (bool multi : {false, true}) {
    for (test::Via route : test::VieInUnPezzo()) {
      SCOPED_TRACE(std::string(test::NomeVia(route)) + (multi ? " multi-line" : ""));
      test::ScriptedScope ui;
      test::HostWindow host;
      auto& d = host.add<Dunbox>();
      d.resizeTwips(3000, multi ? 1200 : 390);
      d.setMultiline(multi);
      d.setMaxLength(6);
      d.setText(QStringLiteral("x"));
      QString seen;
      QList<bool> pasted;
      // Capitals, and no "%".
      QObject::connect(
          &d, &Dunbox::KeyPress, &d,
          [&](qint16& key) {
            seen += QChar(key);
            pasted << d.pastedInput();
            key = key == '%' ? 0 : static_cast<qint16>(QChar(key).toUpper().unicode());
          },
          Qt::DirectConnection);
      QWidget* shown = part(d, multi ? "TxtM" : "txt");
      shown->setFocus();
      const auto insert = [&](const char* text) {
        d.setText(QStringLiteral("x"));
        if (multi)
          static_cast<QPlainTextEdit*>(shown)->moveCursor(QTextCursor::End);
        else
          static_cast<QLineEdit*>(shown)->end(false);
        test::Immetti(shown, route, QString::fromLatin1(text));
        return d.Text();
      };
      // The box takes no drop.
      const bool drop = route == test::Via::Rilascio;
      EXPECT_EQ(insert("abcdefg"), drop ? "x" : "xABCDE");
      EXPECT_EQ(ui->callsOf("beep").size(), 0);
      EXPECT_EQ(insert("ab%cd"), "x");
      EXPECT_EQ(insert("a\tb"), "x");
      EXPECT_EQ(ui->callsOf("beep").size(), drop ? 0 : 2);
      // Ctrl+V is itself a key the host sees (22), before the pasted characters; the host is asked
      // of no character past the limit, as typing stops there, no further than the first character
      // it drops, and not at all of a text with a control character, which no rule may let in.
      const QString keys = route == test::Via::CtrlV ? QStringLiteral("\x16" "abcde\x16" "ab%\x16")
                           : drop                    ? QString()
                                                     : QStringLiteral("abcdeab%");
      EXPECT_EQ(seen, keys);
      EXPECT_EQ(pasted.count(true), test::Incolla(route) && !drop ? 8 : 0);
      if (drop || !test::ViaDisponibile(route)) continue;
      // Refused, a text leaves a selection as it was.
      d.setText(QStringLiteral("xy"));
      test::SelezionaIlPrimo(shown);
      test::Immetti(shown, route, QStringLiteral("a%"));
      EXPECT_EQ(test::Stato(shown), "[x|]y");
    }
  }
}

TEST(Dunbox, KeyDownAndMouseMoveCarryTheirArguments) {
  test::HostWindow host;
  auto& d = host.add<Dunbox>();
  d.resizeTwips(2000, 390);
  d.setText(QStringLiteral("abc"));
  QList<std::pair<int, int>> downs;
  QObject::connect(&d, &Dunbox::KeyDown, [&](qint16& code, qint16& shift) {
    downs.append({code, shift});
    if (code == 46) code = 0;  // the host refuses Delete
  });
  auto* txt = static_cast<QLineEdit*>(part(d, "txt"));
  txt->home(false);
  QTest::keyClick(txt, Qt::Key_Delete);
  QTest::keyClick(txt, Qt::Key_X, Qt::ShiftModifier);
  EXPECT_EQ(d.Text(), "xabc");
  ASSERT_EQ(downs.size(), 3);
  EXPECT_EQ(downs[0], std::make_pair(46, 0));
  EXPECT_EQ(downs[1], std::make_pair(16, 1));  // the Shift key itself
  EXPECT_EQ(downs[2], std::make_pair(88, 1));

  float x = -1, y = -1;
  QObject::connect(&d, &Dunbox::MouseMove, [&](qint16&, qint16&, float& X, float& Y) { x = X, y = Y; });
  QTest::mouseMove(txt, QPoint(4, 6));
  EXPECT_FLOAT_EQ(x, 60);
  EXPECT_FLOAT_EQ(y, 90);
}

TEST(Dunbox, MultilineKeepsTextAndSettings) {
  Dunbox d;
  d.setMaxLength(16);
  d.setLocked(true);
  d.setAlignment(Dunbox::Center);
  d.setFontBold(true);
  d.setBackColor(controls::rgbColor(255, 255, 0));
  d.setText(QStringLiteral("riga1\r\nriga2"));
  d.setMultiline(true);
  auto* m = static_cast<QPlainTextEdit*>(part(d, "TxtM"));
  EXPECT_FALSE(m->isHidden());
  EXPECT_TRUE(part(d, "txt")->isHidden());
  EXPECT_EQ(m->toPlainText(), "riga1\nriga2");
  EXPECT_TRUE(m->isReadOnly());
  EXPECT_TRUE(m->font().bold());
  EXPECT_EQ(d.Alignment(), 2);
  d.setMultiline(false);
  EXPECT_EQ(d.Text(), "riga1\r\nriga2");
  EXPECT_EQ(Dunbox::eAlignmentName(Dunbox::RightJustify), "Right Justify");
}

TEST(Dunbox, AlignmentAndLimitNarrowing) {
  Dunbox d;
  EXPECT_EQ(errorOf([&] { d.setAlignment(40000); }), 6);
  EXPECT_EQ(errorOf([&] { d.setAlignment(5); }), 380);
  EXPECT_EQ(d.Alignment(), 0);
  d.ReadProperties(PropertyBag{{"MaxLength", 40000}});
  EXPECT_EQ(errorOf([&] { d.MaxLength(); }), 6);
}

TEST(Dunbox, StoresOnlyWhatDiffersFromTheDefaults) {
  QWidget host;
  QFont plain = host.font();
  plain.setBold(false);
  host.setFont(plain);
  auto* d = new Dunbox(&host);
  d->setMaxLength(16);
  QFont bold = plain;
  bold.setFamily(QStringLiteral("DejaVu Sans"));
  bold.setBold(true);
  d->setFont(bold);
  PropertyBag bag;
  d->WriteProperties(bag);
  EXPECT_EQ(bag.names(), (QStringList{"FontBold", "Font", "MaxLength"}));

  // Keys stored in lower case read back; a stored text longer than the limit is loaded whole.
  PropertyBag lower{{"fontbold", true}, {"font", bold}, {"maxlength", 5}, {"text", "ABCDEFGH"},
                    {"multiline", true}, {"alignment", 1}, {"locked", true}};
  auto* e = new Dunbox(&host);
  e->ReadProperties(lower);
  EXPECT_TRUE(e->FontBold());
  EXPECT_EQ(e->Font().family(), "DejaVu Sans");
  EXPECT_EQ(e->MaxLength(), 5);
  EXPECT_EQ(e->Text(), "ABCDEFGH");
  EXPECT_TRUE(e->Multiline());
  EXPECT_EQ(e->Alignment(), 1);
  EXPECT_TRUE(e->Locked());
  PropertyBag again;
  e->WriteProperties(again);
  EXPECT_EQ(again.names(), (QStringList{"FontBold", "Font", "Text", "MaxLength", "Locked", "Multiline", "Alignment"}));
}

TEST(Dunbox, ToolboxPicture) {
  const QImage image = Dunbox::ToolboxBitmap();
  EXPECT_EQ(image.size(), QSize(16, 15));
  EXPECT_EQ(image.pixelColor(15, 0), QColor(255, 33, 255));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(13, 13), QColor(128, 128, 128));
}
