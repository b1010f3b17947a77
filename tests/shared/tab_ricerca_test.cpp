/*
 * Drives the three search windows, for municipalities, foreign states and institutes, through
 * scripted runs against a small seeded database. A test first queues what should happen, a modal's
 * script or the answer to a message box, and then calls the function that shows the window, since
 * that call returns only once the window is closed. Inside the script, keys and clicks move the
 * current row; after it, the returned value is compared with the globals that carry the same
 * choice. Those globals and the recordsets in DE outlive a test, so the fixture resets the globals
 * and some tests check whether a recordset was left open.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/ui/program_end.h"
#include "shared/de.h"
#include "shared/tab_comu.h"
#include "shared/tab_isti.h"
#include "shared/tab_naz.h"
#include "support/db_prova.h"
#include "support/scripted_scope.h"

namespace {

// The installation's database with a few municipalities, states and institutes.
struct DatabaseRicerca {
  // As a member it is built before the constructor's body runs its inserts on CorsiDB, and
  // destroyed after the destructor's body.
  test::DatabaseProva db;
  DatabaseRicerca() {
    CorsiDB.execute("INSERT INTO Province (PROV, DesProv, SigProv) VALUES ('001', 'Torino', 'TO'), ('002', 'Roma', 'RM')");
    const char* comuni[][4] = {{"001272", "TORINO", "10100", "001"},       {"001236", "SANT'AMBROGIO DI TORINO", "10057", "001"},
                               {"001237", "SAN MAURO TORINESE", "10099", "001"}, {"058091", "ROMA", "00100", "002"},
                               {"001238", "SANT'ANTONINO DI SUSA", "10050", "001"}, {"001240", "SALBERTRAND", "10050", "001"}};
    // Bound parameters let names such as SANT'AMBROGIO go in without doubling the apostrophe.
    for (auto& c : comuni)
      CorsiDB.execute("INSERT INTO Comuni (CodComune, Denominazione, Cap, Prov) VALUES (?, ?, ?, ?)", {c[0], c[1], c[2], c[3]});
    CorsiDB.execute("INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES ('Z110', 'FRANCIA'), ('Z112', 'GERMANIA'), ('Z133', 'SVIZZERA')");
    CorsiDB.execute("INSERT INTO Istituti (CodIsti, DesIsti) VALUES (40001, 'ISTITUTO TECNICO AVOGADRO'), "
                    "(12, 'LICEO SCIENTIFICO GALFER'), (7, 'CONVITTO NAZIONALE'), (9, 'ALTRO LICEO CLASSICO')");
    // A filter or a choice left by an earlier test would otherwise narrow the rows here or pass
    // for a result.
    gFiltroRicerca = db::Filter();
    gCodComune = gDesComune = gCapComune = gSigProvComune = gCodStatoEstero = gDesStatoEstero = gDesIstituto = "";
    gCodIstituto = 0;
  }
  ~DatabaseRicerca() { gFiltroRicerca = db::Filter(); }
};

// Types testo into the window's search box and presses Return, which starts the search. TabComu
// and TabIsti both name their box txtRicComu; TabNaz has its own. The box is cleared first because
// keyClicks adds to what is there, so an empty testo sends Return alone.
void Cerca(QDialog& d, const QString& testo) {
  auto* casella = d.findChild<QLineEdit*>(d.objectName() == "TabNaz" ? "txtRicNaz" : "txtRicComu");
  casella->clear();
  QTest::keyClicks(casella, testo);
  QTest::keyClick(casella, Qt::Key_Return);
}

// The title of the last message box shown.
QString TitoloUltimoMessaggio(const ui::ScriptedInteraction& s) {
  // Backwards, so that the newest message wins; calls of other kinds are passed over, and with no
  // message the title is empty.
  for (auto it = s.calls().rbegin(); it != s.calls().rend(); ++it)
    if (it->kind == "message") return it->title;
  return QString();
}

void Clicca(QDialog& d, const char* nome) { d.findChild<QAbstractButton*>(nome)->click(); }

}  // namespace

TEST(TabComu, SearchFindsTheFirstNameInOrderAndConfirmWritesTheResults) {
  DatabaseRicerca dbr;
  test::ScriptedScope s;
  s->expectModal("TabComu", [](QDialog& d) {
    auto& t = static_cast<TabComu&>(d);
    EXPECT_EQ(t.windowTitle(), "Tabella Comuni");
    Cerca(d, "san");  // typed letters turn upper case
    EXPECT_EQ(d.findChild<QLineEdit*>("txtRicComu")->text(), "SAN");
    EXPECT_EQ(t.TestoColonna(1), "SAN MAURO TORINESE");
    // The same search again stays on the same row: it does not go on to the next match,
    // SANT'AMBROGIO DI TORINO.
    Cerca(d, "SAN");
    EXPECT_EQ(t.TestoColonna(1), "SAN MAURO TORINESE");
    Cerca(d, "SANT'A");  // the apostrophe is a character of the name
    EXPECT_EQ(t.TestoColonna(1), "SANT'AMBROGIO DI TORINO");
    Cerca(d, "");
    EXPECT_EQ(t.TestoColonna(1), "ROMA");
    Cerca(d, "SANT'AN");
    Clicca(d, "cmdSele2");
  });
  s->setWaitCursor(true);  // the caller's hourglass, which the window takes away once loaded
  const std::optional<ComuneScelto> scelto = MostraTabComu();
  EXPECT_EQ(s->waitCursorDepth(), 0);
  ASSERT_TRUE(scelto);
  EXPECT_EQ(scelto->codice, "001238");
  EXPECT_EQ(scelto->denominazione, "SANT'ANTONINO DI SUSA");
  EXPECT_EQ(scelto->cap, "10050");
  // The municipality row holds only province 001; TO is that province's SigProv.
  EXPECT_EQ(scelto->sigProv, "TO");
  EXPECT_EQ(gCodComune, "001238");
  EXPECT_EQ(gDesComune, "SANT'ANTONINO DI SUSA");
  EXPECT_EQ(gCapComune, "10050");
  EXPECT_EQ(gSigProvComune, "TO");
  EXPECT_FALSE(DE.rs(u"QryComuni").isOpen());  // closed with the window, its filter cleared
  EXPECT_TRUE(DE.rs(u"QryComuni").filter().isEmpty());
}

TEST(TabComu, NoMatchKeepsTheRowAndAFilterLimitsTheRows) {
  DatabaseRicerca dbr;
  test::ScriptedScope s;
  gFiltroRicerca = db::eq("Prov", "001");
  s->expectModal("TabComu", [&](QDialog& d) {
    auto& t = static_cast<TabComu&>(d);
    // Six municipalities less ROMA, the one in province 002.
    EXPECT_EQ(DE.rs(u"QryComuni").recordCount(), 5);
    // Only the start of a name counts here: SANT'AMBROGIO DI TORINO comes earlier in the order and
    // contains the text, yet the row found is TORINO.
    Cerca(d, "TORINO");
    // Queued before the search, because the box opens while Return is still being handled.
    s->expectMessage(ui::vbOK, "Nessun comune trovato");
    Cerca(d, "ROMA");  // filtered out
    EXPECT_EQ(TitoloUltimoMessaggio(*s), "Ricerca comune");
    EXPECT_EQ(t.TestoColonna(1), "TORINO");
    Clicca(d, "cmdEsci2");
  });
  gCodComune = "";
  EXPECT_FALSE(MostraTabComu());
  EXPECT_EQ(gCodComune, "");  // cancel writes nothing
}

TEST(TabComu, ConfirmWithoutARowAsksToChooseOrLeave) {
  DatabaseRicerca dbr;
  test::ScriptedScope s;
  gFiltroRicerca = db::Filter::none();
  s->expectModal("TabComu", [&](QDialog& d) {
    s->expectMessage(ui::vbOK, "Nessun comune trovato");
    Cerca(d, "X");  // an empty list: the message, nothing else
    s->expectMessage(ui::vbOK, "Selezionare un comune oppure Uscire");
    Clicca(d, "cmdSele2");
    // The refused confirm leaves the window open, so the script still has to leave it by cmdEsci2.
    EXPECT_TRUE(d.isVisible());
    Clicca(d, "cmdEsci2");
  });
  EXPECT_FALSE(MostraTabComu());
  EXPECT_EQ(gCodComune, "");
}

TEST(TabComu, AnOpeningFailureOffersRetryAndCancelEndsTheProgram) {
  DatabaseRicerca dbr;
  test::ScriptedScope s;
  DE.rs(u"QryComuni").setActiveConnection(nullptr);  // the command lost its connection: 3709
  // The scripted answer is Cancel; no modal is queued, as the failure comes before the window is
  // shown.
  s->expectMessage(ui::vbCancel, "Errore 3709");
  EXPECT_THROW(MostraTabComu(), ui::ProgramEnd);
  EXPECT_TRUE(s->calls().back().text.endsWith(
      "\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione."));
  EXPECT_EQ(s->calls().back().flags, ui::vbRetryCancel + ui::vbExclamation);
  // DE is shared with later tests, and QryComuni was left without a connection above.
  RicollegaComandiDE();
}

TEST(TabNaz, EmptySearchGoesToTheFirstStateAndTheTableStaysOpen) {
  DatabaseRicerca dbr;
  test::ScriptedScope s;
  s->expectModal("TabNaz", [&](QDialog& d) {
    auto& t = static_cast<TabNaz&>(d);
    EXPECT_NE(d.findChild<QTableView*>("GrdNaz"), nullptr);
    Cerca(d, "GER");
    EXPECT_EQ(t.TestoColonna(0), "Z112");
    Cerca(d, "");
    EXPECT_EQ(t.TestoColonna(1), "FRANCIA");
    s->expectMessage(ui::vbOK, "Nessuno Stato trovato");
    Cerca(d, "SPAGNA");
    EXPECT_EQ(TitoloUltimoMessaggio(*s), "Ricerca stato");
    // The user clicks the third row of the grid: that row becomes the current one.
    auto* griglia = d.findChild<QTableView*>("GrdNaz");
    // Row 2 counted from zero is SVIZZERA, after FRANCIA and GERMANIA. visualRect gives viewport
    // coordinates, hence the click on the viewport and not on the grid itself.
    const QRect riga = griglia->visualRect(griglia->model()->index(2, 1));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
    Clicca(d, "cmdSele2");
  });
  const std::optional<StatoEsteroScelto> scelto = MostraTabNaz();
  ASSERT_TRUE(scelto);
  EXPECT_EQ(scelto->codice, "Z133");
  EXPECT_EQ(scelto->descrizione, "SVIZZERA");
  EXPECT_EQ(gCodStatoEstero, "Z133");
  EXPECT_EQ(gDesStatoEstero, "SVIZZERA");
  EXPECT_TRUE(DE.rs(u"StatiEsteri").isOpen());
}

TEST(TabIsti, SearchFindsNamesContainingTheText) {
  DatabaseRicerca dbr;
  test::ScriptedScope s;
  s->expectModal("TabIsti", [&](QDialog& d) {
    auto& t = static_cast<TabIsti&>(d);
    Cerca(d, "LICEO");
    // A search by the start of the name would have stopped at LICEO SCIENTIFICO GALFER instead.
    EXPECT_EQ(t.TestoColonna(1), "ALTRO LICEO CLASSICO");  // first in name order that contains it
    s->expectMessage(ui::vbOK, "Nessun istituto trovato");
    Cerca(d, "POLITECNICO");
    Cerca(d, "AVOGADRO");
    Clicca(d, "cmdSele2");
  });
  const std::optional<IstitutoScelto> scelto = MostraTabIsti();
  ASSERT_TRUE(scelto);
  // Above 32767, so the code also shows that it is not squeezed into a signed 16-bit number.
  EXPECT_EQ(scelto->codice, 40001);
  EXPECT_EQ(scelto->descrizione, "ISTITUTO TECNICO AVOGADRO");
  EXPECT_EQ(gCodIstituto, 40001);
  EXPECT_EQ(gDesIstituto, "ISTITUTO TECNICO AVOGADRO");
  EXPECT_FALSE(DE.rs(u"Istituti").isOpen());
}
