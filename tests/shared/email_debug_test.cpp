/*
 * Checks two separate judges of an e-mail address and the debug message box. ControllaEMail works
 * on an input box, sets gEMailValida and shows a message itself, while ControllaIndirizzoEMail
 * only returns the text of the broken rule, empty when there is none. MsgDebug depends on the
 * program's command line, which the tests set through ImpostaRigaComando.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/ui/interaction.h"
#include "shared/command_line.h"
#include "shared/debug_message.h"
#include "shared/email_check.h"
#include "support/scripted_scope.h"

namespace {
const char kRefused[] = "E' indispensabile indicare un 'indirizzo e-mail valido.";
}

TEST(ControllaEMail, AcceptsAndRefuses) {
  struct Case { const char* address; bool valid; } cases[] = {
      {"m@dominio.it", true},
      {".m@dominio.it", true},
      {"m rossi@dominio.it", true},
      {"", false},
      {"mdominio.it", false},
      {"@dominio.it", false},
      {"m@d@dominio.it", false},
      {"m@dominio.", false},
      {"m@.dominio.it", false},
      {"m@dominio", false},
      {"indirizzo e-mail@dominio.it", false},
  };
  for (const Case& c : cases) {
    test::ScriptedScope s;
    QLineEdit box(c.address);
    if (!c.valid) s->expectMessage(ui::vbOK, kRefused);
    // The flag starts at the opposite of the expected result, so the test fails if ControllaEMail
    // leaves it untouched.
    gEMailValida = !c.valid;
    EXPECT_EQ(ControllaEMail(&box), c.valid) << c.address;
    EXPECT_EQ(gEMailValida, c.valid) << c.address;
    if (!c.valid) {
      EXPECT_EQ(s->calls().front().title, "Indirizzo e-mail");
      EXPECT_EQ(s->calls().front().flags, ui::vbInformation);
      // On refusal the focus call comes last, after the message has been answered.
      EXPECT_EQ(s->calls().back().kind, "focus");
    } else {
      EXPECT_TRUE(s->calls().empty()) << c.address;
    }
  }
}

TEST(ControllaIndirizzoEMail, FirstBrokenRuleGivesTheMessage) {
  struct Case { const char* address; QString message; } cases[] = {
      {"m@dominio.it", ""},
      {"m,r @dominio.it", "L'indirizzo e-mail non può contenere virgole."},
      {"indirizzo e-mail@dominio.it",
       "L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente."},
      {"m/r@dominio.it", "L'indirizzo e-mail non può contenere il carattere '/'."},
      {"m@dominio..it", "L'indirizzo e-mail non può contenere punti consecutivi."},
      {"", "L'indirizzo e-mail deve contenere il carattere '@'."},
      {"m@.it", "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'"},
      {"m@dominio", "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'"},
      {"m@dominio.", "Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)"},
      {"m@posta.dominio.", ""},
      {".m@dominio.it",
       "L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)"},
      {"@dominio.it",
       "L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)"},
      {"m@d@dominio.it", "L'indirizzo e-mail non può contenere più di 1 carattere '@'."},
  };
  for (const Case& c : cases) EXPECT_EQ(ControllaIndirizzoEMail(c.address), c.message) << c.address;
}

TEST(MsgDebug, OnlyWithTheExactDebugSwitch) {
  // DEBUG must be the only argument and in capitals; a second switch beside it hides the message.
  struct Case { QStringList args; bool shown; } cases[] = {
      {{"DEBUG"}, true}, {{"debug"}, false}, {{"DEBUG", "STAMPA_SU_FILE"}, false}, {{}, false}};
  for (const Case& c : cases) {
    test::ScriptedScope s;
    ImpostaRigaComando(c.args);
    if (c.shown) s->expectMessage(ui::vbOK, "passo 3");
    MsgDebug("passo 3");
    if (c.shown) EXPECT_EQ(s->calls().back().title, QString::fromUtf8("Messaggio visibile solo in modalità DEBUG."));
    else EXPECT_TRUE(s->calls().empty());
  }
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  EXPECT_TRUE(StampaSuFile());
  EXPECT_FALSE(ModalitaDebug());
  // The command line is shared by the whole process, so it is emptied again for the tests that
  // follow.
  ImpostaRigaComando({});
}
