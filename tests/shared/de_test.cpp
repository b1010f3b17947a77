// The connection CorsiDB, its opening rules and the named commands of DE.
#include "platform/db/file_lock.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "support/installazione.h"

namespace {

// Two applications in the database, which the program opens itself.
class CorsiDBTest : public test::InstallazioneTest {
 protected:
  // The rows are written through the fixture's own handle, which is closed again so that the
  // opening and its mode are left to each test.
  void SetUp() override {
    db().riga("Installazione", {{"NumDoma", 1}, {"GrupOpe", "A"}}).riga("Installazione", {{"NumDoma", 2}, {"GrupOpe", "C"}});
    db().chiudi();
  }
};

TEST_F(CorsiDBTest, SeventyFourCommandsReachedByNameRsNameOrTable) {
  EXPECT_EQ(DE.count(), 74);
  EXPECT_EQ(DE.comando(1).nome, QStringLiteral("Installazione"));
  EXPECT_EQ(DE.comando(74).nome, QStringLiteral("CmdQuery"));
  // A recordset is found whether or not the name carries the "rs" prefix and whatever its case.
  // Comparing addresses proves that both spellings reach the same object and not two copies.
  EXPECT_EQ(&DE.rs(u"rsInstallazione"), &DE.rs(u"installazione"));
  EXPECT_EQ(&DE.rs(u"DB_T_ATECO_2007"), &DE.comando(57).rs);
  EXPECT_TRUE(DE.esiste(u"rsQryDomande"));
  EXPECT_FALSE(DE.esiste(u"Nessuna"));
  EXPECT_THROW(DE.rs(u"Nessuna"), db::Error);
  // removeDuplicates returns how many entries it dropped, so 0 means that no two commands share a
  // name.
  EXPECT_EQ(DE.nomi().removeDuplicates(), 0);
}

TEST_F(CorsiDBTest, SharedOpeningFollowsTheInstallationType) {
  // Only the exact spelling "StandAlone" opens exclusively. The lower-case "standalone" is opened
  // shared like a multi-user installation.
  const struct {
    const char* tipo;
    db::OpenMode modo;
  } cases[] = {{"StandAlone", db::OpenMode::Exclusive}, {"Multiutenza", db::OpenMode::Shared}, {"standalone", db::OpenMode::Shared}};
  for (const auto& c : cases) {
    // The type is read at the opening, so it has to be set before ApriConnessione.
    gTipoInstallazione = QString::fromLatin1(c.tipo);
    ApriConnessione();
    EXPECT_EQ(CorsiDB.mode(), c.modo) << c.tipo;
    DE.rs(u"Installazione").open();  // bound by the opening, no further setup
    EXPECT_EQ(DE.rs(u"Installazione").recordCount(), 2);
    // The 2 is bound to the question mark and picks the second application, whose group is C.
    DE.rsCmdQuery().open(QStringLiteral("SELECT GrupOpe FROM Installazione WHERE NumDoma = ?"), {2});
    EXPECT_EQ(DE.rsCmdQuery().value(0).toString(), QStringLiteral("C"));
    CorsiDB.close();
    EXPECT_FALSE(DE.rs(u"Installazione").isOpen());  // closed with the connection
    EXPECT_THROW(DE.rs(u"Installazione").open(), db::Error);  // 3709 until the next opening
  }
}

TEST_F(CorsiDBTest, StandAloneKeepsOthersOut) {
  gTipoInstallazione = QStringLiteral("StandAlone");
  ApriConnessione();
  // The rival connection lives in another process, as another workstation's would, and asks only
  // for shared access; the exclusive opening refuses even that.
  test::ConnectionInOtherProcess other(gPathDB, db::OpenMode::Shared, PasswordDB());
  EXPECT_FALSE(other.opened());
}

TEST_F(CorsiDBTest, ExclusiveOpeningRefusedWhileAnotherWorkstationIsConnected) {
  ApriConnessione();
  test::ConnectionInOtherProcess other(gPathDB, db::OpenMode::Shared, PasswordDB());
  // The other process gets in beside this one, which shows that the usual opening here was shared.
  ASSERT_TRUE(other.opened());

  EXPECT_FALSE(ApriDBEsclusivo(false));  // no message
  // CorsiDB was open before the call. A refused exclusive opening does not fall back to the shared
  // one but leaves the connection closed.
  EXPECT_FALSE(CorsiDB.isOpen());

  ui->expectMessage(ui::vbOK, QStringLiteral("Qualche client potrebbe ancora essere connesso alla base dati. "));
  EXPECT_FALSE(ApriDBEsclusivo(true));
  const auto& call = ui->calls().back();
  // The flags may also carry button bits, so the mask isolates the icon before the comparison.
  EXPECT_EQ(call.flags & ui::kIconMask, ui::vbCritical);
  EXPECT_EQ(call.title, QStringLiteral("Ardentia"));
  const QStringList righe = call.text.split('\n');
  ASSERT_EQ(righe.size(), 7);
  EXPECT_EQ(righe[0], QStringLiteral("Errore -2147467259"));
  EXPECT_EQ(righe[5], QStringLiteral("Il programma uscira a Windows."));

  // Once the other process lets go, the same call succeeds, without ApriConnessione being called
  // again first.
  other.stop();
  EXPECT_TRUE(ApriDBEsclusivo(false));
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
  DE.rs(u"rsInstallazione").open();
  EXPECT_FALSE(DE.rs(u"rsInstallazione").eof());
}

// A box that waits while this process holds a database alone keeps every other workstation out
// meanwhile: the test service fails it, but for a StandAlone installation's own usual opening.
TEST_F(CorsiDBTest, APromptWhileADatabaseIsHeldAloneFailsTheTest) {
  // A second database beside the program's own, used to show that a StandAlone installation is
  // excused only for its usual file.
  const QString altro = home.file("VESTRAMIL.mdb_BAK");
  test::DatabaseVuoto(altro);
  const struct {
    const char* tipo;
    const char* come;  // how the process holds its databases while the box stands
    bool fallisce;
  } casi[] = {
      {"Multiutenza", "usuale", false},     {"Multiutenza", "esclusiva", true},
      {"Multiutenza", "copia", true},       {"Multiutenza", "chiusa", false},
      {"StandAlone", "usuale", false},      {"StandAlone", "esclusiva", false},
      {"StandAlone", "altro file", true},
  };
  // Each case puts the process in one state of holding, shows one message and one input box, and
  // compares the complaints. For example, Multiutenza with "copia" expects two complaints, while
  // Multiutenza with "chiusa" expects none.
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.come);
    gTipoInstallazione = QString::fromLatin1(c.tipo);
    const QByteArray come = c.come;
    std::unique_ptr<db::FileLock> blocco;
    if (come == "esclusiva") ASSERT_TRUE(ApriDBEsclusivo(false));
    else ApriConnessione();
    // Both cases close the connection, but "copia" then takes the exclusive lock directly on the
    // file, so the complaint depends on the lock and not on CorsiDB being open.
    if (come == "copia" || come == "chiusa") CorsiDB.close();
    if (come == "copia") blocco = std::make_unique<db::FileLock>(gPathDB, true);
    if (come == "altro file") blocco = std::make_unique<db::FileLock>(altro, true);

    // A service local to the case, so that its complaints can be read from unexpected() and
    // compared as the expected result.
    ui::ScriptedInteraction servizio;
    servizio.expectMessage(ui::vbOK, "Attendere");
    servizio.expectInput("1");
    servizio.messageBox("Attendere", ui::vbOKOnly, "Titolo");
    servizio.inputBox("Numero", "Titolo", "");
    servizio.beep();  // waits for nobody
    const QStringList attesi =
        c.fallisce ? QStringList{"message shown while a database's exclusive lock is held: Attendere",
                                 "input shown while a database's exclusive lock is held: Numero"}
                   : QStringList{};
    EXPECT_EQ(servizio.unexpected(), attesi);
    // The lock and the connection are both released here, or the next case would start with a
    // database still held.
    blocco.reset();
    CorsiDB.close();
  }
  EXPECT_EQ(db::FileLock::exclusiveHeld(), 0);
}

TEST_F(CorsiDBTest, WrongPasswordIsItsOwnError) {
  // The database was made with the earlier password, so replacing the key file before the opening
  // makes the two disagree.
  home.write("VESTRAMIL.key", "PasswordDB=ALTRA\r\n");
  try {
    ApriConnessione();
    FAIL() << "opened with the wrong password";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::WrongPassword);
  }
  EXPECT_FALSE(CorsiDB.isOpen());
}

}  // namespace
