// The site editor opened on the operator's sites: the moves with their button sets, what a shown
// site looks like, what browsing writes (nothing), typing and saving, the checks before leaving,
// Esci, the read-only application, no site or one, a site deleted elsewhere, a failed write.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "sedi_fixture.h"
#include "shared/globals.h"
#include "sites/finestre/componen.h"
#include "support/clic.h"
#include "support/tasto_aiuto.h"

namespace test {
namespace {

const QStringList kNavigazione = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};
const QStringList kContatti = {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento"};
const QStringList kAnagrafica = {"txtDenominazione", "cmbTipoCompo", "txtComDes", "txtIndirizzo",
                                 "txtStatoEstero",   "txtCittaEstero", "cmdComu"};

class ComponenTest : public SediProva {
 protected:
  static QLineEdit* casella(QWidget& f, const QString& nome) { return test::Controllo<QLineEdit>(f, nome); }
  // The enabled state of the named controls themselves, "1" or "0" each, in order.
  static QString accesi(QWidget& f, const QStringList& nomi) {
    QString s;
    for (const QString& n : nomi) s += test::Controllo(f, n)->testAttribute(Qt::WA_ForceDisabled) ? '0' : '1';
    return s;
  }
  static QString immagini(QWidget& f) {
    QStringList s;
    for (const QString& n : kNavigazione) s << test::Controllo<ui::PictureButton>(f, n)->shownPicture();
    return s.join(' ');
  }
  // Replaces a box's text by typing, key by key, through its filters.
  static void scrivi(QWidget& f, const QString& nome, const QString& testo) {
    QLineEdit* c = casella(f, nome);
    c->clear();
    QTest::keyClicks(c, testo);
  }
  static QString mostrata(Componen& f) { return f.ListaAttiva() + ":" + test::Controllo<QLabel>(f, "lblComponente")->text(); }
  std::unique_ptr<Componen> finestra() {
    auto f = std::make_unique<Componen>();
    f->show();
    return f;
  }
  QString valore(const QString& sql) { return CorsiDB.scalar(sql).toString(); }
  static bool chiusa(Componen& f) { return f.ListaAttiva().isEmpty() && !f.isVisible(); }
};

TEST_F(ComponenTest, EightMovesWithTheirButtonSets) {
  quattroSedi();
  apri();
  gDenominazioneOP = "ENTE DI PROVA";
  auto f = finestra();
  ASSERT_TRUE(f->CaricamentoRiuscito());
  EXPECT_EQ(f->windowTitle(), "Sez.B - Sedi Interessate ");
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblGrOpe")->text() + test::Controllo<QLabel>(*f, "lblOpe")->text() + test::Controllo<QLabel>(*f, "lblDenOpe")->text(),
            "A123ENTE DI PROVA");
  EXPECT_EQ(mostrata(*f), "QryCompo:1");
  EXPECT_EQ(accesi(*f, kNavigazione), "00111");
  EXPECT_EQ(immagini(*f), "imgPrimoD imgDietroD imgAvanti imgUltimo imgVai");
  EXPECT_EQ(accesi(*f, {"cmdAiuto", "cmdSalva", "cmdEsci"}), "111");
  struct Mossa {
    const char* pulsante;
    const char* arrivo;
    const char* pulsanti;
  } mosse[] = {
      {"cmdNext", "QryCompo:2", "11111"},              // components, next
      {"cmdPrevious", "QryCompo:1", "00111"},          // components, previous to the first
      {"cmdLast", "QrySediOccUtil:1005", "11001"},     // components, last: the last occasional site
      {"cmdPrevious", "QrySediOccUtil:1000", "11111"},  // occasional sites, previous
      {"cmdPrevious", "QryCompo:2", "11111"},          // occasional sites, previous across
      {"cmdNext", "QrySediOccUtil:1000", "11111"},     // components, next across
      {"cmdNext", "QrySediOccUtil:1005", "11001"},     // occasional sites, next to the last
      {"cmdFirst", "QryCompo:1", "00111"},             // occasional sites, first: the first component
      {"cmdNext", "QryCompo:2", "11111"},
      {"cmdFirst", "QryCompo:1", "00111"},             // components, first
      {"cmdNext", "QryCompo:2", "11111"},
      {"cmdNext", "QrySediOccUtil:1000", "11111"},
      {"cmdLast", "QrySediOccUtil:1005", "11001"},     // occasional sites, last
  };
  for (const Mossa& m : mosse) {
    test::Clicca(*f, m.pulsante);
    EXPECT_EQ(mostrata(*f), m.arrivo) << m.pulsante;
    EXPECT_EQ(accesi(*f, kNavigazione), m.pulsanti) << m.arrivo;
    EXPECT_EQ(gSedeInteressata, test::Controllo<QLabel>(*f, "lblComponente")->text());
  }
  EXPECT_EQ(immagini(*f), "imgPrimo imgDietro imgAvantiD imgUltimoD imgVai");
  EXPECT_EQ(gFiltroSede.toString(), (gFiltroOpe && db::eq("SedeInteressata", 1005)).toString());
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(ComponenTest, BrowsingLeavesEveryRowAsStored) {
  quattroSedi();
  componente(3, "SEDE ESTERA");
  // Values the display could lose: missing ones, a foreign address beside a municipality and a CAP,
  // a type the type table lacks, a telephone longer than its box, a name that is missing.
  CorsiDB.close();
  fx->esegui("UPDATE CorsiCompo SET Tel = NULL, Fax = NULL, Email = NULL, Riferimento = NULL WHERE Componente = 1");
  fx->esegui("UPDATE CorsiCompo SET StatoEstero = 'FRANCIA', CittaEstero = 'PARIGI', Cap = '20100',"
             " TipoCompo = 'ZZ', Tel = '0039 0123 4567890' WHERE Componente = 3");
  fx->esegui("UPDATE CorsiSediOcc SET Denominazione = NULL, Cap = '99' WHERE SedeOcc = 1005");
  apri();
  const QStringList prima = righeSedi();
  auto f = finestra();
  for (const char* p : {"cmdNext", "cmdNext", "cmdNext", "cmdNext", "cmdPrevious", "cmdPrevious", "cmdFirst", "cmdLast"})
    test::Clicca(*f, p);
  test::Clicca(*f, "cmdEsci");
  EXPECT_TRUE(chiusa(*f));
  EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
  EXPECT_EQ(righeSedi(), prima);
}

// A value longer than its box, shown whole, leaves the box its own limit: typing stops there and a
// longer number pasted is refused, as in a box that never showed it.
TEST_F(ComponenTest, ALongerValueShownLeavesTheBoxItsOwnLimit) {
  quattroSedi();
  CorsiDB.close();
  fx->esegui("UPDATE CorsiCompo SET Tel = '0039 0123 4567890'");
  apri();
  auto f = finestra();
  QLineEdit* tel = casella(*f, "txtTel");
  EXPECT_EQ(tel->text(), "0039 0123 4567890");
  tel->setFocus();
  tel->selectAll();
  QTest::keyClicks(tel, "12345678901234567");
  EXPECT_EQ(tel->text(), "1234567890123");
  tel->selectAll();
  ui->expectMessage(ui::vbOK, "Numero troppo lungo");
  QGuiApplication::clipboard()->setText("12345678901234");
  QTest::keyClick(tel, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(tel->text(), "1234567890123");
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(ComponenTest, ShowsTheSiteAsStored) {
  quattroSedi();
  componente(3, "SEDE ESTERA");
  CorsiDB.close();
  fx->esegui("UPDATE CorsiCompo SET StatoEstero = 'FRANCIA', CittaEstero = 'PARIGI', Cap = '20100',"
             " TipoCompo = 'ZZ' WHERE Componente = 3");
  apri();
  auto f = finestra();
  auto* tabs = test::Controllo<QTabWidget>(*f, "SSTab1");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(QStringList({tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
            QStringList({"Sez. B.1", "Tab 1", "Tab 2", "Tab 3"}));
  EXPECT_EQ(QString("%1%2%3%4").arg(tabs->isTabEnabled(0)).arg(tabs->isTabEnabled(1)).arg(tabs->isTabEnabled(2))
                .arg(tabs->isTabEnabled(3)),
            "1000");
  EXPECT_EQ(accesi(*f, kAnagrafica), "0000000");
  EXPECT_EQ(accesi(*f, kContatti), "11111");
  EXPECT_EQ(test::Controllo<ui::LookupCombo>(*f, "cmbTipoCompo")->text(), "SL  SEDE LEGALE");
  EXPECT_EQ(casella(*f, "txtComDes")->text() + "|" + test::Controllo<QLabel>(*f, "lblCodComune")->text() + "|" +
                test::Controllo<QLabel>(*f, "lblSigProv")->text() + "|" + casella(*f, "txtCap")->text(),
            "BORGO|001001|TR|10100");

  test::Clicca(*f, "cmdNext");
  test::Clicca(*f, "cmdNext");
  // A foreign component keeps its municipality and CAP on screen; only its CAP is locked.
  EXPECT_EQ(mostrata(*f), "QryCompo:3");
  EXPECT_EQ(test::Controllo<ui::LookupCombo>(*f, "cmbTipoCompo")->listIndex(), 0);
  EXPECT_EQ(casella(*f, "txtComDes")->text() + "|" + test::Controllo<QLabel>(*f, "lblCodComune")->text() + "|" +
                casella(*f, "txtCap")->text() + "|" + casella(*f, "txtStatoEstero")->text() + "|" +
                casella(*f, "txtCittaEstero")->text(),
            "BORGO|001001|20100|FRANCIA|PARIGI");
  EXPECT_EQ(accesi(*f, kContatti), "01111");

  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrata(*f), "QrySediOccUtil:1000");
  EXPECT_TRUE(test::Controllo(*f, "lblSedeOcc")->isVisibleTo(f.get()));
  EXPECT_FALSE(test::Controllo(*f, "cmbTipoCompo")->isVisibleTo(f.get()));
  EXPECT_EQ(casella(*f, "txtStatoEstero")->text() + casella(*f, "txtCittaEstero")->text(), "");
  EXPECT_EQ(accesi(*f, {"lblStatoEstero", "lblCittaEstero", "txtCap"}), "001");
  // Back on a component its foreign values show again; the captions stay grey.
  test::Clicca(*f, "cmdPrevious");
  EXPECT_EQ(casella(*f, "txtStatoEstero")->text(), "FRANCIA");
  EXPECT_EQ(accesi(*f, {"lblStatoEstero", "lblCittaEstero", "txtCap"}), "000");
  test::Clicca(*f, "cmdFirst");
  EXPECT_EQ(accesi(*f, {"txtCap"}), "1");

  gFileHelp = home.file("VESTRAMIL.html");
  home.write("VESTRAMIL.html", "<html></html>");
  test::Clicca(*f, "cmdAiuto");
  ASSERT_EQ(ui->calls().back().kind, "help");
  EXPECT_EQ(ui->calls().back().flags, 4000);
  gFileHelp.clear();
  EXPECT_EQ(AiutoConF1(home, ui, *casella(*f, "txtTel")), 4000);
}

TEST_F(ComponenTest, TypedContactDataAreFilteredAndSaved) {
  apri();
  CorsiDB.execute("UPDATE CorsiCompo SET NumLocali = 7, AllieviPrevisti = 25, Direttive = 'S' WHERE Operatore = 123");
  auto f = finestra();
  scrivi(*f, "txtTel", "12.5");
  EXPECT_EQ(casella(*f, "txtTel")->text(), "12,5");
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  QTest::keyClick(casella(*f, "txtTel"), Qt::Key_A);
  EXPECT_EQ(casella(*f, "txtTel")->text(), "12,5");
  EXPECT_EQ(ui->calls().back().title, "Campo Numerico");
  EXPECT_EQ(ui->callsOf("beep").size(), 1);
  scrivi(*f, "txtRiferimento", "verdi anna");
  EXPECT_EQ(casella(*f, "txtRiferimento")->text(), "VERDI ANNA");
  scrivi(*f, "txtPostaElettronica", "Anna@Ente.it");
  scrivi(*f, "txtFax", "");
  EXPECT_FALSE(f->DatiInvariati());
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(mostrata(*f), "QryCompo:1");
  EXPECT_TRUE(f->DatiInvariati());
  EXPECT_EQ(valore("SELECT Tel || '|' || Riferimento || '|' || Email || '|' || quote(Fax) || '|' || NumLocali || '|' ||"
                   " AllieviPrevisti || '|' || Direttive FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1"),
            "12,5|VERDI ANNA|Anna@Ente.it|''|7|25|S");
  // Saved: Esci asks nothing.
  test::Clicca(*f, "cmdEsci");
  EXPECT_TRUE(chiusa(*f));
  EXPECT_EQ(ui->messages().size(), 1);
}

// A save writes every box as shown: an empty box over a column without a value stores the empty
// text, and an occasional site's type becomes "UO". A site left unchanged is not written.
TEST_F(ComponenTest, ASaveStoresEmptyTextAndTheOccasionalType) {
  apri();
  CorsiDB.execute("UPDATE CorsiCompo SET Fax = NULL, Email = NULL WHERE Operatore = 123");
  CorsiDB.execute("UPDATE CorsiSediOcc SET TipoCompo = 'XX', Cap = NULL, Tel = NULL, Fax = NULL");
  CorsiDB.execute("UPDATE CorsiSediOccUtil SET Email = NULL, Riferimento = NULL");
  const struct {
    const char* nome;
    QStringList verso;  // the moves to the site
    const char* casella;
    const char* uscita;  // how the site is left and written
    const char* riga;
    QString attesa;
  } casi[] = {
      {"component, Salva", {}, "txtTel", "cmdSalva",
       "SELECT Tel || '|' || quote(Fax) || '|' || quote(Email) FROM CorsiCompo"
       " WHERE Operatore = 123 AND Componente = 1",
       "555|''|''"},
      {"occasional site, a move", {"cmdNext", "cmdNext"}, "txtRiferimento", "cmdFirst",
       "SELECT s.TipoCompo || '|' || quote(s.Cap) || '|' || quote(s.Tel) || '|' || quote(s.Fax) || '|' || "
       "quote(u.Email) || '|' || u.Riferimento FROM CorsiSediOcc s JOIN CorsiSediOccUtil u ON u.SedeOcc = s.SedeOcc "
       "WHERE s.SedeOcc = 1000",
       "UO|''|''|''|''|555"},
  };
  for (const auto& c : casi) {
    auto f = finestra();
    for (const QString& p : c.verso) test::Clicca(*f, p);
    scrivi(*f, c.casella, "555");
    test::Clicca(*f, c.uscita);
    EXPECT_EQ(valore(c.riga), c.attesa) << c.nome;
    test::Clicca(*f, "cmdEsci");
    EXPECT_TRUE(chiusa(*f)) << c.nome;
  }
  EXPECT_TRUE(ui->messages().isEmpty());
  // Component 2, only passed over, keeps its missing values.
  EXPECT_EQ(valore("SELECT quote(Fax) || quote(Email) FROM CorsiCompo WHERE Operatore = 123 AND Componente = 2"),
            "NULLNULL");
}

TEST_F(ComponenTest, AChangedSiteIsCheckedBeforeItIsLeft) {
  quattroSedi();
  apri();
  auto f = finestra();
  // A bad address blocks the move; the focus goes to its box.
  scrivi(*f, "txtPostaElettronica", "sede@ente");
  ui->expectMessage(ui::vbOK, "Il formato dell'indirizzo di posta elettronica non è corretto.");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrata(*f), "QryCompo:1");
  EXPECT_EQ(ui->callsOf("focus").last(), "txtPostaElettronica");
  EXPECT_EQ(valore("SELECT Email FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1"), "sede@example.it");

  scrivi(*f, "txtPostaElettronica", "sede@ente.it");
  scrivi(*f, "txtCap", "101");
  ui->expectMessage(ui::vbOK, "C.A.P. non valido");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(ui->callsOf("focus").last(), "txtCap");
  scrivi(*f, "txtCap", "10100");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrata(*f), "QryCompo:2");
  EXPECT_EQ(valore("SELECT Email FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1"), "sede@ente.it");

  // Without a reference person a move goes on, Salva does not.
  scrivi(*f, "txtRiferimento", "");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrata(*f), "QrySediOccUtil:1000");
  EXPECT_EQ(valore("SELECT quote(Riferimento) FROM CorsiCompo WHERE Operatore = 123 AND Componente = 2"), "''");
  test::Clicca(*f, "cmdPrevious");
  ui->expectMessage(ui::vbOK, "E' obbligatorio specificare la persona di riferimento.");
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(ui->calls().back().title, "controllo dati");
  EXPECT_EQ(ui->calls().back().flags, ui::vbInformation);

  // A second legal seat: the rule names the type list, which cannot take the focus.
  CorsiDB.execute("UPDATE CorsiCompo SET TipoCompo = 'SL' WHERE Operatore = 123 AND Componente = 2");
  test::Clicca(*f, "cmdNext");
  test::Clicca(*f, "cmdPrevious");
  const int fuochi = ui->callsOf("focus").size();
  scrivi(*f, "txtRiferimento", "ROSSI");
  ui->expectMessage(ui::vbOK, "E' già presente un componente (Facoltà)\r\n di tipo SEDE LEGALE");
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(ui->calls().back().title, "Tipo componente");
  EXPECT_EQ(ui->callsOf("focus").size(), fuochi);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(ComponenTest, EsciAsksOnlyAfterAChange) {
  quattroSedi();
  apri();
  {
    auto f = finestra();
    test::Clicca(*f, "cmdEsci");
    EXPECT_TRUE(chiusa(*f));
  }
  auto f = finestra();
  test::Clicca(*f, "cmdLast");
  scrivi(*f, "txtTel", "555");
  const QString domanda = "Sono stati modificati uno o più dati della Sede Occasionale\nSalvare le modifiche ?";
  ui->expectMessage(ui::vbCancel, domanda);
  test::Clicca(*f, "cmdEsci");
  EXPECT_FALSE(chiusa(*f));
  // Yes with data that fail a check keeps the window on the site.
  scrivi(*f, "txtCap", "1");
  ui->expectMessage(ui::vbYes, domanda);
  ui->expectMessage(ui::vbOK, "C.A.P. non valido");
  test::Clicca(*f, "cmdEsci");
  EXPECT_EQ(mostrata(*f), "QrySediOccUtil:1005");
  ui->expectMessage(ui::vbNo, domanda);
  test::Clicca(*f, "cmdEsci");
  EXPECT_TRUE(chiusa(*f));
  EXPECT_EQ(valore("SELECT Tel FROM CorsiSediOcc WHERE SedeOcc = 1005"), "");
  EXPECT_EQ(ui->messages().last(), domanda);
  EXPECT_EQ(ui->calls().back().flags, ui::vbYesNoCancel + ui::vbInformation);
  EXPECT_EQ(ui->calls().back().title, "Sez.2 - Sedi Interessate");

  // Yes with sound data saves and closes.
  auto g = finestra();
  scrivi(*g, "txtFax", "777");
  ui->expectMessage(ui::vbYes, "dati della Componente\nSalvare");
  test::Clicca(*g, "cmdEsci");
  EXPECT_TRUE(chiusa(*g));
  EXPECT_EQ(valore("SELECT Fax FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1"), "777");
}

TEST_F(ComponenTest, AfterTheFinalPrintNothingCanChange) {
  quattroSedi();
  apri();
  gDomandaStampata = true;
  const QStringList prima = righeSedi();
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Provincia\nNon sarà possibile modificare i dati delle Sedi "
                              "Interessate");
  auto f = finestra();
  EXPECT_EQ(ui->calls().back().flags, ui::vbExclamation);
  EXPECT_EQ(accesi(*f, {"cmdAiuto", "cmdSalva", "cmdEsci"}), "101");
  EXPECT_EQ(test::Controllo<ui::PictureButton>(*f, "cmdSalva")->shownPicture(), "imgSalvaD");
  EXPECT_EQ(accesi(*f, kContatti + kAnagrafica), "000000000000");
  QTest::keyClicks(casella(*f, "txtTel"), "9");
  EXPECT_EQ(casella(*f, "txtTel")->text(), "0123456789");
  for (const char* p : {"cmdNext", "cmdNext", "cmdLast", "cmdFirst"}) test::Clicca(*f, p);
  EXPECT_EQ(accesi(*f, {"txtCap", "lblStatoEstero"}), "01");  // an occasional site greys nothing more
  test::Clicca(*f, "cmdEsci");
  EXPECT_TRUE(chiusa(*f));
  EXPECT_EQ(ui->messages().size(), 1);
  EXPECT_EQ(righeSedi(), prima);
}

TEST_F(ComponenTest, NoSiteOpensNothingAndOneSiteCannotMove) {
  apri();
  CorsiDB.execute("DELETE FROM CorsiSediOccUtil");
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 2");
  {
    auto f = finestra();
    EXPECT_EQ(accesi(*f, kNavigazione), "00000");
    EXPECT_EQ(immagini(*f), "imgPrimoD imgDietroD imgAvantiD imgUltimoD imgVaiD");
  }
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123");
  ui->expectMessage(ui::vbOK, "ATTENZIONE: nessun componente e nessuna sede occasionale trovata per l'Operatore e "
                              "per la Provincia selezionati. \nImpossibile gestire corsi.");
  ui->setWaitCursor(true);
  MostraComponen();
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  EXPECT_EQ(ui->calls()[ui->calls().size() - 2].title, "Sez.2 - Sedi Interessate");
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(ComponenTest, ASiteDeletedElsewhere) {
  const QString domanda =
      "Il record che si sta cercando di aggiornare è stato cancellato da un altro utente.\r\nReinserire il record?";
  quattroSedi();
  apri();
  auto f = finestra();
  // Yes: the component comes back with what the window shows.
  test::Clicca(*f, "cmdNext");
  scrivi(*f, "txtTel", "4444");
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 2");
  ui->expectMessage(ui::vbYes, domanda);
  ui->expectMessage(ui::vbOK, "Facoltà reinserita.");
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(mostrata(*f), "QryCompo:2");
  EXPECT_EQ(valore("SELECT Denominazione || '|' || TipoCompo || '|' || Tel FROM CorsiCompo"
                   " WHERE Operatore = 123 AND Componente = 2"),
            "SEDE VALLE|UL|4444");
  // An occasional site's use the same way.
  test::Clicca(*f, "cmdNext");
  scrivi(*f, "txtRiferimento", "NERI");
  CorsiDB.execute("DELETE FROM CorsiSediOccUtil WHERE SedeOcc = 1000 AND Componente = 1");
  ui->expectMessage(ui::vbYes, domanda);
  ui->expectMessage(ui::vbOK, "Sede Operativa reinserita.");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrata(*f), "QrySediOccUtil:1005");
  EXPECT_EQ(valore("SELECT Riferimento FROM CorsiSediOccUtil WHERE SedeOcc = 1000 AND Componente = 1"), "NERI");

  // No, and the occasional sites are all gone: the first component, with its buttons.
  scrivi(*f, "txtTel", "1");
  CorsiDB.execute("DELETE FROM CorsiSediOccUtil");
  ui->expectMessage(ui::vbNo, domanda);
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(mostrata(*f), "QryCompo:1");
  EXPECT_EQ(accesi(*f, kNavigazione), "00111");
  // No, and no component is left: the program ends.
  scrivi(*f, "txtTel", "2");
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123");
  ui->expectMessage(ui::vbNo, domanda);
  ui->expectMessage(ui::vbOK, "ATTENZIONE: non ci sono più Componenti per l'Operatore selezionato.");
  // The program's end leaves the slot as an exception; a mouse event unwound that way leaks Qt's
  // own event data, so this last press goes through the button's click.
  EXPECT_THROW(test::Controllo<ui::PictureButton>(*f, "cmdSalva")->click(), ui::ProgramEnd);
  EXPECT_EQ(ui->calls().back().title, "Nessun Componente!");
}

TEST_F(ComponenTest, AFailedWriteOffersRetryAndCancelClosesTheWindow) {
  quattroSedi();
  apri();
  CorsiDB.execute("CREATE TRIGGER blocca BEFORE UPDATE ON CorsiCompo BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
  auto f = finestra();
  scrivi(*f, "txtTel", "321");
  const QString testo = "Errore -2147467259\r\nbloccato\r\n\r\nSi è verificato un errore inaspettato durante "
                        "l'aggiornamento del record.\r\nScegliere riprova per cercare di ripetere l'operazione, "
                        "altrimenti annullare.";
  ui->expectMessage(ui::vbRetry, testo);
  ui->expectMessage(ui::vbCancel, testo);
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(ui->calls().back().title, "Accesso concorrente");
  EXPECT_EQ(ui->calls().back().flags, ui::vbRetryCancel + ui::vbExclamation);
  EXPECT_TRUE(chiusa(*f));
  EXPECT_EQ(valore("SELECT Tel FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1"), "0123456789");
}

// VESTRAMIL_SCREENSHOT=<file.png>: the window on the operator's second site and its jump list,
// saved as pictures.
TEST_F(ComponenTest, Screenshot) {
  const QString destinazione = qEnvironmentVariable("VESTRAMIL_SCREENSHOT");
  if (destinazione.isEmpty()) GTEST_SKIP();
  quattroSedi();
  apri();
  gDenominazioneOP = "ENTE DI PROVA";
  auto f = finestra();
  test::Clicca(*f, "cmdNext");
  EXPECT_TRUE(f->grab().save(destinazione));
  // The jump list over it, beside the picture.
  ui->expectModal("FrmEleSedi", [&destinazione](QDialog& d) {
    EXPECT_TRUE(d.grab().save(QString(destinazione).replace(".png", "_elenco.png")));
    d.reject();
  });
  test::Clicca(*f, "cmdVai");
}

TEST(ComponenTesti, DueCifreAndValoreStringa) {
  EXPECT_EQ(Componen::DueCifre("5"), "05");
  EXPECT_EQ(Componen::DueCifre("12"), "12");
  EXPECT_EQ(Componen::DueCifre(""), "");
  EXPECT_EQ(Componen::ValoreStringa(QVariant(QMetaType::fromType<QString>())), "");
  EXPECT_EQ(Componen::ValoreStringa(1005), "1005");
}

}  // namespace
}  // namespace test
