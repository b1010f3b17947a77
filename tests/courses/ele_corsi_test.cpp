// The course list of the Vai command: its lines and their order, the shown course selected, the
// chosen course read back from the line's keys, Annulla, and the priority list.
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "corsi_fixture.h"
#include "courses/finestra/ele_corsi.h"
#include "platform/ui/picture_button.h"
#include "shared/globals.h"

namespace test {
namespace {

class EleCorsiTest : public CorsiFixture {
 protected:
  void SetUp() override {
    CorsiFixture::SetUp();
    fx->corso(1, 2, "0003").corso(1, 2, "0002").corso(1, 1, "0001").corso(2, 2, "0009");
    for (const char* accorp : {"12", "1"})
      fx->esegui("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif, "
                 "Priorita) VALUES (1, 'A', 123, 2, '0002', ?, 'ACCORPATO ' || ?, 2)",
                 {accorp, accorp});
    apri();
    sede(2);
    gChiamante = "Vai";
  }
  // The list as the window showing course 0002, code 1, opens it.
  static CorsoElenco mostrato() { return {"0002", "1"}; }
  static QString scelta(const EleCorsi& f) {
    return f.Scelta() ? f.Scelta()->corso + "/" + f.Scelta()->accorp : "nessuna";
  }
  static QStringList righe(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
};

TEST_F(EleCorsiTest, ListsTheSiteByNumberAndCodeWithTheShownCourseSelected) {
  EleCorsi f(mostrato());
  EXPECT_EQ(f.windowTitle(), "Elenco Corsi inseriti");
  EXPECT_EQ(test::Controllo<QLabel>(f, "lblEtichetta")->text(), "Corso - accorpamento - (priorità) - denominazione");
  auto* elenco = test::Controllo<QListWidget>(f, "lstAllCorsi");
  EXPECT_EQ(righe(elenco), (QStringList{"0002 0 - CORSO 0002", "0002 1 - ACCORPATO 1", "0002 12 - ACCORPATO 12",
                                        "0003 0 - CORSO 0003"}));
  EXPECT_EQ(elenco->currentRow(), 1);
  EXPECT_EQ(test::Controllo<ui::PictureButton>(f, "cmdSele2")->picture(), "imgConferma");
  EXPECT_EQ(test::Controllo<ui::PictureButton>(f, "cmdEsci2")->picture(), "imgAnnulla");
  // Conferma on the selected line, and on a code of two characters, read back whole.
  test::Clicca(f, "cmdSele2");
  EXPECT_EQ(scelta(f), "0002/1");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  elenco->setCurrentRow(2);
  test::Clicca(f, "cmdSele2");
  EXPECT_EQ(scelta(f), "0002/12");
}

TEST_F(EleCorsiTest, ADoubleClickConfirmsAndAnnullaChoosesNothing) {
  {
    EleCorsi f(mostrato());
    auto* elenco = test::Controllo<QListWidget>(f, "lstAllCorsi");
    test::Attiva(f);
    const QRect riga = elenco->visualItemRect(elenco->item(3));
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, riga.center());  // a double click starts so
    QTest::mouseDClick(elenco->viewport(), Qt::LeftButton, {}, riga.center());
    EXPECT_EQ(scelta(f), "0003/0");
  }
  EleCorsi f(mostrato());
  test::Controllo<QListWidget>(f, "lstAllCorsi")->setCurrentRow(0);
  test::Clicca(f, "cmdEsci2");
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(scelta(f), "nessuna");
}

TEST_F(EleCorsiTest, OutsideTheVaiModeTheListStaysEmpty) {
  gChiamante = "";
  EleCorsi f(mostrato());
  EXPECT_EQ(test::Controllo<QListWidget>(f, "lstAllCorsi")->count(), 0);
  test::Clicca(f, "cmdSele2");  // nothing chosen: nothing read back
  EXPECT_EQ(scelta(f), "nessuna");
}

TEST_F(EleCorsiTest, ThePriorityListIsShownAndTheListStaysOpen) {
  EleCorsi f(mostrato());
  test::Attiva(f);
  test::Clicca(f, "cmdStampaElenco");
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{home.file("ElencoPrioritaDomanda1.txt")});
  EXPECT_TRUE(f.isVisible());
  // A folder that cannot be written: the error is told, the list stays open.
  gPathApp = home.file("manca") + "/";
  ui->expectMessage(ui::vbOK, "Errore in EleCorsi.cmdStampaElenco - 75 - ");
  test::Clicca(f, "cmdStampaElenco");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace test
