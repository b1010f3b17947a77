/*
 * Runs the checks that precede the printing of an application, first through CercaAnomalie on a
 * small database, then through AnomalieSedi, DataNascitaValida and CapValido on plain values. Each
 * database case builds a fixture with nothing wrong, applies its own SQL and compares the kind of
 * outcome and, except for errors, the exact message, line breaks included. The shared strings must
 * stay above the table that uses them, since such objects of one file are built in order of
 * definition.
 */
#include "transmission/controllo_anomalie.h"

#include <gtest/gtest.h>

#include "shared/contesto.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"

namespace {

using Tipo = EsitoControllo::Tipo;

// Ends the messages about the operator and the legal seat; the leading space joins it to the
// sentence before. The site messages carry the same request themselves, ahead of their list.
const QString kFine = " Correggere la situazione, e ritentare la stampa.";
const QString kA3 = "Nella Scheda Operatore deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE "
                    "RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA CONVENZIONE." + kFine;
const QString kA4 = "Nella Scheda Operatore il gruppo di dati CCIAA va lasciato completamente vuoto o compilato per intero." + kFine;
const QString kB1 = "Nella Scheda Sede Legale il CAP se specificato deve essere di 5 cifre." + kFine;
// The site texts end with an empty line, after which comes one line for each site found, such as
// "- A 123 - 2 - SEDE VALLE\r\n".
const QString kS1 = "Nella Scheda Sede Interessata, per le sedi qui elencate, il CAP se specificato deve essere di 5 cifre. "
                    "Correggere la situazione, e ritentare la stampa: \r\n\r\n";
const QString kS3 = "Nella Scheda Sede Interessata, per le sedi elencate di seguito, deve essere indicata la PERSONA DI "
                    "RIFERIMENTO. Correggere la situazione, e ritentare la stampa: \r\n\r\n";
const QString kS4 = "Nella Scheda Sede Interessata, per le sedi elencate di seguito, deve essere indicato il NUMERO DI "
                    "TELEFONO. Correggere la situazione, e ritentare la stampa: \r\n\r\n";

// Application 1 of A/123 with a course at component 2 and one at the occasional site 1000, whose
// responsible component is 3 (no course of its own); nothing is wrong until a case changes it.
struct Caso {
  const char* nome;
  // Statements run in this order once the fixture is complete.
  QStringList modifiche;
  Tipo tipo;
  // Compared character by character, except for Tipo::Errore, where any non-empty text will do.
  QString testo;
};

// The leading space lets the condition follow an UPDATE or DELETE directly. The statements on
// Installazione have no condition and touch every row of it.
const QString kCompo1 = " WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 1";
const QString kCompo2 = " WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 2";
const QString kCompo3 = " WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 3";

// The letter in a name tells the group of checks: A the operator, B the legal seat, C components
// with courses, D occasional sites, E responsible components. The CAPs '10 00' and '1.000' are
// five characters long, so a test of length alone would let them through. Where two things are
// wrong at once, the expected text shows which is reported: with CAP '2010' and no telephone, only
// the CAP list appears.
const Caso kCasi[] = {
    {"clean", {}, Tipo::Nessuna, ""},
    {"A1 no correspondence component", {"UPDATE Installazione SET Corrispondenza = NULL"}, Tipo::Anomalia,
     "Nella Scheda Operatore deve essere indicato il COMPONENTE RESPONSABILE DELLA CORRISPONDENZA." + kFine},
    {"A2 no representative", {"UPDATE Installazione SET LegNome = ''"}, Tipo::Anomalia,
     "Nella Scheda Operatore deve essere inserito il LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA "
     "CONVENZIONE." + kFine},
    {"A3 impossible date", {"UPDATE Installazione SET LegGGNasc = '31', LegMMNasc = '02', LegAAAANasc = '2010'"},
     Tipo::Anomalia, kA3},
    {"A3 partial date", {"UPDATE Installazione SET LegMMNasc = NULL"}, Tipo::Anomalia, kA3},
    {"A3 no date at all passes", {"UPDATE Installazione SET LegGGNasc = '', LegMMNasc = NULL, LegAAAANasc = ''"},
     Tipo::Nessuna, ""},
    {"A4 two of three", {"UPDATE Installazione SET CodCCIAA = ''"}, Tipo::Anomalia, kA4},
    {"A4 none of three passes", {"UPDATE Installazione SET ProvCCIAA = '', CodCCIAA = NULL, AnnoCCIAA = ''"},
     Tipo::Nessuna, ""},
    {"A5 null referent", {"UPDATE Installazione SET NominativoReferente = NULL"}, Tipo::Anomalia,
     "Nella Scheda Operatore deve essere indicato il NOMINATIVO DEL REFERENTE PARI OPPORTUNITA'." + kFine},
    {"A6 null referent code", {"UPDATE Installazione SET CodFiscaleReferente = NULL"}, Tipo::Anomalia,
     "Nella Scheda Operatore deve essere indicato il CODICE FISCALE DEL REFERENTE PARI OPPORTUNITA'." + kFine},
    {"B1 four digits", {"UPDATE CorsiCompo SET Cap = '1010'" + kCompo1}, Tipo::Anomalia, kB1},
    {"B1 six digits", {"UPDATE CorsiCompo SET Cap = '101000'" + kCompo1}, Tipo::Anomalia, kB1},
    {"B1 five characters, not a number", {"UPDATE CorsiCompo SET Cap = '10 00'" + kCompo1}, Tipo::Anomalia, kB1},
    {"B1 five characters with a point", {"UPDATE CorsiCompo SET Cap = '1.000'" + kCompo1}, Tipo::Anomalia, kB1},
    {"B2 no municipality", {"UPDATE CorsiCompo SET CodComune = NULL" + kCompo1}, Tipo::Anomalia,
     "Nella Scheda Sede Legale se il CAP è specificato deve esserlo anche il COMUNE di ubicazione della sede." + kFine},
    {"B empty CAP skips its tests", {"UPDATE CorsiCompo SET Cap = '', CodComune = NULL" + kCompo1}, Tipo::Nessuna, ""},
    {"B e-mail: the validator's message alone", {"UPDATE CorsiCompo SET Email = 'sede.example.it'" + kCompo1},
     Tipo::Anomalia, "L'indirizzo e-mail deve contenere il carattere '@'."},
    {"B3 no reference person", {"UPDATE CorsiCompo SET Riferimento = NULL" + kCompo1}, Tipo::Anomalia,
     "Nella Scheda Sede Legale deve essere indicata la PERSONA DI RIFERIMENTO." + kFine},
    {"B4 no telephone", {"UPDATE CorsiCompo SET Tel = ''" + kCompo1}, Tipo::Anomalia,
     "Nella Scheda Sede Legale deve essere indicato il NUMERO DI TELEFONO." + kFine},
    {"C component with courses", {"UPDATE CorsiCompo SET Tel = NULL" + kCompo2}, Tipo::Anomalia,
     kS4 + "- A 123 - 2 - SEDE VALLE\r\n"},
    {"C the first failing pass only", {"UPDATE CorsiCompo SET Cap = '2010', Tel = NULL" + kCompo2}, Tipo::Anomalia,
     kS1 + "- A 123 - 2 - SEDE VALLE\r\n"},
    {"D occasional site", {"UPDATE CorsiSediOccUtil SET Riferimento = ''"}, Tipo::Anomalia,
     kS3 + "- A 123 - 1000 - AULA ESTERNA\r\n"},
    {"D e-mail", {"UPDATE CorsiSediOccUtil SET Email = 'aula@esterna'"}, Tipo::Anomalia,
     "- Sede Int. A 123 - 1000: L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'\r\n"},
    {"E responsible component, once per course", {"UPDATE CorsiCompo SET Tel = NULL" + kCompo3}, Tipo::Anomalia,
     kS4 + "- A 123 - 3 - SEDE TRE\r\n- A 123 - 3 - SEDE TRE\r\n"},
    {"C before E for the same component",
     {"UPDATE CorsiProp SET CompoResp = 2 WHERE SedeInteressata = 1000", "UPDATE CorsiCompo SET Riferimento = ''" + kCompo2},
     Tipo::Anomalia, kS3 + "- A 123 - 2 - SEDE VALLE\r\n"},
    {"other applications do not count",
     {"UPDATE CorsiProp SET NumDoma = 2 WHERE SedeInteressata = 1000", "UPDATE CorsiSediOccUtil SET Riferimento = ''",
      "UPDATE CorsiCompo SET Tel = NULL" + kCompo3},
     Tipo::Nessuna, ""},
    {"no legal seat is an error, never a pass", {"DELETE FROM CorsiCompo" + kCompo1}, Tipo::Errore, ""},
    {"no application row is an error", {"DELETE FROM Installazione"}, Tipo::Errore, ""},
};

TEST(ControlloAnomalie, EveryRuleOnTheFixture) {
  for (const Caso& caso : kCasi) {
    SCOPED_TRACE(caso.nome);
    // A new folder and database for each case, so no change reaches the next. `home` is declared
    // first and therefore destroyed last, after the database object that uses its folder.
    test::TempHome home;
    test::FixtureDb fx(home.file("VESTRAMIL.mdb"));
    // Two courses stand at site 1000, 0002 and 0004. Component 3 answers for both, so clearing its
    // telephone must list SEDE TRE twice.
    fx.decodifiche().registro().domanda(1).corso(1, 2, "0001").corso(1, 1000, "0002").corso(1, 1000, "0004");
    // Component 3 has a five-digit CAP, a municipality, a telephone and a reference person, so it
    // passes until a case clears one of them; an empty e-mail is accepted.
    fx.riga("CorsiCompo", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 3}, {"TipoCompo", "UL"},
                           {"Denominazione", "SEDE TRE"}, {"CodComune", "001001"}, {"Cap", "10100"},
                           {"Tel", "0123"}, {"Email", ""}, {"Riferimento", "NERI"}});
    // Component 3 has no course of its own: being responsible for these is what brings it into the
    // checks.
    fx.esegui("UPDATE CorsiProp SET CompoResp = 3 WHERE SedeInteressata = 1000");
    // An empty reference person here is an anomaly, as a case of the table shows, so the clean
    // fixture needs one.
    fx.esegui("UPDATE CorsiSediOccUtil SET Riferimento = 'VERDI'");
    // Run last, so that a case's values replace those of the fixture.
    for (const QString& sql : caso.modifiche) fx.esegui(sql);
    // The filter and the last field name the same application: courses that a case moves to
    // NumDoma 2 fall outside it.
    const DomandaControllata domanda{FiltroOperatore("A", 123) && db::eq("NumDoma", 1), "A", "123", 1};
    QList<int> passi;
    const EsitoControllo esito = CercaAnomalie(fx.connessione(), domanda, [&](int v) { passi << v; });
    EXPECT_EQ(esito.tipo, caso.tipo) << esito.testo.toStdString();
    if (caso.tipo == Tipo::Errore) {
      EXPECT_FALSE(esito.testo.isEmpty());
    } else {
      EXPECT_EQ(esito.testo, caso.testo);
    }
    // Progress is compared only when nothing is found: a complete run reports 2, 3, 4 and 5, once
    // each and in that order.
    if (caso.tipo == Tipo::Nessuna) {
      EXPECT_EQ(passi, (QList<int>{2, 3, 4, 5}));
    }
  }
}

// The reference person is fixed, so a site built here cannot fail for lacking one; the CAP,
// municipality, e-mail and telephone are left to the case.
SedeControllata Sede(const char* codice, const char* cap, const char* comune, const char* email, const char* tel) {
  return {"A", "123", codice, QString("SEDE ") + codice, cap, comune, email, "ROSSI", tel};
}

TEST(ControlloAnomalie, SitePassesListEveryFailingSiteOfTheFirstFailingPass) {
  // In "length before digits", "1234a" has five characters and passes the length test, while
  // "1234" fails it: only site 2 is listed, although site 1 has a letter and site 2 no telephone.
  // Alone, the same "1234a" is reported by the digits test under the same heading. E-mail
  // anomalies have no heading, just one line for each bad site, so site 8 is missing from the
  // list.
  const struct {
    const char* nome;
    std::vector<SedeControllata> sedi;
    QString testo;
  } casi[] = {
      {"none", {}, ""},
      {"two bad CAPs", {Sede("1", "123", "001001", "", "1"), Sede("2", "12345", "", "", "1"), Sede("3", "123456", "x", "", "1")},
       kS1 + "- A 123 - 1 - SEDE 1\r\n- A 123 - 3 - SEDE 3\r\n"},
      {"length before digits", {Sede("1", "1234a", "x", "", "1"), Sede("2", "1234", "x", "", "")},
       kS1 + "- A 123 - 2 - SEDE 2\r\n"},
      {"digits", {Sede("1", "1234a", "x", "", "")}, kS1 + "- A 123 - 1 - SEDE 1\r\n"},
      {"e-mail lines alone",
       {Sede("7", "", "", "a@b", "1"), Sede("8", "", "", "ok@ente.it", "1"), Sede("9", "", "", "x,y@z.it", "1")},
       "- Sede Int. A 123 - 7: L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'\r\n"
       "- Sede Int. A 123 - 9: L'indirizzo e-mail non può contenere virgole.\r\n"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(AnomalieSedi(caso.sedi), caso.testo);
  }
}

TEST(ControlloAnomalie, BirthDateAndPostalCode) {
  // No date at all is valid; a date given in part, as below without its month, is not.
  EXPECT_TRUE(DataNascitaValida("", "", ""));
  // 2012 is a leap year and 2011 is not, so the same day and month pass here and fail below.
  EXPECT_TRUE(DataNascitaValida("29", "02", "2012"));
  EXPECT_TRUE(DataNascitaValida("1", "2", "1960"));
  EXPECT_FALSE(DataNascitaValida("29", "02", "2011"));
  EXPECT_FALSE(DataNascitaValida("01", "", "1960"));
  EXPECT_FALSE(DataNascitaValida("aa", "bb", "cccc"));
  EXPECT_TRUE(CapValido("00100"));
  // The last four have five characters, and a conversion to a number could accept them; only five
  // digits will do. The empty code is refused here, while the checks on a whole application let an
  // empty CAP pass, so emptiness has to be tested apart.
  for (const char* cap : {"", "0010", "001000", "1.000", "1e300", " 1000", "-1000"}) EXPECT_FALSE(CapValido(cap)) << cap;
}

}  // namespace
