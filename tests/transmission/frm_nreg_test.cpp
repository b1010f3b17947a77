/*
 * Drives the window that obtains an application number from the region's server, with the archive
 * and the e-mail prompt replaced by fakes held in memory. A click runs one chain: the prompt
 * supplies the address, the server replies with a number, the reply is checked, the next
 * progressive is worked out from the operator's rows and a row is added. Only after the row is in
 * do gNumDoma and gNumRegOttenuto change, so a failure at an earlier step leaves them alone. A
 * failed connection leads to a retry question, and giving up there or at the address ends the
 * program.
 */
#include "transmission/frm_nreg.h"

#include <gtest/gtest.h>

#include <functional>

#include <QPushButton>

#include "platform/db/error.h"
#include "platform/ui/program_end.h"
#include "support/clic.h"
#include "support/installazione.h"
#include "shared/contesto.h"
#include "shared/registro_utente.h"
#include "support/tasto_aiuto.h"
#include "transmission/numero_domanda.h"
#include "transmission/prompt_email.h"

using test::FakeRegionServer;
using Mode = FakeRegionServer::Mode;

namespace {

struct Riga {
  QString gruppo, operatore;
  int numDoma, domanda;
};

// Keeps the rows in a list the tests can fill and read. Progressives come back in the order of the
// rows, unsorted, so the code under test has to find the highest by itself.
struct ArchivioFinto : ArchivioDomande {
  QList<Riga> righe;
  bool guasto = false;
  QList<int> Progressivi(const QString& g, const QString& o) override {
    QList<int> out;
    for (const Riga& r : righe)
      if (r.gruppo == g && r.operatore == o) out.append(r.domanda);
    return out;
  }
  void Aggiungi(const QString& g, const QString& o, int numDoma, int domanda) override {
    // Thrown before the append, so a failed insert leaves no row, as with a real key violation.
    if (guasto) throw db::Error(db::ErrorKind::DuplicateKey);
    righe.append({g, o, numDoma, domanda});
  }
};

struct PromptFinto : PromptEMail {
  int volte = 0;
  // Receives the number of the call, starting from 1, so that a test can behave differently on the
  // retry.
  std::function<bool(int)> risposta = [](int) { return true; };
  bool Mostra() override {
    ++volte;
    // A refusal returns before anything is stored, like a cancelled prompt.
    if (!risposta(volte)) return false;
    return ScriviValoreUtente("E-Mail", "mario@ente.it");
  }
};

class NumeroDomanda : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    server();
    gGrOpe = "A";
    gOper = "123";
  }
  ArchivioFinto archivio;
  PromptFinto prompt;
};

// Opened from a chooser with a topic of its own, F1 shows the window's topic.
TEST_F(NumeroDomanda, F1ShowsItsOwnHelpTopic) {
  QDialog scelta;
  // The parent gets a different topic, so a window that fell back on its parent's help would
  // answer 1000 instead of 1500.
  ImpostaContestoAiuto(&scelta, 1000);
  // The chooser is the Qt parent and deletes the window, which is why it is created with new and
  // not freed here.
  auto* f = new FrmnReg(archivio, prompt, &scelta);
  scelta.show();
  EXPECT_EQ(test::AiutoConF1(home, ui, *f->findChild<QPushButton*>("CmdnReg")), 1500);
}

TEST_F(NumeroDomanda, NumberStoredWithTheNextProgressive) {
  // The highest progressive comes first and another group has a higher one: taking the last row
  // would give 2, and ignoring the group would give 7.
  archivio.righe = {{"A", "123", 7, 2}, {"A", "123", 9, 1}, {"C", "123", 8, 6}};
  FrmnReg f(archivio, prompt);
  test::Clicca(f, "CmdnReg");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.numeroOttenuto(), 101);
  EXPECT_TRUE(gNumRegOttenuto);
  EXPECT_EQ(gNumDoma, 101);
  ASSERT_EQ(archivio.righe.size(), 4);
  const Riga& r = archivio.righe.last();
  EXPECT_EQ(r.numDoma, 101);
  EXPECT_EQ(r.domanda, 3);  // the highest plus one, whatever the order of the rows
  const auto& got = server().received.last();
  // The whole body is compared, so field names and order are fixed, the empty compo is still sent
  // and the at sign travels as %40.
  EXPECT_EQ(got.body, "gruppo=A&codice=123&compo=&applicativo=VESTRAMIL&email=mario%40ente.it");
  EXPECT_EQ(got.account, FakeRegionServer::kAccount);

  // An operator without rows starts from progressive 1, while the server's number simply goes on
  // to 102.
  gGrOpe = "C";
  gOper = "45";
  FrmnReg primo(archivio, prompt);
  test::Clicca(primo, "CmdnReg");
  EXPECT_EQ(archivio.righe.last().domanda, 1);
  EXPECT_EQ(archivio.righe.last().numDoma, 102);
}

TEST_F(NumeroDomanda, RefusalOrAReplyThatIsNoNumberAddsNoRow) {
  // "12 ERRORE" and "12a" start with digits, so reading a leading number is not enough. "0" and
  // "-5" are not positive, and 40000 is too large, while 32767 is accepted below.
  const char* risposte[] = {"ERRORE: operatore sconosciuto", "12 ERRORE", "abc", "40000", "0", "", "12a",
                            "<html><body>Servizio sospeso</body></html>", "-5"};
  for (const char* risposta : risposte) {
    SCOPED_TRACE(risposta);
    server().setMode(FakeRegionServer::kNumeroDomanda, Mode::Custom, risposta);
    ui->expectMessage(ui::vbOK, "Si è verificato un errore sul server sicuro 127.0.0.1:");
  FrmnReg f(archivio, prompt);
    test::Clicca(f, "CmdnReg");
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.numeroOttenuto());
    EXPECT_EQ(ui->pending(), 0);
  }
  EXPECT_TRUE(archivio.righe.isEmpty());
  EXPECT_FALSE(gNumRegOttenuto);

  // Surrounding spaces are dropped, and the same window code now adds its row.
  server().setMode(FakeRegionServer::kNumeroDomanda, Mode::Custom, "  32767  ");
  FrmnReg f(archivio, prompt);
  test::Clicca(f, "CmdnReg");
  EXPECT_EQ(archivio.righe.size(), 1);
  EXPECT_EQ(gNumDoma, 32767);
}

// A failed transfer, a number cut short or a reply with another status than 200: retried, and the
// number of the good reply is the one stored.
TEST_F(NumeroDomanda, FailedTransferRetriedOnceAddsExactlyOneRow) {
  // The body " 4321 " has six characters. Cut by three it is " 43", which would pass as number 43
  // if the transfer error did not stop it.
  const QByteArray numero = FakeRegionServer::reply(200, "OK", " 4321 ");
  const struct {
    Mode modo;
    QByteArray risposta;
    const char* messaggio;
  } casi[] = {
      {Mode::Stall, {}, "Si è verificato un errore: 12002 : "},
      {Mode::Raw, numero.chopped(3), "Si è verificato un errore: 12030 : "},
      {Mode::Raw, FakeRegionServer::reply(500, "Internal Server Error", " 4321 "),
       "Si è verificato un errore: 500 : Internal Server Error"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.messaggio);
    archivio.righe.clear();
    prompt.volte = 0;
    server().setMode(FakeRegionServer::kNumeroDomanda, c.modo, c.risposta);
    // Read before the click, because the server moves on to the next number once it has given this
    // one out.
    const int prossimo = server().nextNumber;
    FrmnReg f(archivio, prompt);
    // A short wait for the stalled attempt only: the retry must not race a slow machine.
    prompt.risposta = [this, &f](int volte) {
      if (volte == 2) {
        server().resetModes();
        f.Inet().timeoutMs = 30000;
      }
      return true;
    };
    ui->expectMessage(ui::vbOK, c.messaggio);
    // Answering OK to this question is what starts the second attempt.
    ui->expectMessage(ui::vbOK, "Si è verificato un errore in fase di connessione con il server sicuro");
    f.Inet().timeoutMs = 300;
    test::Clicca(f, "CmdnReg");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(prompt.volte, 2);
    ASSERT_EQ(archivio.righe.size(), 1);
    // The failed attempt used up no number, so the row carries the one that was next before the
    // click.
    EXPECT_EQ(archivio.righe[0].numDoma, prossimo);
    EXPECT_TRUE(gNumRegOttenuto);
  }
}

TEST_F(NumeroDomanda, GivingUpEndsTheProgram) {
  // Untrusted certificate, then Cancel at the retry question.
  nonFidato();
  ui->expectMessage(ui::vbOK, "Si è verificato un errore: 12045 : ");
  ui->expectMessage(ui::vbCancel, "Riprovare?");
  ui->expectMessage(ui::vbOK, "  - avere installato il certificato di autorizzazione per l'accesso al server 127.0.0.1:");
  FrmnReg f(archivio, prompt);
  // The end of the program arrives as an exception, which lets the test go on and check what was
  // left behind.
  EXPECT_THROW(test::PremiFine(f, "CmdnReg"), ui::ProgramEnd);
  EXPECT_EQ(ui->pending(), 0);

  // No e-mail address: asked again, then No.
  prompt.volte = 0;
  prompt.risposta = [](int) { return false; };
  // Yes opens the prompt a second time, the second refusal brings the question back, and No leads
  // to the final message: two prompts in all.
  ui->expectMessage(ui::vbYes, "E' necessario specificare un indirizzo e-mail per procedere.\r\nSpecificarlo ora?");
  ui->expectMessage(ui::vbNo, "Specificarlo ora?");
  ui->expectMessage(ui::vbOK, "E' impossibile continuare.\r\nIl programma verrà terminato");
  FrmnReg g(archivio, prompt);
  EXPECT_THROW(test::PremiFine(g, "CmdnReg"), ui::ProgramEnd);
  EXPECT_EQ(prompt.volte, 2);
  EXPECT_TRUE(archivio.righe.isEmpty());
  EXPECT_FALSE(gNumRegOttenuto);
}

TEST_F(NumeroDomanda, DatabaseFailureIsReportedAndNothingObtained) {
  archivio.guasto = true;
  // A recognizable old value: it must survive, although the server has already given out 101.
  gNumDoma = 5;
  ui->expectMessage(ui::vbOK, "Impossibile registrare la domanda numero 101.");
  FrmnReg f(archivio, prompt);
  test::Clicca(f, "CmdnReg");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(f.numeroOttenuto());
  EXPECT_FALSE(gNumRegOttenuto);
  EXPECT_EQ(gNumDoma, 5);
}

TEST(NumeroDomandaRegole, ReplyAndProgressive) {
  // Spaces around the number are accepted, but a space inside it or a leading tab is not.
  EXPECT_EQ(NumeroDomandaDaRisposta("  42 "), 42);
  EXPECT_FALSE(NumeroDomandaDaRisposta("4 2"));
  EXPECT_FALSE(NumeroDomandaDaRisposta("\t42"));
  EXPECT_EQ(ProssimoProgressivo({}), 1);
  // The highest is 3 wherever it stands, hence 4; the empty list above counts as zero.
  EXPECT_EQ(ProssimoProgressivo({3, 1, 2}), 4);
}

}  // namespace
