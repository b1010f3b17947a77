/*
 * Checks the two ways of asking for support: a page opened in the browser, with the database
 * zipped first and the details in its query, and a form that posts much the same details to the
 * fake server. Both fixtures set the same operator, application and sender through
 * impostaContesto, so the expected values are alike. The tests split the query or the posted body
 * back into pairs with coppie, then compare the order of the keys and the decoded values. Expected
 * messages are queued on ui before the click that raises them, and what was shown is read back
 * from it afterwards.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/zip/archive.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/registro_utente.h"
#include "shell/browser.h"
#include "shell/frm_email.h"
#include "shell/sonde_sistema.h"
#include "support/clic.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "transmission/connessione.h"
#include "transmission/controlla_versione.h"

namespace {

using Coppie = QList<QPair<QString, QString>>;

// key=value pairs of an encoded query or form body, values decoded from Windows-1252.
Coppie coppie(const QByteArray& codificato) {
  // Cuts at '&' and at the first '=' before decoding, so an encoded "%26" or "%3D" stays inside
  // its value. A part without '=' gives indexOf -1, and the whole part then becomes both key and
  // value. fromPercentEncoding leaves '+' alone, so a space sent as '+' would not compare equal.
  Coppie out;
  for (const QByteArray& parte : codificato.split('&')) {
    const int uguale = parte.indexOf('=');
    // For "tel=049%20123456", uguale is 3: the key is "tel" and the value "049 123456".
    out.append({QString::fromLatin1(parte.left(uguale)),
                txt::decode1252(QByteArray::fromPercentEncoding(parte.mid(uguale + 1)))});
  }
  return out;
}

// Keeps order and repeats, so comparing the result with a list also catches a field sent twice or
// out of place.
QStringList chiavi(const Coppie& c) {
  QStringList k;
  for (const auto& p : c) k << p.first;
  return k;
}

// Returns the first match. The marker for an absent key differs from an empty string, because
// fields such as "cp" are expected to be present and empty.
QString valoreDi(const Coppie& c, const QString& chiave) {
  for (const auto& p : c)
    if (p.first == chiave) return p.second;
  return QStringLiteral("<manca>");
}

// Holds the characters that would break a query if sent raw ('&', '=', '%', '#' and spaces) and a
// letter outside ASCII, which shows whether the text was encoded as Windows-1252.
const QString kDenominazione = QString::fromUtf8("Rossi & Figli = 100% #1 più");

// A failed ASSERT_TRUE leaves this function only, not the SetUp that called it. The macro also
// needs the function to return void.
void impostaContesto() {
  gGrOpe = "A";
  gOper = "123";
  gDomanda = 1;
  gDenominazioneOP = kDenominazione;
  ASSERT_TRUE(ScriviValoreUtente("E-Mail", "utente@prova.it"));
}

class PaginaAssistenza : public test::InstallazioneTest {
 protected:
  // The host, with its port, and the address written here come back in the tests: the first in the
  // opened address, the second as the value of "h".
  void SetUp() override {
    apri();
    gIni().setSezione("BaseDati");
    gIni().Scrivi("Database", gPathDB);
    impostaConnessione("HOSTASSISTENZA", "assistenza.prova:8443");
    impostaConnessione("EMAILASSISTENZA", "aiuto@prova.it");
    impostaContesto();
  }
};

}  // namespace

// Follows one click from the zipped database to the opened address, then clicks again to check
// that the archive is made anew. The first archive must be examined before the second click, which
// replaces it.
TEST_F(PaginaAssistenza, ZipsTheDatabaseAndOpensThePageWithItsValuesEncoded) {
  Browser w;
  EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(),
            "Verifica che la connessione a internet sia attiva e premi il pulsante LogIn");
  test::Clicca(w, "Command2");

  const QStringList indirizzi = ui->callsOf("url");
  // Fatal, since the next line reads the first element.
  ASSERT_EQ(indirizzi.size(), 1);
  const QString indirizzo = indirizzi[0];
  const QString base = "https://assistenza.prova:8443/cgi-bin/tavra/upload/form_allegato_bin_upload.cgi?";
  ASSERT_TRUE(indirizzo.startsWith(base)) << indirizzo.toStdString();
  const QString query = indirizzo.mid(base.size());
  // Nothing of the values stands unencoded in the address.
  EXPECT_FALSE(query.contains(' ') || query.contains('#') || query.contains('\r') || query.contains('+'));
  // Fifteen pairs need fourteen separators. An '&' left raw in the company name would make it
  // fifteen.
  EXPECT_EQ(query.count('&'), 14);

  const Coppie c = coppie(query.toLatin1());
  EXPECT_EQ(chiavi(c), QStringList({"fr", "su", "g", "c", "d", "cp", "so", "h", "ie", "mem", "tel", "rif", "prb", "ap",
                                    "file"}));
  // The name joins the day, the operator's "A" and "123", and application 1 padded to four places,
  // hence the three spaces. gPathApp is joined without a separator, so it has to end with one.
  const QString archivio =
      gPathApp + "VESTRAMIL_" + QDate::currentDate().toString("dd-MM-yyyy") + "_A123-   1.zip";
  // "mem" is left out of the table because its figures depend on the machine. Its beginning and
  // its number of line breaks are checked below instead.
  const struct { const char* chiave; QString atteso; } attesi[] = {
      {"fr", "utente@prova.it"}, {"su", "VESTRAMIL (ver. " + TestoVersione() + ")"}, {"g", "A"}, {"c", "123"},
      {"d", kDenominazione},     {"cp", ""},  {"so", TestoSistema()}, {"h", "aiuto@prova.it"}, {"ie", VersioneIE()},
      {"tel", ""},               {"rif", ""}, {"prb", ""},            {"ap", "VESTRAMIL"},     {"file", archivio},
  };
  for (const auto& a : attesi) EXPECT_EQ(valoreDi(c, a.chiave), a.atteso) << a.chiave;
  EXPECT_TRUE(valoreDi(c, "mem").startsWith("     Total RAM = "));
  EXPECT_EQ(valoreDi(c, "mem").count("\r\n"), 3);

  QStringList voci;
  ASSERT_TRUE(arc::listEntries(archivio, &voci));
  EXPECT_EQ(voci, QStringList{"VESTRAMIL.mdb"});
  // Back in the installation's usual mode: shared for a Multiutenza installation.
  ASSERT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Collegamento effettuato");

  // Again the same day: the day's archive is replaced, and it holds the database as it is now.
  CorsiDB.execute("CREATE TABLE Dopo (x INTEGER)");
  test::Clicca(w, "Command2");
  EXPECT_EQ(ui->callsOf("url").size(), 2);
  // One name in the list means that the second click wrote over the first archive instead of
  // adding another.
  EXPECT_EQ(QDir(gPathApp).entryList({"*.zip"}), QStringList{QFileInfo(archivio).fileName()});
  QFile::remove(home.file("estratto.mdb"));
  ASSERT_TRUE(arc::extractEntry(archivio, "VESTRAMIL.mdb", home.file("estratto.mdb")));
  {
    db::Connection c;
    c.open(home.file("estratto.mdb"), PasswordDB());
    // The table was created after the first click, so finding it here proves that the second
    // archive was taken from the current database.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Dopo'").toInt(), 1);
  }
  // Another process can open the database in shared mode only if the page has let go of any
  // exclusive hold it took for zipping.
  test::ConnectionInOtherProcess altra(gPathDB, db::OpenMode::Shared);
  EXPECT_TRUE(altra.opened());
}

TEST_F(PaginaAssistenza, APageNoBrowserOpenedIsAnError) {
  ui->urlOpens = false;
  Browser w;
  // Only the start of the address is given, as the query after it holds values that change with
  // the machine and the day.
  ui->expectMessage(::ui::vbOK, "Errore 5\nImpossibile aprire l'indirizzo https://assistenza.prova:8443/");
  w.Command2_Click();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->calls().back().title, "Errore di collegamento");
  // The label still shows its first text: "Collegamento effettuato" belongs to a page that did
  // open.
  EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(),
            "Verifica che la connessione a internet sia attiva e premi il pulsante LogIn");
}

TEST_F(PaginaAssistenza, RefusedWhileAnotherWorkstationHoldsTheDatabase) {
  // Lives to the end of the test, so the database is still held by the other process during the
  // click. Without the check that it opened, the refusal below would prove nothing.
  test::ConnectionInOtherProcess altra(gPathDB, db::OpenMode::Shared);
  ASSERT_TRUE(altra.opened());
  Browser w;
  ui->expectMessage(::ui::vbOK, QString::fromUtf8("Qualche client potrebbe ancora essere connesso alla base dati. "
                                                  "\r\n\r\nL'operazione non è consentita."));
  test::Clicca(w, "Command2");
  EXPECT_EQ(ui->calls().back().title, "Contatta l'assistenza");
  EXPECT_TRUE(ui->callsOf("url").isEmpty());
  // A refusal has to leave the program as it was: its own connection open again in shared mode, no
  // address opened and no archive written.
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  EXPECT_TRUE(QDir(gPathApp).entryList({"*.zip"}).isEmpty());
}

namespace {

class PostAssistenza : public test::InstallazioneTest {
 protected:
  // Unlike PaginaAssistenza, this does not call apri(): the form's request carries no database.
  void SetUp() override {
    server();
    impostaContesto();
  }
  // Leaves the sender alone, because the form fills it from the stored "E-Mail" value. The boxes
  // are found by object name, and findChild gives null if one is renamed.
  void compila(frmEmail& w, const QString& telefono, const QString& riferimento, const QString& problema) {
    w.findChild<QLineEdit*>("txtNumTel")->setText(telefono);
    w.findChild<QLineEdit*>("TxtRif")->setText(riferimento);
    w.findChild<QPlainTextEdit*>("TxtProb")->setPlainText(problema);
  }
  void invia(frmEmail& w) { test::Clicca(w, "InviaMail"); }
};

}  // namespace

TEST_F(PostAssistenza, PostsTheRequestToTheSupportService) {
  frmEmail w;
  w.show();
  // The address comes from the per-user value written by impostaContesto, not from anything typed
  // in this test.
  EXPECT_EQ(w.findChild<QLineEdit*>("txtMittente")->text(), "utente@prova.it");
  EXPECT_EQ(w.findChild<QLineEdit*>("txtOggetto")->text(), "VESTRAMIL (ver. " + TestoVersione() + ")");
  const QString header = w.findChild<QPlainTextEdit*>("TxtMessaggioFX")->toPlainText();
  EXPECT_TRUE(header.startsWith("RICHIESTA ASSISTENZA\n\nOperatore: A - 123    " + kDenominazione + "\n\nSistema Operativo: \n"))
      << header.toStdString();

  // The highlight follows the mouse: around the button under it, none over the window.
  QTest::mouseMove(w.findChild<QPushButton*>("cmdEsci"));
  EXPECT_TRUE(w.findChild<QFrame*>("ShpEsci")->property("visibile").toBool());
  EXPECT_FALSE(w.findChild<QFrame*>("ShpInvia")->property("visibile").toBool());
  // The point is near the window's corner, away from the buttons. An unknown property would also
  // read as false, so the check for true on the same frame has to come first.
  QTest::mouseMove(&w, QPoint(2, 2));
  EXPECT_FALSE(w.findChild<QFrame*>("ShpEsci")->property("visibile").toBool());

  // The '&' and the line break would split or alter the body if they were not encoded.
  compila(w, "049 123456", "Mario Rossi", "Non stampa & non invia\nseconda riga");
  ui->expectMessage(::ui::vbOK, "Richiesta di assistenza registrata");
  invia(w);
  EXPECT_EQ(ui->calls().back().title, "Contatta l'assistenza");
  EXPECT_EQ(ui->calls().back().flags & ::ui::kIconMask, ::ui::vbInformation);

  ASSERT_EQ(server().received.size(), 1);
  const auto& r = server().received[0];
  EXPECT_EQ(r.path, test::FakeRegionServer::kAssistenza);
  EXPECT_EQ(r.account, test::FakeRegionServer::kAccount);
  EXPECT_EQ(r.headers.value("content-type"), "application/x-www-form-urlencoded");
  const Coppie c = coppie(r.body);
  // The page's keys without "h" and "file": thirteen instead of fifteen, in the same order.
  EXPECT_EQ(chiavi(c), QStringList({"fr", "su", "g", "c", "d", "cp", "so", "ie", "mem", "tel", "rif", "prb", "ap"}));
  const struct { const char* chiave; QString atteso; } attesi[] = {
      {"fr", "utente@prova.it"}, {"su", "VESTRAMIL (ver. " + TestoVersione() + ")"}, {"g", "A"}, {"c", "123"},
      {"d", kDenominazione},     {"cp", ""},  {"so", TestoSistema()}, {"ie", VersioneIE()},
      {"tel", "049 123456"},     {"rif", "Mario Rossi"}, {"prb", "Non stampa & non invia\nseconda riga"},
      {"ap", "VESTRAMIL"},
  };
  for (const auto& a : attesi) EXPECT_EQ(valoreDi(c, a.chiave), a.atteso) << a.chiave;
}

// A sender the per-user file does not take (a file that cannot be changed) is said not stored, and
// the request goes with the address typed.
TEST_F(PostAssistenza, ASenderNotStoredIsSaidAndTheRequestGoesAllTheSame) {
  const QString valori = home.file("config/Tavra/VESTRAMIL.ini");
  // Where the file cannot be made unchangeable, storing the sender would succeed and there would
  // be nothing to test.
  if (!test::Immutabile(valori, true)) GTEST_SKIP() << "no immutable files for this user";
  frmEmail w;
  w.findChild<QLineEdit*>("txtMittente")->setText("altro@prova.it");
  compila(w, "1", "R", "P");
  // Queued without a text, because the whole message is compared below. The warning about the
  // sender comes before the confirmation of the request.
  ui->expectMessage(::ui::vbOK);
  ui->expectMessage(::ui::vbOK, "Richiesta di assistenza registrata");
  invia(w);
  // Undone before the first ASSERT, which would leave the test at once on failure and keep the
  // file unchangeable.
  test::Immutabile(valori, false);
  ASSERT_EQ(messaggi().size(), 2);
  EXPECT_EQ(messaggi()[0].text, "Impossibile memorizzare l'indirizzo e-mail: il file " + valori +
                                    " non si può scrivere (sola lettura o disco pieno).");
  EXPECT_EQ(messaggi()[0].title, "Contatta l'assistenza");
  EXPECT_EQ(messaggi()[0].flags & ::ui::kIconMask, ::ui::vbExclamation);
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "utente@prova.it");
  ASSERT_EQ(server().received.size(), 1);
  EXPECT_EQ(valoreDi(coppie(server().received[0].body), "fr"), "altro@prova.it");
}

// The steps share one form and one server, so each builds on the last: the good sender set in the
// second step serves the later ones, and the received requests add up from none to two.
TEST_F(PostAssistenza, ChecksTheFieldsAndReportsWhatTheServerSays) {
  frmEmail w;
  w.show();
  // A bad sender: its own box only, the stored address kept.
  w.findChild<QLineEdit*>("txtMittente")->setText("senza chiocciola");
  ui->expectMessage(::ui::vbOK);
  invia(w);
  EXPECT_EQ(ui->calls().back().title, "Controllo Email");
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "utente@prova.it");

  // A good sender is stored even when a field is missing.
  w.findChild<QLineEdit*>("txtMittente")->setText("altro@prova.it");
  // Each row leaves one field empty, so the message and the box that takes the focus can come from
  // that field alone.
  const struct { const char* tel; const char* rif; const char* prb; const char* messaggio; const char* campo; } mancanti[] = {
      {"", "R", "P", "Indicare un numero di telefono.", "txtNumTel"},
      {"1", "", "P", "Indicare una persona di riferimento.", "TxtRif"},
      {"1", "R", "", "Indicare il problema riscontrato.", "TxtProb"},
  };
  for (const auto& m : mancanti) {
    compila(w, m.tel, m.rif, m.prb);
    ui->expectMessage(::ui::vbOK, m.messaggio);
    invia(w);
    EXPECT_EQ(ui->callsOf("focus").last(), m.campo);
  }
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "altro@prova.it");
  EXPECT_TRUE(server().received.isEmpty());

  // The last row above left the problem empty, so all three fields are filled again before the
  // server is reached.
  compila(w, "1", "R", "P");
  server().setMode(test::FakeRegionServer::kAssistenza, test::FakeRegionServer::Mode::Refuse);
  ui->expectMessage(::ui::vbOK, "Operazione non riuscita (servizio: ");
  invia(w);
  EXPECT_EQ(ui->calls().back().title, "Errore restituito dal Server");

  server().setMode(test::FakeRegionServer::kAssistenza, test::FakeRegionServer::Mode::Html);
  ui->expectMessage(::ui::vbOK, QString::fromUtf8("Si è verificato un errore sul server 127.0.0.1:"));
  invia(w);
  EXPECT_EQ(ui->callsOf("textfile").size(), 1);
  // The refused request and the one answered with a page both reached the server; the attempts
  // with missing fields did not.
  EXPECT_EQ(server().received.size(), 2);
}

// The server's own page sent with an error status (maintenance, a failing service) is shown as the
// server's page; a status without a page is a failed transfer, then the server's empty answer.
TEST_F(PostAssistenza, AnErrorStatusWithAPageShowsTheServersPage) {
  // The server's own message would stand between the two pairs of line breaks. Here it is empty,
  // so the pairs meet.
  const QString vuota = QString::fromUtf8(
      "Operazione non riuscita (servizio: servizi/assistenza). Il server ha restituito il seguente messaggio di "
      "errore: \r\n\r\n\r\n\r\nControllare i dati immessi e ritentare l'operazione, oppure contattare il "
      "servizio di assistenza ORVEK riportando questo messaggio.");
  frmEmail w;
  w.show();
  compila(w, "1", "R", "P");
  for (const test::RispostaDiErrore& r : test::RisposteDiErrore()) {
    SCOPED_TRACE(r.stato);
    // A reply without a page gives two messages in this order, one with a page gives one. For a
    // status of 503 the first would read "trasmissione, 503 : " followed by motivo.
    const QStringList attesi =
        r.pagina.isEmpty()
            ? QStringList{QString::fromUtf8("Si è verificato un errore in trasmissione, ") + QString::number(r.stato) +
                              " : " + r.motivo,
                          vuota}
            : QStringList{testoPaginaServer("servizi/assistenza")};
    preparaRispostaDiErrore(test::FakeRegionServer::kAssistenza, r, attesi.size());
    invia(w);
    EXPECT_EQ(ui->messages(), attesi);
    verificaPaginaServer(r.pagina);
  }
}

// An unexpected error while sending: its number and description, titled with the program's title.
TEST_F(PostAssistenza, UnexpectedErrorIsTitledWithTheProgramsTitle) {
  // Fails on every setting read, so the error arises inside the sending, before any request can be
  // made from the settings.
  struct Illeggibile : ImpostazioniConnessione {
    QString leggi(const QString&) const override { throw plat::RuntimeError(plat::ErrorKind::PathFileAccess); }
    QString decodifica(const QString& cifrato) const override { return cifrato; }
  };
  frmEmail w;
  w.show();
  compila(w, "1", "R", "P");
  // Swapped in after the form is filled, so that only the sending meets it. The call hands back
  // the previous settings, which must be kept and put back, or later code would go on reading from
  // the failing ones.
  auto precedenti = ImpostaConnessione(std::make_unique<Illeggibile>());
  ui->expectMessage(::ui::vbOK, "75 - Errore di accesso al percorso/file");
  invia(w);
  ImpostaConnessione(std::move(precedenti));
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->calls().back().title, "Ardentia");
  // A depth of zero shows that the wait cursor was taken down even though an exception cut the
  // sending short.
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

// A server whose certificate is not trusted: the advice names the support server, in capitals.
TEST_F(PostAssistenza, CertificateAdviceNamesTheSupportServer) {
  impostaConnessione("HOSTASSISTENZA", "assistenza.prova:8443");
  nonFidato();
  frmEmail w;
  w.show();
  compila(w, "1", "R", "P");
  // The number is only part of the message: the advice is in the same text and is checked below.
  ui->expectMessage(::ui::vbOK, "12045");
  ui->expectMessage(::ui::vbOK, "Operazione non riuscita");
  invia(w);
  EXPECT_EQ(ui->pending(), 0);
  // Sections count from 0, so this is the third piece between line breaks. The host was set in
  // lower case and is expected here in capitals, port included.
  EXPECT_EQ(ui->messages()[0].section("\r\n", 2, 2),
            "E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro "
            "ASSISTENZA.PROVA:8443.");
}
