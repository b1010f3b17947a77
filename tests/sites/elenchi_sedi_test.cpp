// The site editor's jump and its list of sites, and the list of handicap sheets: rows, the row
// offered first, Conferma and Annulla, and the jump across the two kinds of site.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "platform/ui/picture_button.h"
#include "sedi_fixture.h"
#include "sites/finestre/componen.h"
#include "sites/finestre/ele_handi.h"
#include "sites/finestre/frm_ele_sedi.h"
#include "support/clic.h"
#include "support/tasto_aiuto.h"

namespace test {
namespace {

// Collects the texts in row order, so one comparison with a QStringList checks the wording, the
// order and the number of rows together.
QStringList Righe(QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

class ElenchiSediTest : public SediProva {
 protected:
  // Looks the list up by object name. findChild gives null when the dialog has no such child, and
  // callers use the result at once, so the name must match.
  static QListWidget* lista(QDialog& d, const char* nome = "lstSedi") {
    return d.findChild<QListWidget*>(QString::fromLatin1(nome));
  }
  // Joins the active list's name and the code on the label, as in "QryCompo:2". The list name
  // tells a component from an occasional site, which the label alone does not.
  static QString mostrata(Componen& f) {
    return f.ListaAttiva() + ":" + f.findChild<QLabel*>("lblComponente")->text();
  }
  // One digit per button in the order first, previous, next, last, jump, with 1 for enabled. On
  // the last site this gives "11001", on the first "00111".
  static QString navigazione(Componen& f) {
    QString s;
    for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"})
      s += f.findChild<QWidget*>(QString::fromLatin1(n))->isEnabled() ? '1' : '0';
    return s;
  }
  // The jump, choosing the row that starts with `inizio` in the list.
  void salta(Componen& f, const QString& inizio) {
    // The handler is queued before the click, because the click opens the modal list and the
    // handler has to act while it is open.
    ui->expectModal("FrmEleSedi", [inizio](QDialog& d) {
      QListWidget* l = lista(d);
      // The loop does not stop at a match, so the last matching row wins. Callers therefore end
      // the code with a blank: "1 " fits only site 1, while "1" would also fit 12, 1000 and 1005.
      for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().startsWith(inizio)) l->setCurrentRow(i);
      test::Clicca(d, "cmdSele2");
    });
    test::Clicca(f, "cmdVai");
  }
};

TEST_F(ElenchiSediTest, TheListHoldsEverySiteOnceWithTheShownOneSelected) {
  quattroSedi();
  componente(12, "SEDE SENZA COMUNE", "999999");
  apri();
  FrmEleSedi elenco("12");
  // Components come first, then occasional sites, both in numeric order of code: 12 stands before
  // 1000. The code is padded to 6 characters and the name to 22, so the dashes line up.
  EXPECT_EQ(Righe(lista(elenco)),
            QStringList({"1     - SEDE LEGALE ENTE      - SL - VIA ROMA 1", "2     - SEDE VALLE            - UL - VIA PO 3",
                         "12    - SEDE SENZA COMUNE     - UL - VIA NUOVA 9",
                         "1000  - AULA ESTERNA          - VIA VERDI 2             (SEDE OCCASIONALE)",
                         "1005  - PALESTRA COMUNALE     - VIA LONTANA 1           (SEDE OCCASIONALE)"}));
  // Rows count from zero: sites 1, 2 and 12 make the row of "12" number 2.
  EXPECT_EQ(lista(elenco)->currentRow(), 2);
  EXPECT_EQ(elenco.windowTitle(), "Elenco Sedi Interessate");
  EXPECT_EQ(elenco.findChild<QLabel*>("Label1")->text(), "Selezionare la sede interessata");
  EXPECT_EQ(AiutoConF1(home, ui, *lista(elenco)), 4000);

  // Annulla chooses nothing; neither does a Conferma without a row.
  test::Clicca(elenco, "cmdEsci2");
  EXPECT_FALSE(elenco.Scelta());

  // No site has code 77, so no row starts selected and the Conferma below has nothing to take. It
  // answers with a message and leaves the choice empty.
  FrmEleSedi senzaScelta("77");
  EXPECT_EQ(lista(senzaScelta)->currentRow(), -1);
  ui->expectMessage(ui::vbOK, "Selezionare una sede dalla lista.");
  test::Clicca(senzaScelta, "cmdSele2");
  EXPECT_FALSE(senzaScelta.Scelta());

  // A double click confirms its row; a component's row is no occasional site.
  senzaScelta.show();
  // Item 4 is the fifth row, site 1005. The dialog is shown first so that the row has a laid-out
  // rectangle to click in.
  const QRect riga = lista(senzaScelta)->visualItemRect(lista(senzaScelta)->item(4));
  // The plain click comes first because a Qt item view acts on a double click only over the row it
  // last saw pressed.
  QTest::mouseClick(lista(senzaScelta)->viewport(), Qt::LeftButton, {}, riga.center());
  QTest::mouseDClick(lista(senzaScelta)->viewport(), Qt::LeftButton, {}, riga.center());
  ASSERT_TRUE(senzaScelta.Scelta());
  EXPECT_EQ(senzaScelta.Scelta()->codice, "1005");
  EXPECT_TRUE(senzaScelta.Scelta()->occasionale);
  // The same dialog confirms a second time: the new choice must replace both the code and the
  // occasional flag left by 1005.
  lista(senzaScelta)->setCurrentRow(2);
  test::Clicca(senzaScelta, "cmdSele2");
  EXPECT_EQ(senzaScelta.Scelta()->codice, "12");
  EXPECT_FALSE(senzaScelta.Scelta()->occasionale);
}

TEST_F(ElenchiSediTest, TheJumpCrossesTheTwoKindsOfSite) {
  quattroSedi();
  apri();
  Componen f;
  f.show();
  test::Clicca(f, "cmdNext");
  // This handler presses neither button, so no choice is made: Vai stays false and site 2 stays
  // shown. The cmdNext before it makes the expected row 1 rather than the first.
  ui->expectModal("FrmEleSedi", [](QDialog& d) {
    EXPECT_EQ(lista(d)->count(), 4);
    EXPECT_EQ(lista(d)->currentRow(), 1);  // the site shown
  });
  test::Clicca(f, "cmdVai");
  EXPECT_FALSE(f.Vai);
  EXPECT_EQ(mostrata(f), "QryCompo:2");

  salta(f, "1005 ");
  EXPECT_TRUE(f.Vai);
  EXPECT_EQ(mostrata(f), "QrySediOccUtil:1005");
  EXPECT_EQ(navigazione(f), "11001");
  EXPECT_EQ(gSedeInteressata, "1005");
  EXPECT_EQ(gSedeVai, "1005");
  EXPECT_TRUE(gSedeVaiOcc);
  // The moves go on in the occasional sites.
  test::Clicca(f, "cmdPrevious");
  EXPECT_EQ(mostrata(f), "QrySediOccUtil:1000");
  // Going back to a component has to clear gSedeVaiOcc, which the jump to 1005 had set.
  salta(f, "1 ");
  EXPECT_EQ(mostrata(f), "QryCompo:1");
  EXPECT_FALSE(gSedeVaiOcc);
  EXPECT_EQ(navigazione(f), "00111");
  // Site 1000 has the components before it and 1005 after it, so all the moves are open.
  salta(f, "1000 ");
  EXPECT_EQ(navigazione(f), "11111");

  // The shown site is written before the list opens, kept when the list is cancelled.
  f.findChild<QLineEdit*>("txtTel")->setText("6060");
  ui->expectModal("FrmEleSedi", [](QDialog& d) { test::Clicca(d, "cmdEsci2"); });
  test::Clicca(f, "cmdVai");
  EXPECT_EQ(mostrata(f), "QrySediOccUtil:1000");
  EXPECT_EQ(CorsiDB.scalar("SELECT Tel FROM CorsiSediOcc WHERE SedeOcc = 1000").toString(), "6060");

  // A site removed while the list was open: the editor stays where it was.
  ui->expectModal("FrmEleSedi", [](QDialog& d) {
    CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 2");
    lista(d)->setCurrentRow(1);
    test::Clicca(d, "cmdSele2");
  });
  test::Clicca(f, "cmdVai");
  EXPECT_EQ(mostrata(f), "QrySediOccUtil:1000");
  EXPECT_EQ(ui->pending(), 0);
}

// "dx" puts the blanks on the left: "AB" at length 5 gets three. The alignment is case-sensitive,
// so "DX" gives an empty text, and a text longer than the length comes back uncut, as "123456"
// does.
TEST(Allinea, PadsLeftOrRightAndRefusesOtherAlignments) {
  struct Caso {
    const char *riga, *allineamento, *atteso;
    int lunghezza;
  } casi[] = {
      {"AB", "dx", "   AB", 5}, {"AB", "sx", "AB   ", 5}, {"AB", "DX", "", 5},
      {"ABCDE", "dx", "ABCDE", 5}, {"ABCDE", "sx", "ABCDE", 5}, {"123456", "sx", "123456", 5},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(FrmEleSedi::Allinea(c.riga, c.lunghezza, c.allineamento), QString::fromLatin1(c.atteso))
        << c.riga << " " << c.allineamento;
}

TEST_F(ElenchiSediTest, HandicapSheetsOfTheSite) {
  apri();
  // Each tuple holds course, Accorp and SchedaHand. Course 0001 is there twice and must be listed
  // once, 0002 has no sheet and must be missing, and 0003 goes in first but must come out last.
  for (const auto& [corso, accorp, scheda] :
       {std::tuple{"0003", "0", 1}, {"0001", "0", 1}, {"0001", "1", 1}, {"0002", "0", 0}})
    CorsiDB.execute("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif,"
                    " SchedaHand) VALUES (1, 'A', 123, 2, ?, ?, ?, ?)",
                    {corso, accorp, QString("CORSO ") + corso, scheda});
  // Selects the site of the inserted rows through globals: gFiltroSede feeds the query below, and
  // MostraEleHandi later takes no arguments.
  ImpostaSedeInteressata("2", QString());
  EXPECT_EQ(SchedeHandicap(CorsiDB, gFiltroSede),
            QList<VoceScheda>({{"0001", "0001 - CORSO 0001"}, {"0003", "0003 - CORSO 0003"}}));

  // The named sheet is the second in the list, hence row 1. The handler then picks row 0, so the
  // result must come from the chosen row and not from the one offered.
  gSchedaHandi = "0003";
  ui->expectModal("EleHandi", [](QDialog& d) {
    EXPECT_EQ(lista(d, "lstAllHandi")->currentRow(), 1);
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "Selezionare la scheda handicap che si vuole gestire");
    lista(d, "lstAllHandi")->setCurrentRow(0);
    test::Clicca(d, "cmdSele2");
  });
  EXPECT_EQ(MostraEleHandi(), "0001");
  EXPECT_EQ(gSchedaHandiScelta, "0001");

  gSchedaHandi.clear();
  ui->expectModal("EleHandi", [](QDialog& d) {
    EXPECT_EQ(lista(d, "lstAllHandi")->currentRow(), 0);  // nothing named: the first
    test::Clicca(d, "cmdEsci2");
  });
  EXPECT_EQ(MostraEleHandi(), std::nullopt);
  // The earlier call left "0001" here, so this shows that Annulla clears the old choice.
  EXPECT_EQ(gSchedaHandiScelta, "");

  // A site without sheets: an empty list, and Conferma chooses nothing.
  ImpostaSedeInteressata("1", QString());
  ui->expectModal("EleHandi", [](QDialog& d) {
    EXPECT_EQ(lista(d, "lstAllHandi")->count(), 0);
    test::Clicca(d, "cmdSele2");
  });
  EXPECT_EQ(MostraEleHandi(), std::nullopt);
}

}  // namespace
}  // namespace test
