// What the platform adds around the windows: grids that can be read after every refresh, help that
// opens only when asked, Enter on the default button of a prompt, the course window's fixed size.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "controls/boxbase/twips.h"
#include "courses/finestra/corsi.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "operator/finestre/frm_composizione_ats.h"
#include "operator/finestre/frm_elenco_aziende.h"
#include "platform/db/recordset_model.h"
#include "shared/aiuto.h"
#include "shared/avvio_stato.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "shell/main_window.h"
#include "sites/sedi_fixture.h"
#include "transmission/frm_mail_agg_inst.h"
#include "support/clic.h"

namespace {

struct StampaNessuna : FinestraStampa {
  void MostraViewStam() override {}
};

class Finestre : public test::SediProva {
 protected:
  static QTableView* Griglia(QWidget& w, const char* nome) {
    return test::Controllo<QTableView>(w, QString::fromLatin1(nome));
  }
  // Each shown column at least as wide as its caption and each of its texts, and no column out of
  // sight behind a sideways scroll.
  static void Leggibile(QTableView* g) {
    QCoreApplication::processEvents();  // the window's layout follows the grid's new width
    const QAbstractItemModel* m = g->model();
    int totale = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
      const QString caption = m->headerData(c, Qt::Horizontal).toString();
      SCOPED_TRACE(caption.toStdString());
      EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->fontMetrics().horizontalAdvance(caption));
      for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(m->index(r, c).data().toString()));
      totale += g->columnWidth(c);
    }
    EXPECT_LE(totale, g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
  }
  static void Aggiorna(QTableView* g) { static_cast<db::RecordsetModel*>(g->model())->refresh(); }
};

TEST_F(Finestre, AtsAndCompanyGridsShowWholeCaptionsAndTexts) {
  fx->riga("Operatori", {{"GrupOpe", "B"}, {"Operatore", 45}, {"Denominazione", "CONSORZIO DI VALDORA"},
                         {"TipoOper", "C"}, {"CodFisc", "RSSMRA80A01H501U"}, {"PartitaIVA", "01234567890"},
                         {"ProgrSedeLeg", 1}});
  fx->riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "B"}, {"Operatore", 45}, {"Capofila", 0}, {"Componente", 0}});
  apri();
  FrmComposizioneATS ats;
  ats.show();
  QTableView* membri = Griglia(ats, "grdATSAtt");
  Leggibile(membri);
  Aggiorna(membri);
  Leggibile(membri);
  FrmElencoAziende aziende;
  aziende.show();
  QTableView* registro = Griglia(aziende, "grdOper");
  Leggibile(registro);
  Aggiorna(registro);
  Leggibile(registro);
}

TEST_F(Finestre, CourseGridsKeepTheirWidthsAcrossRefreshesAndTheWindowItsSize) {
  fx->corso(1, 2, "0001");
  // Stored "Si" for the partner and delegation rows below: a course stored "No" asks about them.
  fx->esegui("UPDATE CorsiProp SET Partner = 'S', Delega = 'S' WHERE Corso = '0001'");
  fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                            {"Corso", "0001"}, {"Accorp", "0"}, {"Denominazione", "UNIVERSITA DEGLI STUDI DI VALDORA"},
                            {"CodFiscale", "80012345678901AB"}, {"AttivitaSvolta", "DOCENZA"}});
  for (const char* voce : {"1", "2"})
    fx->riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                     {"Corso", "0001"}, {"Accorp", "0"}, {"VoceSpesa", "B2"},
                                     {"SottoVoceSpesa", voce}, {"Selezionato", 0}});
  apri();
  gSedeInteressata = "2";
  gFiltroSede = gFiltroOpe && db::eq(QStringLiteral("SedeInteressata"), 2);
  StampaNessuna stampa;
  RegoleCorsiProgramma regole(stampa);
  Corsi f(regole);
  f.show();
  // The sub-items at least in the widths of the design, 1125, 960, 5715 and 1035 twips, and readable,
  // also after the grid is refreshed.
  auto* schede = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  schede->setCurrentIndex(11);
  QTableView* voci = Griglia(f, "GrdSottoVociSpesa");
  for (int volta = 0; volta < 2; ++volta) {
    SCOPED_TRACE(volta);
    const int disegno[] = {1125, 960, 5715, 1035};
    for (int c = 0; c < 4; ++c) EXPECT_GE(voci->columnWidth(c), controls::toPixels(disegno[c]));
    Leggibile(voci);
    Aggiorna(voci);
  }
  schede->setCurrentIndex(10);
  QTableView* partner = Griglia(f, "GrdPartner");
  Aggiorna(partner);
  Leggibile(partner);
  // A fixed dialog: the window manager cannot resize it.
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  const QSize dimensione = f.size();
  f.resize(dimensione + QSize(200, 100));
  EXPECT_EQ(f.size(), dimensione);
}

TEST_F(Finestre, HelpOpensByItselfOnlyAfterAFirstInstallationThenOnF1) {
  apri();
  impostazioniComplete();
  creaAiuto();
  gFileHelp = percorso("VESTRAMIL.html");
  gPrimaInstallazione = true;
  AttivaTastoAiuto();
  ImpostaFineProgramma([] {});
  Main m;
  m.Form_Load();
  ui->expectModal("Seldoma", [](QDialog&) {});  // two applications: the chooser, left as it is
  m.Form_Activate();
  EXPECT_EQ(ui->callsOf("help").size(), 1);  // the first installation's topic, before the chooser
  m.Form_Activate();                         // later activations open nothing
  EXPECT_EQ(ui->callsOf("help").size(), 1);
  QTest::keyClick(&m, Qt::Key_F1);
  EXPECT_EQ(ui->callsOf("help").size(), 2);
}

TEST_F(Finestre, EnterInTheEmailPromptConfirmsTheAddress) {
  ASSERT_TRUE(ScriviValoreUtente(QStringLiteral("E-Mail"), QString()));
  frmMailAggInst prompt;
  prompt.show();
  auto* casella = prompt.findChild<QLineEdit*>(QStringLiteral("txtEMail"));
  ASSERT_NE(casella, nullptr);
  casella->setText(QStringLiteral("segreteria@ente.it"));
  QTest::keyClick(casella, Qt::Key_Return);
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_EQ(prompt.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiValoreUtente(QStringLiteral("E-Mail")), QStringLiteral("segreteria@ente.it"));
}

}  // namespace
