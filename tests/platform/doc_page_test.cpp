// The page engine: placeholders, typing, bookmarks and table rows, sheets and positions, header
// and footer, checked through the document's text.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "platform/doc/page_document.h"
#include "platform/runtime_error.h"
#include "support/errore.h"
#include "support/temp_home.h"

namespace {

using test::errorOf;

using doc::PageDocument;

// The format of the first character of the first occurrence of text.
QTextCharFormat formatOf(const PageDocument& d, const QString& text) {
  // QTextDocument::find ignores letter case unless told otherwise and selects what it finds. A
  // missing text gives a null cursor, which fails the check here but does not stop the helper.
  const QTextCursor c = d.textDocument().find(text);
  EXPECT_FALSE(c.isNull()) << text.toStdString();
  QTextCursor first(c);
  // QTextCursor::charFormat describes the character before the cursor, so the cursor goes one past
  // the start of the match to read its first character. At the start itself it would give the
  // format of whatever comes before the match.
  first.setPosition(c.selectionStart() + 1);
  return first.charFormat();
}


// Paragraphs of lines with no space between them: 12 points each in the default font.
QString lines(int count) {
  QString html;
  // Numbers start at 1, so the number in the text is also the line's place from the top, which the
  // position checks rely on.
  for (int i = 1; i <= count; ++i)
    html += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px\">riga %1</p>").arg(i);
  return html;
}

TEST(PageDocument, PlaceholdersAreReplacedOneByOneInDocumentOrder) {
  auto d = PageDocument::fromHtml(QStringLiteral(
      "<p>A &lt;x&gt; B &lt;y&gt; C &lt;x&gt;</p><table><tr><td>&lt;Cella&gt;</td></tr></table><p>&lt;x&gt; fine</p>"));
  EXPECT_TRUE(d->replaceNext("<x>", "uno"));
  EXPECT_TRUE(d->replaceNext("<x>", "due"));
  // The cursor now stands after "due", so this is found further on, in the table, and the next <x>
  // is the one after the table.
  EXPECT_TRUE(d->replaceNext("<cella>", "in tabella"));  // letter case does not matter
  // From the last one on, the search goes round to the start for the one left behind.
  EXPECT_TRUE(d->replaceNext("<x>", "tre"));
  // <y> lies before the cursor, which has reached the last paragraph, so only a search that wraps
  // to the start can find it.
  EXPECT_TRUE(d->replaceNext("<y>", "quattro"));
  // The three <x> are used up. A full turn without a match returns false and leaves the text
  // alone, as the whole-text check below confirms.
  EXPECT_FALSE(d->replaceNext("<x>", "cinque"));
  EXPECT_FALSE(d->replaceNext("<assente>", "niente"));
  EXPECT_EQ(d->text().toStdString(),
            "=== 1 ===\n"
            "A uno B quattro C due\n"
            "| in tabella |\n"
            "tre fine\n");
}

TEST(PageDocument, ValuesKeepThePlaceholdersFormatAndAreBoldWhenAsked) {
  auto d = PageDocument::fromHtml(QStringLiteral(
      "<p><span style=\"font-family:'DejaVu Serif'; font-style:italic\">&lt;a&gt;</span> &lt;b&gt; "
      "<b>&lt;c&gt;</b></p>"));
  d->replaceNext("<a>", "corsivo");
  d->replaceNext("<b>", "grassetto", true);
  // This placeholder was bold itself. With an empty value nothing of it stays: the expected text
  // ends in the single space before it, with no empty pair of asterisks.
  d->replaceNext("<c>", "", false);
  EXPECT_EQ(d->text().toStdString(), "=== 1 ===\ncorsivo **grassetto** \n");
  const QTextCharFormat f = formatOf(*d, "corsivo");
  EXPECT_TRUE(f.fontItalic());
  EXPECT_EQ(f.fontFamilies().toStringList().value(0), "DejaVu Serif");
  // Called without the bold argument, the replacement keeps the placeholder's own weight, here a
  // normal one.
  EXPECT_LT(f.fontWeight(), QFont::DemiBold);
}

TEST(PageDocument, CheckMarksAreTwoGlyphsOfTheMarkFont) {
  auto d = PageDocument::fromHtml(QStringLiteral("<p>&lt;ck1&gt; SI &lt;ck2&gt; NO</p><table><tr><td>x</td></tr></table>"));
  EXPECT_TRUE(d->replaceNextWithMark("<ck1>", true));
  EXPECT_TRUE(d->replaceNextWithMark("<ck2>", false));
  EXPECT_FALSE(d->replaceNextWithMark("<ck3>", true));  // nothing typed where the cursor stands
  // Replacing with an empty value is how a test places the cursor: the placeholder goes and typing
  // continues from its spot, here inside the table cell.
  d->replaceNext("x", "");
  d->typeMark(true);
  d->typeText(" dopo");
  EXPECT_EQ(d->text().toStdString(), "=== 1 ===\n☒ SI ☐ NO\n| ☒ dopo |\n");
  // The search finds the first ticked glyph, the one put in place of <ck1>, so this checks the
  // replacement and not the mark typed in the cell.
  EXPECT_EQ(formatOf(*d, QString(doc::kTicked)).fontFamilies().toStringList().value(0), doc::markFontFamily());
  EXPECT_EQ(formatOf(*d, QString(doc::kUnticked)).fontFamilies().toStringList().value(0), doc::markFontFamily());
  // The mark's font must end with the mark. If it stayed at the cursor, " dopo" would be set in it
  // too.
  EXPECT_NE(formatOf(*d, "dopo").fontFamilies().toStringList().value(0), doc::markFontFamily());
}

TEST(PageDocument, TypedTextTakesTheFormatAtTheCursorAndTheChangesMadeSince) {
  auto d = PageDocument::fromHtml(
      QStringLiteral("<p style=\"font-family:'DejaVu Serif'\">Elenco: &lt;n3&gt;</p><p>&lt;dopo&gt;</p>"));
  d->replaceNext("<n3>", "");
  // Format changes act on what is typed next, not on text already there: "Elenco: " stays plain
  // while "Denominazione" comes out bold.
  d->setBold(true);
  d->typeText("Denominazione");
  // The name asked for is not the one stored: text typed after this reports Liberation Sans, as
  // the check on "ACME" expects.
  d->setFontName("Arial");
  d->setBold(false);
  d->typeText("     ACME");
  d->typeParagraph();
  d->setBold(true);
  d->typeText("Codice");
  // A carriage return and line feed together make one paragraph break. Counted separately they
  // would leave an empty line between "Codice" and "seguito". Bold, still on, carries over the
  // break.
  d->typeText("\r\nseguito");
  // The five spaces before "ACME" must survive as typed, not be collapsed as HTML would do.
  EXPECT_EQ(d->text().toStdString(), "=== 1 ===\nElenco: **Denominazione**     ACME\n**Codice**\n**seguito**\n<dopo>\n");
  EXPECT_EQ(formatOf(*d, "Denominazione").fontFamilies().toStringList().value(0), "DejaVu Serif");
  EXPECT_EQ(formatOf(*d, "ACME").fontFamilies().toStringList().value(0), "Liberation Sans");
  // A later block keeps the font typed last; a move forgets the changes.
  EXPECT_EQ(formatOf(*d, "Codice").fontFamilies().toStringList().value(0), "Liberation Sans");
  d->replaceNext("<dopo>", "x");
  d->typeText("y");
  EXPECT_LT(formatOf(*d, "xy").fontWeight(), QFont::DemiBold);
}

TEST(PageDocument, RowsInsertedBelowABookmarkStandInTheReverseOrderOfTheCalls) {
  auto d = PageDocument::fromHtml(QStringLiteral(
      "<table border=\"1\"><tr><td>Voce</td><td>Descrizione</td></tr>"
      "<tr><td bgcolor=\"#e6e6e6\"><a name=\"VociSpesa\"></a>segnalibro</td><td>-</td></tr>"
      "<tr><td>ultima</td><td>-</td></tr></table>"));
  for (const char* voce : {"A 2", "A 10", "B 1"}) {
    // Going back to the bookmark before each insertion is what reverses the order: every new row
    // lands directly under the bookmark's row and pushes the earlier ones down. A 2 goes in first
    // and ends lowest, B 1 goes in last and ends on top.
    d->goToBookmark("VociSpesa");
    // The insertion also moves the cursor into the first cell of the new row, so the text can be
    // typed without a move.
    d->insertRowBelow();
    d->typeText(voce);
    d->moveToNextCell();
    d->typeText(QStringLiteral("descrizione ") + voce);
  }
  EXPECT_EQ(d->text().toStdString(),
            "=== 1 ===\n"
            "| Voce | Descrizione |\n"
            "| segnalibro | - |\n"
            "| B 1 | descrizione B 1 |\n"
            "| A 10 | descrizione A 10 |\n"
            "| A 2 | descrizione A 2 |\n"
            "| ultima | - |\n");
  // The new rows take the format of the bookmark's row.
  EXPECT_EQ(formatOf(*d, "B 1").background(), formatOf(*d, "segnalibro").background());
}

TEST(PageDocument, MovingPastTheLastCellAddsARowAndTypingReplacesTheCell) {
  auto d = PageDocument::fromHtml(QStringLiteral(
      "<table border=\"1\"><tr><td>Codice</td><td>Nome</td><td>Capofila</td></tr>"
      "<tr><td><a name=\"SezATS\"></a></td><td>vecchio</td><td>o</td></tr></table>"));
  // Bookmark names match whatever their letter case: the document has "SezATS".
  d->goToBookmark("sezats");
  const QStringList membri{"A - 123", "A - 124", "B - 7"};
  for (int i = 0; i < membri.size(); ++i) {
    // The move comes before each later member instead of after each one, because a move out of the
    // last cell adds a row. Three members of three cells make two such moves and two added rows; a
    // move after the last member would leave an empty fourth row.
    if (i > 0) d->moveToNextCell();
    d->typeText(membri[i]);
    d->moveToNextCell();
    d->typeText(QStringLiteral("Ente %1").arg(i + 1));
    d->moveToNextCell();
    d->typeMark(i == 0);
  }
  EXPECT_EQ(d->text().toStdString(),
            "=== 1 ===\n"
            "| Codice | Nome | Capofila |\n"
            "| A - 123 | Ente 1 | ☒ |\n"
            "| A - 124 | Ente 2 | ☐ |\n"
            "| B - 7 | Ente 3 | ☐ |\n");
}

TEST(PageDocument, FailuresCarryTheirNumbers) {
  test::TempHome home;
  // The cursor of a new document is at its start, here the paragraph outside the table, and the
  // failed jump to "manca" leaves it there. That is why the two table operations below fail.
  auto d = PageDocument::fromHtml(QStringLiteral("<p>fuori</p><table><tr><td><a name=\"b\"></a></td></tr></table>"));
  EXPECT_EQ(errorOf([&] { d->goToBookmark("manca"); }), doc::kErrNoBookmark);
  EXPECT_EQ(errorOf([&] { d->moveToNextCell(); }), doc::kErrNotInTable);
  EXPECT_EQ(errorOf([&] { d->insertRowBelow(); }), doc::kErrNotInTable);
  EXPECT_EQ(errorOf([&] { PageDocument::open(home.file("_assente.html")); }), doc::kErrFileNotFound);
  EXPECT_TRUE(d->hasBookmark("B"));
  d->removeBookmarks();
  EXPECT_EQ(errorOf([&] { d->goToBookmark("b"); }), doc::kErrNoBookmark);
  // The file is written as UTF-8, and the accented letter in the expected text shows that open
  // reads it as such.
  home.write("_modello.html", QStringLiteral("<p>Perché &lt;n1&gt;</p>").toUtf8());
  EXPECT_EQ(PageDocument::open(home.file("_modello.html"))->text().toStdString(), "=== 1 ===\nPerché <n1>\n");
}

TEST(PageDocument, SheetsAndTheCursorsPlaceOnThem) {
  // Page breaks: three sheets, each starting at the top margin.
  auto interruzioni = PageDocument::fromHtml(
      QStringLiteral("<p style=\"margin:0px\">uno</p><p style=\"page-break-before:always; margin:0px\">due</p>"
                     "<p style=\"page-break-before:always; margin:0px\">tre</p>"));
  EXPECT_EQ(interruzioni->sheetCount(), 3);
  EXPECT_EQ(interruzioni->cursorSheet(), 1);
  EXPECT_DOUBLE_EQ(interruzioni->cursorY(), doc::kMarginTop);
  // Replacing a text with itself changes nothing in the layout but moves the cursor to it. The
  // position checks below use the same trick.
  interruzioni->replaceNext("tre", "tre");
  EXPECT_EQ(interruzioni->cursorSheet(), 3);
  // The height is measured from the top of the cursor's own sheet, not from the start of the
  // document.
  EXPECT_DOUBLE_EQ(interruzioni->cursorY(), doc::kMarginTop);

  // A space of 96 CSS pixels is 72 points.
  auto spazio = PageDocument::fromHtml(QStringLiteral(
      "<p style=\"margin:0px\">uno</p><p style=\"margin-top:96px; margin-bottom:0px\">due</p>"));
  spazio->replaceNext("due", "due");
  // The first line takes 12 points below the margin, then come the 72 of space, so the second
  // paragraph starts 84 points down.
  EXPECT_DOUBLE_EQ(spazio->cursorY(), doc::kMarginTop + 12 + 72);

  // Lines of 12 points: 59 fill the 714 points between the margins, so 150 take three sheets.
  auto righe = PageDocument::fromHtml(lines(150));
  // The split is 59, 59 and 32 lines. A sixtieth line would need 720 points, more than the 714
  // there are.
  EXPECT_EQ(righe->sheetCount(), 3);
  righe->replaceNext("riga 59", "riga 59");
  EXPECT_EQ(righe->cursorSheet(), 1);
  EXPECT_DOUBLE_EQ(righe->cursorY(), doc::kMarginTop + 58 * 12);
  righe->replaceNext("riga 60", "riga 60");
  EXPECT_EQ(righe->cursorSheet(), 2);
  EXPECT_DOUBLE_EQ(righe->cursorY(), doc::kMarginTop);

  // Typed paragraphs run on onto a new sheet.
  auto battute = PageDocument::fromHtml(lines(58));
  battute->replaceNext("riga 58", "riga 58");
  battute->typeParagraph();
  EXPECT_DOUBLE_EQ(battute->cursorY(), doc::kMarginTop + 58 * 12);
  EXPECT_EQ(battute->sheetCount(), 1);
  battute->typeParagraph();
  EXPECT_EQ(battute->sheetCount(), 2);
  EXPECT_EQ(battute->cursorSheet(), 2);
  EXPECT_DOUBLE_EQ(battute->cursorY(), doc::kMarginTop);
}

TEST(PageDocument, HeaderAndFooterOnEverySheet) {
  // 130 lines split into 59, 59 and 12. The sheet count is asserted because the checks below ask
  // for sheet 3.
  auto d = PageDocument::fromHtml(lines(130));
  ASSERT_EQ(d->sheetCount(), 3);
  d->setBandText(doc::Band::Footer, "(5)");
  EXPECT_EQ(d->bandText(doc::Band::Footer, 3), "(5)");
  EXPECT_EQ(d->bandText(doc::Band::Header, 1), "");
  // Page numbers take the place of the fixed text set before. The number given is that of the
  // first sheet, so sheet 3 shows 4 + 2 = 6.
  d->setBandPageNumbers(doc::Band::Footer, 4);
  EXPECT_EQ(d->bandText(doc::Band::Footer, 1), "4");
  EXPECT_EQ(d->bandText(doc::Band::Footer, 3), "6");
  // Each band counts from its own start: the header begins at 1 and shows 2 on the second sheet,
  // where the footer shows 5.
  d->setBandPageNumbers(doc::Band::Header, 1, Qt::AlignRight, "p. ");
  const QString testo = d->text();
  // In the text form the header follows the sheet's heading after "+++", and the footer closes the
  // sheet after "---".
  EXPECT_TRUE(testo.contains("=== 2 ===\n+++ p. 2\nriga 60\n"));
  EXPECT_TRUE(testo.endsWith("riga 130\n--- 6\n"));
}

TEST(PageDocument, ACopyHasTheTextBookmarksAndBandsOfTheOriginal) {
  auto d = PageDocument::fromHtml(
      QStringLiteral("<table><tr><td><a name=\"R\"></a>r</td></tr></table><p>&lt;a&gt;</p>") + lines(70));
  d->replaceNext("<a>", "valore", true);
  d->setBandText(doc::Band::Footer, "(9)");
  auto copia = d->clone();
  // The original is changed only after the copy is made, so the old value found in the copy shows
  // that they share no text.
  d->replaceNext("valore", "cambiato");
  EXPECT_EQ(copia->sheetCount(), 2);
  EXPECT_TRUE(copia->text().contains("**valore**"));
  EXPECT_EQ(copia->bandText(doc::Band::Footer, 2), "(9)");
  // The bookmark must lead into the copy's own table: the row inserted from it has to appear in
  // the copy.
  copia->goToBookmark("R");
  copia->insertRowBelow();
  copia->typeText("nuova");
  EXPECT_TRUE(copia->text().startsWith("=== 1 ===\n| r |\n| nuova |\n"));
}

}  // namespace
