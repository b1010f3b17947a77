// The responsible-component picker: its rows, Conferma, Annulla with its question, the close box.
#include <QPushButton>
#include <QTest>

#include "platform/ui/lookup_combo.h"
#include "sedi_fixture.h"
#include "shared/aiuto.h"
#include "sites/finestre/compo_res.h"
#include "support/clic.h"

namespace {

// The window answers through two globals, gCompoResp and gCompoRespScelto, and through
// componenteScelto(). The tests drive it from inside showModal, by a handler registered beforehand
// with expectModal.
class CompoResTest : public test::SediProva {
 protected:
  // As the course reassignment opens it.
  void preimposta() {
    // "0" and false are the values a cancelled window must leave behind, so a cancel that wrote
    // anything would show.
    gCompoResp = QStringLiteral("0");
    gCompoRespScelto = false;
  }
  static ui::LookupCombo* lista(QDialog& d) { return d.findChild<ui::LookupCombo*>(QStringLiteral("cmbCompo")); }
};

// Component 3 has a municipality code that is not known and gets no row. The components are added
// out of order to show that the list sorts them.
TEST_F(CompoResTest, ListsTheComponentsWithAKnownMunicipalityFirstOneChosen) {
  componente(7, QStringLiteral("ISTITUTO SUPERIORE DI STUDI AVANZATI DELLA VALLE"));
  componente(3, QStringLiteral("SEDE SENZA COMUNE"), QStringLiteral("999999"));
  componente(1234, QStringLiteral("SEDE FUORI MISURA"));
  apri();
  preimposta();
  CompoRes c;
  QStringList righe;
  for (int i = 0; i < lista(c)->count(); ++i) righe << lista(c)->itemText(i);
  // Codes are right-aligned in three places and sorted as numbers: as text, 1234 would come before
  // 2. The long name is cut to 35 characters, ending at AVANZAT.
  EXPECT_EQ(righe, QStringList({"  1 - SEDE LEGALE ENTE - SL - VIA ROMA 1", "  2 - SEDE VALLE - UL - VIA PO 3",
                                "  7 - ISTITUTO SUPERIORE DI STUDI AVANZAT - UL - VIA NUOVA 9",
                                "1234 - SEDE FUORI MISURA - UL - VIA NUOVA 9"}));
  EXPECT_EQ(lista(c)->listIndex(), 0);
  EXPECT_EQ(c.windowTitle(), "Componente Responsabile");
  EXPECT_EQ(ContestoAiuto(&c), CompoRes::kContestoAiuto);

  // A code wider than its cell comes back whole.
  ui->expectModal("CompoRes", [](QDialog& d) {
    // Row 3 is component 1234, whose four digits overflow the three-place cell. Reading back only
    // the cell's width would return 123.
    lista(d)->setListIndex(3);
    test::Clicca(d, "cmdConfer");
  });
  ui::service().showModal(c);
  EXPECT_EQ(c.result(), QDialog::Accepted);
  EXPECT_EQ(gCompoResp, "1234");
  EXPECT_TRUE(gCompoRespScelto);
  EXPECT_EQ(c.componenteScelto(), 1234);
}

// Each case holds the clicks to make, the dialog result and the two globals expected afterwards.
// Both ways of leaving without a choice must keep the preset "0" and false.
TEST_F(CompoResTest, AnswersOfTheWindow) {
  apri();
  struct Caso {
    const char* nome;
    std::function<void(ui::ScriptedInteraction&, QDialog&)> azione;
    int risultato;
    const char* compoResp;
    bool scelto;
  } casi[] = {
      {"Conferma on the first row", [](auto&, QDialog& d) { test::Clicca(d, "cmdConfer"); }, QDialog::Accepted, "1", true},
      {"Conferma on the second row",
       [](auto&, QDialog& d) {
         lista(d)->setListIndex(1);
         test::Clicca(d, "cmdConfer");
       },
       QDialog::Accepted, "2", true},
      {"Annulla answered No, then Yes",
       [](ui::ScriptedInteraction& s, QDialog& d) {
         // The answer is queued just before the click that raises the question, since the click
         // does not return until the box is answered.
         s.expectMessage(ui::vbNo, "Annulla l'operazione di spostamento ?");
         test::Clicca(d, "cmdAnnul");
         // No returns to the window with its selection untouched, so the same window can be
         // cancelled again.
         EXPECT_TRUE(d.isVisible());
         EXPECT_EQ(lista(d)->listIndex(), 0);
         s.expectMessage(ui::vbYes, "Annulla l'operazione di spostamento ?");
         test::Clicca(d, "cmdAnnul");
       },
       QDialog::Rejected, "0", false},
      {"the close box, without a question", [](auto&, QDialog& d) { d.close(); }, QDialog::Rejected, "0", false},
  };
  // The globals and the recorded calls are reset for each case; otherwise an earlier choice or
  // message would be counted in the next one.
  for (const Caso& k : casi) {
    preimposta();
    ui->clear();
    CompoRes c;
    ui->expectModal("CompoRes", [&](QDialog& d) { k.azione(*ui, d); });
    ui::service().showModal(c);
    EXPECT_EQ(c.result(), k.risultato) << k.nome;
    EXPECT_EQ(gCompoResp, k.compoResp) << k.nome;
    EXPECT_EQ(gCompoRespScelto, k.scelto) << k.nome;
    // Nothing pending proves that the window opened and that each expected question was really
    // asked.
    EXPECT_EQ(ui->pending(), 0) << k.nome;
    // Only the Annulla case records messages; for the others this loop finds none to check.
    for (const auto& chiamata : ui->calls())
      if (chiamata.kind == "message") {
        EXPECT_EQ(chiamata.title, "Verifica Dati");
        EXPECT_EQ(chiamata.flags, ui::vbYesNo);
      }
  }
}

// With no row to choose, Conferma must refuse and keep the window open, leaving Annulla as the way
// out taken here.
TEST_F(CompoResTest, EmptyListAsksForAComponentUntilCancelled) {
  apri();
  // No component belongs to operator 999, so the list comes up empty. It is set before the window
  // is built, which is when the list is filled.
  gOper = QStringLiteral("999");
  preimposta();
  CompoRes c;
  EXPECT_EQ(lista(c)->count(), 0);
  // Both answers are queued up front and used in order: the refusal for Conferma, then Yes for
  // Annulla.
  ui->expectModal("CompoRes", [this](QDialog& d) {
    ui->expectMessage(ui::vbOK, "Selezionare un componente dalla lista.");
    ui->expectMessage(ui::vbYes, "Annulla l'operazione di spostamento ?");
    test::Clicca(d, "cmdConfer");
    EXPECT_TRUE(d.isVisible());
    test::Clicca(d, "cmdAnnul");
  });
  ui::service().showModal(c);
  // Index 1 is the refusal, told from the cancel question by its vbCritical flag; the entry before
  // it is not examined.
  EXPECT_EQ(ui->calls()[1].title, "Verifica Dati");
  EXPECT_EQ(ui->calls()[1].flags, ui::vbCritical);
  EXPECT_EQ(c.result(), QDialog::Rejected);
  EXPECT_FALSE(gCompoRespScelto);
  EXPECT_FALSE(c.componenteScelto());
}

}  // namespace
