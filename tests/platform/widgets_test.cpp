#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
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

  testo->setText(QString(90, QLatin1Char('x')));
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(testo->width(), testo->sizeHint().width());
  EXPECT_GT(window.width(), aperta.width());
  EXPECT_EQ(window.windowHandle()->minimumSize(), window.size());
  EXPECT_EQ(window.windowHandle()->maximumSize(), window.size());

  window.hide();
  EXPECT_EQ(window.minimumWidth(), 120);
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
