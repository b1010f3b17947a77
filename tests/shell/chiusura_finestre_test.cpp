// Every window of the program as a window manager closes it: a window without a close box runs its
// own exit command (with its questions), one with a close box does what that box does, and the
// windows the user cannot close stay. Esc does the same as the close unless the window says
// otherwise. A window of fixed size offers neither minimise nor maximise, and comes back when a
// window manager minimises it all the same; so does the backdrop. Each message box the walk meets
// shows its whole text and is wide enough for its whole title. Left out: the CLIENT notice, whose
// exit ends the program, and the splash, which has no frame to close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <memory>

#include "courses/finestra/corsi.h"
#include "courses/finestra/ele_corsi.h"
#include "courses/finestra/frm_partner.h"
#include "courses/finestra/frm_testo.h"
#include "courses/regole_corsi.h"
#include "courses/riassegnazione/riass.h"
#include "dataupdate/frm_conferma.h"
#include "dataupdate/frm_flag_agg.h"
#include "dataupdate/frm_inst_oper.h"
#include "operator/finestre/frm_composizione_ats.h"
#include "operator/finestre/frm_elenco_aziende.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "operator/finestre/frm_sede_leg.h"
#include "operator/finestre/operator.h"
#include "operator/scarico_aziende.h"
#include "platform/ui/help_window.h"
#include "platform/ui/qt_interaction.h"
#include "platform/ui/text_viewer.h"
#include "printing/corse_stampa.h"
#include "printing/sel_bozza.h"
#include "printing/st_bozza.h"
#include "printing/view_stam.h"
#include "shared/globals.h"
#include "shared/tab_comu.h"
#include "shell/browser.h"
#include "shell/frm_backup.h"
#include "shell/frm_email.h"
#include "shell/frm_riep_domanda.h"
#include "shell/frm_sel_domanda.h"
#include "shell/main_window.h"
#include "shell/mdi_main.h"
#include "shell/sel_ope.h"
#include "shell/seldoma.h"
#include "sites/finestre/compo_res.h"
#include "sites/finestre/componen.h"
#include "sites/finestre/ele_handi.h"
#include "sites/finestre/frm_ele_sedi.h"
#include "sites/finestre/sel_comp.h"
#include "sites/sedi_fixture.h"
#include "support/testo_intero.h"
#include "startup/avvio.h"
#include "startup/frm_impostazioni.h"
#include "startup/frm_opzioni.h"
#include "startup/frm_server_client.h"
#include "transmission/frm_inet.h"
#include "transmission/frm_mail_agg_inst.h"
#include "transmission/frm_nreg.h"
#include "transmission/frm_proxy.h"
#include "transmission/invia.h"
#include "transmission/numero_domanda.h"
#include "transmission/st_trasm.h"
#include "transmission/stampa_domanda.h"
#include "transmission/trasmis.h"

namespace {

// The course rules reduced to Esci, which refuses and counts.
struct RegoleEsci : RegoleCorsi {
  int esci = 0;
  void AggControl(OperazioniCorsi&) override {}
  bool SalvaCorso(OperazioniCorsi&) override { return false; }
  bool InserisciCorso(OperazioniCorsi&) override { return false; }
  void CollegaGriglie(OperazioniCorsi&) override {}
  bool MemorizzaCorsoMostrato(OperazioniCorsi&) override { return false; }
  bool Esci(OperazioniCorsi&) override { return ++esci, false; }
  void NavigaCorsi(OperazioniCorsi&, Direzione) override {}
  void Vai(OperazioniCorsi&) override {}
  void Elimina(OperazioniCorsi&) override {}
  void Stampa(OperazioniCorsi&) override {}
  void Duplica(OperazioniCorsi&) override {}
};

struct StampaNessuna : StampaDomanda {
  bool SelBozza(const QString&, QWidget*) override { return false; }
};

enum class Dopo { Chiusa, Aperta };

// The frame a window is given: fixed (most), none at all, one the user may resize, or the backdrop's,
// which the user may resize but not minimise.
enum class Cornice { Fissa, SenzaTitolo, Libera, Sfondo };

// The window manager's minimise, where it draws the button whatever the window names: the window
// comes back at once unless it may be minimised.
void VerificaRiduzione(QWidget& w, bool riducibile) {
  w.show();
  w.showMinimized();
  EXPECT_EQ(w.isMinimized(), riducibile);
  EXPECT_TRUE(w.isVisible());
  w.showNormal();
}

// A window manager draws the buttons a window names, and gives a title bar that names none its
// whole set: a fixed window names its close button and neither minimise nor maximise. Shown, its
// smallest and largest sizes agree, or a window manager lets the user resize and maximise it.
void VerificaCornice(QWidget& w, Cornice cornice) {
  const Qt::WindowFlags f = w.windowFlags();
  const Qt::WindowFlags pulsanti =
      Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  switch (cornice) {
    case Cornice::Fissa:
      EXPECT_FALSE(f & Qt::FramelessWindowHint);
      EXPECT_EQ(f & pulsanti, Qt::WindowTitleHint | Qt::WindowCloseButtonHint) << Qt::hex << f.toInt();
      w.show();
      ASSERT_NE(w.windowHandle(), nullptr);
      EXPECT_EQ(w.windowHandle()->minimumSize(), w.windowHandle()->maximumSize());
      EXPECT_EQ(w.windowHandle()->maximumSize(), w.size());
      VerificaRiduzione(w, false);
      break;
    case Cornice::SenzaTitolo: EXPECT_TRUE(f & Qt::FramelessWindowHint); break;
    case Cornice::Libera:
    case Cornice::Sfondo:
      EXPECT_NE(w.minimumSize(), w.maximumSize());
      VerificaRiduzione(w, cornice == Cornice::Libera);
      break;
  }
}

// The message box of the program with this title, as shown, against the room a title bar needs:
// the title in a bold face, the window's icon and three buttons.
void TitoloIntero(const QString& titolo) {
  SCOPED_TRACE(titolo.toStdString());
  std::unique_ptr<QMessageBox> box = ui::QtInteraction::buildMessageBox(QStringLiteral("OK."), ui::vbOKOnly, titolo);
  box->show();
  QFont barra = QApplication::font("QMdiSubWindowTitleBar");
  barra.setBold(true);
  EXPECT_GE(box->width(), QFontMetrics(barra).horizontalAdvance(titolo) + 100);
  box->hide();
}

class ChiusuraFinestre : public test::SediProva {
 protected:
  // The window on the screen, then the window manager's close: a close event that comes from
  // outside the program (spontaneous), as the platform delivers it.
  static void ChiusuraDalGestore(QWidget& w) {
    w.show();
    QCloseEvent chiusura;
    QSpontaneKeyEvent::setSpontaneous(&chiusura);
    QApplication::instance()->notify(&w, &chiusura);
  }
  static void Digita(QWidget& w, const char* nome, const QString& testo) {
    auto* casella = w.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(casella, nullptr) << nome;
    casella->setText(testo);
  }

  struct Caso {
    const char* finestra;
    std::function<std::shared_ptr<QWidget>()> crea;
    // Changes and the prompts the exit command is expected to show.
    std::function<void(QWidget&)> prima;
    Dopo dopo;
    std::function<void(QWidget&)> verifica;
    Cornice cornice = Cornice::Fissa;
  };

  void Percorri(const std::vector<Caso>& casi) {
    for (const Caso& c : casi) {
      SCOPED_TRACE(c.finestra);
      std::shared_ptr<QWidget> w = c.crea();
      ASSERT_NE(w, nullptr);
      if (c.prima) c.prima(*w);
      VerificaCornice(*w, c.cornice);
      ChiusuraDalGestore(*w);
      EXPECT_EQ(w->isVisible(), c.dopo == Dopo::Aperta);
      if (c.verifica) c.verifica(*w);
      EXPECT_EQ(ui->pending(), 0);
      EXPECT_TRUE(ui->unexpected().isEmpty()) << ui->unexpected().join("; ").toStdString();
      w.reset();
      for (const auto& chiamata : ui->calls())
        if (chiamata.kind == "message") messaggi.push_back(chiamata);
      ui->clear();
    }
  }

  RegoleEsci regole;
  StampaNessuna stampa;
  PromptMailAggInst prompt;
  std::vector<ui::ScriptedInteraction::Call> messaggi;
};

TEST_F(ChiusuraFinestre, EveryWindowClosedByTheWindowManagerRunsWhatItsCloseDoes) {
  fx->corso(1, 2, "0001");
  apri();
  creaAiuto();
  gDenominazioneOP = "ENTE DI PROVA";
  impostazioniComplete();
  const QString domanda = "Sono stati modificati uno o più dati";
  const std::vector<Caso> casi = {
      // Start-up.
      {"frmServerClient", [] { return std::make_shared<frmServerClient>(); },
       [&](QWidget&) { ui->expectMessage(ui::vbNo, "Si è sicuri di voler interrompere l'installazione?"); },
       Dopo::Aperta, {}},
      {"Frm_Impostazioni", [] { return std::make_shared<Frm_Impostazioni>(); },
       [&](QWidget&) { ui->expectMessage(ui::vbNo, "Si è sicuri di voler interrompere l'installazione?"); },
       Dopo::Aperta, {}},
      {"frmOpzioni", [] { return std::make_shared<frmOpzioni>(); }, {}, Dopo::Chiusa, {}},
      {"frmOpzioni changed", [] { return std::make_shared<frmOpzioni>(); },
       [&](QWidget& w) {
         Digita(w, "txtEMail", "altro@ente.it");
         ui->expectMessage(ui::vbNo, "Salvare le modifiche effettuate?");
       },
       Dopo::Chiusa, {}},
      {"Avvio", [] { return std::make_shared<Avvio>(); }, {}, Dopo::Aperta, {}},
      // Section A.
      {"Operator", [] { return std::make_shared<Operator>(); },
       [&](QWidget& w) {
         Digita(w, "txtDirettiva", "ALTRA");
         ui->expectMessage(ui::vbCancel, domanda + " dell' OPERATORE");
       },
       Dopo::Aperta, {}},
      {"FrmSedeLeg", [] { return std::make_shared<FrmSedeLeg>(); },
       [&](QWidget& w) {
         Digita(w, "txtTel", "0123");
         ui->expectMessage(ui::vbCancel, domanda + " della SEDE LEGALE");
       },
       Dopo::Aperta, {}},
      {"frmComposizioneATS", [] { return std::make_shared<FrmComposizioneATS>(); }, {}, Dopo::Chiusa, {}},
      {"frmElencoAziende",
       [] {
         gGrupOpeAzienda = "B";
         return std::make_shared<FrmElencoAziende>();
       },
       {}, Dopo::Chiusa, [](QWidget&) { EXPECT_EQ(gGrupOpeAzienda, ""); }},
      {"FrmScaricoAziende",
       [] {
         return std::shared_ptr<QWidget>(&FrmScaricoAziende::Istanza(), [](QWidget*) { FrmScaricoAziende::Scarica(); });
       },
       {}, Dopo::Chiusa,
       [](QWidget&) { EXPECT_EQ(gSceltaAggiornamento, "annulla"); }, Cornice::SenzaTitolo},
      // Section B.
      {"Componen", [] { return std::make_shared<Componen>(); },
       [&](QWidget& w) {
         Digita(w, "txtTel", "0123");
         ui->expectMessage(ui::vbCancel, domanda + " della Componente");
       },
       Dopo::Aperta, {}},
      {"FrmEleSedi", [] { return std::make_shared<FrmEleSedi>(QString()); }, {}, Dopo::Chiusa, {}},
      {"EleHandi", [] { return std::make_shared<EleHandi>(); }, {}, Dopo::Chiusa, {}},
      {"SelComp",
       [] {
         gChiamante = "Main";
         gFormDestinazione = "frmCorsi";
         return std::make_shared<SelComp>();
       },
       {}, Dopo::Chiusa, {}},
      {"CompoRes (close box)",
       [] {
         gCompoRespScelto = true;
         return std::make_shared<CompoRes>();
       },
       {}, Dopo::Chiusa, [](QWidget&) { EXPECT_TRUE(gCompoRespScelto); }},
      // Section C.
      {"Corsi",
       [this] {
         gSedeInteressata = "2";
         gFiltroSede = gFiltroOpe && db::eq(QStringLiteral("SedeInteressata"), 2);
         return std::make_shared<Corsi>(regole);
       },
       {}, Dopo::Aperta, [this](QWidget&) { EXPECT_EQ(regole.esci, 1); }},
      {"FrmPartner", [] { return std::make_shared<FrmPartner>(QString()); },
       [&](QWidget&) { ui->expectMessage(ui::vbCancel, domanda + " del PARTNER"); }, Dopo::Aperta, {}},
      {"FrmTesto", [] { return std::make_shared<FrmTesto>(ParametriTesto()); }, {}, Dopo::Chiusa, {}},
      {"EleCorsi", [] { return std::make_shared<EleCorsi>(CorsoElenco()); }, {}, Dopo::Chiusa, {}},
      {"Riass (close box)", [] { return std::make_shared<Riass>(); }, {}, Dopo::Chiusa, {}},
      // Shared look-ups.
      {"TabComu", [] { return std::make_shared<TabComu>(); }, {}, Dopo::Chiusa, {}},
      // Shell.
      {"MDI_Main", [] { return std::make_shared<MDI_Main>(); }, {}, Dopo::Aperta, {}, Cornice::Sfondo},
      {"Seldoma", [] { return std::make_shared<Seldoma>(); }, {}, Dopo::Chiusa, {}},
      {"frmRiepDomanda", [] { return std::make_shared<frmRiepDomanda>(); }, {}, Dopo::Chiusa, {}},
      {"frmBackup", [] { return std::make_shared<frmBackup>(); }, {}, Dopo::Chiusa,
       [](QWidget&) { EXPECT_TRUE(CorsiDB.isOpen()); }},
      {"SelOpe", [] { return std::make_shared<SelOpe>(); }, {}, Dopo::Chiusa, {}},
      {"frmSelDomanda", [] { return std::make_shared<frmSelDomanda>(); }, {}, Dopo::Chiusa, {}},
      {"frmEmail", [] { return std::make_shared<frmEmail>(); }, {}, Dopo::Chiusa, {}},
      {"Browser (close box)", [] { return std::make_shared<Browser>(); }, {}, Dopo::Chiusa, {}},
      // Data update.
      {"frmInstOper", [] { return std::make_shared<frmInstOper>(); }, {}, Dopo::Chiusa, {}},
      {"frmConferma", [] { return std::make_shared<frmConferma>(); }, {}, Dopo::Chiusa, {}},
      // Final check and transmission.
      {"StTrasm (close box)", [this] { return std::make_shared<StTrasm>(stampa, prompt); }, {}, Dopo::Chiusa, {}},
      {"Trasmis", [this] { return std::make_shared<Trasmis>(stampa, prompt); }, {}, Dopo::Chiusa, {}},
      {"Invia", [this] { return std::make_shared<Invia>(stampa, prompt); }, {}, Dopo::Chiusa, {}},
      {"FrmnReg", [this] { return std::make_shared<FrmnReg>(ArchivioDomandeDatabase(), prompt); }, {}, Dopo::Chiusa,
       {}, Cornice::SenzaTitolo},
      {"frmInet", [] { return std::make_shared<frmInet>(); }, {}, Dopo::Chiusa, {}},
      {"FrmProxy (close box)", [] { return std::make_shared<FrmProxy>(); }, {}, Dopo::Chiusa, {}},
      {"frmMailAggInst", [] { return std::make_shared<frmMailAggInst>(); }, {}, Dopo::Chiusa, {}, Cornice::SenzaTitolo},
      // Printing.
      {"SelBozza", [] { return std::make_shared<SelBozza>(CorseDomanda()); }, {}, Dopo::Chiusa, {}},
      {"StBozza", [] { return std::make_shared<StBozza>(CorseDomanda()); }, {}, Dopo::Chiusa, {}},
      {"ViewStam (running)", [] { return std::make_shared<ViewStam>(CorseDomanda()); }, {}, Dopo::Aperta, {}},
      // The program's own viewers.
      {"HelpWindow (close box)", [] { return std::make_shared<ui::HelpWindow>(); }, {}, Dopo::Chiusa, {},
       Cornice::Libera},
      {"TextViewer (close box)", [] { return std::make_shared<ui::TextViewer>(); }, {}, Dopo::Chiusa, {},
       Cornice::Libera},
  };
  Percorri(casi);
  EXPECT_FALSE(messaggi.empty());
  for (const auto& m : messaggi) {
    TitoloIntero(m.title);
    std::unique_ptr<QMessageBox> box = ui::QtInteraction::buildMessageBox(m.text, m.flags, m.title);
    box->show();
    test::TestoIntero(*box);
  }
}

TEST_F(ChiusuraFinestre, MainWindowCloseBoxEndsTheProgramAndEscDoesNothing) {
  apri();
  impostazioniComplete();
  int uscite = 0;
  ImpostaFineProgramma([&uscite] { ++uscite; });
  Main m;
  m.Form_Load();
  m.show();
  VerificaCornice(m, Cornice::Fissa);
  QTest::keyClick(&m, Qt::Key_Escape);
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(uscite, 0);
  ChiusuraDalGestore(m);
  EXPECT_EQ(uscite, 1);
  EXPECT_FALSE(CorsiDB.isOpen());
}

// Esc is the close request too, with the same questions; the text editor alone keeps Esc from
// dropping what was typed.
TEST_F(ChiusuraFinestre, EscRunsTheExitCommandWithItsQuestions) {
  apri();
  {
    Operator o;
    o.show();
    Digita(o, "txtDirettiva", "ALTRA");
    ui->expectMessage(ui::vbNo, "Sono stati modificati uno o più dati dell' OPERATORE");
    QTest::keyClick(&o, Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
  }
  {
    FrmTesto t{ParametriTesto()};
    t.show();
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_TRUE(t.isVisible());
  }
  EXPECT_EQ(ui->pending(), 0);
}

// A message box is as wide as a title bar needs for its whole title: the titles that were cut.
TEST(TitoliMessaggi, BoxesAreWideEnoughForTheirTitles) {
  for (const char* titolo : {"Verifica Dati", "Corsi Proposti", "Duplicazione Corso",
                             "Errore in fase di compilazione del file di stampa",
                             "cmdDuplica_Click - Duplicazione Corso", "Errore di installazione/aggiornameto"})
    TitoloIntero(QString::fromUtf8(titolo));
}

}  // namespace
