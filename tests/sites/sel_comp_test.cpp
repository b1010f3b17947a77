// The site picker: its rows and their order, the site offered first, Conferma opening the course
// window and staying open, the handicap destination, the ATS mode, and the modes it refuses.
#include <QTest>

#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "sedi_fixture.h"
#include "shared/aiuto.h"
#include "sites/apertura_corsi.h"
#include "sites/finestre/sel_comp.h"
#include "support/clic.h"

namespace {

// The course window as the picker sees it: what the site globals held each time it opened.
struct CorsiFinti : AperturaCorsi {
  // A snapshot of one opening. The two counts are the CorsiProp rows matched by gFiltroSede and
  // gFiltroSedeCorsiProp at that moment, and attesa is the depth of the wait cursor.
  struct Apertura {
    QString sede, descrizione;
    qint64 corsiSede, corsiSedeOperatore;
    bool pickerVisibile;
    int attesa;
  };
  QList<Apertura> aperture;
  // Stays null until SetUp() fills it; without it attesa is recorded as 0.
  const ui::ScriptedInteraction* ui = nullptr;
  // The picker must have written the site globals before it calls this, since the arguments are
  // compared with them. The filters are counted here and not after the dialog, because the next
  // Conferma replaces them.
  void MostraCorsi(const QString& sede, const QString& desSede, QWidget* picker) override {
    EXPECT_EQ(sede, gSedeInteressata);
    EXPECT_EQ(desSede, gDesSede);
    aperture.append({sede, desSede, righe(gFiltroSede), righe(gFiltroSedeCorsiProp), picker->isVisible(),
                     ui ? ui->waitCursorDepth() : 0});
  }
  // Adds no condition of its own, so the count shows exactly what the filter lets through.
  static qint64 righe(const db::Filter& filtro) {
    QVariantList p;
    return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE ") + filtro.toSql(p), p).toLongLong();
  }
};

class SelCompTest : public test::SediProva {
 protected:
  // The base SetUp() prepares the installation first; then the fake gets the scripted interaction,
  // from which it reads the wait cursor.
  void SetUp() override {
    SediProva::SetUp();
    corsi.ui = &*ui;
  }
  // Must run before a SelComp is built: the constructor already reads the caller and the
  // destination, fills the rows and may refuse the mode.
  void modoMain(const QString& destinazione = QStringLiteral("frmCorsi")) {
    gChiamante = QStringLiteral("Main");
    gFormDestinazione = destinazione;
  }
  // Empties gComponenteATS, so that a value found there later was written by the picker under
  // test.
  void modoATS(const QString& gruppo, const QString& operatore) {
    gChiamante = QStringLiteral("frmComposizioneATS");
    gGrupOpeATS = gruppo;
    gOperatoreATS = operatore;
    gComponenteATS.clear();
  }
  static ui::LookupCombo* lista(QDialog& d) { return d.findChild<ui::LookupCombo*>(QStringLiteral("cmbCompo")); }
  static QStringList righe(QDialog& d) {
    QStringList r;
    for (int i = 0; i < lista(d)->count(); ++i) r << lista(d)->itemText(i);
    return r;
  }
  // Takes the first row that starts with the given text, so callers include the space after the
  // code: "1 " finds site 1, where a bare "1" could also match "1000". A missing row is recorded
  // as a failure and the selection stays as it was.
  static void scegli(QDialog& d, const QString& inizio) {
    const QStringList r = righe(d);
    for (int i = 0; i < r.size(); ++i)
      if (r[i].startsWith(inizio)) return lista(d)->setListIndex(i);
    ADD_FAILURE() << "no row " << inizio.toStdString();
  }
  // Title of the first message shown, or an empty string if there was none.
  QString titoloMessaggio() {
    for (const auto& c : ui->calls())
      if (c.kind == "message") return c.title;
    return QString();
  }
  // Inserts through CorsiDB, so it needs apri() first, while fx->riga(), componente() and
  // sedeOccasionale() are used before it. The operator is fixed to A/123; a schedaHand of 1 gives
  // the course a handicap sheet.
  void corso(int numDoma, qint64 sede, const QString& numero, int schedaHand = 0) {
    CorsiDB.execute(QStringLiteral("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                                   "SchedaHand) VALUES (?, 'A', 123, ?, ?, '0', ?)"),
                    {numDoma, sede, numero, schedaHand});
  }

  CorsiFinti corsi;
};

// Two rows could go wrong here. Component 3 has a municipality that the decoding tables lack and
// must still be listed, and site 1000 is used through a second component but must appear once.
TEST_F(SelCompTest, MainModeListsEachSiteOnceComponentsFirstInCodeOrder) {
  componente(3, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("999999"));  // municipality unknown
  sedeOccasionale(123456, QStringLiteral("SEDE REMOTA"));
  fx->riga("CorsiSediOccUtil", {{"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 2}, {"SedeOcc", 1000}});
  apri();
  modoMain();
  SelComp s(&corsi);
  EXPECT_TRUE(s.pronta());
  EXPECT_EQ(righe(s), QStringList({"1     - SEDE LEGALE ENTE      - SL - VIA ROMA 1",
                                   "2     - SEDE VALLE            - UL - VIA PO 3",
                                   "3     - ABCDEFGHIJKLMNOPQRST. - UL - VIA NUOVA 9",
                                   "1000  - AULA ESTERNA          - VIA VERDI 2             (SEDE OCCASIONALE)",
                                   "123456 - SEDE REMOTA           - VIA LONTANA 1           (SEDE OCCASIONALE)"}));
  EXPECT_EQ(s.windowTitle(), "Selezione SEDE INTERESSATA");
  EXPECT_EQ(s.findChild<QLabel*>("lblDescri")->text(), "Selezionare la Sede Interessata per la gestione dei Corsi");
  EXPECT_EQ(ContestoAiuto(&s), SelComp::kContestoCorsi);
  EXPECT_TRUE(ui->calls().empty());
}

// The offer follows the order of the list and not that of the courses: with courses entered at
// 123456 and then at 1000, site 1000 is offered because its row comes first.
TEST_F(SelCompTest, OffersFirstASiteThatHasCourses) {
  sedeOccasionale(123456, QStringLiteral("SEDE REMOTA"));
  apri();
  modoMain();
  struct Caso {
    const char* nome;
    QList<std::pair<int, qint64>> corsi;  // application, site
    qint64 offerta;
  } casi[] = {
      {"no course: the first row", {}, 1},
      {"a component with courses", {{1, 2}}, 2},
      {"courses only at occasional sites", {{1, 123456}, {1, 1000}}, 1000},
      {"components before occasional sites", {{1, 1000}, {1, 2}}, 2},
      // The operator's courses count, whichever application holds them.
      {"another application's course", {{2, 2}, {1, 1000}}, 2},
  };
  for (const Caso& c : casi) {
    // Each case starts without courses, and builds a new picker because the offer is made in the
    // constructor.
    CorsiDB.execute(QStringLiteral("DELETE FROM CorsiProp"));
    int n = 0;
    // Numbers the courses "0001", "0002" and so on within the case.
    for (const auto& [domanda, sede] : c.corsi) corso(domanda, sede, QStringLiteral("%1").arg(++n, 4, 10, QChar('0')));
    SelComp s(&corsi);
    EXPECT_EQ(lista(s)->selectedData().toLongLong(), c.offerta) << c.nome;
  }
}

// Site 2 has one course in each application, so its counts are 1 and 2; site 1000 has none; 123456
// has one, in the current application, so 1 and 1. The description is the row without its code and
// separator. For 123456 that prefix takes nine characters instead of eight, so a cut at a fixed
// position would leave a space in front of the name.
TEST_F(SelCompTest, ConfermaWritesTheSiteOpensTheCoursesAndStaysOpen) {
  sedeOccasionale(123456, QStringLiteral("SEDE REMOTA"));
  apri();
  corso(1, 2, "0001");
  corso(2, 2, "0001");
  corso(1, 123456, "0002");
  modoMain();
  SelComp s(&corsi);
  // The script is registered before Mostra(), which runs it as the user's actions inside the modal
  // dialog.
  ui->expectModal("SelComp", [](QDialog& d) {
    EXPECT_EQ(lista(d)->selectedData().toLongLong(), 2);
    test::Clicca(d, "cmdConfer");
    scegli(d, "1000 ");
    test::Clicca(d, "cmdConfer");
    // A code wider than its cell still names its own site.
    scegli(d, "123456 ");
    test::Clicca(d, "cmdConfer");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(lista(d)->selectedData().toLongLong(), 123456);
    test::Clicca(d, "cmdAnnul");
  });
  s.Mostra();
  // Conferma does not end the dialog in this mode, so the result comes from Annulla even though
  // three sites were confirmed.
  EXPECT_EQ(s.result(), QDialog::Rejected);
  ASSERT_EQ(corsi.aperture.size(), 3);
  const CorsiFinti::Apertura attese[] = {
      {"2", "SEDE VALLE            - UL - VIA PO 3", 1, 2, true, 1},
      {"1000", "AULA ESTERNA          - VIA VERDI 2             (SEDE OCCASIONALE)", 0, 0, true, 1},
      {"123456", "SEDE REMOTA           - VIA LONTANA 1           (SEDE OCCASIONALE)", 1, 1, true, 1},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& a = corsi.aperture[i];
    const auto& e = attese[i];
    EXPECT_EQ(a.sede, e.sede);
    EXPECT_EQ(a.descrizione, e.descrizione) << i;
    EXPECT_EQ(a.corsiSede, e.corsiSede) << i;  // this application's courses of the site
    EXPECT_EQ(a.corsiSedeOperatore, e.corsiSedeOperatore) << i;  // the operator's, any application
    EXPECT_TRUE(a.pickerVisibile);
    EXPECT_GE(a.attesa, 1) << i;
  }
  // Each opening ran under a wait cursor, and all of them must be released by now.
  EXPECT_EQ(ui->waitCursorDepth(), 0);
  EXPECT_EQ(gSedeInteressata, "123456");
  // The last confirmed site stays available after Annulla has closed the window.
  ASSERT_TRUE(s.sedeScelta());
  EXPECT_EQ(s.sedeScelta()->codice, 123456);
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(SelCompTest, OperatorWithoutSitesIsToldAndNothingOpens) {
  apri();
  // Set after apri(), which would put 123 back. The filters still name operator 123, so the
  // message appears only if the picker takes its operator from gOper.
  gOper = QStringLiteral("999");
  modoMain();
  // Registered before the picker is built, because the constructor itself shows the message.
  ui->expectMessage(ui::vbOK, QString());
  SelComp s(&corsi);
  EXPECT_EQ(ui->messages(), QStringList("ATTENZIONE: nessuna sede interessata trovata per l'Operatore selezionato.\n"
                                        "Impossibile gestire corsi."));
  EXPECT_EQ(ui->calls().back().title, "Funzione non disponibile");
  EXPECT_EQ(ui->calls().back().flags, ui::vbCritical);
  EXPECT_FALSE(s.pronta());
  // With pronta() false, Mostra() returns without running a modal dialog.
  s.Mostra();
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  EXPECT_TRUE(corsi.aperture.isEmpty());
}

TEST_F(SelCompTest, UnknownCallerClosesAtOnceAndChangesNoGlobal) {
  apri();
  gChiamante = QStringLiteral("frmAltro");
  gFormDestinazione = QStringLiteral("frmCorsi");
  // Recognisable values in the globals the picker normally writes; they are compared again at the
  // end.
  gSedeInteressata = QStringLiteral("S");
  gDesSede = QStringLiteral("D");
  gComponenteATS = QStringLiteral("C");
  const db::Filter filtro = db::eq(QStringLiteral("Corso"), QStringLiteral("X"));
  gFiltroSede = filtro;
  SelComp s(&corsi);
  EXPECT_FALSE(s.pronta());
  EXPECT_EQ(lista(s)->count(), 0);
  s.Mostra();
  EXPECT_TRUE(ui->callsOf("modal").isEmpty());
  // Shown all the same, it closes as soon as it is activated.
  s.show();
  // The activation is sent by hand, so the test does not depend on the window system giving the
  // window focus. processEvents() then lets a queued close take place.
  QEvent attivazione(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&s, &attivazione);
  QCoreApplication::processEvents();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(s.result(), QDialog::Rejected);
  EXPECT_EQ(gSedeInteressata, "S");
  EXPECT_EQ(gDesSede, "D");
  EXPECT_EQ(gComponenteATS, "C");
  EXPECT_EQ(gFiltroSede.toString(), filtro.toString());
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_TRUE(corsi.aperture.isEmpty());
}

TEST_F(SelCompTest, UnknownDestinationEndsTheProgram) {
  apri();
  modoMain(QStringLiteral("frmAltro"));
  ui->expectMessage(ui::vbOK, "ANOMALIA: valore di 'prossima scheda da caricare' sconosciuto. Contattare il servizio "
                              "di assistenza ORVEK riportando questo messaggio.");
  // The constructor shows the message and then throws, so no picker exists afterwards and only the
  // recorded calls can be checked.
  EXPECT_THROW(SelComp s(&corsi), ui::ProgramEnd);
  EXPECT_EQ(ui->calls().back().title, "Selezione SEDE INTERESSATA");
}

// The current application is 1. Site 2 has a course with a sheet and gives no message; site 1 has
// a course without one; site 1000 has a sheet only in application 2, so it counts as having none.
// With the application already printed, the third case also expects the different wording.
TEST_F(SelCompTest, HandicapDestinationOnlySaysWhenTheSiteHasNoSheet) {
  apri();
  corso(1, 1, "0001", 0);
  corso(1, 2, "0002", 1);
  corso(2, 1000, "0003", 1);  // a sheet in another application does not count
  const QString coda = QStringLiteral("oppure i corsi inseriti non prevedono\n"
                                      "l'integrazione di persone portatrici di handicap.");
  struct Caso {
    const char* sede;
    bool stampata;
    QString messaggio;  // "" when none
  } casi[] = {
      {"2 ", false, QString()},
      {"1 ", false, "Impossibile gestire le schede handicap:\nnessun corso inserito per la sede selezionata,\n" + coda},
      {"1000 ", true,
       "Domanda già inviata alla Regione.\nNon sarà possibile modificare i dati delle schede handicap.\n\n"
       "Nessuna scheda handicap e nessun corso inserito per la sede selezionata,\n" + coda},
  };
  modoMain(QStringLiteral("frmHandi"));
  for (const Caso& c : casi) {
    gDomandaStampata = c.stampata;
    SelComp s(&corsi);
    EXPECT_EQ(s.findChild<QLabel*>("lblDescri")->text(),
              "Selezionare la Sede Interessata per la gestione degli Interventi Handicap");
    EXPECT_EQ(ContestoAiuto(&s), SelComp::kContestoHandi);
    // Drops the calls recorded for the previous case, so messages() below holds only this one's.
    ui->clear();
    ui->expectModal("SelComp", [&](QDialog& d) {
      // Registered inside the script, just before the click that causes it; pending() at 0 after
      // Mostra() proves that the message came.
      if (!c.messaggio.isEmpty()) ui->expectMessage(ui::vbOK, c.messaggio);
      scegli(d, QString::fromLatin1(c.sede));
      test::Clicca(d, "cmdConfer");
      EXPECT_TRUE(d.isVisible()) << c.sede;
      test::Clicca(d, "cmdAnnul");
    });
    s.Mostra();
    EXPECT_EQ(ui->pending(), 0) << c.sede;
    if (!c.messaggio.isEmpty()) {
      EXPECT_EQ(ui->messages(), QStringList(c.messaggio)) << c.sede;
    }
    EXPECT_EQ(ui->waitCursorDepth(), 0);
  }
  // Conferma never opens the course window for this destination, not even for the site that has a
  // sheet.
  EXPECT_TRUE(corsi.aperture.isEmpty());
}

TEST_F(SelCompTest, AtsModeOffersAnEmptyRowThenTheMembersComponents) {
  apri();
  modoATS(QStringLiteral("A"), QStringLiteral("123"));
  // Built without a course window, which the ATS mode does not use: its outcome is the component
  // code left in gComponenteATS.
  SelComp s;
  EXPECT_EQ(righe(s), QStringList({"", "1 - SEDE LEGALE ENTE", "2 - SEDE VALLE"}));
  // The empty row exists at index 0 but is not selected; the list starts with no choice at all.
  EXPECT_EQ(lista(s)->listIndex(), -1);
  EXPECT_EQ(s.windowTitle(), "Selezione Sede Accreditata");
  EXPECT_EQ(s.findChild<QLabel*>("lblDescri")->text(),
            "Se l'operatore A - 123 eroga formazione selezionare il componente");
  EXPECT_EQ(ContestoAiuto(&s), SelComp::kContestoATS);

  // Nothing chosen stands for a member without an accredited component.
  ui->expectModal("SelComp", [](QDialog& d) { test::Clicca(d, "cmdConfer"); });
  s.Mostra();
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(gComponenteATS, "0");
  EXPECT_EQ(s.componenteATS(), "0");
}

TEST_F(SelCompTest, AtsModeRefusesAComponentTheApplicationHolds) {
  // Application 1, the current one, holds component 2, and application 2 holds component 1. Only
  // the first may block a choice.
  fx->riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 2}});
  fx->riga("CorsiOperAtt", {{"NumDoma", 2}, {"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 1}});
  apri();
  modoATS(QStringLiteral("A"), QStringLiteral("123"));
  SelComp s;
  ui->expectModal("SelComp", [this](QDialog& d) {
    ui->expectMessage(ui::vbOK, "L'azienda è già stata selezionata per la domanda in compilazione.");
    scegli(d, "2 - ");
    test::Clicca(d, "cmdConfer");
    EXPECT_TRUE(d.isVisible());
    // A refused choice leaves the dialog open and writes nothing, so the user can pick another
    // row.
    EXPECT_EQ(gComponenteATS, "");
    scegli(d, "1 - ");  // held by another application only
    test::Clicca(d, "cmdConfer");
  });
  s.Mostra();
  // Read separately because messages() gives the texts without their titles.
  EXPECT_EQ(titoloMessaggio(), "Selezione azienda");
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(gComponenteATS, "1");
}

TEST_F(SelCompTest, AtsMemberWithoutComponentsAndAnnulla) {
  apri();
  modoATS(QStringLiteral("B"), QStringLiteral("7"));
  {
    // A member unknown to the register gets only the empty row, and confirming it stores "0".
    SelComp s;
    EXPECT_EQ(righe(s), QStringList({""}));
    ui->expectModal("SelComp", [](QDialog& d) { test::Clicca(d, "cmdConfer"); });
    s.Mostra();
    EXPECT_EQ(gComponenteATS, "0");
  }
  // Now application 1 already holds member B/7 with component 0. The "0" that stands for no
  // component goes through the same duplicate check as a real code, so the same Conferma is
  // refused.
  CorsiDB.execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente) VALUES (1, 'B', 7, 0)"));
  SelComp s;
  ui->expectModal("SelComp", [this](QDialog& d) {
    ui->expectMessage(ui::vbOK, "L'azienda è già stata selezionata");
    test::Clicca(d, "cmdConfer");
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);  // as Annulla
  });
  // Set after the picker is built and before it is shown, so the empty value below proves that
  // leaving with Escape clears an earlier choice.
  gComponenteATS = QStringLiteral("0");
  s.Mostra();
  EXPECT_EQ(s.result(), QDialog::Rejected);
  EXPECT_EQ(gComponenteATS, "");
  EXPECT_EQ(s.componenteATS(), "");
}

}  // namespace
