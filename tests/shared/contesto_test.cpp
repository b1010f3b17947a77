/*
 * Checks how the current application is found, loaded into the global variables and remembered in
 * the settings file. The tests insert rows into Installazione, set keys or gNumDoma, call a loader
 * and compare the globals, the stored NumDoma and the filters. CaricaDomandaINI starts from the
 * stored number, SalvaVarINI from gNumDoma, and CaricaVarINI from the older keys for group,
 * operator, province and progressive. Filters are judged by the rows they select, not by their
 * text. The last tests cover the queries about printed applications, sites and courses.
 */
#include "shared/contesto.h"

#include <gtest/gtest.h>

#include "platform/ui/program_end.h"
#include "support/installazione.h"

namespace {

class Contesto : public test::InstallazioneTest {
 protected:
  void SetUp() override { apri(); }

  // The operator and the printed flag are QVariant so that a test can store Null by passing
  // QVariant().
  void domanda(int numDoma, const QString& gruppo, const QVariant& operatore, const QString& prov, int domanda,
               const QVariant& stampata = 0) {
    CorsiDB.execute("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, Domanda, DenominazioneOP, "
                    "DomandaStampata) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {numDoma, gruppo, operatore, prov, domanda, "ENTE " + QString::number(numDoma), stampata});
  }
  void ini(const QString& chiave, const QString& valore) {
    // The section is a state of the shared settings object, so it is set again before each access.
    gIni().setSezione("BaseDati");
    gIni().Scrivi(chiave, valore);
  }
  QString iniNumDoma() {
    gIni().setSezione("BaseDati");
    // The default text tells a missing key apart from a stored 0 or an empty value.
    return gIni().Leggi("NumDoma", "<assente>");
  }
  // Which of a few CorsiProp rows the condition selects, as "NumDoma/GrupOpe/Operatore".
  QStringList selezionate(const db::Filter& f) {
    // The rows are made anew on each call, so a test can try several filters. Each differs from
    // 7/A/42 in one respect: application, group, operator, or the case of the group. The last has
    // its own course number, which keeps its key distinct even if case is ignored.
    for (const char* sql : {"DELETE FROM CorsiProp",
                            "INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp) "
                            "VALUES (7,'A',42,1,'0001','00'), (8,'A',42,1,'0001','00'), (7,'B',42,1,'0001','00'), "
                            "(7,'A',43,1,'0001','00'), (7,'a',42,1,'0002','00')"})
      CorsiDB.execute(sql);
    db::Recordset rs(&CorsiDB);
    rs.open("CorsiProp");
    rs.setFilter(f);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
      out << rs.text(u"NumDoma") + "/" + rs.text(u"GrupOpe") + "/" + rs.text(u"Operatore");
    return out;
  }
};

TEST_F(Contesto, RestoreAtStartRules) {
  // A stored number with a row wins. Otherwise a sole application is taken, so 9 with only 7
  // present gives 7, while none or several give 0. Leading digits count, as in "7abc", and a
  // number too large gives 0.
  struct Caso {
    const char* ini;  // nullptr: no key
    QList<int> domande;
    int atteso;
  } casi[] = {
      {"7", {7, 8}, 7},          {"9", {7}, 7},      {"9", {7, 8}, 0},   {"9", {}, 0},
      {nullptr, {7}, 7},         {"abc", {7, 8}, 0}, {"7abc", {7, 8}, 7}, {" 8", {7, 8}, 8},
      {"99999999999", {7, 8}, 0},
  };
  for (const Caso& c : casi) {
    CorsiDB.execute("DELETE FROM Installazione");
    // Removing the file keeps the key of one case from reaching the next, above all the case
    // without a key.
    QFile::remove(gPathApp + "VESTRAMIL.INI");
    if (c.ini) ini("NumDoma", c.ini);
    for (int n : c.domande) domanda(n, "A", 42, "001", 1);
    // No case expects -1, so a call that left the variable alone would be noticed even where 0 is
    // expected.
    gNumDoma = -1;
    CaricaDomandaINI();
    const std::string nome = c.ini ? c.ini : "(nessuna)";
    EXPECT_EQ(gNumDoma, c.atteso) << nome;
    // The outcome is written back even where the key was absent or unreadable.
    EXPECT_EQ(iniNumDoma(), QString::number(c.atteso)) << nome;
    EXPECT_EQ(gOper, c.atteso ? "42" : "0") << nome;
  }
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Contesto, SalvaVarINIBuildsTheContextAndItsConditions) {
  domanda(7, "A", 42, "001", 1);
  domanda(8, "A", 42, "002", 2, 1);
  gNumDoma = 7;
  SalvaVarINI();
  EXPECT_EQ(gGrOpe, "A");
  EXPECT_EQ(gOper, "42");
  EXPECT_EQ(gDomanda, 1);
  EXPECT_EQ(gDenominazioneOP, "ENTE 7");
  EXPECT_FALSE(gDomandaStampata);
  // Application 8 of the same operator is printed: only the older loader marks the operator.
  EXPECT_FALSE(gOperatoreStampato);
  EXPECT_EQ(iniNumDoma(), "7");
  // GrupOpe='A' AND Operatore=42 AND NumDoma=7; the group compares without regard to case.
  EXPECT_EQ(selezionate(gFiltroOpe), (QStringList{"7/A/42", "7/a/42"}));
  // CorsiProp.GrupOpe='A' AND CorsiProp.Operatore=42
  EXPECT_EQ(selezionate(gFiltroCorsiProp), (QStringList{"7/A/42", "8/A/42", "7/a/42"}));
}

TEST_F(Contesto, SalvaVarINIEdgeCases) {
  // A number without a row empties the context but keeps the number.
  domanda(7, "A", 42, "001", 1);
  // The context is filled first, so that the emptying by number 5 can be seen.
  gNumDoma = 7;
  SalvaVarINI();
  gNumDoma = 5;
  SalvaVarINI();
  EXPECT_EQ(gNumDoma, 5);
  EXPECT_EQ(gGrOpe, "");
  EXPECT_EQ(gOper, "0");
  EXPECT_EQ(gDomanda, 0);
  // With an empty context the condition must select nothing, rather than drop out and select
  // everything.
  EXPECT_TRUE(selezionate(gFiltroOpe).isEmpty());
  EXPECT_EQ(iniNumDoma(), "5");

  // Operator codes above 16 bits and Null codes.
  domanda(9, "B", 40000, "001", 1);
  domanda(10, "C", QVariant(), "001", 1);
  gNumDoma = 9;
  SalvaVarINI();
  EXPECT_EQ(gOper, "40000");
  gNumDoma = 10;
  SalvaVarINI();
  EXPECT_EQ(gOper, "0");
  EXPECT_TRUE(ui->calls().empty());

  // A Null printed flag is an error: reported, the settings file not written.
  domanda(11, "D", 1, "001", 1, QVariant());
  gNumDoma = 11;
  ui->expectMessage(ui::vbOK, "Errore in 'SalvaVarINI' - ");
  SalvaVarINI();
  // The key still holds 10 from the previous successful call, which shows that 11 was not written.
  EXPECT_EQ(iniNumDoma(), "10");
}

TEST_F(Contesto, CaricaVarINIFromTheOlderKeys) {
  CorsiDB.execute("INSERT INTO Province (PROV, DesProv, SigProv) VALUES ('001','ARDENZA','AZ')");
  // Both applications share group, operator and progressive, so the province alone decides between
  // them.
  domanda(7, "A", 42, "001", 1, 1);
  domanda(8, "A", 42, "002", 1);
  ini("GrOpe", "A");
  ini("Oper", "42");
  ini("Prov", "001");
  ini("Domanda", "1");
  CaricaVarINI();
  EXPECT_EQ(gNumDoma, 7);
  EXPECT_EQ(gDomanda, 1);
  EXPECT_EQ(gIntestazioneRegione, "REGIONE VALDORA");
  EXPECT_TRUE(gDomandaStampata);
  EXPECT_TRUE(gOperatoreStampato);
  // Unlike after SalvaVarINI, this condition does not hold the application number, so 8 is
  // selected too.
  EXPECT_EQ(selezionate(gFiltroOpe), (QStringList{"7/A/42", "8/A/42", "7/a/42"}));

  ini("Prov", "002");
  CaricaVarINI();
  EXPECT_EQ(gNumDoma, 8);
  // Province 002 has no row in Province, and the heading must be emptied rather than keep the
  // earlier region.
  EXPECT_EQ(gIntestazioneRegione, "");
  EXPECT_FALSE(gDomandaStampata);

  ini("Prov", "003");
  CaricaVarINI();
  EXPECT_EQ(gNumDoma, 0);
  EXPECT_EQ(gDomanda, 0);
}

TEST_F(Contesto, OperatorQueries) {
  domanda(7, "A", 42, "001", 3);
  domanda(8, "A", 42, "002", 1, 1);
  EXPECT_TRUE(OperatoreHaDomandaStampata("A", 42));
  EXPECT_FALSE(OperatoreHaDomandaStampata("A", 43));
  EXPECT_TRUE(DomandaProvStampata("A", 42, "002"));
  EXPECT_FALSE(DomandaProvStampata("A", 42, "001"));  // no progressive 1 there
  EXPECT_TRUE(OperatoreHaDomande("a", "42"));
  EXPECT_FALSE(OperatoreHaDomande("A", "7"));
  gGrOpe = "A";
  gOper = "42";
  // Operator 42 has progressives 3 and 1, and 3 is the answer; an operator without applications
  // gives 0.
  EXPECT_EQ(RecuperaDomanda(), "3");
  gOper = "41";
  EXPECT_EQ(RecuperaDomanda(), "0");
  // Empty arguments with no current province answer at once, without reading.
  gProv.clear();
  // With the connection closed a read could not succeed, so a plain false without a message shows
  // that none was tried.
  CorsiDB.close();
  EXPECT_FALSE(DomandaProvStampata(QString(), 0, QString()));
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Contesto, PrintedCheckOffersRetryThenEnds) {
  domanda(7, "A", 42, "001", 1, QVariant());
  // The Null flag makes the check fail. Retry runs it again, the same Null fails it again, and
  // Cancel then ends the program; nothing pending means both boxes appeared.
  ui->expectMessage(ui::vbRetry, "Si è verificato un errore imprevisto,scegliere riprova");
  ui->expectMessage(ui::vbCancel, "Si è verificato un errore imprevisto,");
  EXPECT_THROW(OperatoreHaDomandaStampata("A", 42), ui::ProgramEnd);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(Contesto, CountsOfSitesAndCourses) {
  CorsiDB.execute("INSERT INTO CorsiPropSpese (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno) "
                  "VALUES (7,'A',42,1,'0001','00',1), (7,'A',42,1,'0002','00',1), (7,'A',42,1000,'0003','00',1), "
                  "(8,'A',42,2,'0001','00',1)");
  gNumDoma = 7;
  // Application 7 has three rows at sites 1, 1 and 1000, hence two sites but three courses. The
  // row of application 8 must not count.
  EXPECT_EQ(ContaSediDomanda(), 2);
  EXPECT_EQ(ContaCorsiDomanda(), 3);
  gNumDoma = 9;
  EXPECT_EQ(ContaSediDomanda(), 0);
  EXPECT_EQ(ContaCorsiDomanda(), 0);
}

}  // namespace
