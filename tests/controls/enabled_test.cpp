// Enabled of both text boxes is the inner box's own state, not what a disabled container makes of
// it: a host disables frames and tab pages around its boxes.
#include <gtest/gtest.h>

#include "controls/dunbox/dunbox.h"
#include "controls/velbox/velbox.h"

using controls::PropertyBag;

namespace {

template <class Box>
void EnabledIsTheBoxsOwnState(const char* interna) {
  QWidget cornice;
  auto* box = new Box(&cornice);
  cornice.setEnabled(false);
  EXPECT_TRUE(box->Enabled());
  PropertyBag salvate;
  box->WriteProperties(salvate);
  EXPECT_FALSE(salvate.contains("Enabled"));

  // Reloaded inside another disabled frame, it comes back usable with its frame.
  QWidget altra;
  altra.setEnabled(false);
  auto* copia = new Box(&altra);
  copia->ReadProperties(salvate);
  altra.setEnabled(true);
  EXPECT_TRUE(copia->Enabled());
  EXPECT_TRUE(copia->template findChild<QWidget*>(interna)->isEnabled());

  // Disabled on its own, it stays so when its frame comes back.
  box->setEnabled(false);
  EXPECT_FALSE(box->Enabled());
  PropertyBag spente;
  box->WriteProperties(spente);
  EXPECT_EQ(spente.ReadProperty("Enabled"), QVariant(false));
  cornice.setEnabled(true);
  EXPECT_FALSE(box->Enabled());
  EXPECT_FALSE(box->template findChild<QWidget*>(interna)->isEnabled());
}

TEST(BoxEnabled, Velbox) {
  EnabledIsTheBoxsOwnState<Velbox>("Text1");
  // A new instance placed in a disabled frame starts enabled.
  QWidget cornice;
  cornice.setEnabled(false);
  auto* nuova = new Velbox(&cornice);
  nuova->InitProperties();
  cornice.setEnabled(true);
  EXPECT_TRUE(nuova->Enabled());
}

TEST(BoxEnabled, Dunbox) { EnabledIsTheBoxsOwnState<Dunbox>("txt"); }

}  // namespace
