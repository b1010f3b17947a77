// Reassignment of courses: the lists, the refusals, moving one and all courses to an occasional
// site and back with the responsible component, and a move that fails as a whole.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "corsi_fixture.h"
#include "courses/riassegnazione/riass.h"
#include "courses/riassegnazione/riassegnazione.h"
#include "sites/finestre/compo_res.h"
#include "support/testo_intero.h"

namespace test {
namespace {

class RiassTest : public CorsiFixture {
 protected:
  // Application 1: course 0001 at component 2 with its merged course 1, a partner, a sub-item and
  // an answer; course 0003 at component 2; course 0002 at occasional site 1000 with a merged course.
  // Application 2 has a course at component 1. Site 1000 is used through both components.
  void SetUp() override {
    CorsiFixture::SetUp();
    fx->corso(1, 2, "0001").corso(1, 2, "0003").corso(1, 1000, "0002").corso(2, 1, "0001");
    fx->esegui("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif, CompoResp)"
               " VALUES (1, 'A', 123, 2, '0001', '1', 'ACCORPATO', NULL), (1, 'A', 123, 1000, '0002', '1', 'ACC OCC', 1)");
    fx->esegui("INSERT INTO CorsiPropSpese (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno, Guid)"
               " VALUES (1, 'A', 123, 2, '0001', '1', 1, 'G')");
    for (const char* accorp : {"0", "1"}) {
      fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                {"Corso", "0001"}, {"Accorp", accorp}, {"CodFiscale", "RSSMRA80A01H501U"}});
      fx->riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                       {"Corso", "0001"}, {"Accorp", accorp}, {"VoceSpesa", "B1"},
                                       {"SottoVoceSpesa", "1"}, {"Selezionato", 1}});
    }
    fx->riga("ValoriChk", {{"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2}, {"Corso", "0001"},
                           {"Accorp", "0"}, {"Prov", "001"}, {"ID", 1}, {"Valore", 1}});
    fx->riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 2}, {"SedeOcc", 1000}});
    apri();
  }

  static ui::LookupCombo* cmb(Riass& r, const char* nome) { return lista(r, nome); }
  static void scegli(Riass& r, const char* nome, const QString& inizio) {
    ui::LookupCombo* l = cmb(r, nome);
    for (int i = 0; i < l->count(); ++i)
      if (l->itemText(i).startsWith(inizio)) return l->setListIndex(i);
    ADD_FAILURE() << "no item " << inizio.toStdString() << " in " << nome;
  }
  static void sposta(Riass& r) { r.findChild<QPushButton*>("cmdConfer")->click(); }

  // Where the rows of a number are, table by table: "CorsiProp 2/0 2/1 | CorsiPartner ...".
  QString dove(const QString& corso) {
    QStringList parti;
    for (const char* t : {"CorsiProp", "CorsiPropSpese", "CorsiPartner", "CorsiSottoVociSpesa"})
      parti << QString(t) + " " +
                   valore(QString("SELECT group_concat(SedeInteressata || '/' || Accorp, ' ') FROM (SELECT * FROM %1"
                                  " WHERE NumDoma = 1 AND Corso = ? ORDER BY Accorp)").arg(t),
                          {corso}).toString();
    return parti.join(" | ");
  }
  QString compoResp(const QString& corso) {
    return valore("SELECT group_concat(COALESCE(CompoResp, 'Null'), ' ') FROM (SELECT * FROM CorsiProp"
                  " WHERE NumDoma = 1 AND Corso = ? ORDER BY Accorp)", {corso}).toString();
  }
  // The picker as the user answers it: the component of that code confirmed, or Annulla then Yes.
  void picker(std::optional<int> componente) {
    ui->expectModal("CompoRes", [this, componente](QDialog& d) {
      auto* l = d.findChild<ui::LookupCombo*>("cmbCompo");
      if (!componente) {
        ui->expectMessage(ui::vbYes, "Annulla l'operazione di spostamento ?");
        d.findChild<QPushButton*>("cmdAnnul")->click();
        return;
      }
      l->setListIndex(l->findData(*componente));
      d.findChild<QPushButton*>("cmdConfer")->click();
    });
  }
};

TEST_F(RiassTest, ListsCarryTheirKeys) {
  // A course whose occasional site is missing from the register is still listed.
  fx->chiudi();
  CorsiDB.close();
  fx->corso(1, 1001, "0004");
  apri();
  Riass r;
  EXPECT_EQ(voci(r, "cmbSedeDa"), QStringList({"", "  2 - SEDE VALLE - UL - VIA PO 3",
                                               " 1000 - AULA ESTERNA - VIA VERDI 2   (SEDE OCCASIONALE)",
                                               " 1001 -  -    (SEDE OCCASIONALE)"}));
  EXPECT_EQ(cmb(r, "cmbSedeDa")->listIndex(), 0);
  EXPECT_EQ(voci(r, "cmbCorso"), QStringList({""}));
  EXPECT_EQ(voci(r, "cmbSedeA"), QStringList({""}));
  EXPECT_TRUE(r.findChild<QRadioButton*>("OpzTuttiCorsi")->isChecked());
  EXPECT_FALSE(cmb(r, "cmbCorso")->isEnabled());

  scegli(r, "cmbSedeDa", "  2");
  EXPECT_EQ(voci(r, "cmbCorso"), QStringList({"", "0001   0   CORSO 0001", "0001   1   ACCORPATO", "0003   0   CORSO 0003"}));
  EXPECT_EQ(cmb(r, "cmbCorso")->itemData(2), "0001");
  // The other components, then each occasional site once although two components use it.
  EXPECT_EQ(voci(r, "cmbSedeA"), QStringList({"", "  1 - SEDE LEGALE ENTE - SL - VIA ROMA 1",
                                              " 1000 - AULA ESTERNA - VIA VERDI 2   (SEDE OCCASIONALE)"}));
  EXPECT_EQ(cmb(r, "cmbSedeA")->itemData(2), 1000);

  // An occasional site lists its main courses only, and is offered as its own target.
  scegli(r, "cmbSedeDa", " 1000");
  EXPECT_EQ(voci(r, "cmbCorso"), QStringList({"", "0002   0   CORSO 0002"}));
  EXPECT_EQ(voci(r, "cmbSedeA").size(), 4);

  // OpzCorso enables the course list; OpzTuttiCorsi empties and disables it again.
  QTest::mouseClick(r.findChild<QRadioButton*>("OpzCorso"), Qt::LeftButton);
  EXPECT_TRUE(cmb(r, "cmbCorso")->isEnabled());
  scegli(r, "cmbCorso", "0002");
  QTest::mouseClick(r.findChild<QRadioButton*>("OpzTuttiCorsi"), Qt::LeftButton);
  EXPECT_EQ(cmb(r, "cmbCorso")->listIndex(), 0);
  EXPECT_FALSE(cmb(r, "cmbCorso")->isEnabled());
  EXPECT_EQ(ui->pending(), 0);
}

// A long occasional site's name shows whole in the lists the window opens, as in their closed boxes.
// Run at larger font scales too (QT_FONT_DPI).
TEST_F(RiassTest, OpenListsShowLongSiteNamesWhole) {
  fx->chiudi();
  CorsiDB.close();
  fx->riga("CorsiSediOcc", {{"SedeOcc", 1001}, {"Denominazione", "PALESTRA COMUNALE DI ARCORE"},
                            {"Indirizzo", "VIA DELLO SPORT 2"}, {"CodComune", "001001"},
                            {"TipoCompo", "UO"}});
  fx->riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 2}, {"SedeOcc", 1001}});
  fx->corso(1, 1001, "0004");
  apri();
  Riass r;
  test::Attiva(r);
  scegli(r, "cmbSedeDa", "  2");
  ASSERT_TRUE(voci(r, "cmbSedeA").contains(" 1001 - PALESTRA COMUNALE DI ARCORE - VIA DELLO SPORT 2   (SEDE OCCASIONALE)"));
  for (const char* nome : {"cmbSedeA", "cmbSedeDa"}) test::VociIntere(*cmb(r, nome));
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(RiassTest, MissingChoicesAreRefused) {
  Riass r;
  test::Attiva(r);
  const QString prima = dove("0001") + dove("0003");
  struct Caso {
    const char *da, *a;
    bool uno;
    const char *messaggio, *fuoco;
  } casi[] = {
      {nullptr, nullptr, false, "Selezionare la sede da cui spostare il/i corsi", "cmbSedeDa"},
      {"  2", nullptr, false, "Selezionare la sede su cui spostare il/i corsi", "cmbSedeA"},
      {"  2", "  1", true, "Selezionare il corso o i corsi da spostare", "cmbCorso"},
  };
  for (const Caso& c : casi) {
    r.findChild<QRadioButton*>("OpzTuttiCorsi")->click();
    cmb(r, "cmbSedeDa")->setListIndex(0);
    if (c.da) scegli(r, "cmbSedeDa", c.da);
    if (c.a) scegli(r, "cmbSedeA", c.a);
    if (c.uno) r.findChild<QRadioButton*>("OpzCorso")->click();
    ui->expectMessage(ui::vbOK, c.messaggio);
    sposta(r);
    EXPECT_EQ(ui->calls().back().title, "Riassegnazione Corsi") << c.messaggio;
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.fuoco);
  }
  EXPECT_EQ(dove("0001") + dove("0003"), prima);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(RiassTest, MovesToAnOccasionalSiteAndBack) {
  Riass r;
  // "Uno" on the merged course's item: the whole number moves, the picker is asked once.
  scegli(r, "cmbSedeDa", "  2");
  r.findChild<QRadioButton*>("OpzCorso")->click();
  scegli(r, "cmbCorso", "0001   1");
  scegli(r, "cmbSedeA", " 1000");
  picker(2);
  ui->expectMessage(ui::vbOK, "RIASSEGNAZIONE EFFETTUATA. Sono stati spostati anche gli eventuali accorpati.");
  sposta(r);
  EXPECT_EQ(dove("0001"), "CorsiProp 1000/0 1000/1 | CorsiPropSpese 1000/0 1000/1 | CorsiPartner 1000/0 1000/1 | "
                          "CorsiSottoVociSpesa 1000/0 1000/1");
  EXPECT_EQ(compoResp("0001"), "2 2");
  EXPECT_EQ(gCompoResp, "2");
  EXPECT_EQ(dove("0003").left(14), "CorsiProp 2/0 ");
  // The answers stay under the old site; the window starts again.
  EXPECT_EQ(valore("SELECT SedeInteressata FROM ValoriChk WHERE Corso = '0001'"), 2);
  EXPECT_EQ(cmb(r, "cmbSedeDa")->listIndex(), 0);
  EXPECT_TRUE(r.findChild<QRadioButton*>("OpzTuttiCorsi")->isChecked());

  // A cancelled picker moves nothing and says nothing.
  scegli(r, "cmbSedeDa", "  2");
  scegli(r, "cmbSedeA", " 1000");
  picker(std::nullopt);
  sposta(r);
  EXPECT_EQ(dove("0003").left(14), "CorsiProp 2/0 ");
  EXPECT_FALSE(gCompoRespScelto);

  // "Tutti" from the occasional site to component 1: no picker, the responsible component cleared.
  scegli(r, "cmbSedeDa", " 1000");
  scegli(r, "cmbSedeA", "  1");
  ui->expectMessage(ui::vbOK, "RIASSEGNAZIONE EFFETTUATA.");
  sposta(r);
  EXPECT_EQ(dove("0001"), "CorsiProp 1/0 1/1 | CorsiPropSpese 1/0 1/1 | CorsiPartner 1/0 1/1 | "
                          "CorsiSottoVociSpesa 1/0 1/1");
  EXPECT_EQ(compoResp("0001"), "Null Null");
  EXPECT_EQ(compoResp("0002"), "Null Null");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp WHERE SedeInteressata = 1000"), 0);
  // Application 2 is untouched.
  EXPECT_EQ(valore("SELECT group_concat(SedeInteressata) FROM CorsiProp WHERE NumDoma = 2"), "1");
  EXPECT_EQ(voci(r, "cmbSedeDa"), QStringList({"", "  1 - SEDE LEGALE ENTE - SL - VIA ROMA 1",
                                               "  2 - SEDE VALLE - UL - VIA PO 3"}));
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(RiassTest, BetweenSitesOfOneKindTheResponsibleComponentStays) {
  // From component 2 to component 1, then site 1000 onto itself.
  EXPECT_EQ(CompoRespPer(2, 1), CompoRespRiass::Invariato);
  EXPECT_EQ(CompoRespPer(1000, 1000), CompoRespRiass::Invariato);
  EXPECT_EQ(SpostaCorsi(CorsiDB, {{1, "A", 123}, 2, 1, {"0001", "0003", "0001"}}), 3);
  EXPECT_EQ(compoResp("0001"), "Null Null");
  EXPECT_EQ(SpostaCorsi(CorsiDB, {{1, "A", 123}, 1000, 1000, {"0002"}}), 2);
  EXPECT_EQ(compoResp("0002"), "1 1");
  EXPECT_EQ(dove("0002").left(25), "CorsiProp 1000/0 1000/1 |");
}

// The cost, partner and sub-item rows belong to the number: they move with it whatever their Accorp,
// and only the application's rows at the source site move.
TEST_F(RiassTest, SideRowsMoveWithTheirNumber) {
  const QString spesa = "INSERT INTO CorsiPropSpese (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                        "ProgrAnno, Guid) VALUES (%1, 'A', 123, %2, '0001', '%3', 1, 'G')";
  const QString partner = "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                          "CodFiscale) VALUES (%1, 'A', 123, %2, '0001', '%3', 'VRDLGU70A01H501X')";
  const QString voce = "INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                       "VoceSpesa, SottoVoceSpesa) VALUES (%1, 'A', 123, %2, '0001', '%3', 'B2', '2')";
  const struct {
    const char* nome;
    QStringList sql;
    const char* atteso;  // where the rows of number 0001 of application 1 are afterwards
  } casi[] = {
      {"the fixture's rows", {},
       "CorsiProp 1/0 1/1 | CorsiPropSpese 1/0 1/1 | CorsiPartner 1/0 1/1 | CorsiSottoVociSpesa 1/0 1/1"},
      {"side rows of a merged course that is gone",
       {spesa.arg(1).arg(2).arg("2"), partner.arg(1).arg(2).arg("2"), voce.arg(1).arg(2).arg("3")},
       "CorsiProp 1/0 1/1 | CorsiPropSpese 1/0 1/1 1/2 | CorsiPartner 1/0 1/1 1/2 | CorsiSottoVociSpesa 1/0 1/1 1/3"},
      {"the main course's cost row saved under its merged course's code",
       {"DELETE FROM CorsiPropSpese WHERE NumDoma = 1 AND Corso = '0001' AND Accorp = '0'",
        "DELETE FROM CorsiProp WHERE NumDoma = 1 AND Corso = '0001' AND Accorp = '1'"},
       "CorsiProp 1/0 | CorsiPropSpese 1/1 | CorsiPartner 1/0 1/1 | CorsiSottoVociSpesa 1/0 1/1"},
      {"rows of the number at another site stay", {partner.arg(1).arg(1000).arg("0")},
       "CorsiProp 1/0 1/1 | CorsiPropSpese 1/0 1/1 | CorsiPartner 1/0 1000/0 1/1 | CorsiSottoVociSpesa 1/0 1/1"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Transaction t(CorsiDB);
    for (const QString& sql : c.sql) CorsiDB.execute(sql);
    // Another application's rows of the number at the source site stay where they are.
    CorsiDB.execute(spesa.arg(2).arg(2).arg("0"));
    SpostaCorsi(CorsiDB, {{1, "A", 123}, 2, 1, {"0001"}});
    EXPECT_EQ(dove("0001"), c.atteso);
    EXPECT_EQ(valore("SELECT group_concat(SedeInteressata) FROM (SELECT SedeInteressata FROM CorsiPropSpese "
                     "WHERE NumDoma = 2 ORDER BY SedeInteressata)"),
              "1,2");
    t.rollback();
  }
}

TEST_F(RiassTest, AFailedMoveIsRolledBackAndReported) {
  CorsiDB.execute("CREATE TEMP TRIGGER guasto BEFORE UPDATE ON CorsiSottoVociSpesa WHEN NEW.Accorp = '1'"
                  " BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
  const QString prima = dove("0001") + compoResp("0001");
  Riass r;
  scegli(r, "cmbSedeDa", "  2");
  scegli(r, "cmbSedeA", " 1000");
  picker(1);
  ui->expectMessage(ui::vbOK, "Errore in Riass.SpostaCorsi - ");
  sposta(r);
  EXPECT_TRUE(ui->calls().back().text.contains("disco pieno"));
  EXPECT_FALSE(ui->messages().join("|").contains("RIASSEGNAZIONE EFFETTUATA"));
  EXPECT_EQ(dove("0001") + compoResp("0001"), prima);
  EXPECT_EQ(dove("0003").left(14), "CorsiProp 2/0 ");
  EXPECT_FALSE(CorsiDB.inTransaction());
  EXPECT_EQ(ui->pending(), 0);
}

}  // namespace
}  // namespace test
