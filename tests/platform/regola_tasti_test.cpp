// The two readers of a box's input: a typed key, each character judged alone; a text that arrives
// in one piece, taken whole or refused whole.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringList>

#include "platform/ui/regola_tasti.h"
#include "support/scripted_scope.h"

namespace {

// Digits pass, "." becomes ",", anything else (a line break too) is dropped without a sign.
int SoloCifre(int c) {
  if (c >= '0' && c <= '9') return c;
  if (c == '.') return ',';
  return 0;
}

// The same, but a refused key beeps, as the program's numeric rules do with their message.
int CifreConBeep(int c) {
  const int r = SoloCifre(c);
  if (r == 0) ui::Beep();
  return r;
}

// The same, and the comma passes.
int ConVirgola(int c) { return c == ',' ? c : CifreConBeep(c); }

// Letters of the code page to capitals; "ß" has no single capital and stays.
int Capitali(int c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c; }

ui::Accoglienza Come(bool righe, bool numero, std::optional<qsizetype> spazio, bool codicePagina = true) {
  ui::Accoglienza come;
  come.righe = righe;
  if (numero) come.numero = ui::Numero{};
  come.spazio = spazio;
  come.codicePagina = codicePagina;
  return come;
}

}  // namespace

// A number cut at its first refused character is another number: the text is refused whole, its
// refusal shown once (the rule's beep, or the box's where the rule refuses without a sign); a text
// box cuts a long text at its room, as typing stops there, before it judges it.
TEST(RegolaTasti, ATextThatArrivesInOnePieceIsTakenWholeOrRefusedWhole) {
  const std::optional<QString> rifiutato;
  const struct Caso {
    const char* arrivato;
    int (*regola)(int);
    ui::Accoglienza come;
    std::optional<QString> atteso;
    int beep;
  } casi[] = {
      {"1000", SoloCifre, Come(false, true, 10), QString("1000"), 0},
      {"1.000", SoloCifre, Come(false, true, 10), QString("1,000"), 0},
      {"7e2", SoloCifre, Come(false, true, 10), rifiutato, 1},
      {"7e2", CifreConBeep, Come(false, true, 10), rifiutato, 1},
      {"1,5e3x", CifreConBeep, Come(false, true, 10), rifiutato, 1},
      {"-1000", SoloCifre, Come(false, true, std::nullopt), rifiutato, 1},
      {"12345", SoloCifre, Come(false, true, 4), rifiutato, 1},
      {"1234", SoloCifre, Come(false, true, 4), QString("1234"), 0},
      {"12\r\n34", SoloCifre, Come(true, true, 10), rifiutato, 1},
      // Nothing to take changes nothing, without a sign.
      {"", SoloCifre, Come(false, true, 0), rifiutato, 0},
      {"", Capitali, Come(true, false, std::nullopt), rifiutato, 0},
      // The line end that ends a copied cell is not part of a one-line box's text; blanks and line
      // breaks around a number are not part of it.
      {"12\r\n", SoloCifre, Come(false, true, 10), QString("12"), 0},
      {" 12 \n\n", SoloCifre, Come(false, true, 10), QString("12"), 0},
      {"\n", SoloCifre, Come(false, true, 10), rifiutato, 0},  // an empty cell
      {"1 2", SoloCifre, Come(false, true, 10), rifiutato, 1},
      {"via\n", Capitali, Come(false, false, std::nullopt), QString("VIA"), 0},
      {"via\r\n", Capitali, Come(false, false, std::nullopt), QString("VIA"), 0},
      {"\n", Capitali, Come(false, false, std::nullopt), rifiutato, 0},
      {"via\n\n", Capitali, Come(false, false, std::nullopt), rifiutato, 1},
      {"via\r", Capitali, Come(false, false, std::nullopt), rifiutato, 1},
      {" via ", Capitali, Come(false, false, std::nullopt), QString(" VIA "), 0},
      {"via\n", Capitali, Come(true, false, std::nullopt), QString("VIA\r\n"), 0},
      // No key types a format character: a soft hyphen, a zero-width space, a tag.
      {"ros\u00adsi", Capitali, Come(false, false, std::nullopt), rifiutato, 1},
      {"ros\u200bsi", nullptr, Come(false, false, std::nullopt, false), rifiutato, 1},
      {"ros\U000E0041si", nullptr, Come(false, false, std::nullopt, false), rifiutato, 1},
      {"1\u00ad2", CifreConBeep, Come(false, true, 10), rifiutato, 1},
      // A text is cut at the room first, as typing stops there: what lies past it is not judged.
      {"ABCDE1", CifreConBeep, Come(false, false, 5), rifiutato, 1},
      {"abcde\t", Capitali, Come(false, false, 5), QString("ABCDE"), 0},
      {"abcde\u0141", Capitali, Come(false, false, 5), QString("ABCDE"), 0},
      {"abcdef", Capitali, Come(false, false, 0), rifiutato, 0},
      {"via città", Capitali, Come(false, false, std::nullopt), QString("VIA CITTÀ"), 0},
      {"via città", Capitali, Come(false, false, 5), QString("VIA C"), 0},
      {"CORSO\tX", Capitali, Come(false, false, std::nullopt), rifiutato, 1},
      {"CORSO\tX", Capitali, Come(true, false, std::nullopt), rifiutato, 1},
      {"CORSO\x01", nullptr, Come(false, false, std::nullopt, false), rifiutato, 1},
      {"riga\nriga", nullptr, Come(false, false, std::nullopt, false), rifiutato, 1},
      {"riga\u2029riga", nullptr, Come(false, false, std::nullopt, false), rifiutato, 1},
      {"a\r\nb\nc\rd", Capitali, Come(true, false, std::nullopt), QString("A\r\nB\r\nC\r\nD"), 0},
      {"ab\r\ncd", Capitali, Come(true, false, 3), QString("AB"), 0},  // never half a line break
      {"a\u0141b", Capitali, Come(false, false, std::nullopt), rifiutato, 1},
      {"a\u0141b", nullptr, Come(false, false, std::nullopt, false), QString("a\u0141b"), 0},
      {"\U0001F600", CifreConBeep, Come(false, false, std::nullopt), rifiutato, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.arrivato);
    test::ScriptedScope ui;
    const ui::RegolaTasto regola = c.regola ? ui::RegolaTasto(c.regola) : ui::RegolaTasto();
    EXPECT_EQ(ui::TestoIntero(QString::fromUtf8(c.arrivato), regola, c.come), c.atteso);
    EXPECT_EQ(ui->callsOf("beep").size(), c.beep);
  }
}

// A number box reads a number that makes its whole text as it reads numbers, into the characters
// typing it would bring; beside text that stays, the characters go through the rule as typed. Either
// way they fit as typed ones fit. Whatever it refuses it answers with its own message once, the
// rule's where the rule gave one; characters it takes that do not fit, however they read, with its
// answer to that, and a character it does not take with its own, however long the text.
TEST(RegolaTasti, ANumberIsReadWholeAndRefusedWithTheBoxsAnswer) {
  // Thousands points between groups of three, which no key types, and a decimal comma.
  const ui::LetturaNumero migliaia = [](const QString& t) -> std::optional<QString> {
    static const QRegularExpression forma(QStringLiteral("^[0-9]{1,3}(?:\\.[0-9]{3})*(?:,[0-9]*)?$"));
    if (!forma.match(t).hasMatch()) return std::nullopt;
    return QString(t).remove(QLatin1Char('.'));
  };
  const std::optional<QString> rifiutato;
  const struct {
    const char* arrivato;
    bool resto;
    std::optional<qsizetype> spazio;
    std::optional<QString> atteso;
    int messaggi;    // the box's answer, each with its beep
    int beep;        // the rule's beeps
    int lunghi = 0;  // the box's answer to characters it takes that do not fit, each with its beep
  } casi[] = {
      {"1.234", false, 10, QString("1234"), 0, 0},
      {" 1.234\r\n", false, 10, QString("1234"), 0, 0},
      {"1.234,5", false, 6, QString("1234,5"), 0, 0},  // the points are no characters of it
      {"1.234,56", false, 6, rifiutato, 0, 0, 1},
      {"123", true, 2, rifiutato, 0, 0, 1},         // nor a number beside text that stays
      {"1.234", true, 10, QString("1,234"), 0, 0},  // beside a number, the point is a key: a comma
      {"12", true, 10, QString("12"), 0, 0},
      {"12a", false, 10, rifiutato, 1, 0},
      {"12a", true, 10, rifiutato, 0, 1},
      {"1\t2", false, 10, rifiutato, 1, 0},
      {"  ", false, 10, rifiutato, 1, 0},
      // Beside text that stays, a number with a comma that does not fit is a number too long.
      {"12,5", true, 3, rifiutato, 0, 0, 1},
      {"125", true, 2, rifiutato, 0, 0, 1},
      {"1.234.567.890.123.456.789", false, 10, rifiutato, 0, 0, 1},
      // However long, a character the box does not take is what it says.
      {"12345678901234567890a", false, 10, rifiutato, 1, 0},
      {"12345678901234567890a", true, 10, rifiutato, 0, 1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.arrivato);
    test::ScriptedScope ui;
    int risposte = 0, lunghi = 0;
    ui::Accoglienza come;
    come.numero = ui::Numero{migliaia,
                             [&] {
                               ++risposte;
                               ui::Beep();
                             },
                             [&] {
                               ++lunghi;
                               ui::Beep();
                             }};
    come.spazio = c.spazio;
    come.resto = c.resto;
    EXPECT_EQ(ui::TestoIntero(QString::fromUtf8(c.arrivato), ConVirgola, come), c.atteso);
    EXPECT_EQ(risposte, c.messaggi);
    EXPECT_EQ(lunghi, c.lunghi);
    EXPECT_EQ(ui->callsOf("beep").size(), c.messaggi + c.beep + c.lunghi);
  }
}

// The rule is asked no further than the first character it refuses, so its message shows once.
TEST(RegolaTasti, TheRuleIsAskedUpToItsFirstRefusalAndACharacterOutsideTheCodePageIsAQuestionMark) {
  test::ScriptedScope ui;
  QList<int> visti;
  const ui::RegolaTasto conta = [&](int c) {
    visti << c;
    return SoloCifre(c);
  };
  EXPECT_EQ(ui::TestoIntero("12x45y", conta, {}), std::nullopt);
  EXPECT_EQ(visti, (QList<int>{'1', '2', 'x'}));
  visti.clear();
  const QString arabo = QString::fromUtf8("\u0661\u0662");
  EXPECT_EQ(ui::TestoIntero(arabo, [&](int c) { visti << c; return c; }, Come(false, false, std::nullopt, false)), arabo);
  EXPECT_EQ(visti, (QList<int>{'?', '?'}));
  EXPECT_EQ(ui::CodiceCarattere(QChar(0x20AC)), 0x80);
}

// A typed key is judged alone and refused alone: a key that types several characters is so many
// keys, each through the rule.
TEST(RegolaTasti, ATypedKeysCharactersAreJudgedEachAlone) {
  test::ScriptedScope ui;
  EXPECT_EQ(ui::TestoBattuto("a1", CifreConBeep), "1");
  EXPECT_EQ(ui::TestoBattuto("1a2", CifreConBeep), "12");
  EXPECT_EQ(ui->callsOf("beep").size(), 2);
  EXPECT_EQ(ui::TestoBattuto(QString::fromUtf8("éa"), Capitali), QString::fromUtf8("ÉA"));
  EXPECT_EQ(ui::TestoBattuto(QString::fromUtf8("a\u0141"), Capitali), "A");
  EXPECT_EQ(ui->callsOf("beep").size(), 3);
  EXPECT_EQ(ui::TestoBattuto(QString::fromUtf8("a\u0141"), {}, false), QString::fromUtf8("a\u0141"));
}

// The platform raised a key press only for a key that makes a character: not for Ctrl with a key
// (AltGr, Ctrl with Alt, types), the Windows key with a key, nor Delete and the other keys; and a
// key of several characters types those a key types.
TEST(RegolaTasti, OnlyAKeyThatMakesACharacterTypes) {
  const struct {
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    const char* testo;
    const char* battuto;
  } casi[] = {
      {Qt::Key_A, Qt::NoModifier, "a", "a"},
      {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
      {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€", "€"},
      {Qt::Key_A, Qt::AltModifier, "a", "a"},
      {Qt::Key_Period, Qt::KeypadModifier, ".", "."},
      {Qt::Key_A, Qt::MetaModifier, "a", ""},
      {Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier, ".", ""},
      {Qt::Key_V, Qt::ControlModifier, "\x16", ""},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", ""},
      {Qt::Key_Return, Qt::NoModifier, "\r", ""},
      {Qt::Key_Tab, Qt::NoModifier, "\t", ""},
      {Qt::Key_unknown, Qt::NoModifier, "ab", "ab"},
      {Qt::Key_unknown, Qt::NoModifier, "\u00ad", ""},  // a soft hyphen, which no key types
      {Qt::Key_unknown, Qt::NoModifier, "\U0001F600", "\U0001F600"},
      {Qt::Key_unknown, Qt::NoModifier, "\U000E0041", ""},
      {Qt::Key_unknown, Qt::NoModifier, "a\u00adb", "ab"},  // each character a key of its own
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    const QKeyEvent e(QEvent::KeyPress, c.tasto, c.modificatori, QString::fromUtf8(c.testo));
    EXPECT_EQ(ui::TestoDelTasto(e), QString::fromUtf8(c.battuto));
    const auto senza = ui::SenzaTesto(e);
    EXPECT_EQ(senza != nullptr, *c.battuto == 0);
    if (senza) {
      EXPECT_EQ(senza->key(), c.tasto);
      EXPECT_EQ(senza->modifiers(), c.modificatori);
      EXPECT_TRUE(senza->text().isEmpty());
    }
    // The key as it types, for a box that types it itself.
    const auto scritto = ui::ComeScrive(e);
    EXPECT_EQ(scritto ? scritto->text() : e.text(), QString::fromUtf8(c.battuto));
  }
}
