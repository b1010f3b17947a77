/*
 * Checks the hover effect that marks the label under the mouse, or the twin label of the button
 * under it. Three global options choose colour, bold and underline, and EvidenziaEtichetta applies
 * them to the named label while putting the others back to normal. AttivaEvidenzia ties that
 * effect to real mouse movement over a window.
 */
#include "shared/evidenzia.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "platform/ui/click_label.h"
#include "platform/ui/picture_button.h"
#include "shared/registro_utente.h"
#include "support/temp_home.h"

namespace {

// A print-and-send style window: two picture buttons with their twin labels and a title label.
struct Finestra {
  // Declared first because the widgets below take its address as their parent while they are being
  // built. The dialog owns and deletes them, so the struct needs no destructor.
  QDialog dialog;
  ui::PictureButton* cmdStampa = new ui::PictureButton("cmdStampa", "imgStampa", &dialog);
  ui::PictureButton* cmdInvia = new ui::PictureButton("cmdInvia", "imgSend", &dialog);
  ui::ClickLabel* lblStampa = new ui::ClickLabel("lblStampa", "Stampa", &dialog);
  ui::ClickLabel* LblInvia = new ui::ClickLabel("LblInvia", "Invia", &dialog);
  QLabel* titolo = new QLabel("Titolo", &dialog);
  Finestra() {
    // Every label starts from a known colour, so a later comparison with kLabelNormal means
    // something.
    for (QLabel* l : {static_cast<QLabel*>(lblStampa), static_cast<QLabel*>(LblInvia), titolo})
      ui::setLabelColor(l, ui::kLabelNormal);
    // The name lacks the "lbl" prefix, which keeps this label out of the effect.
    titolo->setObjectName("Label1");
    cmdStampa->setTwinLabel(lblStampa);
    cmdInvia->setTwinLabel(LblInvia);
  }
};

// The options are globals that outlast a test, so each test sets all three before it relies on
// them.
void Opzioni(bool cambia, bool aumenta, bool sottolinea) {
  gOptCambia = cambia, gOptAumenta = aumenta, gOptSottolinea = sottolinea;
}

}  // namespace

TEST(Evidenzia, OptionsAreReadFromThePerUserValues) {
  test::TempHome home;
  // Each option starts at the opposite of its default, so the checks below fail if the reading
  // leaves one untouched.
  Opzioni(false, true, true);
  LeggiOpzioniEvidenzia();  // nothing stored: the defaults
  EXPECT_TRUE(gOptCambia);
  EXPECT_FALSE(gOptAumenta);
  EXPECT_FALSE(gOptSottolinea);
  ASSERT_TRUE(ScriviValoreUtente("OptCambia", "0"));
  ASSERT_TRUE(ScriviValoreUtente("OptAumenta", "1"));
  // Any stored "2" counts as on, just as "1" does.
  ASSERT_TRUE(ScriviValoreUtente("OptSottolinea", "2"));
  LeggiOpzioniEvidenzia();
  EXPECT_FALSE(gOptCambia);
  EXPECT_TRUE(gOptAumenta);
  EXPECT_TRUE(gOptSottolinea);
  // The values live under the temporary home, so the tests do not touch the real user's settings.
  EXPECT_TRUE(FileValoriUtente().startsWith(home.path()));
}

TEST(Evidenzia, DefaultsChangeOnlyTheColour) {
  Opzioni(true, false, false);
  Finestra f;
  EvidenziaEtichetta("lblStampa", &f.dialog, f.cmdStampa);
  EXPECT_EQ(ui::labelColor(f.lblStampa), ui::kLabelHighlight);
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelNormal);
  EXPECT_FALSE(f.lblStampa->font().bold());
  EXPECT_FALSE(f.lblStampa->font().underline());
  EXPECT_TRUE(f.cmdStampa->testAttribute(Qt::WA_SetCursor));  // the hover pointer

  // The button may be null when only the label matters. Marking this label also takes the
  // highlight off the previous one.
  EvidenziaEtichetta("LblInvia", &f.dialog, nullptr);  // "Lbl" takes part, matched exactly
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelHighlight);
  EXPECT_EQ(ui::labelColor(f.lblStampa), ui::kLabelNormal);
  // A name that matches no label still clears the highlight, which leaves every label normal.
  EvidenziaEtichetta("lblinvia", &f.dialog, nullptr);  // a different case is another name
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelNormal);
}

TEST(Evidenzia, BoldAndUnderlineFollowTheirOptionsAndGreyLabelsNeverChange) {
  Opzioni(true, true, true);
  Finestra f;
  f.cmdInvia->setEnabled(false);  // its twin label turns grey
  EvidenziaEtichetta("lblStampa", &f.dialog, f.cmdStampa);
  EXPECT_TRUE(f.lblStampa->font().bold());
  EXPECT_TRUE(f.lblStampa->font().underline());
  // The grey label refuses the highlight, but the call still resets lblStampa, which was marked
  // before.
  EvidenziaEtichetta("LblInvia", &f.dialog, nullptr);
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelDisabled);
  EXPECT_FALSE(f.LblInvia->font().bold());
  EXPECT_FALSE(f.lblStampa->font().bold());
  EXPECT_EQ(ui::labelColor(f.lblStampa), ui::kLabelNormal);
  EXPECT_EQ(ui::labelColor(f.titolo), ui::kLabelNormal);  // not an "lbl" label
}

TEST(Evidenzia, WithEveryOptionOffNothingChanges) {
  Opzioni(false, false, false);
  Finestra f;
  // Coloured by hand beforehand to show that, with all options off, the call does not even reset a
  // label that is already highlighted.
  ui::setLabelColor(f.lblStampa, ui::kLabelHighlight);
  EvidenziaEtichetta("LblInvia", &f.dialog, f.cmdInvia);
  EXPECT_EQ(ui::labelColor(f.lblStampa), ui::kLabelHighlight);
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelNormal);
}

TEST(Evidenzia, MouseOverButtonLabelAndWindowDrivesTheEffect) {
  Opzioni(true, false, false);
  Finestra f;
  f.dialog.resize(300, 200);
  // The widgets are placed apart, so each mouse position below falls on just one of them.
  f.cmdStampa->setGeometry(10, 10, 40, 40);
  f.cmdInvia->setGeometry(10, 70, 40, 40);
  f.lblStampa->setGeometry(60, 20, 80, 20);
  f.LblInvia->setGeometry(60, 80, 80, 20);
  AttivaEvidenzia(&f.dialog);
  f.dialog.show();
  // The window must really be on screen before mouse moves are sent to its widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.dialog));
  QTest::mouseMove(f.cmdStampa, QPoint(20, 20));
  EXPECT_EQ(ui::labelColor(f.lblStampa), ui::kLabelHighlight);
  QTest::mouseMove(f.LblInvia, QPoint(5, 5));
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelHighlight);
  EXPECT_EQ(ui::labelColor(f.lblStampa), ui::kLabelNormal);
  // This point is clear of the placed widgets, which reach no further than x 140 and y 110, so the
  // dialog itself gets the move.
  QTest::mouseMove(&f.dialog, QPoint(250, 180));
  EXPECT_EQ(ui::labelColor(f.LblInvia), ui::kLabelNormal);
}
