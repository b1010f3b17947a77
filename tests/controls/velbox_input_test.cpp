// Keys typed into the validating text box, by input type, and the rules run when it is left.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "controls/velbox/velbox.h"
#include "host_window.h"
#include "support/scripted_scope.h"
#include "support/vie_testo.h"
#include "typing.h"

namespace {

QWidget* box(Velbox& v, const char* name) { return v.findChild<QWidget*>(QLatin1String(name)); }

struct Case {
  qint16 tipo;
  qint16 limit;
  bool multi;
  const char* initial;
  const char* clipboard;
  const char* keys;
  const char* expected;
  int beeps;
};

}  // namespace

TEST(VelboxInput, KeysByInputType) {
  const Case cases[] = {
      {0, 0, false, "", "", "aB3#,", "aB3#,", 0},
      {1, 0, false, "", "", "aè7 x", "AÈ7 X", 0},
      {1, 0, false, "", "", "ab\bc", "AC", 0},
      {2, 0, false, "", "", "a1b2 c.;", "ab c.;", 0},
      {3, 0, false, "", "", "abcdef12", "ABCDEF12", 0},
      {4, 0, false, "", "", "12a,3\r", "123", 2},
      {4, 0, false, "", "99", "1\x16", "1", 1},             // the paste key is a key: refused
      {1, 0, false, "", "xy", "a\x16", "AXY", 0},            // pasted text takes the rule as typing does
      {-1, 0, false, "", "", "a1", "a1", 0},
      {1, 5, false, "ABCDE", "", "f", "ABCDE", 0},
      {1, 5, false, "ABCDE", "", "\b", "ABCD", 0},
      {4, 5, false, "12345", "zz", "6a\x16\b", "1234", 3},  // full: every key but backspace beeps
      {0, 5, false, "abc", "defgh", "\x16", "abcde", 0},     // paste cut at the limit
      {0, 0, false, "", "ab\r\ncd", "\x16", "", 1},          // the single-line box takes no line break
      {0, 0, true, "", "", "ab\rcd", "ab\r\ncd", 0},
      {0, 4, true, "", "x\r\nyz", "ab\x16", "abx", 0},      // a line break is two characters, never cut
      {4, 0, true, "", "", "1a\r2", "12", 1},
      // Only characters of the code page, typed or pasted: anything else is refused whole.
      {0, 0, false, "", "", "aΩb", "ab", 1},
      {1, 0, false, "", "Ωmega", "a\x16", "A", 1},
      {0, 0, true, "", "riga\r\nsmile \xF0\x9F\x98\x80", "a\x16", "a", 1},
      {0, 0, false, "", "€ 5 è", "\x16", "€ 5 è", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " type " + std::to_string(c.tipo));
    test::ScriptedScope ui;
    Velbox v;
    v.setTipoInserimento(c.tipo);
    v.setMaxLength(c.limit);
    v.setMultiLinea(c.multi);
    v.setText(QString::fromUtf8(c.initial));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    QWidget* shown = box(v, c.multi ? "Text1M" : "Text1");
    if (c.multi) {
      auto* m = static_cast<QPlainTextEdit*>(shown);
      m->moveCursor(QTextCursor::End);
    } else {
      static_cast<QLineEdit*>(shown)->end(false);
    }
    test::typeKeys(shown, QString::fromUtf8(c.keys));
    EXPECT_EQ(v.Text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(ui->callsOf("beep").size(), c.beeps);
  }
}

// A text that comes into the box in one piece is taken whole or refused whole: through the input
// type's rule (its beep once, or the box's where the rule refuses without one), with no control or
// format character and no line break in the single-line box, but for the line end that ends a
// copied cell; a number, without the blanks and line breaks around it, that does not fit is
// refused, a text is cut at the limit before it is judged. A refused text leaves the box as it was,
// its selection too, and so does an input method's refused commit in place of the character before
// the caret. The paste key itself is a key: a numbers-only box refuses it with a beep, as it refuses
// any key but a digit. The box takes no drop.
TEST(VelboxInput, EveryRouteFromThePasteKeysToTheMiddleButtonTakesTheInputType) {
  const struct {
    qint16 tipo, limit;
    bool multi;
    const char* initial;
    const char* inserted;
    const char* expected;  // the initial text when refused
    int beeps;
  } cases[] = {
      {4, 0, false, "9", "12", "912", 0},
      {4, 0, false, "9", "12a3", "9", 1},
      {4, 4, false, "9", "123", "9123", 0},
      {4, 4, false, "9", "12345", "9", 1},
      {4, 0, true, "", "1\r\n2", "", 1},  // Enter is no digit: dropped without a beep by the rule
      {1, 0, false, "x", "abè ß7", "xABÈ ß7", 0},
      {1, 5, true, "", "ab\r\ncd", "AB\r\nC", 0},
      {1, 0, false, "x", "corso\tx", "x", 1},
      {1, 0, false, "x", "riga\r\nriga", "x", 1},
      {1, 0, true, "x", "a\tb", "x", 1},
      {3, 16, false, "", "rssmra80a01h501u", "RSSMRA80A01H501U", 0},
      {2, 0, false, "", "via 12", "", 1},
      {0, 3, false, "", "aBcd", "aBc", 0},
      {1, 0, false, "", "aΩ", "", 1},  // a character the files cannot carry
      {4, 0, false, "9", "12\n", "912", 0},  // a spreadsheet's cell
      {4, 0, false, "", " 12 \r\n", "12", 0},
      {4, 0, true, "", "\r\n12\r\n", "12", 0},
      {1, 0, false, "x", "riga\r\n", "xRIGA", 0},
      {1, 0, false, "x", "riga\n", "xRIGA", 0},
      {1, 0, false, "x", "ro\u00adssi", "x", 1},  // a soft hyphen, which no key types
      {2, 5, false, "", "ABCDE1", "ABCDE", 0},     // what lies past the limit is not judged
  };
  for (const auto& c : cases) {
    const QString initial = QString::fromUtf8(c.initial);
    const QString inserted = QString::fromUtf8(c.inserted);
    const bool refused = QString::fromUtf8(c.expected) == initial;
    std::vector<test::Via> routes(test::VieInUnPezzo().begin(), test::VieInUnPezzo().end());
    if (refused) routes.push_back(test::Via::Sostituzione);
    for (test::Via route : routes) {
      SCOPED_TRACE(std::string(test::NomeVia(route)) + ": " + c.inserted + " type " + std::to_string(c.tipo));
      test::ScriptedScope ui;
      test::HostWindow host;
      auto& v = host.add<Velbox>();
      v.resizeTwips(3000, c.multi ? 1200 : 390);
      v.setTipoInserimento(c.tipo);
      v.setMaxLength(c.limit);
      v.setMultiLinea(c.multi);
      v.setText(initial);
      QWidget* shown = box(v, c.multi ? "Text1M" : "Text1");
      shown->setFocus();
      if (c.multi)
        static_cast<QPlainTextEdit*>(shown)->moveCursor(QTextCursor::End);
      else
        static_cast<QLineEdit*>(shown)->end(false);
      const bool pasteKeyRefused = route == test::Via::CtrlV && c.tipo == velbox::SoloNumeri;
      const bool nothing = pasteKeyRefused || route == test::Via::Rilascio;
      if (route != test::Via::Sostituzione) {
        test::Immetti(shown, route, inserted);
        EXPECT_EQ(v.Text(), nothing ? initial : QString::fromUtf8(c.expected));
        EXPECT_EQ(ui->callsOf("beep").size(), pasteKeyRefused ? 1 : nothing ? 0 : c.beeps);
      }
      // Refused, it leaves a text with a selection as it was (the middle button where the platform
      // has a selection: offscreen its click is only stood in for).
      if (!refused || route == test::Via::Rilascio || !test::ViaDisponibile(route)) continue;
      v.setText(initial + "1");
      test::SelezionaIlPrimo(shown);
      const QString before = test::Stato(shown);
      const qsizetype beeps = ui->callsOf("beep").size();
      test::Immetti(shown, route, inserted);
      EXPECT_EQ(test::Stato(shown), before);
      EXPECT_EQ(ui->callsOf("beep").size() - beeps, 1);
    }
  }
}

// A clipboard or a drag without text changes nothing, by any route: the text, the caret and the
// selection stay, and nothing sounds. Named for the middle button, so that it runs once more with
// a real X selection.
TEST(VelboxInput, NothingToPasteFromThePasteKeysToTheMiddleButtonLeavesTheBoxAsItWas) {
  for (qint16 tipo : {velbox::Maiuscolo, velbox::SoloNumeri}) {
    for (bool multi : {false, true}) {
      for (test::Via route : test::VieInUnPezzo()) {
        if (route == test::Via::Composizione || !test::ViaDisponibile(route)) continue;
        for (test::SenzaTesto cosa : {test::SenzaTesto::Vuoti, test::SenzaTesto::Immagine, test::SenzaTesto::Html}) {
          SCOPED_TRACE(std::string(test::NomeVia(route)) + ", " + test::NomeDi(cosa) + (multi ? ", multi-line" : ""));
          test::ScriptedScope ui;
          test::HostWindow host;
          auto& v = host.add<Velbox>();
          v.resizeTwips(3000, multi ? 1200 : 390);
          v.setTipoInserimento(tipo);
          v.setMultiLinea(multi);
          v.setText(QStringLiteral("1000"));
          QWidget* shown = box(v, multi ? "Text1M" : "Text1");
          shown->setFocus();
          test::SelezionaIlPrimo(shown);
          const QString before = test::Stato(shown);
          test::Immetti(shown, route, cosa);
          EXPECT_EQ(test::Stato(shown), before);
          // The paste key is a key a numbers-only box refuses.
          const bool tasto = route == test::Via::CtrlV && tipo == velbox::SoloNumeri;
          EXPECT_EQ(ui->callsOf("beep").size(), tasto ? 1 : 0);
        }
      }
    }
  }
}

// The middle button pastes the selection as the paste key pastes the clipboard: the code page, the
// limit, the one line of the single-line box and the key rules hold.
TEST(VelboxInput, TheMiddleButtonPastesAsThePasteKeyDoes) {
  struct Paste {
    qint16 tipo, limit;
    bool multi, locked;
    const char* initial;
    const char* selection;
    const char* expected;
    int beeps;
  } cases[] = {
      {0, 5, false, false, "abc", "defgh", "abcde", 0},
      {0, 0, false, false, "a", "b\r\ncd", "a", 1},
      {4, 0, false, false, "1", "2x3", "1", 1},
      {0, 0, false, false, "", "ΩMEGA", "", 1},
      {0, 16, false, false, "", "\xF0\x9F\x98\x80", "", 1},
      {0, 0, false, false, "", "€ 5 è", "€ 5 è", 0},
      {0, 0, false, true, "abc", "d", "abc", 0},
      {0, 4, true, false, "", "x\r\nyz", "x\r\ny", 0},
      {0, 0, true, false, "a", "riga\r\nΩ", "a", 1},
  };
  for (const Paste& c : cases) {
    SCOPED_TRACE(std::string(c.selection) + " into " + c.initial);
    test::ScriptedScope ui;
    Velbox v;
    v.resizeTwips(3000, c.multi ? 1200 : 390);
    v.setTipoInserimento(c.tipo);
    v.setMaxLength(c.limit);
    v.setMultiLinea(c.multi);
    v.setLocked(c.locked);
    v.setText(QString::fromUtf8(c.initial));
    test::middleClickPaste(box(v, c.multi ? "Text1M" : "Text1"), QString::fromUtf8(c.selection));
    EXPECT_EQ(v.Text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(ui->callsOf("beep").size(), c.beeps);
  }
}

TEST(VelboxInput, TextSetByCodeIsNotCutByTheLimit) {
  Velbox v;
  v.setMaxLength(5);
  v.setText(QStringLiteral("ABCDEFG"));
  EXPECT_EQ(v.Text(), "ABCDEFG");
  EXPECT_EQ(static_cast<QPlainTextEdit*>(box(v, "Text1M"))->toPlainText(), "ABCDEFG");
}

TEST(VelboxInput, OneEditRaisesChangeTwiceWithTheNewText) {
  Velbox v;
  v.setText(QString());
  QStringList seen;
  QObject::connect(&v, &Velbox::Change, [&] { seen << v.Text(); });
  QTest::keyClick(box(v, "Text1"), Qt::Key_X);
  EXPECT_EQ(seen, (QStringList{"x", "x"}));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(box(v, "Text1M"))->toPlainText(), "x");
  seen.clear();
  v.setText(QStringLiteral("x"));
  EXPECT_TRUE(seen.isEmpty());
  v.setText(QStringLiteral("y"));
  EXPECT_EQ(seen.size(), 2);
}

TEST(VelboxInput, ClickOnEitherBoxRaisesClickOnce) {
  test::HostWindow host;
  auto& v = host.add<Velbox>();
  int clicks = 0;
  QObject::connect(&v, &Velbox::Click, [&] { ++clicks; });
  QTest::mouseClick(box(v, "Text1"), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  v.setMultiLinea(true);
  auto* m = static_cast<QPlainTextEdit*>(box(v, "Text1M"));
  QTest::mouseClick(m->viewport(), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
}

TEST(VelboxInput, LeavingTurnsHashIntoSharp) {
  test::ScriptedScope ui;
  test::HostWindow host;
  auto& v = host.add<Velbox>();
  v.setText(QString());
  box(v, "Text1")->setFocus();
  test::typeKeys(box(v, "Text1"), QStringLiteral("a#b##"));
  int changes = 0, lost = 0, got = 0;
  QObject::connect(&v, &Velbox::GotFocus, [&] { ++got; });
  QObject::connect(&v, &Velbox::Change, [&] { ++changes; });
  QObject::connect(&v, &Velbox::LostFocus, [&] { ++lost; });
  host.other().setFocus();
  EXPECT_EQ(v.Text(), "aSHARPbSHARPSHARP");
  EXPECT_EQ(static_cast<QPlainTextEdit*>(box(v, "Text1M"))->toPlainText(), "aSHARPbSHARPSHARP");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(lost, 1);
  box(v, "Text1")->setFocus();
  EXPECT_EQ(got, 1);

  v.setText(QStringLiteral("SHARP"));
  box(v, "Text1")->setFocus();
  changes = 0;
  host.other().setFocus();
  EXPECT_EQ(v.Text(), "SHARP");
  EXPECT_EQ(changes, 0);
}

TEST(VelboxInput, LeavingWithAWrongCodeReportsAndKeepsTheFocus) {
  struct Leave {
    const char* text;
    bool multi;
    bool reported;
    const char* after;
  } cases[] = {
      {"ABCDEF12G34H567I", false, false, "ABCDEF12G34H567I"},
      {"12345678901", false, false, "12345678901"},
      {"", false, false, ""},
      {"ABCDEF12G34H567", false, true, "ABCDEF12G34H567"},
      {"#", false, true, "SHARP"},
      {"1234567890A", true, true, "1234567890A"},
  };
  for (const Leave& c : cases) {
    SCOPED_TRACE(c.text);
    test::ScriptedScope ui;
    test::HostWindow host;
    auto& v = host.add<Velbox>();
    v.setTipoInserimento(3);
    v.setMultiLinea(c.multi);
    v.setText(QString::fromUtf8(c.text));
    QWidget* shown = box(v, c.multi ? "Text1M" : "Text1");
    shown->setFocus();
    if (c.reported)
      ui->expectMessage(ui::vbOK, QStringLiteral("Il formato del codice fiscale specificato o la partita IVA\r\nsono errati!"));
    host.other().setFocus();
    EXPECT_EQ(v.Text(), QString::fromUtf8(c.after));
    if (c.reported) {
      ASSERT_FALSE(ui->calls().empty());
      const auto& msg = ui->calls().front();
      EXPECT_EQ(msg.title, "Verifica dati");
      EXPECT_EQ(msg.flags, ui::vbCritical + ui::vbOKOnly);
      EXPECT_EQ(QApplication::focusWidget(), shown);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), &host.other());
    }
  }
}

TEST(VelboxInput, InputTypeRange) {
  test::ScriptedScope ui;
  Velbox v;
  QStringList notices;
  QObject::connect(&v, &Velbox::PropertyChanged, [&](const QString& n) { notices << n; });
  ui->expectMessage(ui::vbOK, QStringLiteral("Si possono immetere solo i Valori:\r\n 0 - Nessuna formattazione\r\n"
                                             " 1 - Maiuscolo\r\n 2 - Solo testo\r\n"
                                             " 3 - Codice Fiscale/Partita IVA\r\n 4 - Solo numeri"));
  v.setTipoInserimento(5);
  EXPECT_EQ(v.TipoInserimento(), 0);
  EXPECT_EQ(ui->calls().front().flags, ui::vbOKOnly);
  EXPECT_EQ(ui->calls().front().title, "Velboxlib");
  v.setTipoInserimento(-1);
  EXPECT_EQ(v.TipoInserimento(), -1);
  EXPECT_EQ(notices, (QStringList{"TipoInserimento", "TipoInserimento"}));
}

TEST(VelboxInput, HidingOrClosingIsNotLeaving) {
  test::ScriptedScope ui;
  auto host = std::make_unique<test::HostWindow>();
  auto& v = host->add<Velbox>();
  v.setTipoInserimento(3);
  v.setText(QStringLiteral("A#"));
  box(v, "Text1")->setFocus();
  v.hide();
  EXPECT_EQ(v.Text(), "A#");
  v.show();
  box(v, "Text1")->setFocus();
  host.reset();
  EXPECT_TRUE(ui->messages().isEmpty());
}
