// The laboratory types' rules without a window: which answers give a number of laboratories, how
// a description is stored, and the row the laboratory commands write.
#include "platform/db/recordset.h"
#include "sedi_prova.h"
#include "sites/laboratori.h"

namespace test {
namespace {

TEST(NumeroLaboratori, ANumberFromZeroTo32000) {
  struct Caso {
    const char* risposta;
    int atteso;  // -1: refused
  } casi[] = {
      {"3", 3},        {"32000", 32000}, {"32001", -1},   {"0", 0},     {" 12 ", 12},
      {"", -1},        {"tre", -1},      {"12a", -1},     {"-1", -1},   // a count below zero is refused too
      {"2,5", 2},      {"3,5", 4},       {"1.000", 1000}, {"32000,4", -1},  // above the limit before it is made whole
      {"32000,6", -1}, {"1E3", 1000},
  };
  for (const Caso& c : casi) {
    const std::optional<qint16> n = NumeroLaboratori(QString::fromLatin1(c.risposta));
    EXPECT_EQ(n ? int(*n) : -1, c.atteso) << c.risposta;
  }
}

TEST(TipoLaboratorio, TrimmedThenCutTo255InCapitals) {
  EXPECT_EQ(DescrizioneLaboratorio("  aula di chimica  "), "aula di chimica");
  // Trim removes blanks only.
  EXPECT_EQ(DescrizioneLaboratorio("\tlab\n"), "\tlab\n");
  const QString lunga = QString(299, QChar('a')) + QStringLiteral("z");
  EXPECT_EQ(TipoLaboratorio(lunga), QString(255, QChar('A')));
  EXPECT_EQ(TipoLaboratorio(QStringLiteral("laboratorio linguistico è")), "LABORATORIO LINGUISTICO È");
}

class ScriviLaboratorioTest : public SediProva {};

TEST_F(ScriviLaboratorioTest, WritesTheSiteOfTheApplicationIntoTheRow) {
  apri(2);
  const SedeDomanda sede{QStringLiteral("A"), 123, 2, 1000};
  db::Recordset rs(&CorsiDB);
  rs.open(QStringLiteral("CorsiCompoTipoLab"));
  rs.addNew();
  ScriviLaboratorio(rs, sede, 2, QStringLiteral("LABORATORIO LINGUISTICO"));
  // The same row changed in place.
  ScriviLaboratorio(rs, sede, 3, QStringLiteral("AULA INFORMATICA"));
  rs.close();
  EXPECT_EQ(CorsiDB.scalar("SELECT group_concat(GrupOpe || Operatore || '|' || NumDoma || '|' || Componente || '|' ||"
                           " NumLab || '|' || TipoLab, ';') FROM CorsiCompoTipoLab")
                .toString(),
            "A123|2|1000|3|AULA INFORMATICA");
}

}  // namespace
}  // namespace test
