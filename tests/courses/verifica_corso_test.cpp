// The checks of a course, stage by stage, on the window's values and the fixture's ceilings
// (training rate 150, at most 600 hours; tutoring rate 40, at least 10 hours; preparation 5000;
// year total 150000).
#include <vector>

#include "corsi_fixture.h"
#include "courses/verifica_corso.h"
#include "platform/ui/program_end.h"
#include "shared/globals.h"

namespace test {
namespace {

// Builds the expected refusal as the check returns it: text, icon, title, control to focus and tab
// index. The message is read as UTF-8 because the texts carry accented letters, and its spacing
// counts too, since the whole text is compared. An empty control name stands for a refusal that
// points at no single control, as with a recipient chosen twice.
Rifiuto R(const char* messaggio, const char* fuoco, int scheda) {
  return {QString::fromUtf8(messaggio), ui::vbCritical, "Verifica dati", QString::fromLatin1(fuoco), scheda};
}

using Testi = std::vector<std::pair<Campo, const char*>>;

// Overwrites only the cost fields named in the list, so the others keep the amounts of the valid
// course. The index 0 is the one the expected control names carry, as in "txtParam221(0)". The
// texts go in as typed, so a row can hold "4O" or "1,000,50" as well as a proper amount.
void Spese(CourseValues& v, const Testi& testi) {
  for (const auto& [campo, testo] : testi) v.spese.Imposta(campo, 0, testo);
}

// The five shares in the order of the detail lines: the second, P71, is the b) that needs at least
// 50, and the fifth, P74, is the e) that may not pass 20.
void Percentuali(CourseValues& v, std::array<const char*, 5> p) {
  Spese(v, {{Campo::P70, p[0]}, {Campo::P71, p[1]}, {Campo::P72, p[2]}, {Campo::P73, p[3]}, {Campo::P74, p[4]}});
}

// One row of a table test: a valid course is changed by modifica, the database by sql, and the
// check must then give atteso. An empty atteso means that the course passes.
struct Caso {
  const char* nome;
  std::function<void(CourseValues&, StatoCorsi&)> modifica;
  std::optional<Rifiuto> atteso;
  // The empty default lets a row that needs no database change leave this member out.
  QStringList sql = {};  // rows of the case, rolled back after it
};

// The key columns match the scope built by Ambito, so whether the row counts depends on the two
// markers alone: %1 is the course number, %2 the Accorp value.
const QString kPartner = "INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                         "CodFiscale) VALUES (1, 'A', 123, 2, '%1', '%2', 'RSSMRA')";
// %1 is the item and %2 its Selezionato flag. Chained arg calls fill the lowest marker left, so
// arg("1").arg(0) gives item '1' with the flag 0, and swapping the calls would swap the two
// values.
const QString kSottoVoce = "INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, "
                           "Accorp, VoceSpesa, SottoVoceSpesa, Selezionato) VALUES (1, 'A', 123, 2, '0001', '0', 'B2', "
                           "'%1', %2)";

class VerificaCorsoTest : public CorsiFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because fx is used right after it, and the course row is stored
    // before apri() is called.
    CorsiFixture::SetUp();
    fx->corso(1, 2, "0001");
    apri();
  }
  // Course 0001 at site 2 of application 1, not printed.
  static AmbitoVerifica Ambito(bool stampata = false) {
    // The filter names the application and the site but not the course, whose number travels apart
    // as the last member. It does not restrict Accorp either, which the merged-course partner case
    // relies on.
    return {stampata, db::eq("GrupOpe", "A") && db::eq("Operatore", 123) && db::eq("NumDoma", 1) &&
                          db::eq("SedeInteressata", 2),
            "0001"};
  }
  // Runs the half-open range of cases, each from a fresh valid course and a fresh stored state, so
  // no row sees what an earlier one changed and rows can be added or moved freely.
  void verifica(const Caso* inizio, const Caso* fine) {
    for (const Caso* c = inizio; c != fine; ++c) {
      SCOPED_TRACE(c->nome);
      CourseValues v = CorsoValido();
      StatoCorsi s = StatoCorsoMemorizzato();
      c->modifica(v, s);
      // The rows of the case are written on the connection the check reads from, so it sees them
      // before any commit, and the rollback keeps them from the next case.
      db::Transaction t(CorsiDB);
      for (const QString& sql : c->sql) CorsiDB.execute(sql);
      // An EXPECT rather than an ASSERT: a mismatch is reported under the case's name, and the
      // function still goes on to the rollback and the remaining cases.
      EXPECT_EQ(VerificaCorso(CorsiDB, v, s, Ambito()), c->atteso);
      t.rollback();
    }
  }
};

TEST_F(VerificaCorsoTest, RequiredChoicesInOrder) {
  // Some rows break two rules on purpose to fix their order: with the qualification and the axis
  // both empty, the qualification is reported. The same recipient chosen twice gets the duplicate
  // message, not the one about a single recipient. 4294967296 is 2 to the 32nd, which a 32-bit
  // count would wrap to 0; the row wants it refused as an invalid value, not as no students.
  const Caso casi[] = {
      {"a valid course", [](CourseValues&, StatoCorsi&) {}, std::nullopt},
      {"two fields missing: the first one",
       [](CourseValues& v, StatoCorsi&) { v.txtQuali = v.cmbAsse = ""; }, R("Inserire una qualifica", "txtQuali", 0)},
      {"occasional site without responsible component", [](CourseValues& v, StatoCorsi&) { v.lblCompo = "1000"; },
       R("Per i corsi svolti da una sede occasionale è obbligatorio specificare il componente responsabile",
         "cmbCompoResp", 0)},
      {"a three-character code is a component", [](CourseValues& v, StatoCorsi&) { v.lblCompo = "123"; }, std::nullopt},
      {"axis", [](CourseValues& v, StatoCorsi&) { v.cmbAsse = ""; }, R("Inserire una ASSE.OBIETTIVO SPECIFICO", "cmbAsse", 0)},
      {"activity", [](CourseValues& v, StatoCorsi&) { v.cmbMisura = ""; }, R("Inserire un'ATTIVITÀ", "cmbMisura", 0)},
      {"action", [](CourseValues& v, StatoCorsi&) { v.cmbAzione = ""; }, R("Inserire un'AZIONE", "cmbAzione", 0)},
      {"typology", [](CourseValues& v, StatoCorsi&) { v.CmbTipologia = ""; },
       R("Indicare la TIPOLOGIA del corso", "CmbTipologia", 0)},
      {"the first recipient list empty", [](CourseValues& v, StatoCorsi&) { v.cmbDest = {"", "1  OCCUPATI"}; },
       R("Inserire almeno un destinatario", "cmbDest(0)", 1)},
      {"the same recipient twice", [](CourseValues& v, StatoCorsi&) { v.cmbDest = {"1  OCCUPATI", "", "1  OCCUPATI"}; },
       R("Non è possibile inserire più volte lo stesso destinatario", "", 1)},
      {"two recipients", [](CourseValues& v, StatoCorsi&) { v.cmbDest = {"1  OCCUPATI", "2  DISOCCUPATI"}; },
       R("E' possibile indicare un solo destinatario.", "", 1)},
      {"schooling", [](CourseValues& v, StatoCorsi&) { v.cmbScol = ""; }, R("Inserire la SCOLARITA'", "cmbScol", 1)},
      {"timetable", [](CourseValues& v, StatoCorsi&) { v.cmbOra = ""; }, R("Inserire l'ORARIO", "cmbOra", 1)},
      {"credits empty", [](CourseValues& v, StatoCorsi&) { v.txtNumCFU = ""; },
       R("inserire il numero di credito formativo", "txtNumCFU", 1)},
      {"credits 0 pass", [](CourseValues& v, StatoCorsi&) { v.txtNumCFU = "0"; }, std::nullopt},
      {"credits that are no number", [](CourseValues& v, StatoCorsi&) { v.txtNumCFU = "6O"; }, ValoreNonValido("txtNumCFU")},
      {"no students", [](CourseValues& v, StatoCorsi&) { v.txtNumAll = "0"; },
       R("Inserire gli ALLIEVI PREVISTI", "txtNumAll", 1)},
      {"students 1,2,3", [](CourseValues& v, StatoCorsi&) { v.txtNumAll = "1,2,3"; }, ValoreNonValido("txtNumAll")},
      {"students over the range", [](CourseValues& v, StatoCorsi&) { v.txtNumAll = "4294967296"; },
       ValoreNonValido("txtNumAll")},
      {"no duration", [](CourseValues& v, StatoCorsi&) { v.cmbDurata = ""; },
       R("La DURATA ANNUALE (in anni) deve essere diversa da 0", "cmbDurata", 1)},
      {"typology 20 for 3 years",
       [](CourseValues& v, StatoCorsi& s) {
         v.cmbDurata = "3";
         s.CodTipologiaScelta = "20";
         // A course not yet saved skips the ceilings, so this row and the next rest on the
         // typology rule alone: with typology 20, 3 years are refused and 2 pass.
         s.CorsoSalvato = false;
       },
       R("Per la tipologia selezionata La DURATA (in anni) non puo' essere 3", "cmbDurata", 1)},
      {"typology 20 for 2 years",
       [](CourseValues& v, StatoCorsi& s) {
         v.cmbDurata = "2";
         s.CodTipologiaScelta = "20";
         s.CorsoSalvato = false;
       },
       std::nullopt},
      {"another typology for 3 years, still held against the one-year ceilings",
       [](CourseValues& v, StatoCorsi&) { v.cmbDurata = "3"; }, std::nullopt},
  };
  verifica(std::begin(casi), std::end(casi));
}

TEST_F(VerificaCorsoTest, APrintedApplicationIsNeverChecked) {
  EXPECT_EQ(VerificaCorso(CorsiDB, CourseValues(), StatoCorsoMemorizzato(), Ambito(true)), std::nullopt);
  // The counterpart of the line above: the same empty course is refused once the printed flag is
  // off, which shows that the flag alone let it through.
  EXPECT_NE(VerificaCorso(CorsiDB, CourseValues(), StatoCorsoMemorizzato(), Ambito()), std::nullopt);
}

TEST_F(VerificaCorsoTest, PartnersAndDelegationWhenTheCourseIsLeft) {
  // Wraps a change so that it also marks the course as being left, the state in which the partner
  // and delegation answers are demanded. The inner function is captured by value because the
  // returned one outlives this call.
  auto lascia = [](std::function<void(CourseValues&)> m) {
    return [m](CourseValues& v, StatoCorsi& s) {
      s.LasciaCorso = true;
      m(v);
    };
  };
  // An answer of -1 is none given and 0 is Yes; the valid course already answers No to both. Yes
  // must be backed by rows: a partner under course 0002 does not count for 0001, one under 0001
  // with Accorp 1 does, and an item with Selezionato 0 is not a chosen one.
  const Caso casi[] = {
      {"answers not asked while saving",
       [](CourseValues& v, StatoCorsi&) { v.OptPartner = v.OptDelega = -1; }, std::nullopt},
      {"both answered No", lascia([](CourseValues&) {}), std::nullopt},
      {"no partner answer", lascia([](CourseValues& v) { v.OptPartner = -1; }),
       R("Indicare se la realizzazione del corso prevede soggetti partner (Sez. 3.2)", "OptPartner(0)", 10)},
      {"partners only under another number", lascia([](CourseValues& v) { v.OptPartner = 0; }),
       R("Indicare almeno un soggetto partner nella apposita tabella (Sez. 3.2)", "CmdInsPartner", 10),
       {kPartner.arg("0002", "0")}},
      {"a partner of a merged course with the number counts", lascia([](CourseValues& v) { v.OptPartner = 0; }),
       std::nullopt, {kPartner.arg("0001", "1")}},
      {"delegated items, none chosen", lascia([](CourseValues& v) { v.OptDelega = 0; }),
       R("Indicare almeno un' attività da delegare nella apposita tabella (Sez. 3.3)", "GrdSottoVociSpesa", 11),
       {kSottoVoce.arg("1").arg(0)}},
      {"delegation without description", lascia([](CourseValues& v) { v.OptDelega = 0; }),
       R("Inserire la DESCRIZIONE DELLA DELEGA", "txtDelegaDescrizione", 11), {kSottoVoce.arg("1").arg(1)}},
      {"delegation without reasons",
       lascia([](CourseValues& v) {
         v.OptDelega = 0;
         // Only the description is filled in, to get past its check and reach the one on the
         // reasons. With both texts empty, as in the row before, the description is the one
         // reported.
         v.txtDelegaDescrizione = "DOCENZA";
       }),
       R("Inserire le MOTIVAZIONI DELLA DELEGA", "txtDelegaMotivazioni", 11), {kSottoVoce.arg("1").arg(1)}},
      {"delegation complete",
       lascia([](CourseValues& v) {
         v.OptDelega = 0;
         v.txtDelegaDescrizione = "DOCENZA";
         v.txtDelegaMotivazioni = "COMPETENZE";
       }),
       std::nullopt, {kSottoVoce.arg("1").arg(1)}},
      {"no delegation answer", lascia([](CourseValues& v) { v.OptDelega = -1; }),
       Rifiuto{"Selezionare se prevista delega o no", 0, gTitoloProgramma, "", 11}},
      {"a new course is not held against the ceilings",
       [](CourseValues& v, StatoCorsi& s) {
         s.CorsoSalvato = false;
         // Far over the training ceiling of 150, and a stored course is refused already at 150,01;
         // it passes here only because the course is not saved yet.
         v.spese.Imposta(Campo::Param221, 0, "999,00");
       },
       std::nullopt},
  };
  verifica(std::begin(casi), std::end(casi));
}

TEST_F(VerificaCorsoTest, CeilingsAndPercentagesAtTheirBoundaries) {
  // A copy of the texts: a captured initializer list would outlive the array behind it.
  auto spese = [](Testi testi) {
    // The parameter type is spelled out so that a row can pass a bare braced list, which a generic
    // lambda could not deduce. The copied pairs hold plain pointers, which stay good because the
    // rows pass string literals.
    return [testi](CourseValues& v, StatoCorsi&) { Spese(v, testi); };
  };
  auto percentuali = [](std::array<const char*, 5> p) { return [p](CourseValues& v, StatoCorsi&) { Percentuali(v, p); }; };
  const Rifiuto tutoring = R("Il parametro 'A1' delle spese TUTORING INDIVIDUALIZZATO  non deve superare i 40,00 euro.",
                             "txtParam75(0)", 2);
  // Each limit is tried at its exact value and one step beyond. Shares of 10, 50, 10, 10, 21 break
  // both the sum and the limit on e), and the sum is reported. In the last cost rows the tutoring
  // makes 1,00 x 800 = 800: with 200,00 of preparation the total is 1000 and the share exactly
  // 20%, while 200,01 exceeds 20% of 1000,01, which is 200,002.
  const Caso casi[] = {
      {"training rate equal to its ceiling", spese({{Campo::Param221, "150,00"}}), std::nullopt},
      {"training rate a cent over", spese({{Campo::Param221, "150,01"}}),
       R("Il parametro 'A1' delle spese FORMAZIONE SPECIALISTICA  non deve superare i 150,00 euro.", "txtParam221(0)", 2)},
      {"the first failure wins", [](CourseValues& v, StatoCorsi&) {
         Spese(v, {{Campo::Param221, "150,01"}});
         // These shares add up to 50, not 100, and b) is under its minimum as well, yet the rate
         // over its ceiling is reported, so the rates are checked before the percentages.
         Percentuali(v, {"10", "10", "10", "10", "10"});
       },
       R("Il parametro 'A1' delle spese FORMAZIONE SPECIALISTICA  non deve superare i 150,00 euro.", "txtParam221(0)", 2)},
      {"tutoring rate 0 before its ceiling", spese({{Campo::Param75, "0,00"}}),
       R("Il parametro 'A1' delle spese TUTORING INDIVIDUALIZZATO  deve essere maggiore di 0 euro.", "txtParam75(0)", 2)},
      {"tutoring rate equal to its ceiling", spese({{Campo::Param75, "40,00"}}), std::nullopt},
      {"tutoring rate a cent over", spese({{Campo::Param75, "40,01"}}), tutoring},
      {"a rate that is no number", spese({{Campo::Param75, "4O"}}), ValoreNonValido("txtParam75(0)")},
      {"percentages 20 50 10 10 10", percentuali({"20", "50", "10", "10", "10"}), std::nullopt},
      {"b) exactly 50 and e) exactly 20", percentuali({"10", "50", "10", "10", "20"}), std::nullopt},
      {"percentages adding up to 101", percentuali({"10", "50", "10", "10", "21"}),
       R("Il totale del dettaglio delle spese deve dare 100% ", "txt70P(0)", 2)},
      {"b) under 50", percentuali({"20", "49", "11", "10", "10"}),
       R("Le spese di realizzazione devono essere maggiori o uguali al 50% ", "txt71P(0)", 2)},
      {"e) over 20", percentuali({"10", "50", "5", "10", "25"}),
       R("Le spese dei costi indiretti di funzionamento non devono superare il 20% ", "txt74P(0)", 2)},
      // Whole percentages only: 9,6 would make a sum of 100 once rounded, 49,6 a share of 50.
      {"a percentage with a fraction", percentuali({"9,6", "60", "10", "10", "10"}), ValoreNonValido("txt70P(0)")},
      {"b) with a fraction", percentuali({"10", "49,6", "20,4", "10", "10"}), ValoreNonValido("txt71P(0)")},
      {"training hours equal to the maximum", spese({{Campo::NumOre221, "600"}}), std::nullopt},
      {"training hours one over", spese({{Campo::NumOre221, "601"}}),
       R("Il numero di ore della spesa 'FORMAZIONE SPECIALISTICA' non devono superare il parametro (600) a livello di "
         "progetto",
         "txtNumOre221(0)", 2)},
      {"tutoring hours equal to the minimum", spese({{Campo::NumOre75, "10"}}), std::nullopt},
      {"tutoring hours one under", spese({{Campo::NumOre75, "9"}}),
       R("Il numero di ore della spesa 'TUTORING INDIVIDUALIZZATO' devono essere minimo (10) a livello di progetto",
         "txtNumOre75(0)", 2)},
      // Hours the estimate counted as none, and an amount typed the Italian way twice over.
      {"training hours with a fraction", spese({{Campo::NumOre221, "13,5"}}), ValoreNonValido("txtNumOre221(0)")},
      {"tutoring hours with a thousands point", spese({{Campo::NumOre75, "1.000"}}), ValoreNonValido("txtNumOre75(0)")},
      {"a preparation amount that is no number", spese({{Campo::Param202, "1,000,50"}}),
       ValoreNonValido("txtParam202(0)")},
      {"preparation equal to its ceiling", spese({{Campo::Param202, "5.000,00"}}), std::nullopt},
      {"preparation a cent over", spese({{Campo::Param202, "5.000,01"}}),
       R("Il parametro SPESE di PREPARAZIONE  non deve superare i 5000,00 euro.", "txtParam202(0)", 2)},
      {"year total equal to its ceiling", [](CourseValues&, StatoCorsi&) {}, std::nullopt,
       {"UPDATE AzioneMassimali SET SpesaAnnMax = 44000"}},
      {"year total a cent over", spese({{Campo::Param202, "1.000,01"}}),
       R("Il totale di spesa della corrente annualità deve essere al massimo di Euro 44.000,00", "txt74P(0)", 2),
       {"UPDATE AzioneMassimali SET SpesaAnnMax = 44000"}},
      {"preparation 200 of a total of 1000",
       spese({{Campo::Param202, "200,00"}, {Campo::Param221, "0,00"}, {Campo::Param75, "1,00"}, {Campo::NumOre75, "800"}}),
       std::nullopt},
      {"preparation 200,01 of a total of 1000,01",
       spese({{Campo::Param202, "200,01"}, {Campo::Param221, "0,00"}, {Campo::Param75, "1,00"}, {Campo::NumOre75, "800"}}),
       R("Le SPESE di PREPARAZIONE  non possono superare il 20% del totale.", "txtParam202(0)", 2)},
      {"a ceiling without a value", [](CourseValues&, StatoCorsi&) {},
       R("Il parametro 'A1' delle spese FORMAZIONE SPECIALISTICA  non deve superare i  euro.", "txtParam221(0)", 2),
       {"UPDATE MassimaliPar SET ParA1 = NULL WHERE CodCentro = 2"}},
      {"a missing ceiling row", [](CourseValues&, StatoCorsi&) {},
       R("Massimali non trovati (MassimaliPar) per l'azione e la tipologia scelte.", "txtParam75(0)", 2),
       {"DELETE FROM MassimaliPar WHERE CodCentro = 7"}},
      {"the ceilings of a one-year course only", [](CourseValues&, StatoCorsi&) {},
       R("Massimali non trovati (AzioneMassimali) per l'azione e la tipologia scelte.", "txt74P(0)", 2),
       {"UPDATE AzioneMassimali SET DurataTotIter = 2"}},
  };
  verifica(std::begin(casi), std::end(casi));
}

// Goes through VerifCorso, which turns the refusal into a message and moves the window, whereas
// the tables above call VerificaCorso and look at its result alone.
TEST_F(VerificaCorsoTest, TheWindowShowsTheFirstFailure) {
  FinestraProva f;
  f.valori = CorsoValido();
  f.stato = StatoCorsoMemorizzato();
  EXPECT_TRUE(VerifCorso(f));
  EXPECT_TRUE(f.registro.isEmpty());

  f.valori.txtNumAll = "0";
  // The answer is queued before the call because the message is shown while VerifCorso runs.
  ui->expectMessage(ui::vbOK, "Inserire gli ALLIEVI PREVISTI");
  EXPECT_FALSE(VerifCorso(f));
  EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
  EXPECT_EQ(messaggi().back().title, "Verifica dati");
  // The log keeps the order of the calls: the focus is set first, then the tab is changed.
  EXPECT_EQ(f.registro.join(','), "Fuoco txtNumAll,Scheda 1");

  // An error of the check itself is the course's anomaly.
  f.valori.txtNumAll = "10";
  // The student count is valid again, so the check gets as far as the ceilings and fails on the
  // lost table. With No to deleting the course and Cancel on the message naming the table, the
  // call ends in ui::ProgramEnd instead of returning false. No transaction surrounds the drop, so
  // the table stays gone for whatever is added below.
  CorsiDB.execute("DROP TABLE AzioneMassimali");
  ui->expectMessage(ui::vbNo, "Eliminare il corso?");
  ui->expectMessage(ui::vbCancel, "AzioneMassimali");
  EXPECT_THROW(VerifCorso(f), ui::ProgramEnd);
  EXPECT_EQ(messaggi().back().title, "VerifCorso");
}

}  // namespace
}  // namespace test
