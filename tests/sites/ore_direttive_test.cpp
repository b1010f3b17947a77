// The hours per directive without a window: a confirm inserts or overwrites the directive's row of
// the site, the deletes take one directive or the whole site, and nothing reaches the rows of
// another site, application or operator.
#include "sedi_prova.h"
#include "sites/ore_direttive.h"

namespace test {
namespace {

class OreDirettiveTest : public SediProva {
 protected:
  void SetUp() override {
    SediProva::SetUp();
    // Rows that must never change: another site, another application, another operator.
    for (const auto& [gruppo, operatore, domanda, sede] :
         {std::tuple{"A", 123, 1, 2}, std::tuple{"A", 123, 2, 1}, std::tuple{"B", 123, 1, 1}})
      fx->riga("CorsiCompoOre", {{"GrupOpe", gruppo}, {"Operatore", operatore}, {"NumDoma", domanda},
                                 {"Componente", sede}, {"CodDiret", 1}, {"OreDiurne", 9}, {"OreSerali", 9}});
    apri();
  }
  // The rows of site 1 of application 1 of A/123: directive, day hours, evening hours.
  static QString righe() {
    return CorsiDB
        .scalar("SELECT group_concat(CodDiret || ':' || OreDiurne || '/' || OreSerali, ' ') FROM"
                " (SELECT * FROM CorsiCompoOre WHERE GrupOpe = 'A' AND Operatore = 123 AND NumDoma = 1"
                " AND Componente = 1 ORDER BY CodDiret)")
        .toString();
  }
  static QString altre() {
    return CorsiDB.scalar("SELECT count(*) || '/' || sum(OreDiurne) FROM CorsiCompoOre WHERE OreSerali = 9").toString();
  }
  const SedeDomanda sede{QStringLiteral("A"), 123, 1, 1};
};

TEST_F(OreDirettiveTest, AConfirmAddsTheDirectiveOnceAndThenOverwritesIt) {
  struct Passo {
    qint64 direttiva;
    const char *diurne, *serali, *righe;
  } passi[] = {
      {3, "120", "", "3:120/0"},
      {3, "80", "40", "3:80/40"},
      {1, "", "", "1:0/0 3:80/40"},
      {3, "", "7", "1:0/0 3:0/7"},
  };
  for (const Passo& p : passi) {
    ScriviOreDirettiva(CorsiDB, sede, p.direttiva, QString::fromLatin1(p.diurne), QString::fromLatin1(p.serali));
    EXPECT_EQ(righe(), p.righe) << p.direttiva << " " << p.diurne << "/" << p.serali;
  }
  EXPECT_EQ(altre(), "3/27");
}

TEST_F(OreDirettiveTest, HoursThatAreNoNumberWriteNothing) {
  EXPECT_THROW(ScriviOreDirettiva(CorsiDB, sede, 3, QStringLiteral("dodici"), QString()), plat::RuntimeError);
  EXPECT_EQ(righe(), "");
  // Nothing stays open: the next confirm goes through.
  ScriviOreDirettiva(CorsiDB, sede, 3, QStringLiteral("12"), QString());
  EXPECT_EQ(righe(), "3:12/0");
}

TEST_F(OreDirettiveTest, DeletesTakeOneDirectiveOrTheWholeSite) {
  for (qint64 d : {1, 2, 3}) ScriviOreDirettiva(CorsiDB, sede, d, QString::number(d * 10), QString());
  CancellaOreDirettiva(CorsiDB, sede, 2);
  EXPECT_EQ(righe(), "1:10/0 3:30/0");
  CancellaOreDirettiva(CorsiDB, sede, 2);  // gone already: nothing happens
  EXPECT_EQ(righe(), "1:10/0 3:30/0");
  CancellaOreSede(CorsiDB, sede);
  EXPECT_EQ(righe(), "");
  EXPECT_EQ(altre(), "3/27");
}

}  // namespace
}  // namespace test
