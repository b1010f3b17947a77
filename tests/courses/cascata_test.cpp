// The action cascade of the course window driven through its real lists: what each level holds,
// selects and locks on a new course and on a stored one, the codes it keeps, and the default
// number of students.
#include <QApplication>
#include <QTest>
#include <functional>

#include "corsi_fixture.h"

namespace test {
namespace {

// Each test adds database rows through `fx`, opens the window, then reads the lists by control
// name and the codes from `Stato()`. Rows have to be in place before the window opens, because the
// levels are filled and locked as it comes up. Later selections then drive the same cascade by
// index, by key or by text.
class CascataTest : public CorsiFixture {
 protected:
  // A window on component 2 showing a new course (the site has none) or its stored course 0001.
  std::unique_ptr<Corsi> apriFinestra(bool corsoMemorizzato) {
    // A new course needs a site without courses, so this path leaves before the row of course 0001
    // is added.
    if (!corsoMemorizzato) return finestraNuovoCorso();
    fx->corso(1, 2, "0001");
    apri();
    sede(2);
    return finestra();
  }
  // Puts the three levels on one line, such as "1  ASSE UNO[2]off". The count includes the blank
  // first entry: [2] means one real choice, [1] an emptied list.
  QString livelli(QWidget& f) {
    QStringList s;
    for (const char* nome : {"cmbAsse", "cmbMisura", "cmbAzione"}) {
      ui::LookupCombo* l = lista(f, nome);
      s << QString("%1[%2]%3").arg(l->text()).arg(l->count()).arg(l->isEnabled() ? "on" : "off");
    }
    return s.join(" | ");
  }
};

// A level with one real choice is selected and disabled even on a new course. With two it stays
// enabled, blank on a new course and on the stored code otherwise.
TEST_F(CascataTest, LevelsWithASingleChoiceAreChosenAndLocked) {
  // The second axis gets no activities, so a stored course on axis 1 still finds a single activity
  // and action below it.
  const auto dueAssi = [](FixtureDb& fx) { fx.riga("Asse", {{"CodAsse", "2"}, {"DesAsse", "ASSE DUE"}}); };
  const auto dueAttivita = [](FixtureDb& fx) {
    fx.riga("Misura", {{"CodAsse", "1"}, {"CodMisura", "2"}, {"DesMisura", "ATTIVITA' DUE"}});
  };
  const struct {
    const char* caso;
    std::function<void(FixtureDb&)> dati;
    bool corsoMemorizzato;
    const char* livelli;  // text[entries]enabled of axis | activity | action
    const char* codiceAzione;
    const char* tipologia;
  } casi[] = {
      {"one choice each, new course", {}, false,
       "1  ASSE UNO[2]off | 1  ATTIVITA' UNO[2]off | 1  AZIONE UNO[2]off", "1.1.1", "ALTA FORMAZIONE"},
      {"one choice each, stored course", {}, true,
       "1  ASSE UNO[2]off | 1  ATTIVITA' UNO[2]off | 1  AZIONE UNO[2]off", "1.1.1", "ALTA FORMAZIONE"},
      // The blank axis empties the levels below; the typologies keep what they had.
      {"two axes, new course", dueAssi, false, "[3]on | [1]on | [1]on", "..", "ALTA FORMAZIONE"},
      {"two axes, stored course", dueAssi, true,
       "1  ASSE UNO[3]on | 1  ATTIVITA' UNO[2]off | 1  AZIONE UNO[2]off", "1.1.1", "ALTA FORMAZIONE"},
      {"two activities, new course", dueAttivita, false, "1  ASSE UNO[2]off | [3]on | [1]on", "1..",
       "ALTA FORMAZIONE"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    Ricomincia();
    // Cases written with {} hold an empty std::function, which would throw if called.
    if (c.dati) c.dati(*fx);
    auto f = apriFinestra(c.corsoMemorizzato);
    EXPECT_EQ(livelli(*f), c.livelli);
    // Blank levels keep their dots: no axis gives "..", axis 1 alone gives "1..".
    EXPECT_EQ(f->Stato().azione.Codice(), c.codiceAzione);
    EXPECT_EQ(lista(*f, "CmbTipologia")->text(), c.tipologia);
  }
}

TEST_F(CascataTest, AnActionWithOneTypologyCascadesDownToTheStudents) {
  auto f = apriFinestra(false);
  EXPECT_EQ(f->Stato().CodTipologiaScelta, "10");
  EXPECT_EQ(voci(*f, "CmbTipologia"), (QStringList{"", "ALTA FORMAZIONE"}));
  // The entry carries its typology code as item data; the state holds the same code as the text
  // "10".
  EXPECT_EQ(lista(*f, "CmbTipologia")->itemData(1).toInt(), 10);
  EXPECT_EQ(voci(*f, "cmbDest(0)"), (QStringList{"", "1  OCCUPATI"}));
  EXPECT_EQ(lista(*f, "cmbDest(0)")->listIndex(), 0);
  EXPECT_EQ(voci(*f, "cmbScol"), (QStringList{"", "1  DIPLOMA"}));
  EXPECT_EQ(lista(*f, "cmbScol")->listIndex(), 0);
  EXPECT_EQ(voci(*f, "cmbDurata"), (QStringList{"", "1"}));
  // Index -1 means nothing is selected, unlike the recipients and schooling above, which stand on
  // their blank entry 0.
  EXPECT_EQ(lista(*f, "cmbDurata")->listIndex(), -1);
  EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtNumAll")->text(), "20");
  EXPECT_EQ(ContaDestinatari(f->Valori()), 0);
  // The blank entry counts as no recipient; moving to entry 1 raises the count from 0 to 1.
  lista(*f, "cmbDest(0)")->setListIndex(1);
  EXPECT_EQ(ContaDestinatari(f->Valori()), 1);
}

TEST_F(CascataTest, BlankActionAndBlankTypologyGiveTheirCodes) {
  // Recipients of typology 0, which the blank typology lists.
  fx->riga("Destin", {{"CodDest", 2}, {"DesDest", "DISOCCUPATI"}});
  // Ties recipient 2 to action 1.1.1 under typology 0 only, so it appears once the typology is
  // blank.
  fx->riga("AzioneDestin", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodDest", 2}, {"CodTipologia", 0}});
  auto f = apriFinestra(true);
  lista(*f, "CmbTipologia")->setListIndex(0);
  EXPECT_EQ(f->Stato().CodTipologiaScelta, "0");
  EXPECT_EQ(voci(*f, "cmbDest(0)"), (QStringList{"", "2  DISOCCUPATI"}));
  EXPECT_EQ(voci(*f, "cmbScol"), QStringList{""});
  EXPECT_EQ(voci(*f, "cmbDurata"), QStringList{""});
  EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtNumAll")->text(), "10");  // no ceiling row of typology 0: unchanged
  lista(*f, "cmbAzione")->setListIndex(0);
  EXPECT_EQ(f->Stato().azione.Codice(), "1.1.");
  EXPECT_EQ(voci(*f, "CmbTipologia"), (QStringList{"", "ALTA FORMAZIONE"}));  // kept
}

TEST_F(CascataTest, AnActionWithTwoTypologiesWaitsForAChoice) {
  fx->riga("Azione", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "2"}, {"DesAzione", "AZIONE DUE"}});
  for (int t : {20, 21})
    fx->riga("AzioneTipologia", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "2"}, {"CodTipologia", t},
                                 {"DesTipologia", QString("TIPOLOGIA %1").arg(t)}});
  // Only typology 21 gets a recipient, which lets the test tell its list from the empty one of
  // typology 20.
  fx->riga("AzioneDestin", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "2"}, {"CodDest", 1}, {"CodTipologia", 21}});
  auto f = apriFinestra(true);
  test::Attiva(*f);
  // Chosen before the action changes, to show that the choice outlives the new action until a
  // typology is picked.
  lista(*f, "cmbDest(0)")->setListIndex(1);
  // The user picks the second action with the keyboard (the list is open: two actions).
  QTest::keyClick(lista(*f, "cmbAzione"), Qt::Key_Down);
  EXPECT_EQ(f->Stato().azione.Codice(), "1.1.2");
  EXPECT_EQ(voci(*f, "CmbTipologia"), (QStringList{"", "TIPOLOGIA 20", "TIPOLOGIA 21"}));
  EXPECT_EQ(lista(*f, "CmbTipologia")->listIndex(), -1);
  EXPECT_EQ(lista(*f, "cmbDest(0)")->text(), "1  OCCUPATI");  // the former list and choice stay
  EXPECT_EQ(f->Stato().CodTipologiaScelta, "10");
  QTest::keyClick(lista(*f, "CmbTipologia"), Qt::Key_End);
  EXPECT_EQ(f->Stato().CodTipologiaScelta, "21");
  // Recipient 1 is listed under typology 21 too, yet the reload clears the choice.
  EXPECT_EQ(lista(*f, "cmbDest(0)")->text(), "");
  // A typology chosen by its text, as the loader does, runs the same.
  f->SelezionaVoce(Lista::Tipologia, "TIPOLOGIA 20");
  EXPECT_EQ(voci(*f, "cmbDest(0)"), QStringList{""});
  // A text that matches no entry raises an error instead of leaving the old selection in silence.
  EXPECT_THROW(f->SelezionaVoce(Lista::Tipologia, "TIPOLOGIA 99"), plat::RuntimeError);
}

TEST_F(CascataTest, StudentsTakeTheLargestCeilingUnless99OrPrinted) {
  const struct {
    const char* caso;
    // A QVariant, so that one case can store NULL as the ceiling.
    QVariant massimo;
    bool stampata;
    const char* testo;
    bool bianco;
  } casi[] = {
      {"a ceiling", 25.0, false, "25", true},
      {"a half goes to the even number", 12.5, false, "12", true},
      {"99 leaves the box alone", 99.0, false, "1", false},
      {"no ceiling leaves the box alone", QVariant(), false, "1", false},
      {"a printed application leaves the box alone", 25.0, true, "10", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    Ricomincia();
    // Without a WHERE clause each ceiling row gets the same value, so the largest is the case's
    // own: 12.5 must show "12", where rounding halves up would give "13".
    fx->esegui("UPDATE MassimaliPar SET ParC1 = ?", {c.massimo});
    if (c.stampata) {
      fx->corso(1, 2, "0001");
      apri();
      gDomandaStampata = true;
      sede(2);
      ui->expectMessage(ui::vbOK, "Domanda già inviata");
      auto f = finestra();
      f->SelezionaIndice(Lista::Tipologia, 1);
      EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtNumAll")->text(), c.testo);
      EXPECT_FALSE(test::Controllo(*f, "txtNumAll")->isEnabled());
    } else {
      auto f = apriFinestra(false);
      auto* box = test::Controllo<QLineEdit>(*f, "txtNumAll");
      EXPECT_EQ(box->text(), c.testo);
      // The white background goes with a ceiling written into the box; with 99 or NULL the box
      // keeps "1" and is not white.
      EXPECT_EQ(box->styleSheet().contains("FFFFFF"), c.bianco);
      EXPECT_TRUE(box->isReadOnly());
    }
  }
}

}  // namespace
}  // namespace test
