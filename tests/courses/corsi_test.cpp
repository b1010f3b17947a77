// The course window opened on sites with 0, 1 and 3 courses and in a read-only application: what
// it enables, its button sets, the one-time question, the load's error path, closing, the tab
// change that stores a new course, and the rules of its text boxes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "controls/boxbase/twips.h"
#include "corsi_fixture.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "platform/doc/sinks.h"
#include "platform/ui/program_end.h"
#include "printing/globali_stampa.h"
#include "printing/view_stam.h"
#include "shared/globals.h"

namespace test {
namespace {

const QStringList kRecord = {"cmdInserisci", "cmdAiuto", "cmdEsci", "cmdElimina", "cmdSalva", "cmdStampa", "cmdDuplica"};
const QStringList kNavigazione = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};
const QStringList kIngressi = {"cmbCompoResp", "txtQuali",   "cmbAsse",       "cmbMisura",   "cmbAzione",
                               "CmbTipologia", "cmbDest(0)", "cmbScol",       "cmbOra",      "txtNumAll",
                               "txtNumCFU",    "cmbDurata",  "txtParam202(0)", "txt70P(0)",  "chkTORVISNonPres",
                               "cmbAmbitoTerr", "chkPO_1",   "chkM3",         "OptPartner(0)", "OptDelega(1)",
                               "GrdSottoVociSpesa"};
// Off whatever the argument of AbilitaControlli; the partner grid always on.
const QStringList kSempreSpenti = {"txtTotIter", "txtOreFormazione", "txtOreTutoring", "CmdInsPartner", "CmdModPartner",
                                   "CmdCancPartner", "txtDelegaDescrizione", "txtDelegaMotivazioni"};

QString Tutti(const QStringList& nomi, bool acceso) {
  QStringList s;
  for (const QString& n : nomi) s << n + ":" + (acceso ? "1" : "0");
  return s.join(' ');
}

class CorsiTest : public CorsiFixture {
 protected:
  QString schedeAccese(QWidget& f) {
    auto* t = test::Controllo<QTabWidget>(f, "SSTab1");
    QString s;
    for (int i = 0; i < t->count(); ++i) s += t->isTabEnabled(i) ? '1' : '0';
    return s;
  }
};

TEST_F(CorsiTest, SiteWithoutCoursesAsksOnceForAFirstCourse) {
  apri();
  sede(2);
  auto f = finestra();
  EXPECT_EQ(regole.aggControl, 0);
  EXPECT_EQ(regole.collega, 1);
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblGrOpe")->text(), "A");
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblOpe")->text(), "123");
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCompo")->text(), "2");
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), " ---- ");
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblAccorp")->text(), " -- ");
  EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtNumAll")->text(), "20");  // "1", then the typology's ceiling
  // Cleared, then the first axis ran the cascade down to the fixture's single typology.
  EXPECT_EQ(lista(*f, "cmbAsse")->text(), "1  ASSE UNO");
  EXPECT_EQ(lista(*f, "cmbScol")->text(), "");
  EXPECT_EQ(lista(*f, "cmbDurata")->listIndex(), -1);
  EXPECT_EQ(abilitati(*f, kIngressi), Tutti(kIngressi, false));
  EXPECT_EQ(abilitati(*f, kSempreSpenti), Tutti(kSempreSpenti, false));
  EXPECT_TRUE(test::Controllo(*f, "GrdPartner")->isEnabled());
  EXPECT_EQ(abilitati(*f, kRecord), "cmdInserisci:1 cmdAiuto:1 cmdEsci:1 cmdElimina:0 cmdSalva:0 cmdStampa:0 cmdDuplica:0");
  EXPECT_EQ(immagini(*f, kRecord), "imgNuovo imgHelp imgExit imgCanceD imgSalvaD imgStampaD imgDuplicaD");
  EXPECT_EQ(abilitati(*f, kNavigazione), Tutti(kNavigazione, false));
  EXPECT_EQ(immagini(*f, kNavigazione), "imgPrimoD imgDietroD imgAvantiD imgUltimoD imgVaiD");
  EXPECT_EQ(schedeAccese(*f), "111000000011");

  ui->expectMessage(ui::vbNo, "Nessun corso.\nVuoi inserirne uno ? ");
  test::Attiva(*f);
  EXPECT_EQ(ui->pending(), 0);
  // No leaves the window so; activating it again asks nothing.
  f->Form_Activate();
  EXPECT_EQ(ui->messages().size(), 1);
  EXPECT_FALSE(f->Stato().NuovoCorso);
  EXPECT_EQ(abilitati(*f, {"cmbAsse"}), "cmbAsse:0");
}

TEST_F(CorsiTest, YesToTheFirstQuestionStartsANewCourse) {
  auto f = finestraNuovoCorso();
  EXPECT_TRUE(f->Stato().NuovoCorso);
  EXPECT_FALSE(f->Stato().CorsoSalvato);
  EXPECT_EQ(abilitati(*f, kRecord), "cmdInserisci:0 cmdAiuto:1 cmdEsci:1 cmdElimina:0 cmdSalva:1 cmdStampa:0 cmdDuplica:0");
  EXPECT_EQ(abilitati(*f, kNavigazione), Tutti(kNavigazione, false));
  // A component site: no responsible component, the focus on the axis.
  EXPECT_EQ(abilitati(*f, {"cmbCompoResp", "txtQuali", "cmbDest(0)", "txtParam202(0)", "frmAnno(0)"}),
            "cmbCompoResp:0 txtQuali:1 cmbDest(0):1 txtParam202(0):1 frmAnno(0):0");  // no duration yet
  // The focus went to the axis, which the lock of its single entry then disabled.
  EXPECT_EQ(ui->callsOf("focus"), QStringList{"cmbAsse"});
  EXPECT_EQ(test::Controllo<QTabWidget>(*f, "SSTab1")->currentIndex(), 0);
  // The fixture's single axis, activity and action are chosen and locked; its typology follows.
  EXPECT_EQ(lista(*f, "cmbAsse")->text(), "1  ASSE UNO");
  EXPECT_EQ(lista(*f, "CmbTipologia")->text(), "ALTA FORMAZIONE");
  EXPECT_EQ(regole.memorizza, 0);  // nothing shown to store first
}

TEST_F(CorsiTest, SiteWithOneCourseShowsItWithoutNavigation) {
  fx->corso(1, 2, "0001").corso(1, 1, "0002");
  apri();
  sede(2);
  auto f = finestra();
  EXPECT_EQ(regole.aggControl, 1);
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0001");
  EXPECT_EQ(gCorso, "0001");
  EXPECT_FALSE(f->Stato().NessunCorso);
  EXPECT_TRUE(f->Stato().CorsoSalvato);
  EXPECT_EQ(abilitati(*f, kRecord), Tutti(kRecord, true));
  EXPECT_EQ(immagini(*f, kRecord), "imgNuovo imgHelp imgExit imgCance imgSalva imgStampa imgDuplica");
  EXPECT_EQ(abilitati(*f, kNavigazione), Tutti(kNavigazione, false));
  QStringList accesi = kIngressi;
  accesi.removeOne("cmbCompoResp");
  for (const char* bloccata : {"cmbAsse", "cmbMisura", "cmbAzione"}) accesi.removeOne(bloccata);  // single choices
  EXPECT_EQ(abilitati(*f, accesi), Tutti(accesi, true));
  EXPECT_EQ(abilitati(*f, {"cmbCompoResp", "cmbAsse", "cmbMisura", "cmbAzione"}),
            "cmbCompoResp:0 cmbAsse:0 cmbMisura:0 cmbAzione:0");
  EXPECT_EQ(abilitati(*f, kSempreSpenti), Tutti(kSempreSpenti, false));
  EXPECT_EQ(schedeAccese(*f), "111000000011");  // the duration switched the first year on
  test::Attiva(*f);  // no question on a site with courses
}

TEST_F(CorsiTest, SiteWithThreeCoursesStartsOnTheFirst) {
  fx->corso(1, 2, "0007").corso(1, 2, "0003").corso(1, 2, "0005").corso(2, 2, "0001");
  apri();
  sede(2);
  auto f = finestra();
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0003");
  EXPECT_EQ(abilitati(*f, kNavigazione), "cmdFirst:0 cmdPrevious:0 cmdNext:1 cmdLast:1 cmdVai:1");
  EXPECT_EQ(immagini(*f, kNavigazione), "imgPrimoD imgDietroD imgAvanti imgUltimo imgVai");
  // The navigation sets by the key of the course shown, read afresh.
  f->AggiornaNavigazione("00070");
  EXPECT_EQ(abilitati(*f, kNavigazione), "cmdFirst:1 cmdPrevious:1 cmdNext:0 cmdLast:0 cmdVai:1");
  f->AggiornaNavigazione("00050");
  EXPECT_EQ(abilitati(*f, kNavigazione), Tutti(kNavigazione, true));
  f->AggiornaNavigazione("00030");
  EXPECT_EQ(abilitati(*f, kNavigazione), "cmdFirst:0 cmdPrevious:0 cmdNext:1 cmdLast:1 cmdVai:1");
}

TEST_F(CorsiTest, ReadOnlyApplicationWarnsAndDisablesTheInputs) {
  fx->corso(1, 2, "0001").corso(1, 2, "0002");
  apri();
  gDomandaStampata = true;
  sede(2);
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Provincia\nNon sarà possibile modificare i dati dei corsi");
  auto f = finestra();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "Corsi proposti");
  EXPECT_EQ(abilitati(*f, kRecord), "cmdInserisci:0 cmdAiuto:1 cmdEsci:1 cmdElimina:0 cmdSalva:0 cmdStampa:1 cmdDuplica:0");
  EXPECT_EQ(immagini(*f, kRecord), "imgNuovoD imgHelp imgExit imgCanceD imgSalvaD imgStampa imgDuplicaD");
  EXPECT_EQ(abilitati(*f, kNavigazione), "cmdFirst:0 cmdPrevious:0 cmdNext:1 cmdLast:1 cmdVai:1");
  EXPECT_EQ(abilitati(*f, kIngressi), Tutti(kIngressi, false));
  EXPECT_TRUE(test::Controllo(*f, "GrdPartner")->isEnabled());
  // The delegation texts can be read whole through their buttons, and keep their design width.
  for (const char* nome : {"cmdDelegaDescrizione", "cmdDelegaMotivazioni"}) {
    EXPECT_TRUE(test::Controllo(*f, nome)->isEnabled()) << nome;
    EXPECT_FALSE(test::Controllo(*f, nome)->isHidden()) << nome;
  }
  EXPECT_EQ(test::Controllo(*f, "txtDelegaDescrizione")->width(), controls::toPixels(8610));
  test::Attiva(*f);  // never a question in a read-only window
}

TEST_F(CorsiTest, ReadOnlySiteWithoutCoursesHasNoPrintAndNoQuestion) {
  apri();
  gDomandaStampata = true;
  sede(2);
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Provincia");
  auto f = finestra();
  EXPECT_EQ(abilitati(*f, kRecord), "cmdInserisci:0 cmdAiuto:1 cmdEsci:1 cmdElimina:0 cmdSalva:0 cmdStampa:0 cmdDuplica:0");
  EXPECT_EQ(abilitati(*f, kNavigazione), Tutti(kNavigazione, false));
  test::Attiva(*f);
  EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(CorsiTest, OccasionalSiteNamesItsResponsibleComponentFirst) {
  apri();
  sede(1000);
  auto f = finestra();
  // The operator has two applications: the component is listed once.
  EXPECT_EQ(voci(*f, "cmbCompoResp"), (QStringList{"", "1   - SEDE LEGALE ENTE - SL - VIA ROMA 1"}));
  EXPECT_EQ(lista(*f, "cmbCompoResp")->itemData(1).toInt(), 1);
  ui->expectMessage(ui::vbYes, "Nessun corso.");
  test::Attiva(*f);
  EXPECT_TRUE(test::Controllo(*f, "cmbCompoResp")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), test::Controllo(*f, "cmbCompoResp"));
  f->AbilitaControlli(false);
  EXPECT_FALSE(test::Controllo(*f, "cmbCompoResp")->isEnabled());
}

TEST_F(CorsiTest, InserisciStoresTheShownCourseFirst) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  auto f = finestra();
  regole.esito = false;  // the shown course fails its checks: the window stays on it
  QTest::mouseClick(test::Controllo(*f, "cmdInserisci"), Qt::LeftButton);
  EXPECT_EQ(regole.memorizza, 1);
  EXPECT_TRUE(f->Stato().LasciaCorso);
  EXPECT_FALSE(f->Stato().NuovoCorso);
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0001");
  regole.esito = true;
  QTest::mouseClick(test::Controllo(*f, "cmdInserisci"), Qt::LeftButton);
  EXPECT_EQ(regole.memorizza, 2);
  EXPECT_TRUE(f->Stato().NuovoCorso);
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), " ---- ");
  EXPECT_EQ(gCorso, "");
  EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtQuali")->text(), "");
}

TEST_F(CorsiTest, LoadErrorOffersToDeleteTheCourseThenRetries) {
  fx->corso(1, 2, "0001").corso(1, 2, "0002");
  apri();
  sede(2);
  regole.erroriAggControl = 1;
  ui->expectMessage(ui::vbNo, "Il corso che si sta cercando di visualizzare presenta delle anomalie.\n");
  ui->expectMessage(ui::vbRetry, "Errore 94\nUtilizzo non valido di Null\n\nSi è verificato un errore imprevisto,scegliere");
  auto f = finestra();
  EXPECT_EQ(ui->pending(), 0);
  ASSERT_EQ(messaggi().size(), 2u);
  EXPECT_EQ(messaggi()[0].title, "Anomalia del Corso");
  EXPECT_EQ(messaggi()[0].flags, ui::vbYesNo + ui::vbCritical);
  EXPECT_EQ(messaggi()[1].title, "Corsi_Load");
  EXPECT_EQ(messaggi()[1].flags, ui::vbRetryCancel + ui::vbExclamation);
  EXPECT_EQ(regole.aggControl, 2);
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0001");
}

TEST_F(CorsiTest, LoadErrorAnsweredYesDeletesTheCourseAndEnds) {
  fx->corso(1, 2, "0001").corso(1, 2, "0002");
  fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                            {"Corso", "0001"}, {"Accorp", "0"}, {"CodFiscale", "RSSMRA"}});
  apri();
  sede(2);
  regole.erroriAggControl = 1;
  ui->expectMessage(ui::vbYes, "Eliminare il corso?");
  EXPECT_THROW(finestra(), ui::ProgramEnd);
  EXPECT_EQ(valore("SELECT group_concat(Corso) FROM CorsiProp").toString(), "0002");
  // No row keeps the number: its cost and partner rows go with it.
  EXPECT_EQ(valore("SELECT group_concat(Corso) FROM CorsiPropSpese").toString(), "0002");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPartner").toInt(), 0);
}

TEST_F(CorsiTest, ClosingSetsTheCallerBackToMain) {
  apri();
  sede(2);
  gChiamante = "";
  auto f = finestra();
  EXPECT_TRUE(DE.rs(u"QryCorsi").isOpen());
  ui->expectMessage(ui::vbNo, "Nessun corso.");
  test::Attiva(*f);
  QTest::keyClick(f.get(), Qt::Key_Escape);  // Esc is Esci
  EXPECT_EQ(regole.esci, 0);  // no course: closes at once
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(gChiamante, "Main");
  EXPECT_FALSE(DE.rs(u"QryCorsi").isOpen());
}

TEST_F(CorsiTest, EsciOnAShownCourseAsksTheRules) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  auto f = finestra();
  test::Attiva(*f);
  regole.esito = false;
  QTest::mouseClick(test::Controllo(*f, "cmdEsci"), Qt::LeftButton);
  EXPECT_TRUE(f->isVisible());
  regole.esito = true;
  QTest::mouseClick(test::Controllo(*f, "cmdEsci"), Qt::LeftButton);
  EXPECT_EQ(regole.esci, 2);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(CorsiTest, OpeningACostTabStoresANewCourseFirst) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  auto f = finestra();
  auto* schede = test::Controllo<QTabWidget>(*f, "SSTab1");
  schede->setCurrentIndex(2);  // a stored course: nothing is saved
  EXPECT_EQ(regole.salva, 0);
  schede->setCurrentIndex(0);
  QTest::mouseClick(test::Controllo(*f, "cmdInserisci"), Qt::LeftButton);
  lista(*f, "cmbDurata")->setListIndex(1);  // a duration switches the first year on
  ASSERT_TRUE(schede->isTabEnabled(2));
  schede->setCurrentIndex(1);
  EXPECT_EQ(regole.salva, 0);
  schede->setCurrentIndex(2);
  EXPECT_EQ(regole.salva, 1);
  EXPECT_FALSE(f->Stato().LasciaCorso);
  EXPECT_EQ(f->Stato().ContestoAiuto, 22000);
}

TEST_F(CorsiTest, DelegationTextsTakeTheRoomOfTheirHiddenButtonsOnce) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  auto f = finestra();
  f->AbilitaControlli(true);
  f->AbilitaControlli(false);
  const int larga = controls::toPixels(8610) + controls::toPixels(690);
  EXPECT_EQ(test::Controllo(*f, "txtDelegaDescrizione")->width(), larga);
  EXPECT_EQ(test::Controllo(*f, "ShpDelegaMotivazioni")->width(), controls::toPixels(8640) + controls::toPixels(690));
  EXPECT_TRUE(test::Controllo(*f, "cmdDelegaDescrizione")->isHidden());
  EXPECT_EQ(abilitati(*f, kSempreSpenti), Tutti(kSempreSpenti, false));
  EXPECT_EQ(schedeAccese(*f).mid(5, 5), "00000");
}

TEST_F(CorsiTest, CourseNameIsTypedInCapitalsAndLosesItsHashes) {
  auto f = finestraNuovoCorso();
  auto* quali = test::Controllo<QLineEdit>(*f, "txtQuali");
  quali->setFocus();
  QTest::keyClicks(quali, "laurea #1 ");
  QKeyEvent accentata(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("è"));
  QApplication::sendEvent(quali, &accentata);
  EXPECT_EQ(quali->text(), "LAUREA #1 È");
  test::Controllo(*f, "txtNumCFU")->setFocus();
  EXPECT_EQ(quali->text(), "LAUREA SHARP1 È");
  // A text that the substitution would make longer than the field is refused as typed.
  quali->setText(QString(80, 'A') + "##");
  quali->setFocus();
  ui->expectMessage(ui::vbOK, "Il testo supera la lunghezza massima consentita dopo la sostituzione di '#' con 'SHARP'.");
  test::Controllo(*f, "txtNumCFU")->setFocus();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "Verifica dati");
  EXPECT_EQ(quali->text(), QString(80, 'A') + "##");
  EXPECT_EQ(QApplication::focusWidget(), quali);
}

TEST_F(CorsiTest, NumberBoxesTakeDigitsAndShowZeroWhenLeftEmpty) {
  auto f = finestraNuovoCorso();
  auto* cfu = test::Controllo<QLineEdit>(*f, "txtNumCFU");
  cfu->setFocus();
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  QTest::keyClicks(cfu, "6x0");
  EXPECT_EQ(cfu->text(), "60");
  // The students box is locked, empties on focus while it shows 0 and shows 0 again when left empty.
  auto* allievi = test::Controllo<QLineEdit>(*f, "txtNumAll");
  allievi->setText("0");
  allievi->setFocus();
  EXPECT_EQ(allievi->text(), "");
  cfu->setFocus();
  EXPECT_EQ(allievi->text(), "0");
  allievi->setFocus();
  QTest::keyClicks(allievi, "5");
  EXPECT_EQ(allievi->text(), "");
}

// The first year's estimate as the user types it, with the focus rules of the cost boxes.
TEST_F(CorsiTest, CostTabRecomputesAsTheUserTypes) {
  auto f = finestraNuovoCorso();
  lista(*f, "cmbDurata")->setListIndex(1);
  test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(2);
  EXPECT_EQ(regole.salva, 1);  // a new course is stored first (the fake leaves it new)
  auto box = [&](const char* nome) { return test::Controllo<QLineEdit>(*f, nome); };
  auto etichetta = [&](const char* nome) { return test::Controllo<QLabel>(*f, nome)->text(); };
  EXPECT_EQ(box("txtParam202(0)")->text(), "0,00");  // IniSpese's defaults for a new course
  const struct {
    const char* nome;
    const char* testo;
  } digitati[] = {{"txtParam202(0)", "500"}, {"txtParam221(0)", "100"}, {"txtNumOre221(0)", "12"},
                  {"txtParam75(0)", "30"},   {"txtNumOre75(0)", "10"},  {"txt70P(0)", "10"},
                  {"txt71P(0)", "55"},       {"txt72P(0)", "10"},       {"txt73P(0)", "10"},
                  {"txt74P(0)", "15"}};
  for (const auto& d : digitati) {
    QLineEdit* b = box(d.nome);
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, d.testo);
  }
  box("txtParam202(0)")->setFocus();
  EXPECT_EQ(box("txtParam202(0)")->text(), "500,00");
  box("txtParam221(0)")->setFocus();
  EXPECT_EQ(box("txtParam202(0)")->text(), "500,00");
  EXPECT_EQ(box("txtParam221(0)")->text(), "100,00");
  EXPECT_EQ(etichetta("lblTot215(0)"), "1.200,00");
  EXPECT_EQ(etichetta("lblTot75(0)"), "300,00");
  EXPECT_EQ(etichetta("lblTotAnno(0)"), "2.000,00");
  EXPECT_EQ(etichetta("lblTot(0)"), "2.000,00");
  EXPECT_EQ(box("txt71(0)")->text(), "1.100,00");
  EXPECT_EQ(box("txt74(0)")->text(), "300,00");
  EXPECT_EQ(box("txtTotIter")->text(), "22");
  EXPECT_EQ(box("txtOreFormazione")->text(), "12");
  // A point typed in an amount becomes a comma; the hours take whole numbers only.
  box("txtParam75(0)")->setFocus();
  box("txtParam75(0)")->selectAll();
  QTest::keyClicks(box("txtParam75(0)"), "30.5");
  EXPECT_EQ(box("txtParam75(0)")->text(), "30,5");
  EXPECT_EQ(etichetta("lblTot75(0)"), "305,00");
  box("txtNumOre75(0)")->setFocus();
  ui->expectMessage(ui::vbOK, "Carattere non numerico");
  QTest::keyClicks(box("txtNumOre75(0)"), ",");
  EXPECT_EQ(box("txtNumOre75(0)")->text(), "10");
  const CourseValues v = f->Valori();
  EXPECT_EQ(v.spese.Testo(Campo::Param75), "30,50");
  EXPECT_EQ(v.spese.Testo(Campo::TotAnno), "2.005,00");
}

// A number box takes one decimal comma: a second one, or a point that would become one, is dropped
// with the beep and "Carattere non numerico", as KeyNumerico answers every key it refuses, so
// "1.000,50" typed the Italian way never becomes "1,000,50", which is no number. A text that is no
// number all the same (set by code) stays when the cost box is left, for the checks.
TEST_F(CorsiTest, NumberBoxesTakeOneDecimalComma) {
  auto f = finestraNuovoCorso();
  lista(*f, "cmbDurata")->setListIndex(1);
  const struct {
    const char* nome;
    const char* casella;
    const char* prima;  // the box's text, all of it selected before typing; nullptr: the box emptied
    const char* digitato;
    const char* atteso;
    int beep;  // each with its message
  } casi[] = {
      {"an amount typed with a thousands point", "txtParam202(0)", nullptr, "1.000,50", "1,00050", 1},
      {"two commas", "txtParam221(0)", nullptr, "12,,5", "12,5", 1},
      {"a percentage", "txt71P(0)", nullptr, "5.5.", "5,5", 1},
      {"the credits", "txtNumCFU", nullptr, "6,0,", "6,0", 1},
      {"a comma replacing a selection that holds one", "txtParam75(0)", "12,5", "3,4", "3,4", 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    auto* box = test::Controllo<QLineEdit>(*f, c.casella);
    const qsizetype beep = ui->callsOf("beep").size();
    for (int i = 0; i < c.beep; ++i) ui->expectMessage(ui::vbOK, "Carattere non numerico");
    if (c.prima) {
      box->setText(c.prima);
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, c.digitato);
    } else {
      digita(*f, c.casella, c.digitato);
    }
    EXPECT_EQ(box->text(), c.atteso);
    EXPECT_EQ(ui->callsOf("beep").size() - beep, c.beep);
    EXPECT_EQ(ui->pending(), 0);
  }
  auto* box = test::Controllo<QLineEdit>(*f, "txtParam202(0)");
  box->setFocus();
  box->setText("1,000,50");
  test::Controllo(*f, "txtParam221(0)")->setFocus();
  EXPECT_EQ(box->text(), "1,000,50");
  EXPECT_EQ(ui->pending(), 0);
}

// The entry the site picker calls, with the program's rules and print window: Stampa prints the
// shown course's three pages through the print runs.
TEST_F(CorsiTest, OpenedModallyOnTheChosenSiteWithTheProgramsRules) {
  fx->corso(1, 1000, "0004");
  const QDir modelli(VESTRAMIL_RISORSE "/modelli");
  for (const QString& nome : modelli.entryList({"_VESTRAMIL0*.html", "_pVuotoZentor.html"}))
    ASSERT_TRUE(QFile::copy(modelli.filePath(nome), gPathApp + nome)) << nome.toStdString();
  apri();
  gChiamante = "Main";
  doc::RecordingSink stampante;
  FinestraStampaCorso stampa(UsciteStampa{&stampante, stampante.fileSinks(), [](int) {}});
  RegoleCorsiProgramma programma(stampa);
  ui->expectModal("Corsi", [&](QDialog& d) {
    EXPECT_EQ(gSedeInteressata, "1000");
    EXPECT_EQ(test::Controllo<QLabel>(d, "lblDenCompo")->text(), "AULA ESTERNA - VIA VERDI 2");
    EXPECT_EQ(test::Controllo<QLabel>(d, "lblCorso")->text(), "0004");
    EXPECT_EQ(gFiltroCorso.toString(), "GrupOpe = 'A' AND Operatore = 123 AND NumDoma = 1 AND SedeInteressata = 1000"
                                       " AND Corso = '0004'");
    EXPECT_TRUE(DE.rs(u"CorsiPartner").isOpen());
    EXPECT_EQ(test::Controllo<QTableView>(d, "GrdPartner")->model()->headerData(1, Qt::Horizontal).toString(), "CodFiscale");
    ui->expectModal("ViewStam", [](QDialog& v) { static_cast<ViewStam&>(v).Esegui(); });
    ui->expectMessage(ui::vbOK, "Stampa effettuata.");
    QTest::mouseClick(test::Controllo(d, "cmdStampa"), Qt::LeftButton);
    EXPECT_EQ(gTipoStampa, "BOZZA CORSO");
    ASSERT_EQ(stampante.printed().size(), 3);
    EXPECT_TRUE(stampante.printed().at(0).contains("| Corso | **0004** |"));
    EXPECT_TRUE(stampante.printed().at(2).contains("**BOZZA CORSO**"));
    EXPECT_EQ(DE.rs(u"QryCorsi").text(u"Corso"), "0004") << "the list is given back on the shown course";
    QTest::mouseClick(test::Controllo(d, "cmdEsci"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  MostraCorsi("1000", "AULA ESTERNA - VIA VERDI 2", programma);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(gChiamante, "Main");
  EXPECT_FALSE(DE.rs(u"QryCorsi").isOpen());
  gTipoStampa.clear();
}

}  // namespace
}  // namespace test
