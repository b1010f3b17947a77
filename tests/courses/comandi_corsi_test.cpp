// The record commands on the real window with the program's rules: a course inserted, saved and
// left, the moves between courses with their save bracket, Esci's questions, the print of one
// course, Vai, and a printed application that is only browsed.
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include <sqlite3.h>

#include "corsi_fixture.h"
#include "shared/destinazione_sede.h"
#include "shared/globals.h"
#include "support/guasti.h"

namespace test {
namespace {

const QStringList kRecord = {"cmdInserisci", "cmdAiuto", "cmdEsci", "cmdElimina", "cmdSalva", "cmdStampa", "cmdDuplica"};
const QStringList kNavigazione = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};
const char* const kTutteAccese = "cmdFirst:1 cmdPrevious:1 cmdNext:1 cmdLast:1 cmdVai:1";
const char* const kPrimo = "cmdFirst:0 cmdPrevious:0 cmdNext:1 cmdLast:1 cmdVai:1";
const char* const kUltimo = "cmdFirst:1 cmdPrevious:1 cmdNext:0 cmdLast:0 cmdVai:1";
const QString kGuid = "SELECT group_concat(Corso || ':' || Guid, ' ') FROM (SELECT * FROM CorsiPropSpese ORDER BY Corso)";
const QString kDiscoPieno = "Errore 61\nDisco pieno\n\nSi è verificato un errore imprevisto,"
                            "scegliere riprova per ritentare l'operazione.";

class ComandiCorsiTest : public CorsiFixture {
 protected:
  // Courses of component 2 in application 1 that pass every check; the window on the first.
  std::unique_ptr<Corsi> corsi(std::initializer_list<const char*> numeri) {
    for (const char* n : numeri) {
      fx->corso(1, 2, n);
      SpeseCoerenti(*fx, 1, 2, n);
    }
    apri();
    sede(2);
    return finestraProgramma();
  }
  // The merged course `accorp` of a stored course: a copy of its row.
  void accorpato(const QString& corso, const QString& accorp, const QString& desQualif) {
    fx->esegui("CREATE TEMP TABLE Copia AS SELECT * FROM CorsiProp WHERE NumDoma = 1 AND Corso = ?", {corso});
    fx->esegui("UPDATE Copia SET Accorp = ?, DesQualif = ?", {accorp, desQualif});
    fx->esegui("INSERT INTO CorsiProp SELECT * FROM Copia");
    fx->esegui("DROP TABLE Copia");
  }
  static QString mostrato(QWidget& f) {
    return test::Controllo<QLabel>(f, "lblCorso")->text() + "/" + test::Controllo<QLabel>(f, "lblAccorp")->text();
  }
  QString colonna(const char* nome, const char* corso) {
    return valore(QString("SELECT %1 FROM CorsiProp WHERE NumDoma = 1 AND Corso = ? AND Accorp = '0'").arg(nome), {corso})
        .toString();
  }
  static void scheda(QWidget& f, int n) { test::Controllo<QTabWidget>(f, "SSTab1")->setCurrentIndex(n); }
  // A tab chosen as the user does, on the tab bar.
  static void clicScheda(QWidget& f, int n) {
    auto* barra = test::Controllo<QTabWidget>(f, "SSTab1")->findChild<QTabBar*>();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(n).center());
  }
  // The estimate (a total of 44.000,00) and the answers of leaving typed on a stored course, then
  // Salva.
  static void completaESalva(QWidget& f) {
    digitaPreventivo(f, {"1000", "100", "400", "30", "100", "10", "60", "10", "10", "10"});
    scheda(f, 10);
    test::Clicca(f, "OptPartner(1)");
    scheda(f, 11);
    test::Clicca(f, "OptDelega(1)");
    test::Clicca(f, "cmdSalva");
  }
  static int schedaMostrata(QWidget& f) { return test::Controllo<QTabWidget>(f, "SSTab1")->currentIndex(); }
  // Types a new course that passes its first checks.
  static void nuovoCorso(QWidget& f) {
    digita(f, "txtQuali", "LAUREA IN PROVA");
    scheda(f, 1);
    lista(f, "cmbDest(0)")->setText("1  OCCUPATI");
    lista(f, "cmbScol")->setText("1  DIPLOMA");
    lista(f, "cmbOra")->setText("1  DIURNO");
    digita(f, "txtNumCFU", "60");
    lista(f, "cmbDurata")->setText("1");
  }
};

TEST_F(ComandiCorsiTest, ACourseIsInsertedSavedLeftAndMovedFrom) {
  auto f = corsi({"0001", "0002"});
  EXPECT_EQ(mostrato(*f), "0001/0");
  const QString prima = righeCorsi();
  // Inserisci stores the shown course as it stands, asking nothing, then starts a new one.
  test::Clicca(*f, "cmdInserisci");
  EXPECT_EQ(righeCorsi(), prima);
  ASSERT_TRUE(f->Stato().NuovoCorso);

  nuovoCorso(*f);
  ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate,\nil record del Corso è stato inserito.\n"
                              "Completare ora la compilazione di ogni sezione.");
  test::Clicca(*f, "cmdSalva");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "Inserimento Corso");
  EXPECT_EQ(messaggi().back().flags, ui::vbInformation);
  // Numbered after the application's highest, stored without a cost row, shown from the database.
  EXPECT_EQ(mostrato(*f), "0003/0");
  EXPECT_EQ(DE.rs(u"QryCorsi").text(u"Corso"), "0003");
  EXPECT_EQ(colonna("DesQualif", "0003"), "LAUREA IN PROVA");
  EXPECT_EQ(colonna("NumCFU", "0003"), "60");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPropSpese WHERE Corso = '0003'").toInt(), 0);
  EXPECT_FALSE(f->Stato().NuovoCorso);
  EXPECT_FALSE(f->Stato().NessunCorso);
  EXPECT_TRUE(f->Stato().CorsoSalvato);
  EXPECT_EQ(abilitati(*f, kRecord), "cmdInserisci:1 cmdAiuto:1 cmdEsci:1 cmdElimina:1 cmdSalva:1 cmdStampa:1 cmdDuplica:1");
  EXPECT_EQ(abilitati(*f, kNavigazione), kUltimo);

  // The estimate and the answers of leaving; Salva now checks everything and writes the cost row.
  scheda(*f, 2);
  completaESalva(*f);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT Param202 || '/' || Param71 || '/' || NumOre221 FROM CorsiPropSpese WHERE Corso = '0003'")
                .toString(),
            "1000.0/26400.0/400");
  EXPECT_EQ(colonna("TotOreIter", "0003") + colonna("Partner", "0003") + colonna("Delega", "0003"), "500NN");
  EXPECT_EQ(mostrato(*f), "0003/0");

  // Unchanged: the move writes nothing (a save would give the cost rows new Guids).
  const QString salvate = righeCorsi();
  const QVariant guid = valore(kGuid);
  test::Clicca(*f, "cmdFirst");
  EXPECT_EQ(mostrato(*f), "0001/0");
  EXPECT_EQ(abilitati(*f, kNavigazione), kPrimo);
  EXPECT_EQ(valore(kGuid), guid);

  // Changed and refused: no move and nothing written.
  digita(*f, "txtQuali", "");
  ui->expectMessage(ui::vbOK, "Inserire una qualifica");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(mostrato(*f), "0001/0");
  EXPECT_EQ(righeCorsi(), salvate);
  EXPECT_EQ(valore(kGuid), guid);

  // Changed and valid: stored, then the move goes on from the course's own place in the list.
  digita(*f, "txtQuali", "CORSO RINOMINATO");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrato(*f), "0002/0");
  EXPECT_EQ(DE.rs(u"QryCorsi").text(u"Corso"), "0002");
  EXPECT_EQ(abilitati(*f, kNavigazione), kTutteAccese);
  EXPECT_EQ(colonna("DesQualif", "0001"), "CORSO RINOMINATO");
  EXPECT_NE(valore(kGuid), guid);
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrato(*f), "0003/0");
  EXPECT_EQ(abilitati(*f, kNavigazione), kUltimo);
  test::Clicca(*f, "cmdPrevious");
  EXPECT_EQ(mostrato(*f), "0002/0");

  // Esci on a changed course: Cancel stays, No leaves without saving.
  digita(*f, "txtNumCFU", "61");
  ui->expectMessage(ui::vbCancel, "Sono stati modificati uno o più dati del corso\nSalvare le modifiche ?");
  test::Clicca(*f, "cmdEsci");
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(messaggi().back().flags, ui::vbYesNoCancel);
  EXPECT_EQ(messaggi().back().title, "Corsi proposti");
  ui->expectMessage(ui::vbNo, "Salvare le modifiche ?");
  test::Clicca(*f, "cmdEsci");
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(colonna("NumCFU", "0002"), "60");
  EXPECT_EQ(valore("SELECT group_concat(Corso || '/' || DesQualif, ', ') FROM CorsiProp").toString(),
            "0001/CORSO RINOMINATO, 0002/CORSO 0002, 0003/LAUREA IN PROVA");
}

// Esci on each state of the window: what it asks, whether the window closes, what is left stored.
TEST_F(ComandiCorsiTest, EsciAsksAsTheCourseStands) {
  const char* const kInserito = "Prime VERIFICHE effettuate";
  const char* const kIncompleto =
      "Il corso corrente non è ancora stato salvato in maniera completa. Uscendo verrà concellato.\nContinuare ?";
  const auto nessuna = [](Corsi&) {};
  const auto inserisci = [](Corsi& f) {
    nuovoCorso(f);
    test::Clicca(f, "cmdSalva");
  };
  const struct Caso {
    const char* nome;
    const char* preparazione;  // SQL on the fixture's course 0001, "" for none; nullptr: no course at all
    std::function<void(Corsi&)> azione;
    std::vector<std::pair<int, const char*>> risposte;
    bool chiusa;
    const char* righe;  // Corso/DesQualif/NumCFU of the courses left | cost rows
    bool nuovo = false;  // an open window shows a new course being entered
  } casi[] = {
      {"a new course, Yes", nullptr, nessuna, {{ui::vbYes, "Nessun corso."}, {ui::vbYes, kIncompleto}}, true, "|0"},
      {"a new course, Cancel", nullptr, nessuna, {{ui::vbYes, "Nessun corso."}, {ui::vbCancel, kIncompleto}}, false,
       "|0", true},
      {"a course just inserted, Yes: deleted",
       nullptr,
       inserisci,
       {{ui::vbYes, "Nessun corso."}, {ui::vbOK, kInserito}, {ui::vbYes, kIncompleto},
        {ui::vbNo, " Nessun corso \n Vuoi inserirne uno ? "}},
       true,
       "|0"},
      {"a course just inserted, Yes, then Yes to a new one: the window stays on it",
       nullptr,
       inserisci,
       {{ui::vbYes, "Nessun corso."}, {ui::vbOK, kInserito}, {ui::vbYes, kIncompleto},
        {ui::vbYes, " Nessun corso \n Vuoi inserirne uno ? "}},
       false,
       "|0",
       true},
      {"a course just inserted, No",
       nullptr,
       inserisci,
       {{ui::vbYes, "Nessun corso."}, {ui::vbOK, kInserito}, {ui::vbNo, kIncompleto}},
       false,
       "0001/LAUREA IN PROVA/60|0"},
      {"a changed course, Yes", "", [](Corsi& f) { digita(f, "txtNumCFU", "90"); },
       {{ui::vbYes, "Salvare le modifiche ?"}}, true, "0001/CORSO 0001/90|1"},
      {"a changed course that fails its checks, Yes", "", [](Corsi& f) { digita(f, "txtQuali", ""); },
       {{ui::vbYes, "Salvare le modifiche ?"}, {ui::vbOK, "Inserire una qualifica"}}, false, "0001/CORSO 0001/60|1"},
      {"an unchanged course that fails the checks of leaving", "UPDATE CorsiProp SET Partner = NULL", nessuna,
       {{ui::vbOK, "Indicare se la realizzazione del corso prevede soggetti partner (Sez. 3.2)"}}, false,
       "0001/CORSO 0001/60|1"},
      {"an unchanged course", "", nessuna, {}, true, "0001/CORSO 0001/60|1"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    if (c.preparazione) {
      fx->corso(1, 2, "0001");
      SpeseCoerenti(*fx, 1, 2, "0001");
      if (*c.preparazione) fx->esegui(c.preparazione);
    }
    apri();
    sede(2);
    for (const auto& [risposta, testo] : c.risposte) ui->expectMessage(risposta, QString::fromUtf8(testo));
    auto f = finestraProgramma();
    c.azione(*f);
    test::Clicca(*f, "cmdEsci");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(!f->isVisible(), c.chiusa);
    if (!c.chiusa) {
      EXPECT_EQ(f->Stato().NuovoCorso, c.nuovo);
    }
    EXPECT_EQ(valore("SELECT ifnull(group_concat(Corso || '/' || DesQualif || '/' || NumCFU), '') || '|' || "
                     "(SELECT COUNT(*) FROM CorsiPropSpese) FROM CorsiProp")
                  .toString(),
              c.righe);
  }
}

// A course stored without its year-1 cost row (a program stopped after its insertion) shows the
// estimate a new course starts with, and the same messages: Salva and a move are refused for what
// the estimate lacks, never for a box left blank; Esci offers to drop it. Nothing is stored until
// the user has typed what the checks ask for and saves, here by moving on.
TEST_F(ComandiCorsiTest, ACourseWithoutItsCostRowStartsFromANewCoursesEstimate) {
  for (const char* n : {"0001", "0002"}) {
    fx->corso(1, 2, n);
    SpeseCoerenti(*fx, 1, 2, n);
  }
  fx->esegui("DELETE FROM CorsiPropSpese WHERE Corso = '0001'");
  apri();
  sede(2);
  auto f = finestraProgramma();
  QStringList preventivo;
  for (const char* nome : {"txtParam202(0)", "txtParam221(0)", "txtNumOre221(0)", "txtParam75(0)", "txtNumOre75(0)",
                           "txt70P(0)", "txt71P(0)", "txt72P(0)", "txt73P(0)", "txt74P(0)"})
    preventivo << test::Controllo<QLineEdit>(*f, nome)->text();
  EXPECT_EQ(preventivo.join(' '), "0,00 0,00 0 0,00 0 0 0 0 0 0");

  const QString prima = righeCorsi();
  for (const char* comando : {"cmdSalva", "cmdNext"}) {
    SCOPED_TRACE(comando);
    scheda(*f, 0);
    ui->expectMessage(ui::vbOK,
                      "Il parametro 'A1' delle spese TUTORING INDIVIDUALIZZATO  deve essere maggiore di 0 euro.");
    test::Clicca(*f, comando);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(mostrato(*f), "0001/0");
    EXPECT_EQ(test::Controllo<QTabWidget>(*f, "SSTab1")->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), test::Controllo(*f, "txtParam75(0)"));
    EXPECT_EQ(righeCorsi(), prima);
  }
  ui->expectMessage(ui::vbNo, "Il corso corrente non è ancora stato salvato in maniera completa. Uscendo verrà "
                              "concellato.\nContinuare ?");
  test::Clicca(*f, "cmdEsci");
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(righeCorsi(), prima);

  // The tutoring and the split typed, the rest left at zero: the move stores the cost row.
  for (const auto& [nome, testo] : {std::pair{"txtParam75(0)", "30"}, {"txtNumOre75(0)", "100"}, {"txt70P(0)", "10"},
                                    {"txt71P(0)", "60"}, {"txt72P(0)", "10"}, {"txt73P(0)", "10"}, {"txt74P(0)", "10"}})
    digita(*f, nome, testo);
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(mostrato(*f), "0002/0");
  EXPECT_EQ(valore("SELECT Param202 || '/' || Param221 || '/' || NumOre221 || '/' || Param75 || '/' || NumOre75 || '/' "
                   "|| Param71 FROM CorsiPropSpese WHERE Corso = '0001'")
                .toString(),
            "0.0/0.0/0/30.0/100/1800.0");
}

// Loading a course switches the cost tabs off and on again: a course stored, left or inserted from
// the cost tab shows that tab still.
TEST_F(ComandiCorsiTest, TheCostTabStaysShown) {
  const struct {
    const char* nome;
    std::function<void(Corsi&)> azione;
    const char* messaggio;  // the one box the action shows, nullptr for none
    const char* mostrato;
  } casi[] = {
      {"Salva", [](Corsi& f) { scheda(f, 2); test::Clicca(f, "cmdSalva"); }, nullptr, "0001/0"},
      {"a move to the next course", [](Corsi& f) { scheda(f, 2); test::Clicca(f, "cmdNext"); }, nullptr, "0002/0"},
      {"a new course stored by choosing the tab",
       [](Corsi& f) {
         test::Clicca(f, "cmdInserisci");
         nuovoCorso(f);
         scheda(f, 2);
       },
       "Prime VERIFICHE effettuate", "0003/0"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    auto f = corsi({"0001", "0002"});
    if (c.messaggio) ui->expectMessage(ui::vbOK, c.messaggio);
    c.azione(*f);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(mostrato(*f), c.mostrato);
    EXPECT_EQ(test::Controllo<QTabWidget>(*f, "SSTab1")->currentIndex(), 2);
  }
}

// A percentage is a whole number in the split, the checks and the row alike: one typed with a
// fraction counts as none in the split, and Salva or a move refuses it with its name, focus and
// tab, storing nothing; whole ones are split, checked and stored as shown (a total of 44.000,00).
TEST_F(ComandiCorsiTest, PercentagesAreWholeInTheSplitTheChecksAndTheRow) {
  const char* const kMemorizzato = "10/4400.0/60/26400.0";
  const struct {
    const char* nome;
    const char *a, *b;  // typed into txt70P(0) and txt71P(0); c) to e) stay 10
    const char* comando;
    const char* rifiuto;  // the refused box's name in the message, nullptr when stored
    const char* fuoco;
    const char* importi;  // txt70(0) and txt71(0) as shown
    const char* riga;     // Param70P/Param70/Param71P/Param71 stored
    const char* mostrato;
  } casi[] = {
      {"9,6 and 60, Salva", "9,6", "60", "cmdSalva", "percentuale a) Preparazione", "txt70P(0)", "0,00 26.400,00",
       kMemorizzato, "0001/0"},
      {"1,5 and 68, Next", "1,5", "68", "cmdNext", "percentuale a) Preparazione", "txt70P(0)", "0,00 29.920,00",
       kMemorizzato, "0001/0"},
      {"a fraction in b), Salva", "10", "60,4", "cmdSalva", "percentuale b) Realizzazione", "txt71P(0)",
       "4.400,00 0,00", kMemorizzato, "0001/0"},
      {"12 and 58, Salva", "12", "58", "cmdSalva", nullptr, nullptr, "5.280,00 25.520,00", "12/5280.0/58/25520.0",
       "0001/0"},
      {"12 and 58, Next", "12", "58", "cmdNext", nullptr, nullptr, "5.280,00 25.520,00", "12/5280.0/58/25520.0",
       "0002/0"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    auto f = corsi({"0001", "0002"});
    scheda(*f, 2);
    digita(*f, "txt70P(0)", c.a);
    digita(*f, "txt71P(0)", c.b);
    scheda(*f, 0);
    auto* a = test::Controllo<QLineEdit>(*f, "txt70(0)");
    auto* b = test::Controllo<QLineEdit>(*f, "txt71(0)");
    EXPECT_EQ(a->text() + " " + b->text(), QString(c.importi));
    if (c.rifiuto)
      ui->expectMessage(ui::vbOK, "Il valore indicato per " + QString::fromUtf8(c.rifiuto) + " non è valido.");
    test::Clicca(*f, c.comando);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(mostrato(*f), c.mostrato);
    EXPECT_EQ(valore("SELECT Param70P || '/' || Param70 || '/' || Param71P || '/' || Param71 FROM CorsiPropSpese "
                     "WHERE Corso = '0001'")
                  .toString(),
              QString(c.riga));
    if (!c.rifiuto) continue;
    EXPECT_EQ(messaggi().back().title, "Verifica dati");
    EXPECT_EQ(test::Controllo<QTabWidget>(*f, "SSTab1")->currentIndex(), 2);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.fuoco);
  }
}

// A box refused at Salva gets the focus back with the refused text on view, also one that reads as
// zero, which entering the box empties: typed ("000", a lone comma, "0,0") or put in whole as a
// paste does ("-0"). Nothing is stored.
TEST_F(ComandiCorsiTest, ARefusedBoxShowsTheRefusedTextWhenTheFocusComesBack) {
  const QString kNonValido = "Il valore indicato per percentuale a) Preparazione non è valido.";
  const struct {
    const char* nome;
    const char* casella;
    int scheda;
    const char* testo;
    bool digitato;  // else set whole, as a paste would
    QString messaggio;
  } casi[] = {
      {"000 typed", "txt70P(0)", 2, "000", true, "Il totale del dettaglio delle spese deve dare 100% "},
      {"a lone comma typed", "txt70P(0)", 2, ",", true, kNonValido},
      {"0,0 typed", "txt70P(0)", 2, "0,0", true, kNonValido},
      {"-0 put in whole", "txt70P(0)", 2, "-0", false, kNonValido},
      {"a lone comma in c)", "txt72P(0)", 2, ",", true,
       "Il valore indicato per percentuale c) Diffusione risultati non è valido."},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    auto f = corsi({"0001"});
    const QString prima = righeCorsi();
    scheda(*f, c.scheda);
    auto* box = test::Controllo<QLineEdit>(*f, c.casella);
    if (c.digitato) {
      digita(*f, c.casella, c.testo);
    } else {
      box->setFocus();
      box->setText(c.testo);
    }
    ASSERT_EQ(box->text(), QString(c.testo));
    ui->expectMessage(ui::vbOK, c.messaggio);
    test::Clicca(*f, "cmdSalva");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(messaggi().back().title, "Verifica dati");
    EXPECT_EQ(schedaMostrata(*f), c.scheda);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.casella);
    EXPECT_EQ(box->text(), QString(c.testo));
    EXPECT_EQ(righeCorsi(), prima);
  }
}

// The real message box takes the window's activation, and the focus may come back to the box with
// the window's, after the refusal has returned: that too is no entry into the box.
// Another window (a message box over a refused key among them) coming and going neither enters nor
// leaves the box: a percentage keeps the 0 typed, an amount stays as typed with the caret after
// it, so the next key goes on from there.
TEST_F(ComandiCorsiTest, ABoxKeepsItsTextWhileAnotherWindowComesAndGoes) {
  struct Caso {
    const char* casella;
    const char* digitato;
    const char* poi;
    const char* atteso;
  } casi[] = {{"txt70P(0)", "000", "", "000"}, {"txtParam202(0)", "12", "5", "125"}, {"txtParam221(0)", "7,", "5", "7,5"}};
  auto f = corsi({"0001"});
  scheda(*f, 2);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.casella);
    auto* box = test::Controllo<QLineEdit>(*f, c.casella);
    box->setFocus();
    QApplication::processEvents();  // the box entered, as before a first key
    digita(*f, c.casella, c.digitato);
    QWidget sopra;
    test::Attiva(sopra);
    EXPECT_EQ(box->text(), c.digitato);
    test::Attiva(*f);
    ASSERT_EQ(QApplication::focusWidget(), box);
    QApplication::processEvents();
    QTest::keyClicks(box, c.poi);
    EXPECT_EQ(box->text(), c.atteso);
  }
}

TEST_F(ComandiCorsiTest, StampaPrintsTheStoredCourse) {
  auto f = corsi({"0001", "0002"});
  const QString filtro = "GrupOpe = 'A' AND Operatore = 123 AND NumDoma = 1 AND SedeInteressata = 2 AND Corso = '0001'";
  // Unchanged: printed at once.
  test::Clicca(*f, "cmdStampa");
  EXPECT_EQ(stampa.stampe, QStringList{"BOZZA CORSO: " + filtro});
  // Changed and refused: nothing saved, nothing printed.
  const QString prima = righeCorsi();
  digita(*f, "txtQuali", "");
  ui->expectMessage(ui::vbOK, "Inserire una qualifica");
  test::Clicca(*f, "cmdStampa");
  EXPECT_EQ(stampa.stampe.size(), 1);
  EXPECT_EQ(righeCorsi(), prima);
  // Changed and valid: saved, then printed; a print that closed the list leaves it open again on
  // the shown course with its filter.
  digita(*f, "txtQuali", "CORSO STAMPATO");
  test::Clicca(*f, "cmdNext");
  digita(*f, "txtQuali", "SECONDO STAMPATO");
  stampa.chiudeElenco = true;
  test::Clicca(*f, "cmdStampa");
  EXPECT_EQ(stampa.stampe.size(), 2);
  EXPECT_EQ(colonna("DesQualif", "0002"), "SECONDO STAMPATO");
  const db::Recordset& rs = DE.rs(u"QryCorsi");
  ASSERT_TRUE(rs.isOpen());
  EXPECT_EQ(rs.text(u"Corso"), "0002");
  EXPECT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(f->Stato().LasciaCorso, true);
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(ComandiCorsiTest, AiutoShowsTheTopicOfTheCourses) {
  auto f = corsi({"0001"});
  home.write("VESTRAMIL.html", "<html></html>");
  gFileHelp = home.file("VESTRAMIL.html");
  test::Clicca(*f, "cmdAiuto");
  ASSERT_EQ(ui->callsOf("help").size(), 1);
  EXPECT_EQ(ui->calls().back().flags, 22000);
}

TEST_F(ComandiCorsiTest, VaiLandsOnTheChosenCourseAndCode) {
  fx->corso(1, 2, "0002");
  accorpato("0002", "1", "ACCORPATO UNO");
  auto f = corsi({"0001", "0003"});
  // Annulla: no move, nothing saved even when the course was changed.
  digita(*f, "txtNumCFU", "61");
  ui->expectModal("EleCorsi", [&](QDialog& d) {
    EXPECT_EQ(gChiamante, "Vai");
    EXPECT_EQ(test::Controllo<QListWidget>(d, "lstAllCorsi")->currentItem()->text(), "0001 0 - CORSO 0001");
    test::Clicca(d, "cmdEsci2");
  });
  test::Clicca(*f, "cmdVai");
  EXPECT_EQ(gChiamante, "");
  EXPECT_EQ(gCorsoVai + "/" + gAccorpVai, "0001/0");
  EXPECT_EQ(mostrato(*f), "0001/0");
  EXPECT_EQ(colonna("NumCFU", "0001"), "60");
  // The merged course: its own row, not the first row of the number.
  digita(*f, "txtNumCFU", "60");
  ui->expectModal("EleCorsi", [&](QDialog& d) {
    auto* elenco = test::Controllo<QListWidget>(d, "lstAllCorsi");
    ASSERT_EQ(elenco->count(), 4);
    elenco->setCurrentRow(2);
    EXPECT_EQ(elenco->currentItem()->text(), "0002 1 - ACCORPATO UNO");
    test::Clicca(d, "cmdSele2");
  });
  test::Clicca(*f, "cmdVai");
  EXPECT_EQ(gCorsoVai + "/" + gAccorpVai, "0002/1");
  EXPECT_EQ(mostrato(*f), "0002/1");
  EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtQuali")->text(), "ACCORPATO UNO");
  EXPECT_EQ(DE.rs(u"QryCorsi").text(u"Accorp"), "1");
  EXPECT_EQ(abilitati(*f, kNavigazione), kTutteAccese);
  EXPECT_EQ(gChiamante, "");
  EXPECT_EQ(ui->pending(), 0);
}

// A save that the disk refuses is rolled back whole and says so in its first box, which offers no
// deletion of the course: Cancel leaves the window as the user typed it and the database as it was;
// the next Salva, the disk freed while its box waits, is retried and writes the whole save. For a
// stored course, a merged course and a new course.
TEST_F(ComandiCorsiTest, ASaveOnAFullDiskNamesTheErrorKeepsWhatWasTypedAndRetriesWhole) {
  const struct {
    const char* nome;
    const char* accorp;  // the course shown; none for a new course
  } casi[] = {{"a stored course", "0"}, {"a merged course", "1"}, {"a new course", nullptr}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    std::unique_ptr<Corsi> f;
    if (c.accorp) {
      fx->corso(1, 2, "0001");
      SpeseCoerenti(*fx, 1, 2, "0001");
      accorpato("0001", "1", "ACCORPATO UNO");
      apri();
      sede(2);
      f = finestraProgramma();
      if (QString(c.accorp) == "1") test::Clicca(*f, "cmdNext");
      ASSERT_EQ(mostrato(*f), QString("0001/") + c.accorp);
    } else {
      apri();
      sede(2);
      ui->expectMessage(ui::vbYes, "Nessun corso.");
      f = finestraProgramma();
      nuovoCorso(*f);
    }
    digita(*f, "txtNumCFU", "61");
    const QString prima = righeCorsi(), mostratoPrima = mostrato(*f);
    const size_t n = messaggi().size();
    ui->expectMessage(ui::vbCancel, kDiscoPieno);
    {
      DiscoPieno disco(1024);
      test::Clicca(*f, "cmdSalva");
    }
    ASSERT_EQ(ui->pending(), 0);
    ASSERT_EQ(messaggi().size(), n + 1);
    EXPECT_EQ(messaggi()[n].title, "AggQuery");
    EXPECT_EQ(messaggi()[n].flags, ui::vbRetryCancel + ui::vbExclamation);
    EXPECT_EQ(righeCorsi(), prima);
    EXPECT_EQ(mostrato(*f), mostratoPrima);
    EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtNumCFU")->text(), "61");
    EXPECT_EQ(f->Stato().NuovoCorso, c.accorp == nullptr);
    EXPECT_TRUE(f->isVisible());

    // The disk freed once the save has rolled back, before the user answers Retry.
    std::optional<DiscoPieno> disco(std::in_place, 1024);
    sqlite3_rollback_hook(
        CorsiDB.handle(), [](void* d) { static_cast<std::optional<DiscoPieno>*>(d)->reset(); }, &disco);
    ui->expectMessage(ui::vbRetry, kDiscoPieno);
    if (!c.accorp) ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate");
    test::Clicca(*f, "cmdSalva");
    sqlite3_rollback_hook(CorsiDB.handle(), nullptr, nullptr);
    EXPECT_FALSE(disco.has_value());
    EXPECT_EQ(ui->pending(), 0);
    const QString accorp = c.accorp ? c.accorp : "0";
    EXPECT_EQ(mostrato(*f), "0001/" + accorp);
    EXPECT_EQ(valore("SELECT group_concat(Accorp || ':' || NumCFU, ' ') FROM CorsiProp").toString(),
              accorp == "0" ? (c.accorp ? "0:61 1:60" : "0:61") : "0:60 1:61");
    // A stored course's cost row is written anew with the course row.
    if (c.accorp) {
      EXPECT_EQ(valore("SELECT Accorp || (Guid <> '0123456789ABCDEF0123456789ABCDEF') FROM CorsiPropSpese").toString(),
                accorp + "1");
    }
  }
}

// A new course stored by choosing its estimate tab, the disk full. Cancel gives the save up and the
// window goes back to the tab it came from, the course still without a number, so that no estimate
// is typed for a course that is not stored; Esci offers to leave it so. Retry, the disk freed, stores
// it on the tab chosen. Either way the estimate typed on the stored course is stored by Salva, and
// Esci then closes asking nothing.
TEST_F(ComandiCorsiTest, ANewCourseSavedByItsEstimateTabOnAFullDisk) {
  for (const int risposta : {ui::vbCancel, ui::vbRetry}) {
    SCOPED_TRACE(risposta == ui::vbCancel ? "Cancel" : "Retry");
    Ricomincia();
    apri();
    sede(2);
    ui->expectMessage(ui::vbYes, "Nessun corso.");
    auto f = finestraProgramma();
    nuovoCorso(*f);
    ASSERT_EQ(schedaMostrata(*f), 1);
    std::optional<DiscoPieno> disco(std::in_place, 1024);
    if (risposta == ui::vbRetry) {
      sqlite3_rollback_hook(
          CorsiDB.handle(), [](void* d) { static_cast<std::optional<DiscoPieno>*>(d)->reset(); }, &disco);
      ui->expectMessage(ui::vbRetry, kDiscoPieno);
      ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate");
    } else {
      ui->expectMessage(ui::vbCancel, kDiscoPieno);
    }
    clicScheda(*f, 2);
    sqlite3_rollback_hook(CorsiDB.handle(), nullptr, nullptr);
    disco.reset();
    ASSERT_EQ(ui->pending(), 0);
    if (risposta == ui::vbCancel) {
      EXPECT_EQ(schedaMostrata(*f), 1);
      EXPECT_EQ(mostrato(*f), " ---- / -- ");
      EXPECT_TRUE(f->Stato().NuovoCorso);
      EXPECT_EQ(righeCorsi(), "");
      EXPECT_EQ(abilitati(*f, kRecord), "cmdInserisci:0 cmdAiuto:1 cmdEsci:1 cmdElimina:0 cmdSalva:1 cmdStampa:0 "
                                        "cmdDuplica:0");
      EXPECT_EQ(abilitati(*f, kNavigazione), "cmdFirst:0 cmdPrevious:0 cmdNext:0 cmdLast:0 cmdVai:0");
      ui->expectMessage(ui::vbNo, "Il corso corrente non è ancora stato salvato in maniera completa. Uscendo verrà "
                                  "concellato.\nContinuare ?");
      test::Clicca(*f, "cmdEsci");
      EXPECT_TRUE(f->isVisible());
      ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate");
      clicScheda(*f, 2);
      ASSERT_EQ(ui->pending(), 0);
    }
    EXPECT_EQ(schedaMostrata(*f), 2);
    EXPECT_EQ(mostrato(*f), "0001/0");
    EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtNumCFU")->text(), "60");

    completaESalva(*f);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(valore("SELECT Corso || ':' || Param202 || '/' || Param71 || '/' || NumOre221 FROM CorsiPropSpese")
                  .toString(),
              "0001:1000.0/26400.0/400");
    test::Clicca(*f, "cmdEsci");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(ui->pending(), 0);
  }
}

// A new course its checks refuse when its estimate tab is chosen shows the tab of the refused field,
// not the one it came from nor the estimate.
TEST_F(ComandiCorsiTest, ANewCourseRefusedByItsEstimateTabShowsTheRefusedField) {
  apri();
  sede(2);
  ui->expectMessage(ui::vbYes, "Nessun corso.");
  auto f = finestraProgramma();
  nuovoCorso(*f);
  digita(*f, "txtQuali", "");
  ui->expectMessage(ui::vbOK, "Inserire una qualifica");
  clicScheda(*f, 2);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(schedaMostrata(*f), 0);
  EXPECT_EQ(QApplication::focusWidget(), test::Controllo(*f, "txtQuali"));
  EXPECT_TRUE(f->Stato().NuovoCorso);
  EXPECT_EQ(righeCorsi(), "");
}

// A stored course is saved by no tab: its estimate typed and its save given up on a full disk, the
// window stays on the estimate as typed, and the next move, Salva or Esci stores what it shows.
TEST_F(ComandiCorsiTest, AStoredCoursesEstimateGivenUpOnAFullDiskIsStoredNext) {
  const char* const comandi[] = {"cmdNext", "cmdSalva", "cmdEsci"};
  for (const char* comando : comandi) {
    SCOPED_TRACE(comando);
    Ricomincia();
    auto f = corsi({"0001", "0002"});
    const QString prima = righeCorsi();
    clicScheda(*f, 2);
    EXPECT_EQ(ui->pending(), 0);
    digita(*f, "txtParam202(0)", "900");
    const bool esci = QString(comando) == "cmdEsci";
    const QString salvare = "Sono stati modificati uno o più dati del corso\nSalvare le modifiche ?";
    if (esci) ui->expectMessage(ui::vbYes, salvare);
    ui->expectMessage(ui::vbCancel, kDiscoPieno);
    {
      DiscoPieno disco(1024);
      test::Clicca(*f, comando);
    }
    ASSERT_EQ(ui->pending(), 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(mostrato(*f), "0001/0");
    EXPECT_EQ(schedaMostrata(*f), 2);
    EXPECT_EQ(test::Controllo<QLineEdit>(*f, "txtParam202(0)")->text(), "900,00");
    EXPECT_EQ(righeCorsi(), prima);

    if (esci) ui->expectMessage(ui::vbYes, salvare);
    test::Clicca(*f, comando);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(valore("SELECT Param202 FROM CorsiPropSpese WHERE Corso = '0001'").toDouble(), 900);
    EXPECT_EQ(f->isVisible(), !esci);
  }
}

// A printed application: browsing, printing and leaving write nothing and ask nothing, even for
// courses that always compare as changed (a text stored with bare line feeds, which the window gives
// back with CR LF) and fail their checks (no partner answer, amounts past the ceilings).
TEST_F(ComandiCorsiTest, APrintedApplicationIsOnlyBrowsed) {
  for (const char* n : {"0001", "0002", "0003"}) fx->corso(1, 2, n);
  fx->esegui("UPDATE CorsiProp SET Partner = NULL, DelegaDescrizione = 'RIGA UNO' || char(10) || 'RIGA DUE'");
  fx->esegui("UPDATE CorsiPropSpese SET Param202 = 999999");
  fx->chiudi();
  auto impronta = [&] {
    QFile file(home.file("VESTRAMIL.mdb"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  };
  const QByteArray prima = impronta();
  apri();
  gDomandaStampata = true;
  sede(2);
  ui->expectMessage(ui::vbOK, "Domanda già inviata alla Provincia");
  auto f = finestraProgramma();
  test::Clicca(*f, "cmdNext");
  test::Clicca(*f, "cmdLast");
  EXPECT_EQ(mostrato(*f), "0003/0");
  test::Clicca(*f, "cmdStampa");
  ui->expectModal("EleCorsi", [&](QDialog& d) {
    test::Controllo<QListWidget>(d, "lstAllCorsi")->setCurrentRow(0);
    test::Clicca(d, "cmdSele2");
  });
  test::Clicca(*f, "cmdVai");
  EXPECT_EQ(mostrato(*f), "0001/0");
  test::Clicca(*f, "cmdEsci");
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(stampa.stampe.size(), 1);
  f.reset();
  CorsiDB.close();
  EXPECT_EQ(impronta(), prima);
}

}  // namespace
}  // namespace test
