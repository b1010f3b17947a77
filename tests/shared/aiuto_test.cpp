/*
 * Checks what the user gets when help or a log file is asked for, and that the test support
 * catches message boxes nobody expected. Most tests put a scripted service in place of the real
 * windows, then read its recorded calls. MostraAiuto takes the file from the global gFileHelp, so
 * that is set before each call or key press. An expected box has to be announced before the code
 * that shows it runs.
 */
#include "shared/aiuto.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "platform/ui/help_window.h"
#include "shared/globals.h"
#include "shared/vis_log.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace {
// The context numbers of every window of the program.
const int kContesti[] = {1000, 1200, 1500, 2000, 2500, 3000, 4000, 7100, 7900, 8000, 9000,
                         9100, 11000, 12000, 15000, 16000, 18000, 18500, 20000, 22000, 22500, 23000};
}  // namespace

TEST(MostraAiuto, ShowsTheTopicOrSaysTheFileIsMissing) {
  test::TempHome home;
  test::ScriptedScope s;
  home.write("VESTRAMIL.html", "<html><body><a name=\"ctx20000\"></a>Principale</body></html>");
  {
    gFileHelp = home.file("VESTRAMIL.html");
    MostraAiuto(20000);
  }
  // ASSERT stops the test if no call was recorded, since back() on an empty list is undefined.
  ASSERT_EQ(s->callsOf("help"), QStringList{home.file("VESTRAMIL.html")});
  EXPECT_EQ(s->calls().back().flags, 20000);

  // Without this, the help call of the first half would still be found by the check for none
  // below.
  s->clear();
  s->expectMessage(ui::vbOK, "File di Aiuto non presente");
  {
    gFileHelp = home.file("manca.html");
    MostraAiuto(1500);
  }
  EXPECT_TRUE(s->callsOf("help").isEmpty());
  EXPECT_EQ(s->calls().back().title, "Aiuto");
  EXPECT_EQ(s->calls().back().flags, ui::vbInformation);
}

TEST(MostraAiuto, TheHelpFileHoldsATopicForEveryWindow) {
  ui::HelpWindow window;
  const QString file = QStringLiteral(VESTRAMIL_SOURCE_DIR) + "/resources/help/VESTRAMIL.html";
  // A real window searches the program's own help file here. EXPECT lets the loop go on, so one
  // run names every missing topic.
  for (int contesto : kContesti) EXPECT_TRUE(window.showTopic(file, contesto)) << contesto;
}

TEST(MostraAiuto, F1ShowsTheTopicOfTheWindow) {
  test::TempHome home;
  test::ScriptedScope s;
  home.write("aiuto.html", "<html><body><a name=\"ctx4000\"></a>Sedi</body></html>");
  gFileHelp = home.file("aiuto.html");
  AttivaTastoAiuto();
  QDialog finestra;
  // The number is set on the dialog while the key goes to its child, so the look-up has to work
  // from a widget that has no number of its own.
  ImpostaContestoAiuto(&finestra, 4000);
  auto* figlio = new QWidget(&finestra);
  figlio->setFocusPolicy(Qt::StrongFocus);
  finestra.show();
  figlio->setFocus();
  EXPECT_EQ(ContestoAiuto(figlio), 4000);
  QTest::keyClick(figlio, Qt::Key_F1);
  // Qt passes an unaccepted key press on to the parent, so a count of one also shows that help
  // does not open twice.
  ASSERT_EQ(s->callsOf("help").size(), 1);
  EXPECT_EQ(s->calls().back().flags, 4000);
}

TEST(VisLog, ShowsTheFileOrTellsHowToOpenItLater) {
  test::TempHome home;
  test::ScriptedScope s;
  home.write("Scarico.log", "riga\r\n");
  VisLog(home.file("Scarico.log"));
  EXPECT_EQ(s->callsOf("textfile"), QStringList{home.file("Scarico.log")});

  const QString manca = home.file("manca.log");
  // The start of the text is enough to announce the box; the full wording, with the path in it, is
  // compared below.
  s->expectMessage(ui::vbOK, "VisLog - 53 - ");
  VisLog(manca);
  const auto& box = s->calls().back();
  EXPECT_EQ(box.title, "VESTRAMIL");
  EXPECT_EQ(box.flags, ui::vbCritical);
  EXPECT_EQ(box.text, "VisLog - 53 - Impossibile trovare il file\r\nImpossibile visualizzare il file di log.\r\n\r\n"
                      "Sarà possibile visualizzarlo in un secondo tempo entrando in Gestione Risorse, cliccando con "
                      "il tasto destro del mouse sul file " + manca +
                      ", selezionando Apri con... e NotePad dall'elenco che comparirà a video.");
}

TEST(ScriptedService, AnUnexpectedMessageBoxIsCaught) {
  // Straight on the scripted service: the box nobody expected is recorded as unexpected and gets
  // the cautious answer.
  auto previous = ui::setService(std::make_unique<ui::ScriptedInteraction>());
  {
    gFileHelp = "/nessuna/cartella/aiuto.html";
    MostraAiuto(1000);
  }
  // Putting the previous service back hands over ownership of the scripted one, so its records can
  // still be read.
  std::unique_ptr<ui::InteractionService> used = ui::setService(std::move(previous));
  auto* s = dynamic_cast<ui::ScriptedInteraction*>(used.get());
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->unexpected().size(), 1);
  EXPECT_TRUE(s->unexpected()[0].contains("File di Aiuto non presente"));
}

// The scope begins and ends within this function, so a failure it reports falls inside the
// statement the next test watches.
void BoxNobodyExpected() {
  test::ScriptedScope scope;
  ui::MsgBox("Nessun comune trovato", ui::vbExclamation, "Ricerca comune");
}

TEST(ScriptedService, AnUnexpectedMessageBoxFailsTheTest) {
  // The macro demands exactly one non-fatal failure containing this text, and keeps it from
  // failing the test itself.
  EXPECT_NONFATAL_FAILURE(BoxNobodyExpected(), "unexpected message: Nessun comune trovato");
}
