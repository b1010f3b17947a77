// The README's walkthrough on the sample installation: its decoding tables and register loaded as
// the first installation loads them, an application of the sample operator, and on its legal seat
// a course typed with the README's values, inserted, completed, saved and duplicated, the copy
// moved to an occasional site, and the reference persons the README has typed: then the check
// before the final print finds nothing missing.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "corsi_fixture.h"
#include "courses/riassegnazione/riass.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "operator/finestre/frm_sede_leg.h"
#include "shared/globals.h"
#include "sites/finestre/componen.h"
#include "support/vie_testo.h"
#include "transmission/controllo_anomalie.h"

namespace test {
namespace {

struct SenzaAvanzamento : IAvanzamentoCaricamento {
  void mostra() override {}
  void impostaEtichetta(const QString&, const QString&) override {}
};

class InstallazioneEsempioTest : public CorsiFixture {
 protected:
  void SetUp() override {
    // An empty database, and the sample files in the program folder.
    fx = &db();
    for (const char* cartella : {"tabelle", "registro"}) {
      const QString da = QStringLiteral(VESTRAMIL_RISORSE "/") + cartella;
      for (const QString& f : QDir(da).entryList(QDir::Files)) QFile::copy(da + "/" + f, home.file(f));
    }
    Installazione::apri();
    SenzaAvanzamento avanzamento;
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, avanzamento);
    InstallaBaseDati();
    CorsiDB.close();
    fx->domanda(1, 1, "A", 101);
    Installazione::apri();
    gNumDoma = 1;
    gGrOpe = "A";
    gOper = "101";
    gFiltroOpe = FiltroOperatore(gGrOpe, 101) && db::eq("NumDoma", 1);
  }
};

TEST_F(InstallazioneEsempioTest, TheWalkthroughReachesACourseItsCopyItsMoveAndPassesTheFinalCheck) {
  ASSERT_EQ(valore("SELECT Denominazione FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 101 AND Componente = 1")
                .toString(),
            "CENTRO DI FORMAZIONE ARDENZA - SEDE LEGALE");
  ImpostaSedeInteressata("1", "CENTRO DI FORMAZIONE ARDENZA - SEDE LEGALE");
  ui->expectMessage(ui::vbYes, "Nessun corso.");
  auto f = finestraProgramma();
  auto* schede = test::Controllo<QTabWidget>(*f, "SSTab1");
  // The axis and the activity have one entry each and are chosen; the action is the user's.
  EXPECT_EQ(lista(*f, "cmbMisura")->text(), "1  APPRENDISTATO DI ALTA FORMAZIONE E RICERCA");
  lista(*f, "cmbAzione")->setText("01  PERCORSI DI LAUREA TRIENNALE IN APPRENDISTATO");
  lista(*f, "CmbTipologia")->setText("LAUREA TRIENNALE");
  digita(*f, "txtQuali", "LAUREA IN INFORMATICA");
  schede->setCurrentIndex(1);
  lista(*f, "cmbDest(0)")->setText("1  APPRENDISTI ASSUNTI CON CONTRATTO DI ALTA FORMAZIONE");
  lista(*f, "cmbScol")->setText("5  DIPLOMA DI SCUOLA SECONDARIA SUPERIORE");
  lista(*f, "cmbOra")->setText("1  DIURNO");
  digita(*f, "txtNumCFU", "180");
  lista(*f, "cmbDurata")->setText("1");
  ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate");
  test::Clicca(*f, "cmdSalva");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0001");

  // Typed as the README says: a click into a cost box selects its 0,00, one into a percentage
  // empties its 0; an hours box keeps its 0 with the caret before it, so its 0 is selected first
  // (a double-click), else "400" would be 4000.
  schede->setCurrentIndex(2);
  const struct {
    const char* casella;
    const char* testo;
  } preventivo[] = {{"txtParam202(0)", "1000"}, {"txtParam221(0)", "80"}, {"txtNumOre221(0)", "400"},
                    {"txtParam75(0)", "30"},    {"txtNumOre75(0)", "100"}, {"txt70P(0)", "10"},
                    {"txt71P(0)", "60"},        {"txt72P(0)", "10"},      {"txt73P(0)", "10"},
                    {"txt74P(0)", "10"}};
  for (const auto& p : preventivo) {
    auto* box = test::Controllo<QLineEdit>(*f, p.casella);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    if (QString(p.casella).startsWith("txtNumOre")) {
      EXPECT_EQ(Stato(box), "|0");
      QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
    }
    QCoreApplication::processEvents();  // a cost box selects its text once the click is over
    QTest::keyClicks(box, p.testo);
    EXPECT_EQ(box->text(), p.testo);
  }
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblTotAnno(0)")->text(), "36.000,00");
  schede->setCurrentIndex(10);
  test::Clicca(*f, "OptPartner(1)");
  schede->setCurrentIndex(11);
  test::Clicca(*f, "OptDelega(1)");
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT Corso || ' ' || DesQualif || ' ' || CodAzione || ' ' || TotOreIter FROM CorsiProp").toString(),
            "0001 LAUREA IN INFORMATICA 01 500");
  EXPECT_EQ(valore("SELECT Param221 || ' ' || Param71 FROM CorsiPropSpese").toString(), "80.0 21600.0");

  // "Duplica Corso": the copy is course 0002.
  ui->expectMessage(ui::vbOK, "Corso duplicato");
  test::Clicca(*f, "cmdDuplica");
  EXPECT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0002");
  test::Clicca(*f, "cmdEsci");
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ui->pending(), 0);

  // "Riassegnazione Corsi": the copy goes to occasional site 1001, the legal seat answering for it.
  Riass r;
  auto scegli = [&](const char* nome, const QString& inizio) {
    ui::LookupCombo* l = lista(r, nome);
    for (int i = 0; i < l->count(); ++i)
      if (l->itemText(i).startsWith(inizio)) return l->setListIndex(i);
    ADD_FAILURE() << inizio.toStdString();
  };
  scegli("cmbSedeDa", "  1 - CENTRO DI FORMAZIONE ARDENZA - SEDE - SL");
  r.findChild<QRadioButton*>("OpzCorso")->click();
  scegli("cmbCorso", "0002");
  scegli("cmbSedeA", " 1001 - PALESTRA COMUNALE DI ARDENZA");
  ui->expectModal("CompoRes", [](QDialog& d) { d.findChild<QPushButton*>("cmdConfer")->click(); });
  ui->expectMessage(ui::vbOK, "RIASSEGNAZIONE EFFETTUATA.");
  r.findChild<QPushButton*>("cmdConfer")->click();
  EXPECT_EQ(valore("SELECT SedeInteressata || ' ' || CompoResp FROM CorsiProp WHERE Corso = '0002'"), "1001 1");
  EXPECT_EQ(ui->pending(), 0);

  // The register gives no reference person: the legal seat's is typed in "Sede Legale", that of the
  // occasional site 1001 in the site editor, each stored with its window's disk button.
  {
    FrmSedeLeg sede;
    sede.show();
    digita(sede, "txtRiferimento", "BIANCHI ANNA");
    test::Clicca(sede, "cmdSalva");
    test::Clicca(sede, "cmdEsci");
  }
  {
    Componen sedi;
    sedi.show();
    for (int i = 0; i < 3; ++i) test::Clicca(sedi, "cmdNext");
    ASSERT_EQ(test::Controllo<QLabel>(sedi, "lblComponente")->text(), "1001");
    digita(sedi, "txtRiferimento", "ROSSI MARCO");
    test::Clicca(sedi, "cmdSalva");
    test::Clicca(sedi, "cmdEsci");
  }
  EXPECT_EQ(ui->pending(), 0);
  const EsitoControllo esito = CercaAnomalie(CorsiDB, {gFiltroOpe, "A", "101", 1});
  EXPECT_EQ(esito.tipo, EsitoControllo::Tipo::Nessuna) << esito.testo.toStdString();
}

}  // namespace
}  // namespace test
