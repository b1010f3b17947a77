// The ATS member rows and the company register's searches on the fixture database, without a window:
// the picker's answer as stored, the counts, the order that puts the lead member first, removing or
// changing exactly one row, and the searches taking the typed text literally.
#include <gtest/gtest.h>

#include "operator/elenco_aziende.h"
#include "operator/membri_ats.h"
#include "operator_prova.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace {

// Runs the member functions and the register searches against real tables. Rows go in through
// InserisciMembroATS and are read back through QryATSAtt in kOrdineMembriATS order, so one
// expected list checks content and order together. A member row is identified by application,
// group, code and site, and a null site is a value of its own, distinct from 0. The search tests
// filter the register to the groups shown and then walk it with the criteria from CriterioRicerca.
class MembriATSTest : public test::OperatoreProva {
 protected:
  db::Connection& c() { return fx->connessione(); }
  // The site is a QVariant so that a test can store either 0 or no site at all.
  void membro(int numDoma, const char* gruppo, qint64 operatore, const QVariant& sede, bool capofila = false) {
    InserisciMembroATS(c(), {numDoma, gruppo, operatore, sede}, capofila);
  }
  // The application's rows in the members' order, "group/code/site/lead/name".
  QStringList righe(int numDoma = 1) {
    // Reads one application through the query. A missing site or name leaves an empty part, as in
    // "B/7//N/AZIENDA PARTNER".
    db::Recordset rs(&c());
    rs.open("QryATSAtt");
    rs.setFilter(db::eq("NumDoma", numDoma));
    rs.setSort(kOrdineMembriATS);
    QStringList r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      r << QStringList{rs.text(u"GrupOpe"), rs.text(u"Operatore"), rs.text(u"Componente"),
                       rs.value(u"Capofila").toBool() ? "S" : "N", rs.text(u"Denominazione")}
               .join('/');
    return r;
  }
};

TEST_F(MembriATSTest, PickerAnswerAsStored) {
  // An empty answer means no site, while "0" is a real site number; mixing them up would make
  // later removals miss the row.
  EXPECT_TRUE(SedeDaRisposta("").isNull());
  EXPECT_EQ(SedeDaRisposta("0"), QVariant(qlonglong(0)));
  EXPECT_EQ(SedeDaRisposta("12"), QVariant(qlonglong(12)));
  // Caught by hand so that the kind of the error can be checked, not just that one was thrown.
  try {
    SedeDaRisposta("X");
    ADD_FAILURE() << "a code that is not a number was taken";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::DataConversion);
  }
}

TEST_F(MembriATSTest, LeadMemberFirstStoredAsOneAndCountsPerApplication) {
  // Inserted out of order, with the lead member third and site 1 of A/124 before its site 0, so
  // insertion order alone cannot give the expected list.
  membro(1, "B", 7, 0);
  membro(1, "A", 124, 1);
  membro(1, "A", 123, 2, true);
  membro(1, "A", 124, 0);
  membro(2, "A", 123, 1, true);
  // The lead member first, whatever its group; a name from the company register.
  EXPECT_EQ(righe(), QStringList({"A/123/2/S/ENTE DI PROVA", "A/124/0/N/SECONDO ENTE", "A/124/1/N/SECONDO ENTE",
                                  "B/7/0/N/AZIENDA PARTNER"}));
  // Stored as 1 and 0, as the transmission file and the printed page read them.
  EXPECT_EQ(c().scalar("SELECT group_concat(Capofila) FROM (SELECT Capofila FROM CorsiOperAtt WHERE NumDoma = 1 "
                       "ORDER BY Capofila DESC)").toString(),
            "1,0,0,0");
  EXPECT_EQ(ContaComponentiATS(c(), 1), 4);
  EXPECT_EQ(ContaCapofila(c(), 1), 1);
  // An application without rows counts as 0 and is not an error.
  EXPECT_EQ(ContaCapofila(c(), 3), 0);

  CancellaComponentiATS(c(), 1);
  EXPECT_EQ(ContaComponentiATS(c(), 1), 0);
  EXPECT_EQ(ContaComponentiATS(c(), 2), 1);  // another application keeps its members
}

TEST_F(MembriATSTest, MemberWithoutRegisterRowTakesTheOperatorsNameOrNone) {
  // A/123 loses its register row and its name now comes from the operator's own data. C/99 has a
  // name in neither place, yet must still be listed.
  fx->esegui("DELETE FROM Operatori WHERE GrupOpe = 'A' AND Operatore = 123");
  membro(1, "A", 123, 1, true);
  membro(1, "C", 99, 0);
  EXPECT_EQ(righe(), QStringList({"A/123/1/S/ENTE DI PROVA", "C/99/0/N/"}));
}

TEST_F(MembriATSTest, SameRowTwiceIsADuplicateAnotherSiteIsNot) {
  membro(1, "A", 124, 1);
  membro(1, "A", 124, 0);
  try {
    membro(1, "A", 124, 1);
    ADD_FAILURE() << "the same member and site went in twice";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::DuplicateKey);
  }
  // The refused insert left the two earlier rows as they were.
  EXPECT_EQ(ContaComponentiATS(c(), 1), 2);
}

TEST_F(MembriATSTest, RemovesOrChangesExactlyTheGivenRow) {
  membro(1, "A", 123, 1, true);
  membro(1, "A", 124, 1);
  membro(1, "A", 124, 0);
  // The same member and site in another application, to show that removal is limited to the given
  // one.
  membro(2, "A", 124, 0);
  membro(1, "B", 7, QVariant());
  // The cases run in sequence on the same rows, and each restano is what remains after all the
  // removals so far, so their order matters. The second repeats the first and must remove 0 rows.
  // Site 0 must not match B/7, stored without a site; only a null site does.
  const struct {
    const char* nome;
    MembroATS riga;
    int tolte;
    QStringList restano;
  } casi[] = {
      {"one site of two", {1, "A", 124, 0}, 1, {"A/123/1/S/ENTE DI PROVA", "A/124/1/N/SECONDO ENTE", "B/7//N/AZIENDA PARTNER"}},
      {"already gone", {1, "A", 124, 0}, 0, {"A/123/1/S/ENTE DI PROVA", "A/124/1/N/SECONDO ENTE", "B/7//N/AZIENDA PARTNER"}},
      {"a site of none matches only none", {1, "B", 7, 0}, 0, {"A/123/1/S/ENTE DI PROVA", "A/124/1/N/SECONDO ENTE", "B/7//N/AZIENDA PARTNER"}},
      {"the site of none", {1, "B", 7, QVariant()}, 1, {"A/123/1/S/ENTE DI PROVA", "A/124/1/N/SECONDO ENTE"}},
      {"the lead member like any other", {1, "A", 123, 1}, 1, {"A/124/1/N/SECONDO ENTE"}},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(RimuoviMembroATS(c(), caso.riga), caso.tolte) << caso.nome;
    EXPECT_EQ(righe(), caso.restano) << caso.nome;
  }
  EXPECT_EQ(righe(2), QStringList({"A/124/0/N/SECONDO ENTE"}));

  // A site given, taken away, given again.
  membro(1, "A", 124, 3);
  // The row is found by its present site, here 3, and then by the null just stored. The order
  // shows the change: A/124 without a site sorts before site 1, and with site 2 after it.
  EXPECT_EQ(ImpostaSedeMembroATS(c(), {1, "A", 124, 3}, QVariant()), 1);
  EXPECT_EQ(righe(), QStringList({"A/124//N/SECONDO ENTE", "A/124/1/N/SECONDO ENTE"}));
  EXPECT_EQ(ImpostaSedeMembroATS(c(), {1, "A", 124, QVariant()}, qlonglong(2)), 1);
  EXPECT_EQ(righe(), QStringList({"A/124/1/N/SECONDO ENTE", "A/124/2/N/SECONDO ENTE"}));
  // The member's first row in the order written.
  EXPECT_EQ(PrimaRigaMembroATS(c(), 1, "A", 124)->componente.toLongLong(), 1);
  // B/7 was removed above, so the result is empty.
  EXPECT_FALSE(PrimaRigaMembroATS(c(), 1, "B", 7).has_value());
}

TEST_F(MembriATSTest, CoursesOfTheApplicationAreCounted) {
  // Two courses for application 1 and one for application 2, which must not be counted with them.
  fx->corso(1, 1, "0001").corso(1, 2, "0002").corso(2, 1, "0001");
  EXPECT_EQ(ContaCorsiCollegati(c(), 1), 2);
  EXPECT_EQ(ContaCorsiCollegati(c(), 3), 0);
}

TEST_F(MembriATSTest, SearchesTakeTheTextLiterallyWithinTheGroupsShown) {
  // Each name holds a character that a pattern search could read as a wildcard or a delimiter.
  // ENTEXUNO is the counterpart of ENTE_UNO: with "_" as a wildcard it would be found too.
  for (const auto& [codice, nome] : std::initializer_list<std::pair<int, const char*>>{
           {10, "ENTE 100% PUBBLICO"}, {11, "ENTE*STELLA"}, {12, "ENTE_UNO"}, {13, "L'ENTE"}, {14, "ENTEXUNO"}})
    fx->riga("Operatori", {{"GrupOpe", "C"}, {"Operatore", codice}, {"Denominazione", nome},
                           {"CodFisc", QString("CF%1").arg(codice)}, {"PartitaIVA", QString("0000000%1").arg(codice)}});
  fx->riga("Operatori", {{"GrupOpe", "F"}, {"Operatore", 1}, {"Denominazione", "ENTE F"}});
  db::Recordset rs(&c());
  rs.open("Operatori");
  rs.setFilter(FiltroTuttiGruppi());
  auto trovati = [&rs](const db::Filter& criterio) {
    QStringList codici;
    // The search includes the current row, so moveNext() has to step past each match or the same
    // row would be found forever.
    for (rs.moveFirst(); rs.find(criterio, 0); rs.moveNext()) codici << rs.text(u"GrupOpe") + rs.text(u"Operatore");
    return codici.join(' ');
  };
  // "l'ente" finding C13 shows that case is ignored and the quote needs no special typing. Names
  // match on any part, but fiscal codes only whole: "CF1" finds nothing although CF10 to CF14
  // begin with it. An empty name matches every row shown.
  const struct {
    RicercaAzienda ricerca;
    const char* testo;
    const char* trovati;
  } casi[] = {
      {RicercaAzienda::Denominazione, "%", "C10"},
      {RicercaAzienda::Denominazione, "*", "C11"},
      {RicercaAzienda::Denominazione, "_", "C12"},
      {RicercaAzienda::Denominazione, "l'ente", "C13"},
      {RicercaAzienda::Denominazione, "ENTE F", ""},  // group F is never shown
      {RicercaAzienda::Denominazione, "", "A123 A124 B7 C10 C11 C12 C13 C14"},
      {RicercaAzienda::CodiceFiscale, "cf12", "C12"},
      {RicercaAzienda::CodiceFiscale, "CF1", ""},  // the whole code
      {RicercaAzienda::PartitaIVA, "000000010", "C10"},
  };
  for (const auto& caso : casi)
    EXPECT_EQ(trovati(CriterioRicerca(caso.ricerca, caso.testo)), caso.trovati) << caso.testo;
  // Replaces the earlier filter, so the empty name that matched eight rows now finds only B7.
  rs.setFilter(FiltroGruppo("B"));
  EXPECT_EQ(trovati(CriterioRicerca(RicercaAzienda::Denominazione, "")), "B7");
}

TEST_F(MembriATSTest, CompanyAlreadyPairedWithTheOperator) {
  fx->riga("CorsiOperAziende", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"GrupOpeAzienda", "B"},
                                {"OperatoreAzienda", 7}});
  // The pairing belongs to one application and one company: changing either gives false.
  EXPECT_TRUE(AziendaGiaSelezionata(c(), 1, "A", 123, "B", 7));
  EXPECT_FALSE(AziendaGiaSelezionata(c(), 2, "A", 123, "B", 7));
  EXPECT_FALSE(AziendaGiaSelezionata(c(), 1, "A", 123, "A", 124));
}

}  // namespace
