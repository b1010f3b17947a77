// The partner tab and sheet on the real window with the program's rules: partners added, changed,
// refused as duplicates and deleted; "No" with rows; a new course stored before its first partner;
// the middle-button paste; and the partner rows' writer on its own.
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

#include "controls/dunbox/dunbox.h"
#include "controls/typing.h"
#include "support/vie_testo.h"
#include "corsi_fixture.h"
#include "courses/finestra/frm_partner.h"
#include "courses/partner_corso.h"

namespace test {
namespace {

const QStringList kPulsanti = {"CmdInsPartner", "CmdModPartner", "CmdCancPartner"};
const char* const kAccesi = "CmdInsPartner:1 CmdModPartner:1 CmdCancPartner:1";
const char* const kSpenti = "CmdInsPartner:0 CmdModPartner:0 CmdCancPartner:0";

class PartnerTest : public CorsiFixture {
 protected:
  // Course 0001 of component 2, stored with the answer given, the window on it at the partner tab.
  std::unique_ptr<Corsi> corso(const char* risposta) {
    fx->corso(1, 2, "0001");
    SpeseCoerenti(*fx, 1, 2, "0001");
    fx->esegui("UPDATE CorsiProp SET Partner = ?", {risposta});
    apri();
    sede(2);
    auto f = finestraProgramma();
    test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(10);
    return f;
  }
  void partner(const char* codice, const char* nome) {
    fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                              {"Corso", "0001"}, {"Accorp", "0"}, {"CodFiscale", codice}, {"Denominazione", nome},
                              {"AttivitaSvolta", "DOCENZA"}});
  }
  QString partner() {
    return valore("SELECT group_concat(CodFiscale || '|' || Denominazione || '|' || AttivitaSvolta, ' / ') FROM "
                  "(SELECT * FROM CorsiPartner WHERE NumDoma = 1 AND SedeInteressata = 2 AND Corso = '0001' "
                  "AND Accorp = '0' ORDER BY CodFiscale)")
        .toString();
  }
  // The inner box of a Dunbox of the sheet, which takes the keys.
  static QWidget* interno(QWidget& d, const char* box) {
    auto* b = test::Controllo<Dunbox>(d, box);
    return b->findChild<QWidget*>(b->Multiline() ? "TxtM" : "txt");
  }
  static void scrivi(QWidget& d, const char* box, const QString& testo) {  // at the end of the text
    QWidget* dentro = interno(d, box);
    dentro->setFocus();
    QTest::keyClick(dentro, Qt::Key_End, test::Controllo<Dunbox>(d, box)->Multiline() ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClicks(dentro, testo);
  }
  static void riga(QWidget& f, const char* griglia, int r) {
    auto* g = test::Controllo<QTableView>(f, griglia);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, 0)).center());
  }
  static QString testo(QWidget& d, const char* box) { return test::Controllo<Dunbox>(d, box)->Text(); }
  // The boxes' own enabled state: name, fiscal code, activity.
  static QString attivi(QWidget& d) {
    QString s;
    for (const char* box : {"txtDenominazione", "txtCodFiscale", "txtAttivitaSvolta"}) s += test::Controllo<Dunbox>(d, box)->Enabled() ? "1" : "0";
    return s;
  }
};

TEST_F(PartnerTest, PartnersAreAddedRefusedAsDuplicatesChangedAndDeleted) {
  partner("BBB", "SECONDO");
  auto f = corso("S");
  EXPECT_EQ(abilitati(*f, kPulsanti), kAccesi);

  // A new partner: name and code in capitals, "#" replaced when the box is left, lines kept as CR LF.
  ui->expectModal("FrmPartner", [&](QDialog& d) {
    test::Attiva(d);
    EXPECT_EQ(abilitati(d, {"cmdSalva"}) + attivi(d), "cmdSalva:1111");
    scrivi(d, "txtDenominazione", "ente #1");
    EXPECT_EQ(testo(d, "txtDenominazione"), "ENTE #1");
    scrivi(d, "txtCodFiscale", "aaa");
    EXPECT_EQ(testo(d, "txtDenominazione"), "ENTE SHARP1");
    scrivi(d, "txtAttivitaSvolta", "uno");
    QTest::keyClick(interno(d, "txtAttivitaSvolta"), Qt::Key_Return);
    QTest::keyClicks(interno(d, "txtAttivitaSvolta"), "due");
    EXPECT_EQ(static_cast<FrmPartner&>(d).CodFiscale(), "");
    test::Clicca(d, "cmdSalva");
    EXPECT_EQ(static_cast<FrmPartner&>(d).CodFiscale(), "AAA");
  });
  test::Clicca(*f, "CmdInsPartner");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(partner(), "AAA|ENTE SHARP1|uno\r\ndue / BBB|SECONDO|DOCENZA");
  EXPECT_EQ(test::Controllo<QTableView>(*f, "GrdPartner")->model()->rowCount(), 2);

  // The same code again: refused as a duplicate, the sheet stays open for a new partner.
  ui->expectModal("FrmPartner", [&](QDialog& d) {
    test::Attiva(d);
    scrivi(d, "txtDenominazione", "doppio");
    scrivi(d, "txtCodFiscale", "bbb");
    scrivi(d, "txtAttivitaSvolta", "x");
    ui->expectMessage(ui::vbOK, "Il soggetto partner 'BBB' è stato già inserito.\n"
                                "Cambiare il codice fiscale e riprovare a salvare.");
    test::Clicca(d, "cmdSalva");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(static_cast<FrmPartner&>(d).CodFiscale(), "");
    EXPECT_EQ(attivi(d), "111");
    // Left without saving: a new partner always counts as changed.
    ui->expectMessage(ui::vbNo, "Sono stati modificati uno o più dati del PARTNER\nSalvare le modifiche ?");
    test::Clicca(d, "cmdEsci");
  });
  test::Clicca(*f, "CmdInsPartner");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "Sezione 1 - Operatore");
  EXPECT_EQ(partner(), "AAA|ENTE SHARP1|uno\r\ndue / BBB|SECONDO|DOCENZA");

  // The grid is in name order: row 1 is "SECONDO". Its code cannot change; Esci without a change
  // asks nothing; a change is saved.
  riga(*f, "GrdPartner", 1);
  ui->expectModal("FrmPartner", [&](QDialog& d) {
    EXPECT_EQ(testo(d, "txtCodFiscale"), "BBB");
    EXPECT_EQ(attivi(d), "101");
    test::Clicca(d, "cmdEsci");
    EXPECT_FALSE(d.isVisible());
  });
  test::Clicca(*f, "CmdModPartner");
  ui->expectModal("FrmPartner", [&](QDialog& d) {
    test::Attiva(d);
    scrivi(d, "txtDenominazione", " bis");
    test::Clicca(d, "cmdSalva");
  });
  test::Clicca(*f, "CmdModPartner");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(partner(), "AAA|ENTE SHARP1|uno\r\ndue / BBB|SECONDO BIS|DOCENZA");
  EXPECT_EQ(DE.rs(u"CorsiPartner").text(u"CodFiscale"), "BBB");

  // Elimina riga asks with the name, then deletes the current row only.
  ui->expectMessage(ui::vbNo, "Confermi cancellazione di\nSECONDO BIS...");
  test::Clicca(*f, "CmdCancPartner");
  EXPECT_EQ(partner(), "AAA|ENTE SHARP1|uno\r\ndue / BBB|SECONDO BIS|DOCENZA");
  riga(*f, "GrdPartner", 1);
  ui->expectMessage(ui::vbYes, "Confermi cancellazione di\nSECONDO BIS...");
  test::Clicca(*f, "CmdCancPartner");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(partner(), "AAA|ENTE SHARP1|uno\r\ndue");
}

// The middle button pastes the selection into the sheet's boxes as the paste key would: a text
// with a character the files cannot carry is refused whole, a longer one is cut at the box's size,
// and the partner is stored as the boxes show it.
TEST_F(PartnerTest, TheMiddleButtonPastesOnlyWhatTheBoxesTake) {
  auto f = corso("S");
  ui->expectModal("FrmPartner", [&](QDialog& d) {
    test::Attiva(d);
    test::middleClickPaste(interno(d, "txtDenominazione"), QString::fromUtf8("ΩMEGA ENTE"));
    test::middleClickPaste(interno(d, "txtCodFiscale"), QString::fromUtf8("ΩMGNTE80A01H501"));
    EXPECT_EQ(testo(d, "txtDenominazione"), "");
    EXPECT_EQ(testo(d, "txtCodFiscale"), "");
    EXPECT_EQ(ui->callsOf("beep").size(), 2);
    test::middleClickPaste(interno(d, "txtDenominazione"), "OMEGA ENTE DI FORMAZIONE PROFESSIONALE E RICERCA APPLICATA");
    test::middleClickPaste(interno(d, "txtCodFiscale"), "MGNNTE80A01H501ZZZ");
    scrivi(d, "txtAttivitaSvolta", "docenza");
    test::Clicca(d, "cmdSalva");
  });
  test::Clicca(*f, "CmdInsPartner");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(partner(), "MGNNTE80A01H501Z|OMEGA ENTE DI FORMAZIONE PROFESSIONALE E RICERCA A|docenza");
}

// Every route into the sheet's boxes ends as typing would: the name and the fiscal code in capitals
// within 50 and 16 characters (a text cut at the limit before it is judged), the activity as given;
// the partner is stored so. The line end that ends a copied cell is not part of a one-line box's
// text. A text with a control character, a character no key types, or a line break in a one-line
// box is refused whole and leaves the box as it was, and so does a clipboard without text. The
// boxes take no drop.
TEST_F(PartnerTest, EveryRouteFromThePasteKeysToTheMiddleButtonEndsAsTyping) {
  for (Via via : VieInUnPezzo()) {
    SCOPED_TRACE(NomeVia(via));
    Ricomincia();
    auto f = corso("S");
    ui->expectModal("FrmPartner", [&](QDialog& d) {
      test::Attiva(d);
      const struct {
        const char* box;
        QString testo;
      } caselle[] = {{"txtDenominazione", "ente di formazione\r\n"},
                     {"txtDenominazione", " professionale e ricerca è applicata"},
                     {"txtCodFiscale", "mgnnte80a01h501zzz\n"},
                     {"txtAttivitaSvolta", "docenza è tutoraggio"},
                     {"txtDenominazione", "\taltro"},
                     {"txtDenominazione", "al\u00adtro"},
                     {"txtDenominazione", "x\t"},  // past the limit of a full box: nothing
                     {"txtCodFiscale", "x\ny"},
                     {"txtAttivitaSvolta", "a\tb"},
                     {"txtAttivitaSvolta", "a\u00adb"}};
      for (const auto& c : caselle) {
        QWidget* dentro = interno(d, c.box);
        dentro->setFocus();
        QTest::keyClick(dentro, Qt::Key_End, test::Controllo<Dunbox>(d, c.box)->Multiline() ? Qt::ControlModifier : Qt::NoModifier);
        Immetti(dentro, via, c.testo);
      }
      for (SenzaTesto cosa : {SenzaTesto::Vuoti, SenzaTesto::Immagine, SenzaTesto::Html}) {
        QWidget* dentro = interno(d, "txtCodFiscale");
        dentro->setFocus();
        QTest::keyClick(dentro, Qt::Key_A, Qt::ControlModifier);
        Immetti(dentro, via, cosa);
      }
      if (via != Via::Rilascio) {
        test::Clicca(d, "cmdSalva");
        return;
      }
      // The boxes take no drop.
      EXPECT_EQ(testo(d, "txtDenominazione") + testo(d, "txtCodFiscale") + testo(d, "txtAttivitaSvolta"), "");
      ui->expectMessage(ui::vbNo, "Salvare le modifiche ?");
      test::Clicca(d, "cmdEsci");
    });
    test::Clicca(*f, "CmdInsPartner");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(partner(), via == Via::Rilascio ? QString() : "MGNNTE80A01H501Z|ENTE DI FORMAZIONE PROFESSIONALE E RICERCA È APPLI|docenza è tutoraggio");
  }
}

TEST_F(PartnerTest, ACodeThatNoLongerFitsOnceSharpIsWrittenIsRefusedBeforeTheWrite) {
  auto f = corso("S");
  ui->expectModal("FrmPartner", [&](QDialog& d) {
    test::Attiva(d);
    scrivi(d, "txtDenominazione", "ente");
    scrivi(d, "txtAttivitaSvolta", "x");
    scrivi(d, "txtCodFiscale", "abcdefghijklmno#");
    // Left: the text stays as typed and the user is told.
    ui->expectMessage(ui::vbOK, "Il testo supera la lunghezza massima consentita dopo la sostituzione di '#' con "
                                "'SHARP'.");
    test::Controllo(d, "cmdEsci")->setFocus();
    EXPECT_EQ(testo(d, "txtCodFiscale"), "ABCDEFGHIJKLMNO#");
    EXPECT_TRUE(interno(d, "txtCodFiscale")->hasFocus());
    EXPECT_EQ(messaggi().back().title, "Verifica dati");
    // Salva leaves the box too: told once, nothing written.
    ui->expectMessage(ui::vbOK, "Il testo supera la lunghezza massima consentita");
    test::Clicca(d, "cmdSalva");
    EXPECT_TRUE(d.isVisible());
    ui->expectMessage(ui::vbOK, "Il testo supera la lunghezza massima consentita");
    ui->expectMessage(ui::vbNo, "Salvare le modifiche ?");
    test::Clicca(d, "cmdEsci");
  });
  test::Clicca(*f, "CmdInsPartner");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(partner(), "");
}

TEST_F(PartnerTest, NoDeletesThePartnersOnlyWhenTheUserConfirms) {
  // A course stored with "No" that still has a row is asked about it while it loads: No keeps the row
  // and shows "Si".
  partner("AAA", "PRIMO");
  const QString domanda = "Sono presenti dei partner per il corso corrente, procedendo verranno cancellati, continuare?";
  ui->expectMessage(ui::vbNo, domanda);
  auto f = corso("N");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(test::Controllo<QAbstractButton>(*f, "OptPartner(0)")->isChecked());
  EXPECT_EQ(abilitati(*f, kPulsanti), kAccesi);
  EXPECT_EQ(partner(), "AAA|PRIMO|DOCENZA");

  ui->expectMessage(ui::vbNo, domanda);
  test::Clicca(*f, "OptPartner(1)");
  EXPECT_TRUE(test::Controllo<QAbstractButton>(*f, "OptPartner(0)")->isChecked());
  EXPECT_FALSE(test::Controllo<QAbstractButton>(*f, "OptPartner(1)")->isChecked());
  EXPECT_EQ(abilitati(*f, kPulsanti), kAccesi);
  EXPECT_EQ(partner(), "AAA|PRIMO|DOCENZA");

  ui->expectMessage(ui::vbYes, domanda);
  test::Clicca(*f, "OptPartner(1)");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(partner(), "");
  EXPECT_EQ(test::Controllo<QTableView>(*f, "GrdPartner")->model()->rowCount(), 0);
  EXPECT_EQ(abilitati(*f, kPulsanti), kSpenti);
  // Without rows "No" asks nothing.
  test::Clicca(*f, "OptPartner(0)");
  test::Clicca(*f, "OptPartner(1)");
  EXPECT_EQ(abilitati(*f, kPulsanti), kSpenti);
}

TEST_F(PartnerTest, ANewCourseIsStoredBeforeItsFirstPartner) {
  auto f = finestraNuovoCorso();
  test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(10);
  test::Clicca(*f, "OptPartner(0)");
  // Refused by its checks: no sheet, the course stays new.
  regole.esito = false;
  test::Clicca(*f, "CmdInsPartner");
  EXPECT_EQ(regole.inserisci, 1);
  EXPECT_TRUE(f->Stato().NuovoCorso);
  EXPECT_FALSE(f->Stato().LasciaCorso);
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  EXPECT_EQ(ui->callsOf("modal").size(), 0);
  // Stored: the user is told, then the sheet opens for a new partner.
  regole.esito = true;
  ui->expectMessage(ui::vbOK, "VERIFICHE OK\nCorso inserito");
  ui->expectModal("FrmPartner", [this](QDialog& d) {
    EXPECT_EQ(static_cast<FrmPartner&>(d).CodFiscale(), "");
    ui->expectMessage(ui::vbNo, "Salvare le modifiche ?");
    test::Clicca(d, "cmdEsci");
  });
  test::Clicca(*f, "CmdInsPartner");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(regole.inserisci, 2);
  EXPECT_EQ(messaggi().at(messaggi().size() - 2).title, "Inserimento Corso");
}

// The writer on its own: only a clash of the course key and fiscal code is a duplicate.
TEST_F(PartnerTest, TheWriterTellsADuplicateFromOtherFailures) {
  partner("AAA", "PRIMO");
  apri();
  sede(2);
  const ChiaveCorso corso = ChiaveCorso::DellaSede("0001", "0");
  const struct {
    RigaPartner riga;
    const char* esistente;
    std::optional<db::ErrorKind> errore;
  } casi[] = {
      {{"BBB", "NUOVO", "A"}, "", std::nullopt},
      {{"AAA", "ALTRO", "A"}, "", db::ErrorKind::DuplicateKey},
      {{"AAA", "CAMBIATO", "B"}, "AAA", std::nullopt},
      {{"CCC", "SPARITO", "C"}, "CCC", db::ErrorKind::RowChanged},
      {{"12345678901234567", "LUNGO", "D"}, "", db::ErrorKind::DataConversion},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga.denominazione.toStdString());
    try {
      ScriviPartner(CorsiDB, corso, c.riga, c.esistente);
      EXPECT_FALSE(c.errore);
      EXPECT_EQ(LeggiPartner(CorsiDB, corso, c.riga.codFiscale), c.riga);
    } catch (const db::Error& e) {
      ASSERT_TRUE(c.errore);
      EXPECT_EQ(e.kind(), *c.errore);
    }
  }
  EXPECT_EQ(partner(), "AAA|CAMBIATO|B / BBB|NUOVO|A");
  EXPECT_EQ(CancellaPartner(CorsiDB, corso.Numero()), 2);
}

}  // namespace
}  // namespace test
