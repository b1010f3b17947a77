/*
 * Drives the proxy settings window, which loads the per-user values Proxy and Porta and stores
 * them again on OK. The two values work as a pair: both empty means the system's settings
 * (optProxy_1, boxes disabled), otherwise the stated proxy is used (optProxy_0, boxes enabled). OK
 * checks the input first, then stores, and closes the window only if storing succeeded. The
 * connection analysis is tested apart, with connection flags set by the test.
 */
#include "transmission/frm_proxy.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "support/scripted_scope.h"
#include "support/tasto_aiuto.h"
#include "support/temp_home.h"
#include "shared/registro_utente.h"
#include "support/clic.h"
#include "support/guasti.h"

namespace {

// Replaces the query for the machine's connection state, so the analysis gives the same result on
// any computer.
class ProxyFinto : public FrmProxy {
 public:
  long flags = 0;
  using FrmProxy::FrmProxy;

 protected:
  long StatoConnessione() const override { return flags; }
};

class Proxy : public ::testing::Test {
 protected:
  void valori(const QString& proxy, const QString& porta) {
    // A failing ASSERT here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(ScriviValoreUtente("Proxy", proxy));
    ASSERT_TRUE(ScriviValoreUtente("Porta", porta));
  }
  template <class T>
  T* find(QWidget& w, const char* name) {
    return test::Controllo<T>(w, QString::fromLatin1(name));
  }
  // Declared before the scripted interface, so the temporary home is created first and outlives
  // it.
  test::TempHome home;
  test::ScriptedScope ui;
};

TEST_F(Proxy, LoadAndSaveTheStoredChoice) {
  valori("", "");
  {
    FrmProxy f;
    EXPECT_TRUE(find<QRadioButton>(f, "optProxy_1")->isChecked());
    EXPECT_FALSE(find<QLineEdit>(f, "txtproxy")->isEnabled());
    EXPECT_FALSE(find<QLineEdit>(f, "TxtPorta")->isEnabled());
    // The same button leads to topic 12000 here and to 15000 when the window is built with true,
    // so the argument selects the help topic.
    EXPECT_EQ(test::AiutoConF1(home, ui, *find<QToolButton>(f, "ImgOk")), 12000);
    QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  // The default "x" tells a value stored as empty from one that is absent.
  EXPECT_EQ(LeggiValoreUtente("Proxy", "x"), "");

  valori("proxy.regione.it", "8080");
  {
    FrmProxy f(true);
    EXPECT_EQ(test::AiutoConF1(home, ui, *find<QToolButton>(f, "ImgOk")), 15000);
    EXPECT_TRUE(find<QRadioButton>(f, "optProxy_0")->isChecked());
    EXPECT_EQ(find<QLineEdit>(f, "txtproxy")->text(), "proxy.regione.it");
    EXPECT_TRUE(find<QLineEdit>(f, "TxtPorta")->isEnabled());
    // OK without any change must write back the same pair.
    QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
  }
  EXPECT_EQ(LeggiValoreUtente("Proxy"), "proxy.regione.it");
  EXPECT_EQ(LeggiValoreUtente("Porta"), "8080");

  // Switching to the system's settings clears both, whatever the boxes hold.
  {
    FrmProxy f;
    // The boxes still hold the old proxy and port at this point; the chosen option decides what is
    // stored, not their text.
    QTest::mouseClick(find<QRadioButton>(f, "optProxy_1"), Qt::LeftButton);
    EXPECT_FALSE(find<QLineEdit>(f, "txtproxy")->isEnabled());
    QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
  }
  EXPECT_EQ(LeggiValoreUtente("Proxy", "x"), "");
  EXPECT_EQ(LeggiValoreUtente("Porta", "x"), "");
}

TEST_F(Proxy, PortIsCheckedBeforeTheAddress) {
  valori("", "");
  FrmProxy f;
  QTest::mouseClick(find<QRadioButton>(f, "optProxy_0"), Qt::LeftButton);
  EXPECT_TRUE(find<QLineEdit>(f, "txtproxy")->isEnabled());
  // Both boxes are empty, yet only the port is asked for: the checks stop at the first one that
  // fails.
  ui->expectMessage(ui::vbOK, "Specificare una porta per il server Proxy");
  QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
  EXPECT_NE(f.result(), QDialog::Accepted);
  // With the port filled in, the next click gets as far as the address check.
  find<QLineEdit>(f, "TxtPorta")->setText("3128");
  ui->expectMessage(ui::vbOK, "Specificare un server Proxy");
  QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->calls().back().title, "PROXY");
  // 3128 stands in the box but was not stored, since nothing is written until both checks pass.
  EXPECT_EQ(LeggiValoreUtente("Porta", "x"), "");
}

// A proxy the full disk does not take: the window stays open saying so, the stored proxy and port
// stay together; with room again the same click stores both.
TEST_F(Proxy, AProxyAFullDiskDoesNotTakeKeepsTheWindowOpen) {
  valori("proxy.regione.it", "8080");
  FrmProxy f;
  find<QLineEdit>(f, "txtproxy")->setText("altro.regione.it");
  find<QLineEdit>(f, "TxtPorta")->setText("3128");
  // The text is compared in full below, where the path of the file is known.
  ui->expectMessage(ui::vbOK);
  {
    // The full disk lasts for this block only, so the later click finds room again with the window
    // and its boxes unchanged.
    test::DiscoPieno disco(8);
    QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
  }
  EXPECT_EQ(ui->messages(), QStringList{"Impossibile memorizzare le impostazioni del proxy: il file " +
                                        home.file("config/Tavra/VESTRAMIL.ini") +
                                        " non si può scrivere (sola lettura o disco pieno)."});
  EXPECT_EQ(ui->calls().back().title, "PROXY");
  // Not Accepted: the window is still open and the typed values are not lost.
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiValoreUtente("Proxy"), "proxy.regione.it");
  EXPECT_EQ(LeggiValoreUtente("Porta"), "8080");

  QTest::mouseClick(find<QToolButton>(f, "ImgOk"), Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiValoreUtente("Proxy"), "altro.regione.it");
  EXPECT_EQ(LeggiValoreUtente("Porta"), "3128");
}

TEST_F(Proxy, ConnectionAnalysisReportsModemThenProxy) {
  ProxyFinto f;
  // The flags are bits that can be set together. Each of these two brings its own box, the modem
  // before the proxy whatever the order here.
  f.flags = FrmProxy::kModem | FrmProxy::kProxy;
  ui->expectMessage(ui::vbOK, "La connessione ad Internet avviene tramite Modem.");
  ui->expectMessage(ui::vbOK, "La connessione ad Internet avviene tramite un Server Proxy. ");
  test::Clicca(f, "CmdControlla");
  // A plain local network brings no box, so the count below is still the two from the first click.
  f.flags = FrmProxy::kLan;
  test::Clicca(f, "CmdControlla");
  EXPECT_EQ(ui->messages().size(), 2);
  EXPECT_TRUE(f.ControllaStato(FrmProxy::kLan | FrmProxy::kModem));
}

}  // namespace
