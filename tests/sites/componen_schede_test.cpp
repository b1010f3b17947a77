// The site editor's three further tabs: disabled by the load, so no user reaches them. To run
// their commands as a user would, the tests open a tab themselves and click and type on its real
// controls: laboratory types added, changed and deleted (also after another workstation deleted
// the row), the accreditation rows, the hours panel's insert, overwrite, cancel and failed confirm,
// the no-activity option and the delete of an hours row.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "controls/velbox/velbox.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "sedi_fixture.h"
#include "sites/finestre/componen.h"
#include "support/clic.h"

namespace test {
namespace {

const QStringList kControlliSchede = {"txtNumLocali", "txtAllieviPrevisti", "cmdInsLab", "cmdModLab", "cmdCancLab",
                                      "ChkDirettive", "CmdInsOre", "CmdCancOre", "CmdOre", "grdOre"};

class ComponenSchedeTest : public SediProva {
 protected:
  // "1" or "0" for each named control's own enabled state (a validating box's Enabled property).
  static QString accesi(QWidget& f, const QStringList& nomi) {
    QString s;
    for (const QString& n : nomi) {
      auto* b = qobject_cast<Velbox*>(test::Controllo(f, n));
      s += (b ? !b->Enabled() : test::Controllo(f, n)->testAttribute(Qt::WA_ForceDisabled)) ? '0' : '1';
    }
    return s;
  }
  // The prompts shown: message boxes and input boxes.
  QStringList domande() { return ui->callsOf("message") + ui->callsOf("input"); }
  std::unique_ptr<Componen> finestra() {
    auto f = std::make_unique<Componen>();
    f->show();
    QApplication::setActiveWindow(f.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // What no user can do: the test opens the tab so that its controls take clicks and keys.
  static void raggiungi(Componen& f, int scheda) {
    auto* tabs = test::Controllo<QTabWidget>(f, "SSTab1");
    tabs->setTabEnabled(scheda, true);
    tabs->setCurrentIndex(scheda);
  }
  static QLineEdit* interna(QWidget& f, const QString& velbox) {
    return test::Controllo<Velbox>(f, velbox)->findChild<QLineEdit*>(QStringLiteral("Text1"));
  }
  static void scrivi(QWidget& f, const QString& velbox, const QString& testo) {
    QLineEdit* c = interna(f, velbox);
    c->setFocus(Qt::TabFocusReason);
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClicks(c, testo);
  }
  static QString testo(QWidget& f, const QString& velbox) { return test::Controllo<Velbox>(f, velbox)->Text(); }
  // Clicks (or double-clicks) row `riga` of a grid.
  static void riga(QWidget& f, const QString& griglia, int riga, bool doppio = false) {
    auto* g = test::Controllo<QTableView>(f, griglia);
    const QPoint punto = g->visualRect(g->model()->index(riga, 1)).center();
    if (doppio) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    else QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
  }
  // The rows a grid shows, its cells joined by "|".
  static QString griglia(QWidget& f, const QString& nome) {
    auto* g = test::Controllo<QTableView>(f, nome);
    QStringList righe;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      QStringList celle;
      for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) celle << g->model()->index(r, c).data().toString();
      righe << celle.join('|');
    }
    return righe.join(' ');
  }
  static QString tabella(const QString& sql) { return CorsiDB.scalar(sql).toString(); }
  static QString laboratori() {
    return tabella("SELECT group_concat(r, ' ') FROM (SELECT GrupOpe || Operatore || '/' || NumDoma || '/' ||"
                   " Componente || ':' || NumLab || ' ' || TipoLab AS r FROM CorsiCompoTipoLab ORDER BY 1)");
  }
  static QString ore() {
    return tabella("SELECT group_concat(r, ' ') FROM (SELECT NumDoma || '/' || Componente || ':' || CodDiret || '=' ||"
                   " OreDiurne || '/' || OreSerali AS r FROM CorsiCompoOre ORDER BY 1)");
  }
  // A row of hours of application 1 of A/123.
  void oreDi(int sede, int direttiva, int diurne, int serali) {
    CorsiDB.execute("INSERT INTO CorsiCompoOre VALUES ('A', 123, 1, ?, ?, ?, ?)", {sede, direttiva, diurne, serali});
  }
  static const ui::ScriptedInteraction::Call& ultima(ScriptedScope& ui) { return ui->calls().back(); }
};

TEST_F(ComponenSchedeTest, TheTabsAreBuiltAndStayOutOfReach) {
  apri();
  {
    auto f = finestra();
    auto* tabs = test::Controllo<QTabWidget>(*f, "SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(tabs->isTabEnabled(i)) << i;
    EXPECT_FALSE(test::Controllo(*f, "PanOre")->isVisible());
    // The load binds no grid; it fills the directives' list.
    EXPECT_EQ(griglia(*f, "grdLab") + griglia(*f, "grdOre"), "");
    auto* direttive = test::Controllo<ui::LookupCombo>(*f, "CmbDirettiva");
    ASSERT_EQ(direttive->count(), 2);
    EXPECT_EQ(direttive->itemText(1) + "=" + direttive->itemData(1).toString(), "DIRETTIVA DUE=2");
    // Their controls follow the contact fields; the accreditation boxes wait for their tick.
    EXPECT_EQ(accesi(*f, kControlliSchede), "1111111111");
    EXPECT_EQ(accesi(*f, {"txtMA_nCert", "txtGGMA", "txtMMMA", "txtAAMA"}), "0000");
    // A click on a control of a tab nobody reaches does nothing.
    for (const char* pulsante : {"cmdInsLab", "cmdCancLab", "CmdInsOre", "chkMA"}) test::Clicca(*f, pulsante);
    EXPECT_FALSE(test::Controllo(*f, "PanOre")->isVisible());
    EXPECT_EQ(domande(), QStringList());
    test::Controllo<QCheckBox>(*f, "ChkDirettive")->setChecked(true);
    // Ticked: a read-only load leaves add and delete as they are.
    f->AbilitaCampi(false);
    EXPECT_EQ(accesi(*f, kControlliSchede), "0000000000");
    f->AbilitaCampi(true);
    EXPECT_EQ(accesi(*f, kControlliSchede), "1111110011");
  }
  gDomandaStampata = true;
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Provincia");
  auto f = finestra();
  EXPECT_EQ(accesi(*f, kControlliSchede), "0000000000");
}

TEST_F(ComponenSchedeTest, LaboratoryTypesAddedChangedAndDeleted) {
  apri(2);
  auto f = finestra();
  raggiungi(*f, 1);
  // Nothing to change or delete yet.
  ui->expectMessage(ui::vbOK, "Nessuna riga da modificare!");
  test::Clicca(*f, "cmdModLab");
  EXPECT_EQ(ultima(ui).title, "Modifica Iter");
  EXPECT_EQ(ultima(ui).flags, ui::vbCritical);
  ui->expectMessage(ui::vbOK, "Nessuna riga da eliminare!");
  test::Clicca(*f, "cmdCancLab");
  EXPECT_EQ(ultima(ui).title, "Tipologia Laboratorio");

  // The number is asked again until it is one; a description too long is cut when the user agrees.
  const QString ancora = "Non è stato immesso un numero valido. Reinserire? Scegliendo NO l'attuale inserimento verrà "
                         "annullato";
  ui->expectInput("", "Immetti il numero di laboratori");
  ui->expectMessage(ui::vbYes, ancora);
  ui->expectInput("32001", "Immetti il numero di laboratori");
  ui->expectMessage(ui::vbYes, ancora);
  ui->expectInput("32000", "Immetti il numero di laboratori");
  ui->expectInput(QString(300, 'a'), "Immetti descrizione tipologia laboratorio (255 caratteri)");
  ui->expectMessage(ui::vbYes, "Sono stati immessi più di 255 caratteri. Troncare la descrizione? Scegliendo NO "
                               "l'attuale inserimento verrà annullato");
  test::Clicca(*f, "cmdInsLab");
  EXPECT_EQ(ui->callsOf("input").size(), 4);
  EXPECT_EQ(ui->calls()[ui->calls().size() - 2].title, "Tipologia Laboratorio");
  EXPECT_EQ(laboratori(), "A123/2/1:32000 " + QString(255, 'A'));
  // Giving up at either question stores nothing.
  ui->expectInput("x", "numero");
  ui->expectMessage(ui::vbNo, ancora);
  test::Clicca(*f, "cmdInsLab");
  ui->expectInput("2", "numero");
  ui->expectInput("   ", "descrizione");
  test::Clicca(*f, "cmdInsLab");
  ui->expectInput("2", "numero");
  ui->expectInput("  laboratorio linguistico ", "descrizione");
  test::Clicca(*f, "cmdInsLab");
  EXPECT_EQ(griglia(*f, "grdLab"), "32000|" + QString(255, 'A') + " 2|LABORATORIO LINGUISTICO");
  EXPECT_EQ(test::Controllo<QTableView>(*f, "grdLab")->currentIndex().row(), 1);

  // Change the chosen row: both values, the context's site and application.
  riga(*f, "grdLab", 0);
  ui->expectInput("5", "numero");
  ui->expectInput("aula di chimica", "descrizione");
  test::Clicca(*f, "cmdModLab");
  EXPECT_EQ(laboratori(), "A123/2/1:2 LABORATORIO LINGUISTICO A123/2/1:5 AULA DI CHIMICA");
  EXPECT_EQ(griglia(*f, "grdLab"), "5|AULA DI CHIMICA 2|LABORATORIO LINGUISTICO");

  // Deleted by another workstation meanwhile: re-inserted with what was typed.
  riga(*f, "grdLab", 1);
  CorsiDB.execute("DELETE FROM CorsiCompoTipoLab WHERE TipoLab = 'LABORATORIO LINGUISTICO'");
  ui->expectInput("3", "numero");
  ui->expectInput("lab lingue", "descrizione");
  ui->expectMessage(ui::vbYes, "Il record che si sta cercando di aggiornare è stato cancellato da un altro operatore.");
  ui->expectMessage(ui::vbOK, "Tipologia Laboratorio reinserita.");
  test::Clicca(*f, "cmdModLab");
  EXPECT_EQ(ultima(ui).title, "Accesso concorrente");
  EXPECT_EQ(laboratori(), "A123/2/1:3 LAB LINGUE A123/2/1:5 AULA DI CHIMICA");

  // Delete: No keeps the row, Yes deletes it; a row gone already is reported and the grid follows.
  riga(*f, "grdLab", 0);
  ui->expectMessage(ui::vbNo, "Confermi cancellazione di \nAULA DI CHIMICA...");
  test::Clicca(*f, "cmdCancLab");
  EXPECT_EQ(ultima(ui).flags, ui::vbYesNo + ui::vbInformation);
  ui->expectMessage(ui::vbYes, "Confermi cancellazione di \nAULA DI CHIMICA...");
  test::Clicca(*f, "cmdCancLab");
  EXPECT_EQ(laboratori(), "A123/2/1:3 LAB LINGUE");
  riga(*f, "grdLab", 0);
  CorsiDB.execute("DELETE FROM CorsiCompoTipoLab");
  ui->expectMessage(ui::vbYes, "Confermi cancellazione di \nLAB LINGUE...");
  ui->expectMessage(ui::vbOK, "Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. ");
  test::Clicca(*f, "cmdCancLab");
  EXPECT_EQ(griglia(*f, "grdLab"), "");
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(ComponenSchedeTest, AFailedLaboratoryWriteOffersRetryAndCancelClosesTheWindow) {
  apri();
  CorsiDB.execute("CREATE TRIGGER blocca BEFORE INSERT ON CorsiCompoTipoLab BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
  auto f = finestra();
  raggiungi(*f, 1);
  const QString testoErrore = "Errore -2147467259\r\nbloccato\r\n\r\nSi è verificato un errore inaspettato durante "
                              "l'aggiornamento del record.\r\nScegliere riprova per cercare di ripetere l'operazione, "
                              "altrimenti annullare.";
  ui->expectInput("1", "numero");
  ui->expectInput("aula", "descrizione");
  ui->expectMessage(ui::vbRetry, testoErrore);
  // Retry starts again from the first question.
  ui->expectInput("2", "numero");
  ui->expectInput("aula", "descrizione");
  ui->expectMessage(ui::vbCancel, testoErrore);
  test::Controllo<QPushButton>(*f, "cmdInsLab")->click();
  EXPECT_EQ(ultima(ui).title, "InsNewLab - Accesso concorrente");
  EXPECT_TRUE(f->ListaAttiva().isEmpty());
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(laboratori(), "");
}

TEST_F(ComponenSchedeTest, AccreditationRowsOpenWithTheirTick) {
  apri();
  auto f = finestra();
  raggiungi(*f, 2);
  // The notice shows; the certificates' frame stays hidden, so the rows are reached by code.
  EXPECT_FALSE(test::Controllo(*f, "FrameCertificati")->isVisible());
  test::Controllo(*f, "FrameCertificati")->show();
  test::Clicca(*f, "chkt_FAD");
  EXPECT_EQ(accesi(*f, {"txttFAD_nCert", "txtGGtFAD", "txtMMtFAD", "txtAAtFAD", "txtGGMA"}), "11110");
  scrivi(*f, "txttFAD_nCert", "ab12");
  scrivi(*f, "txtGGtFAD", "5");
  scrivi(*f, "txtMMtFAD", "1");  // leaving the day for the month gives it its "0"
  scrivi(*f, "txtAAtFAD", "2011");
  EXPECT_EQ(testo(*f, "txttFAD_nCert") + " " + testo(*f, "txtGGtFAD") + "/" + testo(*f, "txtMMtFAD") + "/" +
                testo(*f, "txtAAtFAD"),
            "AB12 05/01/2011");
  // Unticked: emptied and locked; ticked again: still empty, open to typing.
  test::Clicca(*f, "chkt_FAD");
  EXPECT_EQ(accesi(*f, {"txttFAD_nCert", "txtGGtFAD", "txtMMtFAD", "txtAAtFAD"}), "0000");
  test::Clicca(*f, "chkt_FAD");
  EXPECT_EQ(accesi(*f, {"txttFAD_nCert", "txtGGtFAD", "txtMMtFAD", "txtAAtFAD"}), "1111");
  EXPECT_EQ(testo(*f, "txttFAD_nCert") + testo(*f, "txtGGtFAD") + testo(*f, "txtMMtFAD") + testo(*f, "txtAAtFAD"), "");
  EXPECT_EQ(test::Controllo<QCheckBox>(*f, "chkt_INN")->text(), "Opz. 14");
  EXPECT_EQ(domande(), QStringList());
}

TEST_F(ComponenSchedeTest, HoursPanelInsertsOverwritesAndCancels) {
  quattroSedi();
  apri();
  oreDi(2, 1, 9, 9);  // the next site's row, which the first site's commands never touch
  auto f = finestra();
  raggiungi(*f, 3);
  auto* pannello = test::Controllo(*f, "PanOre");
  auto* direttive = test::Controllo<ui::LookupCombo>(*f, "CmbDirettiva");
  f->RefresGrdOre();
  EXPECT_FALSE(test::Controllo(*f, "CmdOre")->isVisible());
  EXPECT_EQ(testo(*f, "txtTotDiurne") + "/" + testo(*f, "txtTotSerali"), "0/0");

  // Opened empty: the tabs and the toolbar wait for the panel.
  test::Clicca(*f, "CmdInsOre");
  EXPECT_TRUE(pannello->isVisible());
  EXPECT_EQ(accesi(*f, {"SSTab1", "FrmPulsanti", "CmbDirettiva"}), "001");
  // Without a directive nothing is written; the panel has closed already.
  scrivi(*f, "txtOreDiurne", "50");
  ui->expectMessage(ui::vbOK, "Selezionare una direttiva");
  test::Clicca(*f, "cmdRispCertConf");
  EXPECT_EQ(ultima(ui).flags, ui::vbCritical);
  EXPECT_EQ(ultima(ui).title, "");
  EXPECT_FALSE(pannello->isVisible());
  EXPECT_EQ(ore(), "1/2:1=9/9");

  // It keeps what its fields held; directive 2 with the daytime hours alone.
  test::Clicca(*f, "CmdInsOre");
  EXPECT_EQ(testo(*f, "txtOreDiurne"), "50");
  scrivi(*f, "txtOreDiurne", "120");
  direttive->setFocus();
  QTest::keyClick(direttive, Qt::Key_Down);
  QTest::keyClick(direttive, Qt::Key_Down);
  ASSERT_EQ(direttive->text(), "DIRETTIVA DUE");
  test::Clicca(*f, "cmdRispCertConf");
  EXPECT_EQ(ore(), "1/1:2=120/0 1/2:1=9/9");
  EXPECT_EQ(accesi(*f, {"SSTab1", "FrmPulsanti"}), "11");
  EXPECT_EQ(direttive->listIndex(), -1);
  EXPECT_EQ(testo(*f, "txtOreDiurne") + testo(*f, "txtOreSerali"), "");
  EXPECT_EQ(griglia(*f, "grdOre"), "DIRETTIVA DUE|120|0");
  EXPECT_EQ(testo(*f, "txtTotDiurne") + "/" + testo(*f, "txtTotSerali"), "120/0");

  // The small button opens the panel on the grid's row: its directive locked, its hours shown.
  riga(*f, "grdOre", 0);
  EXPECT_TRUE(test::Controllo(*f, "CmdOre")->isVisible());
  test::Clicca(*f, "CmdOre");
  EXPECT_EQ(direttive->text(), "DIRETTIVA DUE");
  EXPECT_EQ(accesi(*f, {"CmbDirettiva"}), "0");
  EXPECT_EQ(testo(*f, "txtOreDiurne") + "/" + testo(*f, "txtOreSerali"), "120/0");
  EXPECT_EQ(f->CodDiretCorrente(), "2");
  // Cancel unlocks the list and empties the hours.
  test::Clicca(*f, "cmdRispCertAnn");
  EXPECT_FALSE(pannello->isVisible());
  EXPECT_EQ(accesi(*f, {"CmbDirettiva", "SSTab1", "FrmPulsanti"}), "111");
  EXPECT_EQ(direttive->listIndex(), -1);
  EXPECT_EQ(testo(*f, "txtOreDiurne") + testo(*f, "txtOreSerali"), "");

  // A double click on the row opens it too; confirming overwrites the directive's one row.
  riga(*f, "grdOre", 0, true);
  ASSERT_TRUE(pannello->isVisible());
  scrivi(*f, "txtOreDiurne", "80");
  scrivi(*f, "txtOreSerali", "40");
  test::Clicca(*f, "cmdRispCertConf");
  EXPECT_EQ(ore(), "1/1:2=80/40 1/2:1=9/9");
  EXPECT_EQ(testo(*f, "txtTotDiurne") + "/" + testo(*f, "txtTotSerali"), "80/40");

  // Another site shown: the grid follows it.
  test::Controllo<ui::PictureButton>(*f, "cmdNext")->click();
  EXPECT_EQ(gSedeInteressata, "2");
  EXPECT_EQ(griglia(*f, "grdOre"), "DIRETTIVA UNO|9|9");
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(ComponenSchedeTest, HoursDeletedOneByOneOrAllAtOnce) {
  apri();
  oreDi(1, 1, 10, 1);
  oreDi(1, 2, 20, 2);
  oreDi(2, 1, 9, 9);
  auto f = finestra();
  raggiungi(*f, 3);
  f->RefresGrdOre();
  EXPECT_EQ(griglia(*f, "grdOre"), "DIRETTIVA UNO|10|1 DIRETTIVA DUE|20|2");
  riga(*f, "grdOre", 1);
  const QString domanda = "Cencellare la previsione Ore Corsi Rientranti Nell'Anno Formativo per la direttiva "
                          "DIRETTIVA DUE ?";
  ui->expectMessage(ui::vbNo, domanda);
  test::Clicca(*f, "CmdCancOre");
  EXPECT_EQ(ultima(ui).flags, ui::vbYesNo + ui::vbInformation);
  ui->expectMessage(ui::vbYes, domanda);
  test::Clicca(*f, "CmdCancOre");
  EXPECT_EQ(ore(), "1/1:1=10/1 1/2:1=9/9");
  EXPECT_EQ(f->CodDiretCorrente(), "2");
  EXPECT_EQ(testo(*f, "txtTotDiurne"), "10");

  // No activity: every row of the site goes at once, without a question; unticking brings none back.
  test::Clicca(*f, "ChkDirettive");
  EXPECT_EQ(ore(), "1/2:1=9/9");
  EXPECT_EQ(griglia(*f, "grdOre"), "");
  EXPECT_EQ(accesi(*f, {"CmdInsOre", "CmdCancOre"}), "00");
  EXPECT_FALSE(test::Controllo(*f, "CmdOre")->isVisible());
  test::Clicca(*f, "ChkDirettive");
  EXPECT_EQ(accesi(*f, {"CmdInsOre", "CmdCancOre"}), "11");
  EXPECT_EQ(ore(), "1/2:1=9/9");
  // Nothing chosen: the delete does nothing.
  test::Clicca(*f, "CmdCancOre");
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(ComponenSchedeTest, AFailedConfirmIsReportedAndTheNextGoesThrough) {
  apri();
  CorsiDB.execute("CREATE TRIGGER blocca BEFORE INSERT ON CorsiCompoOre BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
  auto f = finestra();
  raggiungi(*f, 3);
  auto* direttive = test::Controllo<ui::LookupCombo>(*f, "CmbDirettiva");
  test::Clicca(*f, "CmdInsOre");
  direttive->setListIndex(0);
  scrivi(*f, "txtOreDiurne", "7");
  ui->expectMessage(ui::vbOK, "Errore in Form.Componen::cmdRispCertConf_Click :-2147467259 - bloccato");
  test::Clicca(*f, "cmdRispCertConf");
  EXPECT_EQ(ultima(ui).title, "ERRORE");
  EXPECT_EQ(ore(), "");
  CorsiDB.execute("DROP TRIGGER blocca");
  test::Clicca(*f, "CmdInsOre");
  EXPECT_EQ(direttive->text() + "/" + testo(*f, "txtOreDiurne"), "DIRETTIVA UNO/7");
  test::Clicca(*f, "cmdRispCertConf");
  EXPECT_EQ(ore(), "1/1:1=7/0");
}

}  // namespace
}  // namespace test
