// Change detection: the window's values against course 0001 of the fixture as stored.
#include "corsi_fixture.h"
#include "courses/corso_invariato.h"

namespace test {
namespace {

// One row of the table below: an edit to the window's values, optional changes to the stored rows,
// and the answer CorsoInvariato must give. A case can move either side of the comparison, so a
// stored Null or a two-digit code is reached through sql while the edit stays in modifica.
struct Caso {
  const char* nome;
  // Gets the state as well as the values because the answer also depends on flags: NuovoCorso
  // makes even an empty course count as changed, and with CorsoSalvato false a missing cost row is
  // not compared.
  std::function<void(CourseValues&, StatoCorsi&)> modifica;
  bool invariato;
  QStringList sql = {};  // rows of the case, rolled back after it
};

// Empties the eleven cost boxes of index 0. The text is empty rather than "0" because the two
// differ when no cost row is stored: all boxes empty is unchanged, while a single "0" in P72 is a
// change.
void NessunaSpesa(CourseValues& v) {
  for (Campo c : {Campo::Param202, Campo::Param2124, Campo::Param221, Campo::NumOre221, Campo::Param75, Campo::NumOre75,
                  Campo::P70, Campo::P71, Campo::P72, Campo::P73, Campo::P74})
    v.spese.Imposta(c, 0, "");
}

class CorsoInvariatoTest : public CorsiFixture {};

TEST_F(CorsoInvariatoTest, ComparesWhatIsLoadedOrShown) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  ImpostaCorsoCorrente("0001", "0");
  // Stores the value 1 for answer 1 of course 0001. Against this row {"1", 1} is unchanged and
  // {"1", 0} is a change, while {"2", 1} finds no row and counts as unchanged.
  const QString chk = "INSERT INTO ValoriChk (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID, Valore) "
                      "VALUES ('A', 123, 2, '0001', '0', '', 1, 1)";
  // Amounts are compared as the text shown, not as numbers: with 1234.5 stored, "1.234,50" is
  // unchanged but "1234,50" is a change, although both mean the same amount.
  const Caso casi[] = {
      {"untouched", [](CourseValues&, StatoCorsi&) {}, true},
      {"a new course, even empty", [](CourseValues& v, StatoCorsi& s) { v = CourseValues(); s.NuovoCorso = true; }, false},
      {"the name in another case", [](CourseValues& v, StatoCorsi&) { v.txtQuali = "Corso 0001"; }, false},
      {"a stored name that is Null", [](CourseValues& v, StatoCorsi&) { v.txtQuali = "ALTRO"; }, true,
       {"UPDATE CorsiProp SET DesQualif = NULL"}},
      {"another axis", [](CourseValues& v, StatoCorsi&) { v.cmbAsse = "2  ASSE DUE"; }, false},
      {"no typology selected", [](CourseValues& v, StatoCorsi&) { v.codTipologia.reset(); }, false},
      {"blank recipients, schooling and timetable are not compared",
       [](CourseValues& v, StatoCorsi&) { v.cmbDest = {""}; v.cmbScol = v.cmbOra = ""; }, true},
      {"another recipient", [](CourseValues& v, StatoCorsi&) { v.cmbDest = {"2  DISOCCUPATI"}; }, false},
      {"a schooling code of two digits as stored", [](CourseValues& v, StatoCorsi&) { v.cmbScol = "10  LAUREA"; },
       true, {"UPDATE CorsiProp SET CodScol = 10"}},
      {"another schooling code of two digits", [](CourseValues& v, StatoCorsi&) { v.cmbScol = "11  MASTER"; }, false,
       {"UPDATE CorsiProp SET CodScol = 10"}},
      {"training hours the estimate counts as none", [](CourseValues& v, StatoCorsi&) {
         // The stored hours are set to 0 because the estimate counts "13,5" as none. A comparison
         // by the estimate's figure would find 0 against 0 and answer unchanged; the expected
         // false requires the typed text itself to count.
         v.spese.Imposta(Campo::NumOre221, 0, "13,5");
       },
       false, {"UPDATE CorsiPropSpese SET NumOre221 = 0", "UPDATE CorsiProp SET TotOreIter = 100"}},
      {"another responsible component", [](CourseValues& v, StatoCorsi&) { v.cmbCompoResp = "1   - SEDE - SL - VIA"; },
       false},
      {"students", [](CourseValues& v, StatoCorsi&) { v.txtNumAll = "11"; }, false},
      {"students that are no number", [](CourseValues& v, StatoCorsi&) { v.txtNumAll = "1,2,3"; }, false},
      {"duration", [](CourseValues& v, StatoCorsi&) { v.cmbDurata = "2"; }, false},
      {"training hours", [](CourseValues& v, StatoCorsi&) { v.spese.Imposta(Campo::NumOre221, 0, "401"); }, false},
      {"a percentage", [](CourseValues& v, StatoCorsi&) { v.spese.Imposta(Campo::P73, 0, "11"); }, false},
      {"the research amount alone", [](CourseValues& v, StatoCorsi&) { v.spese.Imposta(Campo::Param2124, 0, "5,00"); },
       true},
      {"an amount as shown", [](CourseValues& v, StatoCorsi&) { v.spese.Imposta(Campo::Param202, 0, "1.234,50"); }, true,
       {"UPDATE CorsiPropSpese SET Param202 = 1234.5"}},
      {"an amount in the editing format", [](CourseValues& v, StatoCorsi&) { v.spese.Imposta(Campo::Param202, 0, "1234,50"); },
       false, {"UPDATE CorsiPropSpese SET Param202 = 1234.5"}},
      // Without hours the total hours shown are 0.
      {"no cost row and every cost box empty", [](CourseValues& v, StatoCorsi&) { NessunaSpesa(v); }, true,
       {"DELETE FROM CorsiPropSpese", "UPDATE CorsiProp SET TotOreIter = 0"}},
      {"no cost row and a single 0",
       [](CourseValues& v, StatoCorsi&) { NessunaSpesa(v); v.spese.Imposta(Campo::P72, 0, "0"); }, false,
       {"DELETE FROM CorsiPropSpese", "UPDATE CorsiProp SET TotOreIter = 0"}},
      {"the cost row of a course not stored yet is not compared",
       [](CourseValues& v, StatoCorsi& s) { s.CorsoSalvato = false; v.spese.Imposta(Campo::P72, 0, "0"); }, true,
       {"DELETE FROM CorsiPropSpese"}},
      {"a check box", [](CourseValues& v, StatoCorsi&) { v.chkM2 = 1; }, false},
      {"no partner answer", [](CourseValues& v, StatoCorsi&) { v.OptPartner = -1; }, false},
      {"delegation texts", [](CourseValues& v, StatoCorsi&) { v.txtDelegaMotivazioni = "MOTIVI"; }, false,
       {"UPDATE CorsiProp SET DelegaMotivazioni = ''"}},
      {"the catalogue lists are neither loaded nor shown", [](CourseValues&, StatoCorsi&) {}, true,
       {"UPDATE CorsiProp SET TORVISAmbitoTerr = 'OO', TORVISSettoreProd = '99', TORVISFiguraProf = '01'"}},
      {"a questionnaire answer as stored", [](CourseValues& v, StatoCorsi&) { v.questionario = {{"1", 1}}; }, true, {chk}},
      {"a questionnaire answer changed", [](CourseValues& v, StatoCorsi&) { v.questionario = {{"1", 0}}; }, false, {chk}},
      {"a questionnaire answer without a row", [](CourseValues& v, StatoCorsi&) { v.questionario = {{"2", 1}}; }, true,
       {chk}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Values and state are built afresh for each case, so an edit never carries over into the next
    // one.
    CourseValues v = CorsoValido();
    StatoCorsi s = StatoCorsoMemorizzato();
    c.modifica(v, s);
    // Opened before the case's statements so that the rollback at the end of the loop undoes them
    // all, and the next case again starts from the course as first stored.
    db::Transaction t(CorsiDB);
    // Most statements have no WHERE and change whole tables, which is enough while the test stores
    // a single course. A second course added above would be changed too.
    for (const QString& sql : c.sql) CorsiDB.execute(sql);
    // Opened only after the statements have run, so that it reads the rows as the case left them.
    db::Recordset corso(&CorsiDB);
    corso.open("QryCorsi");
    corso.setFilter(gFiltroSede && db::eq("Corso", "0001") && db::eq("Accorp", "0"));
    // A failed EXPECT does not leave the loop, so the close and the rollback below still run and
    // the remaining cases are still checked.
    EXPECT_EQ(CorsoInvariato(CorsiDB, v, s, corso), c.invariato);
    corso.close();
    t.rollback();
  }
}

}  // namespace
}  // namespace test
