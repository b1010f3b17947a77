// The sinks of the page engine: PDF and PNG files, the printer, and the recording the print tests
// read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>

#include "platform/doc/sinks.h"
#include "platform/runtime_error.h"
#include "support/errore.h"
#include "support/guasti.h"
#include "support/temp_home.h"

namespace {

using test::errorOf;

using doc::PageDocument;

// The two placeholders stand in larger cells of their own, so that the marks put there cover
// enough pixels to be counted.
const QString kPagina = QStringLiteral(
    "<p style=\"font-size:14pt\"><b>Partner</b></p>"
    "<table border=\"1\" cellpadding=\"4\" style=\"border-collapse:collapse\">"
    "<tr><td>SI</td><td style=\"font-size:24pt\">&lt;ck1&gt;</td><td>NO</td><td style=\"font-size:24pt\">&lt;ck2&gt;</td></tr>"
    "</table>");

// The page most tests here print: two marks, a footer, and as many extra lines as needed to fill
// more sheets. With none it is one sheet, with 80 two and with 120 three, since 59 lines of 12
// points fill a sheet.
std::unique_ptr<PageDocument> pagina(bool primo, bool secondo, int righe = 0) {
  QString html = kPagina;
  for (int i = 0; i < righe; ++i) html += QStringLiteral("<p style=\"margin:0px\">riga</p>");
  auto d = PageDocument::fromHtml(html);
  d->replaceNextWithMark("<ck1>", primo);
  d->replaceNextWithMark("<ck2>", secondo);
  d->setBandText(doc::Band::Footer, "(12)");
  return d;
}


// Dark pixels inside a rectangle given in points.
int ink(const QImage& image, const QRectF& points, int dpi) {
  // A point is 1/72 of an inch, so at 100 dpi a strip 80 points high becomes 111 pixels.
  const double k = dpi / 72.0;
  const QRect r(qRound(points.left() * k), qRound(points.top() * k), qRound(points.width() * k),
                qRound(points.height() * k));
  int n = 0;
  // QRect::bottom and right are the last row and column inside the rectangle, so both loops
  // include them.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(DocSinks, PdfHoldsEverySheetAndReplacesAnEarlierFile) {
  test::TempHome home;
  const QString percorso = home.file("Pag3 - 10-11-12Pelvargo_p01.pdf");
  // An earlier file of the same name is put there first, to show that the sink replaces its
  // content and does not refuse or append.
  home.write("Pag3 - 10-11-12Pelvargo_p01.pdf", "vecchio");
  auto d = pagina(true, false, 120);
  ASSERT_EQ(d->sheetCount(), 3);
  doc::PdfSink(percorso).write(*d);
  const QByteArray pdf = home.read("Pag3 - 10-11-12Pelvargo_p01.pdf");
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  // The line end in the pattern matters: without it the count would also take in "/Type /Pages",
  // the node that lists the pages.
  EXPECT_EQ(pdf.count("/Type /Page\n"), 3);
  EXPECT_TRUE(pdf.contains("LiberationSans")) << "the template's font is embedded";
  EXPECT_TRUE(pdf.contains("DejaVuSans")) << "so is the mark font";
}

// A file that cannot be written says why: a missing folder, a full disk; nothing is left behind
// and an earlier file of the name stays whole.
TEST(DocSinks, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  test::TempHome home;
  const QString percorso = home.file("manca/pagina.pdf");
  // The folder "manca" is never created, so the sink must raise the error itself and not make the
  // folder.
  EXPECT_EQ(errorOf([&] { doc::PdfSink(percorso).write(*pagina(true, true)); }), 76);
  EXPECT_FALSE(QFile::exists(percorso));
  EXPECT_EQ(errorOf([&] { doc::ImageSink(home.file("manca/p-%1.png")).write(*pagina(true, true)); }), 76);

  home.write("pagina.pdf", "vecchio");
  {
    // The object lives only in this block, so the checks on the folder below run once it is gone.
    test::DiscoPieno disco(1024);
    EXPECT_EQ(errorOf([&] { doc::PdfSink(home.file("pagina.pdf")).write(*pagina(true, true)); }), 61);
    EXPECT_EQ(errorOf([&] { doc::ImageSink(home.file("p-%1.png")).write(*pagina(true, true)); }), 61);
  }
  // The old content must still be whole after the failed write, which rules out a sink that
  // empties the file before it has the new one ready.
  EXPECT_EQ(home.read("pagina.pdf"), "vecchio");
  // No image of the failed run may stay either: the earlier PDF is the only name listed.
  EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"pagina.pdf"});
}

TEST(DocSinks, PrintedFilesAreKeptFromOthersAndNeverWrittenThroughALink) {
  test::TempHome home;
  doc::PdfSink(home.file("pagina.pdf")).write(*pagina(true, true));
  // Octal 0660 lets the owner and the group read and write, and gives nobody else access.
  EXPECT_EQ(home.mode("pagina.pdf"), 0660);
  // Written whole and renamed onto its name: a link there is replaced as itself.
  home.write("fuori.txt", "intatto");
  ASSERT_TRUE(home.link(home.file("fuori.txt"), "collegata.pdf"));
  // A link at the name is no reason to fail: the expected 0 stands for no error.
  EXPECT_EQ(errorOf([&] { doc::PdfSink(home.file("collegata.pdf")).write(*pagina(true, true)); }), 0);
  // Writing through the link would have put the PDF in fuori.txt. Its content is unchanged, and
  // the name itself now holds an ordinary file.
  EXPECT_EQ(home.read("fuori.txt"), "intatto");
  EXPECT_FALSE(QFileInfo(home.file("collegata.pdf")).isSymLink());
  EXPECT_EQ(home.mode("collegata.pdf"), 0660);
}

TEST(DocSinks, ImagesShowBothMarksAndTheFooter) {
  test::TempHome home;
  // One sink numbers its files across documents: the first has one sheet and gives pagina-1, the
  // second has two and gives pagina-2 and pagina-3.
  doc::ImageSink immagini(home.file("pagina-%1.png"), 100);
  immagini.write(*pagina(true, false));
  immagini.write(*pagina(false, false, 80));
  ASSERT_EQ(immagini.files(), QStringList({home.file("pagina-1.png"), home.file("pagina-2.png"),
                                            home.file("pagina-3.png")}));
  const QImage primo(home.file("pagina-1.png"));
  EXPECT_EQ(primo.size(), QSize(826, 1169));  // A4 at 100 dpi

  // The footer stands in the bottom margin, the marks in the body's first lines.
  const QRectF piede(0, doc::kSheetHeight - doc::kMarginBottom, doc::kSheetWidth, doc::kMarginBottom);
  // The first 80 points of the body hold the heading and the table with the marks. The footer lies
  // outside, so it cannot affect the counts.
  const QRectF corpo(0, doc::kMarginTop, doc::kSheetWidth, 80);
  EXPECT_GT(ink(primo, piede, 100), 20);
  // The three images differ in what the two cells hold: empty boxes, ticked boxes, nothing.
  // Heading, labels and borders are in all of them, so the extra ink comes from the marks.
  const QImage vuote = doc::renderSheetImage(*pagina(false, false), 1, 100);
  const QImage piene = doc::renderSheetImage(*pagina(true, true), 1, 100);
  const QImage senza = doc::renderSheetImage(*PageDocument::fromHtml(QString(kPagina).remove("&lt;ck1&gt;").remove("&lt;ck2&gt;")), 1, 100);
  EXPECT_GT(ink(vuote, corpo, 100), ink(senza, corpo, 100) + 40) << "two empty boxes are drawn";
  EXPECT_GT(ink(piene, corpo, 100), ink(vuote, corpo, 100) + 40) << "a ticked box has its cross";
  EXPECT_GT(ink(primo, corpo, 100), ink(vuote, corpo, 100)) << "one ticked, one empty";
}

TEST(DocSinks, TheRecordingKeepsPrintedAndSavedDocumentsInOrder) {
  doc::RecordingSink registro;
  // This gives a function that makes a sink for a path. What is written to such a sink ends in the
  // same recording, marked as saved and not as printed.
  auto file = registro.fileSinks();
  registro.write(*pagina(true, false));
  file("/tmp/x/Pag2.pdf")->write(*pagina(false, true, 80));
  // The failure hits only the next write and leaves no record, so four writes give three records:
  // printed, saved, printed.
  registro.failNextWith(plat::ErrorKind::PrinterError);
  EXPECT_EQ(errorOf([&] { registro.write(*pagina(true, true)); }), doc::kErrPrinter);
  registro.write(*pagina(false, false));
  ASSERT_EQ(registro.records().size(), 3u);
  EXPECT_EQ(registro.saved(), QStringList({"/tmp/x/Pag2.pdf"}));
  EXPECT_EQ(registro.records()[1].sheets, 2);
  EXPECT_EQ(registro.printed().size(), 2);
  EXPECT_EQ(registro.printed().at(0).toStdString(), "=== 1 ===\n**Partner**\n| SI | ☒ | NO | ☐ |\n--- (12)\n");
  // The page written was a temporary, destroyed at the end of its statement, so the record must
  // keep a document that outlives it.
  EXPECT_EQ(registro.records()[2].document->sheetCount(), 1);
}

TEST(DocSinks, WithoutADefaultPrinterPrintingIsError482) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer: nothing is sent to it";
  EXPECT_EQ(errorOf([] { doc::PrinterSink().write(*pagina(true, true)); }), doc::kErrPrinter);
}

}  // namespace

namespace {

TEST(DocCanvas, LinesGoDownByTheFontsSpacingAndOnToANewSheetAtTheBottomMargin) {
  doc::RecordingSink registro;
  doc::Canvas& tela = *registro.canvas();
  tela.printLine("prima");
  // The new font applies from the next line on. The values are the size, then bold, italic and
  // underline, as the recorded text of the third line spells out.
  tela.setFont({20, true, true, true});
  // An empty line is still recorded as an operation and moves the position down by the current
  // font's spacing.
  tela.printLine();
  tela.printLine("terza");
  const auto& ops = registro.canvasOps();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].from, QPointF(doc::kMarginLeft, doc::kMarginTop));
  // Each difference is the height of the line above it: the first is that of "prima" at 10 points,
  // the second that of the empty line at 20.
  const double piccola = ops[1].from.y() - ops[0].from.y();
  const double grande = ops[2].from.y() - ops[1].from.y();
  EXPECT_GT(piccola, 10);
  EXPECT_GT(grande, 2 * piccola - 4) << "a 20-point line takes about twice a 10-point one";
  EXPECT_EQ(registro.drawn().at(0), "1 testo (57.0, 57.0) 10pt | prima");
  EXPECT_TRUE(registro.drawn().at(2).endsWith("20pt grassetto corsivo sottolineato | terza"));
  EXPECT_TRUE(registro.drawn().at(1).endsWith("| "));

  while (tela.sheet() == 1) tela.printLine("riga");
  // The sheet changes when a line no longer fits, not when the last one that fits is drawn. The
  // loop therefore ends with one line already at the top of sheet 2.
  const doc::CanvasOp& ultima = registro.canvasOps().back();
  EXPECT_EQ(ultima.sheet, 2);
  EXPECT_EQ(ultima.from.y(), doc::kMarginTop);
  const doc::CanvasOp& penultima = registro.canvasOps()[registro.canvasOps().size() - 2];
  EXPECT_EQ(penultima.sheet, 1);
  // The font is still the 20-point one, so the last line of sheet 1 must have room for its full
  // height above the bottom margin.
  EXPECT_LE(penultima.from.y() + grande, doc::kSheetHeight - doc::kMarginBottom);
}

TEST(DocCanvas, ARuleStandsJustBelowThePositionAcrossTheMarginsAndTheEndStartsAgain) {
  doc::RecordingSink registro;
  doc::Canvas& tela = *registro.canvas();
  // Ending an empty document must record nothing, not even an end.
  tela.endDocument();
  EXPECT_TRUE(registro.drawn().isEmpty()) << "nothing drawn, nothing sent";
  tela.printLine("titolo");
  const double sotto = tela.currentY();
  tela.drawRule();
  tela.printLine("dopo");
  tela.endDocument();
  const auto& ops = registro.canvasOps();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[1].from, QPointF(doc::kMarginLeft, sotto + doc::kRuleGap));
  EXPECT_EQ(ops[1].to, QPointF(doc::kSheetWidth - doc::kMarginRight, sotto + doc::kRuleGap));
  // The rule leaves one gap above it and one below, so the text after it starts two gaps under the
  // title's line.
  EXPECT_EQ(ops[2].from.y(), sotto + 2 * doc::kRuleGap) << "the next line starts below the rule";
  EXPECT_EQ(registro.drawn().at(3), "fine");
  // Ending the document puts the position back at the top of sheet 1, ready for another one on the
  // same canvas.
  EXPECT_EQ(tela.currentY(), doc::kMarginTop);
  EXPECT_EQ(tela.sheet(), 1);

  // Painted, the text and the rule leave ink where the operations say.
  QImage foglio(qRound(doc::kSheetWidth * 100 / 72.0), qRound(doc::kSheetHeight * 100 / 72.0), QImage::Format_RGB32);
  // QImage counts in dots per metre, and an inch is 0.0254 metres. With this set to 100 dpi, font
  // sizes given in points come out at the scale ink uses.
  foglio.setDotsPerMeterX(qRound(100 / 0.0254));
  foglio.setDotsPerMeterY(qRound(100 / 0.0254));
  // A new QImage has undefined content, so it has to be filled before dark pixels can be counted.
  foglio.fill(Qt::white);
  {
    // The painter ends with this block, before the pixels are read.
    QPainter p(&foglio);
    doc::paintCanvasOps(p, ops, 1);
  }
  EXPECT_GT(ink(foglio, QRectF(doc::kMarginLeft, doc::kMarginTop, 60, sotto - doc::kMarginTop), 100), 40);
  // 200 points are about 278 pixels at 100 dpi, so over 150 dark ones need a line that runs
  // through most of the strip.
  EXPECT_GT(ink(foglio, QRectF(300, sotto + doc::kRuleGap - 1, 200, 2), 100), 150) << "the rule runs across";
  // The same columns beside the title must be blank, which shows that the ink below belongs to the
  // rule.
  EXPECT_EQ(ink(foglio, QRectF(300, doc::kMarginTop, 200, sotto - doc::kMarginTop - 1), 100), 0);
}

TEST(DocCanvas, WithoutADefaultPrinterDrawingIsError482AndTheRecordingCanFailLikeIt) {
  doc::RecordingSink registro;
  registro.failNextWith(plat::ErrorKind::PrinterError);
  EXPECT_EQ(errorOf([&] { registro.canvas()->printLine("x"); }), doc::kErrPrinter);
  // A failed drawing leaves no operation behind.
  EXPECT_TRUE(registro.canvasOps().empty());
  EXPECT_EQ(doc::PdfSink("x.pdf").canvas(), nullptr) << "a file has no canvas";
  // The skip comes only here, so the checks on the recording and on the file sink run on every
  // machine.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer: nothing is sent to it";
  doc::PrinterSink stampante;
  EXPECT_EQ(errorOf([&] { stampante.canvas()->printLine("x"); }), doc::kErrPrinter);
}

}  // namespace
