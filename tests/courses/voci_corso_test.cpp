// The look-up lists of the course window read without a window: the entry texts the course
// loader rebuilds, their order, and the conditions on the chosen action and typology.
#include "corsi_fixture.h"
#include "courses/voci_corso.h"

namespace test {
namespace {

// Rows a case adds go in through fx before apri(), and the look-ups then read them back through
// CorsiDB. Testi reduces a list of Voce to its texts in their given order, so one comparison
// checks wording, order and repeated entries together. The code an entry carries is not part of
// that comparison, and is checked apart where it matters.
QStringList Testi(const QList<Voce>& voci) {
  QStringList t;
  for (const Voce& v : voci) t << v.testo;
  return t;
}

// The action whose three codes the rows added below mostly carry, so a row with another code in
// any of the three shows whether a look-up filters on it.
const ChiaveAzione kAzione{"1", "1", "1", true};

class VociCorsoTest : public CorsiFixture {};

TEST_F(VociCorsoTest, EntriesOfTheCascade) {
  fx->riga("Asse", {{"CodAsse", "10"}, {"DesAsse", "ASSE DIECI"}});
  // A null description must still yield an entry: the code, the two separating spaces and nothing
  // after them, "2  ".
  fx->riga("Asse", {{"CodAsse", "2"}, {"DesAsse", QVariant()}});
  fx->riga("AzioneTipologia", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodTipologia", 5},
                               {"DesTipologia", "BREVE"}});
  fx->riga("Destin", {{"CodDest", 3}, {"DesDest", "INOCCUPATI"}});
  fx->riga("AzioneDestin", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"}, {"CodDest", 3}, {"CodTipologia", 10}});
  // Belongs to action 2, so recipient 2 must stay out of the list for kAzione, although the
  // typology is the same.
  fx->riga("AzioneDestin", {{"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "2"}, {"CodDest", 2}, {"CodTipologia", 10}});
  apri();
  db::Connection& c = CorsiDB;
  // Codes are ordered as text, which puts "10" before "2".
  EXPECT_EQ(Testi(VociAsse(c)), (QStringList{"1  ASSE UNO", "10  ASSE DIECI", "2  "}));
  EXPECT_EQ(Testi(VociMisura(c, "1")), QStringList{"1  ATTIVITA' UNO"});
  EXPECT_EQ(Testi(VociMisura(c, "")), QStringList{});
  EXPECT_EQ(Testi(VociAzione(c, "1", "1")), QStringList{"1  AZIONE UNO"});
  // Typologies in the database's own order, the code as data.
  const QList<Voce> tipologie = VociTipologia(c, kAzione);
  EXPECT_EQ(tipologie.size(), 2);
  EXPECT_TRUE(tipologie.contains(Voce{"ALTA FORMAZIONE", 10}));
  EXPECT_TRUE(tipologie.contains(Voce{"BREVE", 5}));
  EXPECT_EQ(Testi(VociDestinatari(c, kAzione, "10")), (QStringList{"1  OCCUPATI", "3  INOCCUPATI"}));
  // Typology 5 exists for this action but no recipient row names it, so the list is empty and does
  // not fall back to those of typology 10.
  EXPECT_EQ(Testi(VociDestinatari(c, kAzione, "5")), QStringList{});
  EXPECT_EQ(Testi(VociScolarita(c, kAzione, "10")), QStringList{"1  DIPLOMA"});
  EXPECT_EQ(Testi(VociOrari(c)), QStringList{"1  DIURNO"});
}

TEST_F(VociCorsoTest, TheActionIsMatchedByItsThreeCodes) {
  apri();
  // The typology look-up takes only the action, so a missing or malformed typology leaves its
  // count at 1 and empties the recipients alone. Codes with quotes or OR must be compared as plain
  // values: spliced into the SQL text, they would match rows and the counts would not be 0.
  const struct {
    const char* caso;
    ChiaveAzione azione;
    QString tipologia;
    int tipologie, destinatari;
  } casi[] = {
      {"the action", kAzione, "10", 1, 1},
      {"no action chosen yet", ChiaveAzione{}, "10", 0, 0},
      {"a blank action", ChiaveAzione{"1", "1", "", true}, "10", 0, 0},
      {"codes that would change a query", ChiaveAzione{"1", "1", "1' OR '1'='1", true}, "10", 0, 0},
      {"no typology chosen yet", kAzione, "", 1, 0},
      {"a typology that is no number", kAzione, "10 OR 1=1", 1, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(VociTipologia(CorsiDB, c.azione).size(), c.tipologie);
    EXPECT_EQ(VociDestinatari(CorsiDB, c.azione, c.tipologia).size(), c.destinatari);
  }
  EXPECT_EQ(kAzione.Codice(), "1.1.1");
  EXPECT_EQ(ChiaveAzione{}.Codice(), "");
  // With the first code present the dots of the empty ones remain, while a key with no codes at
  // all gives an empty text.
  EXPECT_EQ((ChiaveAzione{"1", "", "", true}.Codice()), "1..");
}

TEST_F(VociCorsoTest, DurationsKeepRepeatedYearsAndStudentsTakeTheLargestCeiling) {
  // A second interval for year 1, which must appear as a second "1" and not be merged with the
  // first.
  fx->riga("IntervalloOreStage", {{"PROV", "002"}, {"CodAsse", "1"}, {"CodMisura", "1"}, {"CodAzione", "1"},
                                  {"SitIter", "A"}, {"MinOre", 0}, {"MaxOre", 9999}, {"CodTipologia", 10},
                                  {"ProgrAnno", 1}});
  fx->esegui("UPDATE MassimaliPar SET ParC1 = 30 WHERE CodCentro = 7");
  apri();
  EXPECT_EQ(Testi(VociDurata(CorsiDB, kAzione, "10")), (QStringList{"1", "1"}));
  EXPECT_EQ(MassimoAllievi(CorsiDB, kAzione, "10"), 30.0);
  // No match gives nullopt, so a caller can tell a missing ceiling from a ceiling of zero.
  EXPECT_EQ(MassimoAllievi(CorsiDB, kAzione, "11"), std::nullopt);
}

TEST_F(VociCorsoTest, ResponsibleComponentsOfAnOccasionalSite) {
  fx->riga("CorsiCompo", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 12}, {"TipoCompo", "UL"},
                          {"Denominazione", "UNA SEDE DAL NOME DAVVERO MOLTO LUNGO, OLTRE IL LIMITE"},
                          {"CodComune", "999999"}, {"Indirizzo", "VIA LUNGA 9"}});
  // Ties component 12 to occasional site 1000; the look-up goes by site.
  fx->riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 12}, {"SedeOcc", 1000},
                                {"Email", ""}, {"Riferimento", ""}});
  apri();
  // Two applications of the operator: each component once; a municipality unknown to the tables
  // does not hide it.
  const QList<Voce> voci = VociCompoResp(CorsiDB, "A", 123, 1, "1000");
  // The code is padded so that the dash falls in the same column for "1" and "12", and the long
  // name is cut to 35 characters, ending in "LUN".
  EXPECT_EQ(Testi(voci), (QStringList{"1   - SEDE LEGALE ENTE - SL - VIA ROMA 1",
                                      "12  - UNA SEDE DAL NOME DAVVERO MOLTO LUN - UL - VIA LUNGA 9"}));
  EXPECT_EQ(voci[1].dato.toInt(), 12);
  // Blanks around the code are trimmed before padding, so " 7 " lines up like "7".
  EXPECT_EQ(VoceCompoResp(" 7 ", "X", "UL", "V"), "7   - X - UL - V");
  EXPECT_TRUE(VociCompoResp(CorsiDB, "A", 123, 1, "2").isEmpty());  // a component site
  EXPECT_TRUE(VociCompoResp(CorsiDB, "A", 124, 1, "1000").isEmpty());
}

TEST_F(VociCorsoTest, CatalogueLeavesOutTheNotPresentCodes) {
  fx->riga("SettoriProd", {{"AmbitoTerr", "OO"}, {"Codice", "01"}, {"Descrizione", "ALTRO"}});
  apri();
  EXPECT_EQ(Testi(VociAmbitiTerr(CorsiDB)), QStringList{"01  AMBITO UNO"});
  EXPECT_EQ(Testi(VociSettoriProd(CorsiDB, "01")), QStringList{"01  SETTORE UNO"});
  // Sector code "01" now exists under two areas; each request returns only the description of its
  // own area. "OO" is absent from the list of areas above, yet its sectors can still be read.
  EXPECT_EQ(Testi(VociSettoriProd(CorsiDB, "OO")), QStringList{"01  ALTRO"});
}

}  // namespace
}  // namespace test
