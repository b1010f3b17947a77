#include "platform/ui/scripted_interaction.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "platform/ui/program_end.h"
#include "support/clic.h"

using namespace ui;

TEST(ScriptedInteraction, AnswersInOrderAndRecords) {
  ScriptedInteraction s;
  s.expectMessage(vbYes, "Confermi");
  s.expectInput("42", "Numero");
  s.expectOpenFile("/tmp/a.zip");
  EXPECT_EQ(s.messageBox("Confermi la cancellazione?", vbYesNo + vbQuestion, "Attenzione"), vbYes);
  EXPECT_EQ(s.inputBox("Numero domanda", "", ""), "42");
  EXPECT_EQ(s.openFileName({"Apri", "", "", ""}), "/tmp/a.zip");
  EXPECT_EQ(s.pending(), 0);
  EXPECT_EQ(s.messages(), QStringList{"Confermi la cancellazione?"});
  EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST(ScriptedInteraction, UnexpectedPromptIsReportedAndGetsTheCautiousAnswer) {
  ScriptedInteraction s;
  // The cautious answer is Cancel wherever it is offered, otherwise No, Abort or the lone OK. Icon
  // flags added to the buttons don't change it.
  struct Case { int flags; int answer; } cases[] = {
      {vbOKOnly, vbOK}, {vbOKCancel, vbCancel}, {vbYesNo + vbQuestion, vbNo},
      {vbYesNoCancel, vbCancel}, {vbRetryCancel + vbCritical, vbCancel}, {vbAbortRetryIgnore, vbAbort}};
  for (const Case& c : cases) EXPECT_EQ(s.messageBox("x", c.flags, ""), c.answer) << c.flags;
  EXPECT_EQ(s.unexpected().size(), 6);

  s.clear();
  s.expectMessage(vbOK, "altro testo");
  s.messageBox("testo diverso", vbOKOnly, "");
  EXPECT_EQ(s.unexpected().size(), 1);
  // The prompt lacks the expected text, so the queued answer isn't used up and still counts as
  // pending.
  EXPECT_EQ(s.pending(), 1);
}

TEST(ScriptedInteraction, ModalHandlerDrivesTheDialog) {
  ScriptedInteraction s;
  QDialog dialog;
  dialog.setObjectName("frmProva");
  auto* ok = new QPushButton("OK", &dialog);
  ok->setObjectName("cmdOK");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  // The handler is set beforehand because showModal returns only with the dialog's result, here
  // Accepted through the click on cmdOK.
  s.expectModal("frmProva", [](QDialog& d) { test::Clicca(d, "cmdOK"); });
  EXPECT_EQ(s.showModal(dialog), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedInteraction, WaitCursorResetIsAbsolute) {
  ScriptedInteraction s;
  s.setWaitCursor(true);
  s.setWaitCursor(true);
  EXPECT_EQ(s.waitCursorDepth(), 2);
  s.resetCursor();
  EXPECT_EQ(s.waitCursorDepth(), 0);
}

TEST(ProgramEnd, CarriesTheExitCode) {
  try {
    EndProgram(3);
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.exitCode(), 3);
  }
}
