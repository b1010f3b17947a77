// The cost item sums of the course print: the product of three columns over a course's rows at a
// site, main and merged courses alike.
#include <gtest/gtest.h>

#include "printing/somme_voci.h"
#include "shared/de.h"
#include "support/installazione.h"

namespace {

class SommeVoci : public test::InstallazioneTest {
 protected:
  void SetUp() override { apri(); }
};

TEST_F(SommeVoci, CostItemSumsOverMainAndMergedCourses) {
  CorsiDB.execute("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, a11_ParamA1, "
                  "a11_Ore, a11_ParamC1, b1_ParamB1, DurataAnnOre, NumAll) VALUES "
                  "(7,'A',42,999,'0001','00',10,20,1.5,2,100,3), (7,'A',42,999,'0001','01',8,5,2,NULL,100,3), "
                  "(8,'A',42,999,'0001','00',1000,1,1,0,0,0), (7,'A',42,999,'0002','00',1000,1,1,0,0,0)");
  const db::Filter sede = db::eq("GrupOpe", "A") && db::eq("Operatore", 42) && db::eq("NumDoma", 7) &&
                          db::eq("SedeInteressata", 999);
  EXPECT_DOUBLE_EQ(CalcolaImportoA11(sede, "0001"), 380.0);
  EXPECT_DOUBLE_EQ(CalcolaImportoB1(sede, "0001"), 600.0);  // the Null row adds nothing
  EXPECT_DOUBLE_EQ(CalcolaImportoA42(sede, "0001"), 0.0);
  EXPECT_DOUBLE_EQ(CalcolaImportoA11(sede, "0005"), 0.0);
}

}  // namespace
