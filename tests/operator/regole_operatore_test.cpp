// The operator sheet's rules over its values: validation (message, title, focus, tab), the change
// test against a stored row, the leading zero, the sum of two texts and the birthplace search.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "operator/regole_operatore.h"
#include "operator_prova.h"
#include "platform/runtime_error.h"

namespace {

// A sheet that passes every rule: the fixture's operator as loaded.
ValoriOperatore Valido() {
  // No box of the previous application is set here. The case that fills txtDomPrece alone relies
  // on this: one filled box among empty ones breaks the all-or-none rule.
  ValoriOperatore v;
  v.lblGrOpe = "A";
  v.lblOpe = "123";
  v.lblCodFisc = "01234567890";
  v.cmbTOper = "01 - ENTE DI FORMAZIONE";
  v.txtDenomi = "ENTE DI PROVA";
  v.cmbCorrispondenza = "    1 - SEDE LEGALE ENTE - SL - VIA ROMA 1";
  v.txtLegNome = "ROSSI MARIO";
  v.txtcomleg = "BORGO";
  v.txtProvLeg = "TR";
  v.txtGGLeg = "01";
  v.txtMMLeg = "02";
  v.txtAALeg = "1960";
  v.txtProvCC = "TR";
  v.txtCodCC = "1234567";
  v.txtAnnCC = "1999";
  v.cmbAEco = "85.5  ALTRI SERVIZI DI ISTRUZIONE";
  // idAteco goes with the text in cmbAEco. Cases that empty the activity clear both, since the
  // text and the id are separate fields.
  v.idAteco = 10;
  return v;
}

// The previous application, every field filled.
void Precedente(ValoriOperatore& v) {
  // Call this before a case's own change: it overwrites the fields of the previous application, so
  // a later call would undo the defect under test. The date it sets is 15/03/2005.
  v.txtDomPrece = "4711";
  v.txtGGPrece = "15";
  v.txtMMPrece = "03";
  v.txtAAPrece = "2005";
  v.CmbProv = "TORRE";
  v.txtDirettiva = "DIRETTIVA UNO";
  v.txtAnnoDirettiva = "2004";
}

// Each case takes the valid sheet, introduces a defect and expects VerificaOperatore to return the
// matching error. Because the rest of the sheet passes, the error can be traced to the change in
// that row.
TEST(VerificaOperatore, FirstFailingRuleGivesItsMessageFocusAndTab) {
  // The two titles differ only in the capital D. QString comparison is case-sensitive, so the
  // table must name the right one for each rule.
  const QString dati = "Verifica dati", Dati = "Verifica Dati";
  const QString nascita = "Data di nascita del legale\r\nrappresentante non valida";
  const QString precedenteTutti = "Per i dati riguardanti l'eventuale domanda precedente è obbligatorio\r\n"
                                  "compilare tutti i campi o non compilarne nessuno.";
  struct Caso {
    const char* nome;
    // Receives the sheet by reference and edits it in place. The comma operator lets one statement
    // of a lambda change several boxes.
    std::function<void(ValoriOperatore&)> cambia;
    QString messaggio, titolo, campo;
    // Index of the tab that holds campo: 0 for the denomination and birth data, 1 for the chamber
    // of commerce and the previous application. The all-or-none rule blames no single box, so it
    // pairs an empty campo with -1.
    int scheda;
  };
  // For dates, the focus goes to the month when that is out of range, otherwise to the day:
  // 5/13/1970 gives txtMMLeg, 31/04/1970 gives txtGGLeg. Days 5 and 03 are paired with months 13
  // and 14, which would be real dates if day and month were swapped, and they must still be
  // refused. A previous date with an empty month has a message ending in a blank, while month 14
  // has the same text without it. The years of the previous application must exceed 1900, so "05"
  // fails as well as "1900".
  const Caso casi[] = {
      {"denomination empty", [](auto& v) { v.txtDenomi = ""; }, "Inserire denominazione operatore", dati, "txtDenomi", 0},
      {"no correspondence component", [](auto& v) { v.cmbCorrispondenza = ""; },
       "Inserire il componente responsabile della corrispondenza", dati, "cmbCorrispondenza", 0},
      {"no legal representative", [](auto& v) { v.txtLegNome = ""; }, "Inserire il legale rappresentante", dati,
       "txtLegNome", 0},
      {"Italian birthplace without province", [](auto& v) { v.txtProvLeg = ""; },
       "Inserire la provincia di nascita del legale rappresentante", Dati, "txtProvLeg", 0},
      {"province without birthplace", [](auto& v) { v.txtcomleg = ""; },
       "Inserire il comune di nascita del legale rappresentante", Dati, "txtcomleg", 0},
      {"chamber of commerce without year", [](auto& v) { v.txtAnnCC = ""; }, "Inserire tutti i dati relativi alla CCIAA",
       dati, "txtProvCC", 1},
      {"chamber of commerce year alone", [](auto& v) { v.txtProvCC = v.txtCodCC = ""; },
       "Inserire tutti i dati relativi alla CCIAA", dati, "txtProvCC", 1},
      {"birth date without month", [](auto& v) { v.txtGGLeg = "12", v.txtMMLeg = "", v.txtAALeg = "1970"; }, nascita,
       dati, "txtGGLeg", 0},
      {"birth month 13", [](auto& v) { v.txtGGLeg = "5", v.txtMMLeg = "13", v.txtAALeg = "1970"; }, nascita, dati,
       "txtMMLeg", 0},
      {"31 April", [](auto& v) { v.txtGGLeg = "31", v.txtMMLeg = "04", v.txtAALeg = "1970"; }, nascita, dati,
       "txtGGLeg", 0},
      {"birth year pasted as letters", [](auto& v) { v.txtAALeg = "19AB"; }, nascita, dati, "txtGGLeg", 0},
      {"birth day 0", [](auto& v) { v.txtGGLeg = "00"; }, nascita, dati, "txtGGLeg", 0},
      {"previous date not a date", [](auto& v) { Precedente(v), v.txtMMPrece = ""; },
       "Data domanda precedente non valida ", dati, "txtGGPrece", 1},
      {"previous month 14", [](auto& v) { Precedente(v), v.txtGGPrece = "03", v.txtMMPrece = "14"; },
       "Data domanda precedente non valida", dati, "txtMMPrece", 1},
      {"previous application: number alone", [](auto& v) { v.txtDomPrece = "4711"; }, precedenteTutti, dati, "", -1},
      {"previous application: province missing", [](auto& v) { Precedente(v), v.CmbProv = ""; }, precedenteTutti, dati,
       "", -1},
      {"previous year 1900", [](auto& v) { Precedente(v), v.txtAAPrece = "1900"; },
       "Anno della domanda precedente non valido: deve essere maggiore di 1900", dati, "txtAAPrece", 1},
      {"previous year of two digits", [](auto& v) { Precedente(v), v.txtAAPrece = "05"; },
       "Anno della domanda precedente non valido: deve essere maggiore di 1900", dati, "txtAAPrece", 1},
      {"directive year 850", [](auto& v) { Precedente(v), v.txtAnnoDirettiva = "850"; },
       "Anno Gestione della Direttiva su cui è stata presentata la domanda precedente non valido: deve essere "
       "maggiore di 1900",
       dati, "txtAnnoDirettiva", 1},
      {"directive year not a number", [](auto& v) { Precedente(v), v.txtAnnoDirettiva = "20X4"; },
       "Anno Gestione della Direttiva su cui è stata presentata la domanda precedente non valido: deve essere "
       "maggiore di 1900",
       dati, "txtAnnoDirettiva", 1},
      {"directive year of commas", [](auto& v) { Precedente(v), v.txtAnnoDirettiva = ",,"; },
       "Anno Gestione della Direttiva su cui è stata presentata la domanda precedente non valido: deve essere "
       "maggiore di 1900",
       dati, "txtAnnoDirettiva", 1},
  };
  for (const Caso& c : casi) {
    // A fresh sheet for each case, so that one defect can't hide behind that of the row before.
    ValoriOperatore v = Valido();
    c.cambia(v);
    const std::optional<ErroreVerifica> e = VerificaOperatore(v);
    // ASSERT rather than EXPECT: the lines below dereference the optional, which must hold an
    // error by then.
    ASSERT_TRUE(e) << c.nome;
    EXPECT_EQ(e->messaggio, c.messaggio) << c.nome;
    EXPECT_EQ(e->titolo, c.titolo) << c.nome;
    EXPECT_EQ(e->campo, c.campo) << c.nome;
    EXPECT_EQ(e->scheda, c.scheda) << c.nome;
  }
}

// The accepted side of the limits tested above. Blanks count as a denomination though "" does not,
// and a date with all three parts empty passes though one with a part missing fails.
TEST(VerificaOperatore, SheetsThatPass) {
  const struct {
    const char* nome;
    // The case abroad empties the province and also sets txtProvLegAbilitato to false. With the
    // flag left as it was, the same empty province is refused in the test above. A two-digit year
    // passes for the birth date but not for the previous application.
    std::function<void(ValoriOperatore&)> cambia;
  } casi[] = {
      {"as loaded", [](auto&) {}},
      {"denomination of blanks", [](auto& v) { v.txtDenomi = "   "; }},
      {"no birthplace and no province", [](auto& v) { v.txtcomleg = v.txtProvLeg = ""; }},
      {"birthplace abroad", [](auto& v) { v.txtcomleg = "ALBANIA", v.txtProvLeg = "", v.txtProvLegAbilitato = false; }},
      {"no birth date", [](auto& v) { v.txtGGLeg = v.txtMMLeg = v.txtAALeg = ""; }},
      {"29 February 2000", [](auto& v) { v.txtGGLeg = "29", v.txtMMLeg = "02", v.txtAALeg = "2000"; }},
      {"two-digit birth year", [](auto& v) { v.txtAALeg = "07"; }},
      {"no chamber of commerce", [](auto& v) { v.txtProvCC = v.txtCodCC = v.txtAnnCC = ""; }},
      {"previous application complete", [](auto& v) { Precedente(v); }},
      {"previous application of the region, year 1901", [](auto& v) {
         // 1901 is the lowest year accepted in both boxes, one above the refused 1900.
         Precedente(v), v.CmbProv = "REGIONE VALDORA", v.txtAAPrece = "1901", v.txtAnnoDirettiva = "1901";
       }},
      {"no bank account, activity, referent", [](auto& v) {
         // The chained assignment empties the four texts, and the id is reset separately because
         // it is a number.
         v.txtIntCC = v.txtNumCC = v.cmbAEco = v.txtNominativoReferente = "", v.idAteco = 0;
       }},
  };
  for (const auto& c : casi) {
    ValoriOperatore v = Valido();
    c.cambia(v);
    const std::optional<ErroreVerifica> e = VerificaOperatore(v);
    // The message is read only if there is an error, since the optional is empty when the case
    // passes.
    EXPECT_FALSE(e) << c.nome << ": " << (e ? e->messaggio.toStdString() : "");
  }
}

// A map plays the stored row. Each case edits a sheet that matches it and checks whether
// OperatoreInvariato sees a difference.
TEST(OperatoreInvariato, ComparesEachColumnAsStored) {
  // The stored row: the sheet's values, with Null where a box shows "".
  QMap<QString, QVariant> riga;
  // The row is built by ColonneOperatore from the valid sheet, so columns and values agree with
  // that sheet before the Nulls go in.
  for (const ColonnaOperatore& c : ColonneOperatore(Valido())) riga[c.colonna] = c.valore;
  // These boxes are empty in the valid sheet. A stored Null must compare equal to "", or a sheet
  // just loaded would already count as changed.
  for (const char* vuota : {"ContIntCC", "ContAge", "NominativoReferente", "DomPrece", "DESPROV"})
    riga[vuota] = QVariant();
  // Captures the map by reference, so later edits to riga are seen without building the function
  // again. value() returns an invalid QVariant for an absent column and does not insert it, as
  // operator[] would.
  const ValoreMemorizzato memorizzato = [&riga](const QString& c) { return riga.value(c); };
  const struct {
    const char* nome;
    std::function<void(ValoriOperatore&)> cambia;
    // Expected result: true means nothing to save. Texts are compared exactly, so "Ente di prova"
    // and a birth day "1" against a stored "01" are changes. The component is compared by its
    // number: "    1 - ALTRO" still equals the stored 1.
    bool invariato;
  } casi[] = {
      {"as loaded, Null columns as empty boxes", [](auto&) {}, true},
      {"group, code and fiscal code are not compared", [](auto& v) { v.lblGrOpe = "B", v.lblOpe = "9", v.lblCodFisc = ""; },
       true},
      {"a letter's case", [](auto& v) { v.txtDenomi = "Ente di prova"; }, false},
      {"a branch typed where none is stored", [](auto& v) { v.txtContAge = "12"; }, false},
      {"another component", [](auto& v) { v.cmbCorrispondenza = "    2 - SEDE VALLE - UL - VIA PO 3"; }, false},
      {"the same component, other text", [](auto& v) { v.cmbCorrispondenza = "    1 - ALTRO"; }, true},
      {"another operator type", [](auto& v) { v.cmbTOper = "02 - UNIVERSITA'"; }, false},
      {"activity emptied", [](auto& v) { v.cmbAEco = "", v.idAteco = 0; }, false},
      {"hidden ABI box", [](auto& v) { v.txtContABI = "03069"; }, false},
      {"previous province", [](auto& v) { v.CmbProv = "TORRE"; }, false},
      {"ATS ticked", [](auto& v) { v.chkATS = true; }, false},
      {"birth day given its zero", [](auto& v) { v.txtGGLeg = "1"; }, false},
  };
  for (const auto& c : casi) {
    ValoriOperatore v = Valido();
    c.cambia(v);
    EXPECT_EQ(OperatoreInvariato(v, memorizzato), c.invariato) << c.nome;
  }
  // Without a stored activity, choosing one is a change and the empty item is none.
  riga["AttEcono"] = 0;
  ValoriOperatore v = Valido();
  // The sheet holds activity 10 and the row 0, so they differ.
  EXPECT_FALSE(OperatoreInvariato(v, memorizzato));
  v.cmbAEco = "";
  // With the id at 0 the sheet matches a stored 0, and below also a stored Null.
  v.idAteco = 0;
  EXPECT_TRUE(OperatoreInvariato(v, memorizzato));
  riga["AttEcono"] = QVariant();
  EXPECT_TRUE(OperatoreInvariato(v, memorizzato));
  // The ATS box stands unticked for anything stored but "S", as the loader left it ("" or Null).
  for (const QVariant& ats : {QVariant(), QVariant(""), QVariant("N")}) {
    // The sheet still has its activity empty to match the Null set above, so in this loop the ATS
    // column alone could make a difference.
    riga["ATIATS"] = ats;
    EXPECT_TRUE(OperatoreInvariato(v, memorizzato)) << ats.toString().toStdString();
  }
  riga["ATIATS"] = "S";
  EXPECT_FALSE(OperatoreInvariato(v, memorizzato));
  // Ticking the box brings sheet and row back into agreement, which leaves the operator type as
  // the one difference in the step below.
  v.chkATS = true;
  EXPECT_TRUE(OperatoreInvariato(v, memorizzato));
  // An operator type stored without its row loads as the empty item: a change.
  riga["TipoOper"] = "07";
  // The row holds "07" while the sheet has no type, so saving this sheet would alter the column.
  v.cmbTOper = "";
  EXPECT_FALSE(OperatoreInvariato(v, memorizzato));
}

// The zero depends on the length of the text and not on its being a digit, hence "," gives "0,".
// An empty text stays empty, so an empty date box is not turned into a filled one.
TEST(DueCifre, OneCharacterTakesALeadingZero) {
  const std::pair<QString, QString> casi[] = {{"5", "05"}, {"7", "07"}, {"12", "12"}, {"2011", "2011"}, {"", ""},
                                              {",", "0,"}};
  for (const auto& [testo, atteso] : casi) EXPECT_EQ(DueCifre(testo), atteso) << testo.toStdString();
}

// The function takes its arguments by reference and rewrites the empty ones, so the test passes
// named variables and looks at them afterwards.
TEST(SommaStringhe, EmptyTextsBecomeZeroInTheCallersVariables) {
  QString a = "", b = "12";
  EXPECT_EQ(SommaStringhe(a, b), 12);
  EXPECT_EQ(a, "0");
  QString c = "7", d = "";
  EXPECT_EQ(SommaStringhe(c, d), 7);
  EXPECT_EQ(d, "0");
  // The comma is the decimal mark: 1,5 and 2 give 4 after rounding, where ignoring the comma would
  // give 17.
  QString e = "1,5", f = "2";  // whole numbers, halves to even
  EXPECT_EQ(SommaStringhe(e, f), 4);
  QString g = "X", h = "1";
  try {
    SommaStringhe(g, h);
    // Reached only if the call above returns normally. Without it the test would pass when no
    // error is raised.
    ADD_FAILURE() << "no error for a text that is no number";
  } catch (const plat::RuntimeError& errore) {
    EXPECT_EQ(errore.number(), 13);
  }
}

class CercaLuogoNascitaTest : public test::OperatoreProva {};

TEST_F(CercaLuogoNascitaTest, MunicipalityThenForeignStateThenNowhere) {
  // A municipality whose province code is 999. The search must still find it and return an empty
  // sigProv, rather than drop it for want of a province.
  fx->riga("Comuni", {{"CodComune", "009009"}, {"Denominazione", "SENZA PROVINCIA"}, {"Prov", "999"}});
  db::Connection& c = fx->connessione();
  // The name is matched without regard to case or outer blanks: "  valle " finds VALLE's province
  // BV. The last name contains quotes and has to be compared as plain text, so it matches nothing.
  const struct {
    const char* nome;
    LuogoNascita::Dove dove;
    // Empty for a foreign state, for a name not found, and for a municipality without a province.
    // The caller needs dove to tell these apart.
    QString sigProv;
  } casi[] = {
      {"BORGO", LuogoNascita::Comune, "TR"},
      {"  valle ", LuogoNascita::Comune, "BV"},
      {"SENZA PROVINCIA", LuogoNascita::Comune, ""},
      {"Albania", LuogoNascita::StatoEstero, ""},
      {"ATLANTIDE", LuogoNascita::Nessuno, ""},
      {"BORGO' OR '1'='1", LuogoNascita::Nessuno, ""},
  };
  for (const auto& caso : casi) {
    const LuogoNascita l = CercaLuogoNascita(c, caso.nome);
    EXPECT_EQ(l.dove, caso.dove) << caso.nome;
    EXPECT_EQ(l.sigProv, caso.sigProv) << caso.nome;
  }
}

}  // namespace
