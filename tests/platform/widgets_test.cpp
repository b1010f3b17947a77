#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/runtime_error.h"
#include "platform/ui/click_label.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/picture_store.h"
#include "platform/ui/window_requests.h"
#include "support/gestore_finestre.h"

using namespace ui;

TEST(PictureStore, HoldsEveryPictureWithItsDisabledTwin) {
  const QStringList pairs = {"imgAggiorna", "imgRiass", "imgSalva", "imgNuovo", "imgDuplica", "imgCance",
                             "imgStampa", "imgSend", "ImgATS", "imgPrimo", "imgDietro", "imgAvanti",
                             "imgUltimo", "imgVai"};
  for (const QString& name : pairs) {
    EXPECT_TRUE(PictureStore::has(name)) << name.toStdString();
    EXPECT_TRUE(PictureStore::has(name + "D")) << name.toStdString();
  }
  const QStringList singles = {"imgSfondoMain", "imgSfondoForm", "ImgMouse", "imgSelOper", "imgOperator",
                               "imgComponen", "imgCorsi", "imgHandic", "imgMail", "imgInviaD", "imgHelp",
                               "imgBackup", "imgExit", "imgConferma", "imgAnnulla", "imgStBozza",
                               "ImgSedeLeg", "ImgNEBRIX"};
  for (const QString& name : singles) EXPECT_FALSE(PictureStore::pixmap(name).isNull()) << name.toStdString();
  EXPECT_FALSE(PictureStore::has("imgNonEsiste"));
  EXPECT_TRUE(PictureStore::pixmap("imgNonEsiste").isNull());
}

TEST(PictureButton, DisablingShowsTheTwinPictureAndGreysTheTwinLabel) {
  QWidget window;
  PictureButton button("cmdSalva", "imgSalva", &window);
  QLabel label("Salva", &window);
  setLabelColor(&label, kLabelNormal);
  button.setTwinLabel(&label);
  EXPECT_EQ(button.shownPicture(), "imgSalva");
  button.setEnabled(false);
  EXPECT_EQ(button.shownPicture(), "imgSalvaD");
  EXPECT_EQ(labelColor(&label), kLabelDisabled);
  button.setEnabled(true);
  EXPECT_EQ(labelColor(&label), kLabelNormal);

  PictureButton mail("cmdInvia", QString(), &window);
  mail.setPictures("imgMail", "imgInviaD");
  mail.setEnabled(false);
  EXPECT_EQ(mail.shownPicture(), "imgInviaD");
}

TEST(ClickLabel, ClickAndMouseMoveAreReported) {
  ClickLabel label("lblSalva", "Salva", nullptr);
  label.resize(80, 20);
  QSignalSpy clicks(&label, &ClickLabel::clicked);
  QTest::mouseClick(&label, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
  label.setEnabled(false);
  QTest::mouseClick(&label, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(LookupCombo, SelectingFromCodeRunsTheClickHandlingAtOnce) {
  LookupCombo combo("cmbAsse");
  QStringList seen;
  QObject::connect(&combo, &LookupCombo::clicked, [&] { seen << combo.text(); });
  combo.addEntry("");
  combo.addEntry("A  Asse A");
  combo.addEntry("B  Asse B");
  EXPECT_EQ(combo.listIndex(), -1);  // filling selects nothing
  EXPECT_TRUE(seen.isEmpty());

  combo.setText("B  Asse B");
  ASSERT_EQ(seen, QStringList{"B  Asse B"});  // ran before setText returned
  combo.setListIndex(1);
  combo.setText("b  asse b");  // the entry, whatever the case
  EXPECT_EQ(seen, (QStringList{"B  Asse B", "A  Asse A", "B  Asse B"}));
  combo.setText("");
  EXPECT_EQ(combo.listIndex(), 0);

  try {
    combo.setText("C  Asse C");
    FAIL() << "no error for a text not in the list";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 383);
  }
  EXPECT_EQ(combo.listIndex(), 0);  // the selection is unchanged
  EXPECT_THROW(combo.setListIndex(3), plat::RuntimeError);

  seen.clear();
  combo.clearEntries();
  combo.addEntry("X");
  EXPECT_EQ(combo.listIndex(), -1);
  EXPECT_TRUE(seen.isEmpty());
}

TEST(LookupCombo, UserChoiceRunsTheSameHandling) {
  LookupCombo combo("cmbDurata");
  combo.addEntry("12");
  combo.addEntry("24");
  int clicks = 0;
  QObject::connect(&combo, &LookupCombo::clicked, [&] { ++clicks; });
  combo.show();
  QTest::keyClick(&combo, Qt::Key_Down);  // the user moves to the first entry
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(combo.text(), "12");
}

// A window manager offers to resize or maximise a window unless its smallest and largest sizes
// agree: a fixed window shows with one size, widens for content that grows while it is shown, and
// has its own limits back once hidden.
TEST(FixedFrame, ShownWithOneSizeThatStillFitsItsContent) {
  QDialog window;
  auto* testo = new QLabel("Breve", &window);
  (new QVBoxLayout(&window))->addWidget(testo);
  window.setMinimumWidth(120);
  setFixedFrame(window);
  window.show();
  ASSERT_NE(window.windowHandle(), nullptr);
  const QSize aperta = window.size();
  EXPECT_EQ(window.windowHandle()->minimumSize(), aperta);
  EXPECT_EQ(window.windowHandle()->maximumSize(), aperta);

  // Where a window opens centred, it stays centred as it widens.
  window.move(window.screen()->availableGeometry().center() - window.rect().center());
  const QPoint centro = window.frameGeometry().center();

  testo->setText(QString(90, QLatin1Char('x')));
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(testo->width(), testo->sizeHint().width());
  EXPECT_GT(window.width(), aperta.width());
  EXPECT_LE((window.frameGeometry().center() - centro).manhattanLength(), 1);
  EXPECT_EQ(window.windowHandle()->minimumSize(), window.size());
  EXPECT_EQ(window.windowHandle()->maximumSize(), window.size());

  window.hide();
  EXPECT_EQ(window.minimumWidth(), 120);
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

namespace {

// Counts the times a window is taken off the screen: a window manager's minimise.
struct TakenOff : QObject {
  int count = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !static_cast<QWindow*>(watched)->isExposed()) ++count;
    return false;
  }
};

}  // namespace

// A window manager that draws a minimise button on a fixed window all the same (openbox does, and
// lists minimise among the window's allowed actions) minimises it on a click, as the window's own
// request does here: the window comes back at once, shown. A fixed dialog over it, as the program's
// dialogs stand over its main window, takes that window down with it in openbox: both come back.
// A window free to minimise stays so.
TEST(FixedFrame, NeverStaysMinimised) {
  test::GestoreFinestre gestore;
  if (test::GestoreFinestre::suX11() && !gestore.attivo()) GTEST_SKIP() << "openbox is not installed";
  // Minimised as a window manager does it, once it has taken the window off the screen.
  auto riduci = [&](QDialog& window) {
    TakenOff tolta;
    window.windowHandle()->installEventFilter(&tolta);
    window.showMinimized();
    if (gestore.attivo()) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return tolta.count > 0; })) << "openbox did not minimise it";
    }
  };
  auto tornata = [](QDialog& window) {
    return QTest::qWaitFor([&] { return !window.isMinimized() && window.windowHandle()->isExposed(); });
  };

  QDialog fissa;
  fissa.resize(200, 100);
  setFixedFrame(fissa);
  fissa.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fissa));
  riduci(fissa);
  EXPECT_TRUE(tornata(fissa));

  QDialog sopra(&fissa);
  sopra.resize(120, 60);
  setFixedFrame(sopra);
  sopra.setWindowModality(Qt::ApplicationModal);
  sopra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sopra));
  riduci(sopra);
  EXPECT_TRUE(tornata(sopra));
  EXPECT_TRUE(tornata(fissa));
  sopra.hide();
  fissa.hide();

  QDialog libera;
  libera.resize(200, 100);
  libera.setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  libera.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&libera));
  riduci(libera);
  QCoreApplication::processEvents();
  EXPECT_TRUE(libera.isMinimized());
}
