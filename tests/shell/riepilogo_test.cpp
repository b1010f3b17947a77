// The application summary: counted sheets, entered numbers, whole numbers only, printed lock.
#include <QGroupBox>
#include <QLineEdit>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "shell/frm_riep_domanda.h"
#include "shell_fixture.h"
#include "support/clic.h"

namespace {

TEST(NumeroRiepilogo, WholeNumbersOnly) {
  const struct {
    const char* testo;
    std::optional<int> atteso;
  } casi[] = {{"12", 12}, {" 7 ", 7}, {"", 0}, {"0", 0},           {"1,5", std::nullopt},
              {"-3", std::nullopt}, {"1.000", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt}};
  for (const auto& c : casi) EXPECT_EQ(NumeroRiepilogo(c.testo), c.atteso) << c.testo;
}

class RiepilogoTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    fx->domanda(1, 1);
    fx->corso(1, 1, "0001").corso(1, 2, "0002").corso(1, 2, "0003");
    apri();
    rendiCorrente(1);
  }
  QLineEdit* box(QDialog& d, const char* nome) { return d.findChild<QLineEdit*>(nome); }
  QVariant colonna(const char* nome) {
    return valore(QString("SELECT %1 FROM Installazione WHERE NumDoma = 1").arg(nome));
  }
};

TEST_F(RiepilogoTest, CountsAndEnteredNumbers) {
  frmRiepDomanda f;
  f.show();
  // The operator's frame holds one line; the window keeps the size of its design.
  auto* operatore = f.findChild<QGroupBox*>();
  EXPECT_LE(operatore->height(), operatore->sizeHint().height());
  EXPECT_EQ(f.size(), QSize(575, 444));
  EXPECT_EQ(box(f, "txtNumCarCORSI")->text(), "2");
  EXPECT_EQ(box(f, "txtNumHAND")->text(), "3");
  EXPECT_FALSE(box(f, "txtNumHAND")->isEnabled());
  EXPECT_EQ(box(f, "txtnImpegno")->text(), "0");  // Null shown as 0
  // Nothing changed: leaving asks nothing.
  test::Clicca(f, "cmdEsci");
  EXPECT_EQ(f.result(), QDialog::Accepted);

  frmRiepDomanda g;
  box(g, "txtnImpegno")->setText("12");
  box(g, "txtnAdesioniEnti")->setText("3");
  ui->expectMessage(ui::vbNo, "Sono stati modificati uno o più dati.\nSalvare le modifiche ?");
  test::Clicca(g, "cmdEsci");
  EXPECT_TRUE(colonna("nImpegno").isNull());

  frmRiepDomanda h;
  box(h, "txtnImpegno")->setText("12");
  ui->expectMessage(ui::vbYes, "Salvare le modifiche ?");
  test::Clicca(h, "cmdEsci");
  EXPECT_EQ(colonna("nImpegno").toInt(), 12);
  EXPECT_EQ(colonna("nAdesioni").toInt(), 0);  // the shown 0 is stored
  EXPECT_FALSE(DE.rs(u"Installazione").isOpen());
}

TEST_F(RiepilogoTest, TextsThatAreNotWholeNumbersAreRefused) {
  frmRiepDomanda f;
  box(f, "txtnAdesioni")->setText("1,5");
  ui->expectMessage(ui::vbOK, "deve essere un numero intero");
  test::Clicca(f, "cmdConferma");
  EXPECT_NE(f.result(), QDialog::Accepted);
  box(f, "txtnAdesioni")->setText("4");
  box(f, "txtnAdesioniEnti")->setText("dieci");
  ui->expectMessage(ui::vbOK, "deve essere un numero intero");
  test::Clicca(f, "cmdConferma");
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(colonna("nAdesioni").isNull());
  box(f, "txtnAdesioniEnti")->setText(" 10 ");
  test::Clicca(f, "cmdConferma");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(colonna("nAdesioni").toInt(), 4);
  EXPECT_EQ(colonna("nAdesioniEnti").toInt(), 10);
}

// A message box over a refused key takes the focus from the window and gives it back: that neither
// enters nor leaves the box, so a 0 being typed is neither emptied nor put back.
TEST_F(RiepilogoTest, ABoxKeepsItsTextWhileAMessageBoxComesAndGoes) {
  frmRiepDomanda f;
  test::Attiva(f);
  QLineEdit* impegno = box(f, "txtnImpegno");
  impegno->setFocus();
  impegno->clear();
  QTest::keyClicks(impegno, "0");
  QFocusEvent esce(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(impegno, &esce);
  QFocusEvent entra(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(impegno, &entra);
  QTest::keyClicks(impegno, "7");
  EXPECT_EQ(impegno->text(), "07");
  // Leaving the box for another of its window's controls still puts back the 0 of an empty box.
  impegno->clear();
  box(f, "txtnAdesioni")->setFocus();
  EXPECT_EQ(impegno->text(), "0");
}

TEST_F(RiepilogoTest, PrintedApplicationIsLocked) {
  CorsiDB.execute("UPDATE Installazione SET nImpegno = 5");
  gDomandaStampata = true;
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Regione\nNon sarà possibile effettuare modifiche");
  frmRiepDomanda f;
  EXPECT_EQ(ui->pending(), 0);
  for (const char* nome : {"txtnImpegno", "txtnAdesioni", "txtnAdesioniEnti"}) EXPECT_FALSE(box(f, nome)->isEnabled());
  EXPECT_EQ(box(f, "txtnImpegno")->text(), "5");
  test::Clicca(f, "cmdEsci");
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

}  // namespace
