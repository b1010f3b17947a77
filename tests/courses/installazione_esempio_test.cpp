// The README's walkthrough on the sample installation: its decoding tables and register loaded as
// the first installation loads them, an application of the sample operator, and on its legal seat
// a course typed with the README's values, inserted, completed and saved.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>

#include "corsi_fixture.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "shared/globals.h"

namespace test {
namespace {

struct SenzaAvanzamento : IAvanzamentoCaricamento {
  void mostra() override {}
  void impostaEtichetta(const QString&, const QString&) override {}
};

class InstallazioneEsempioTest : public CorsiFixture {
 protected:
  void SetUp() override {
    CorsiFixture::SetUp();
    // An empty database, and the sample files in the program folder.
    fx.reset();
    QFile::remove(home.file("VESTRAMIL.mdb"));
    fx = std::make_unique<FixtureDb>(home.file("VESTRAMIL.mdb"));
    fx->chiudi();
    for (const char* cartella : {"tabelle", "registro"}) {
      const QString da = QStringLiteral(VESTRAMIL_RISORSE "/") + cartella;
      for (const QString& f : QDir(da).entryList(QDir::Files)) QFile::copy(da + "/" + f, home.file(f));
    }
    gPathDB = fx->percorso();
    CorsiDB.open(fx->percorso(), fx->chiave());
    RicollegaComandiDE();
    SenzaAvanzamento avanzamento;
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, avanzamento);
    InstallaBaseDati();
    CorsiDB.close();
    fx->domanda(1, 1, "A", 101);
    fx->chiudi();
    CorsiDB.open(fx->percorso(), fx->chiave());
    RicollegaComandiDE();
    gNumDoma = 1;
    gGrOpe = "A";
    gOper = "101";
    gFiltroOpe = FiltroOperatore(gGrOpe, 101) && db::eq("NumDoma", 1);
  }
};

TEST_F(InstallazioneEsempioTest, TheWalkthroughReachesASavedCourse) {
  ASSERT_EQ(valore("SELECT Denominazione FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 101 AND Componente = 1")
                .toString(),
            "CENTRO DI FORMAZIONE ARDENZA - SEDE LEGALE");
  ImpostaSedeInteressata("1", "CENTRO DI FORMAZIONE ARDENZA - SEDE LEGALE");
  ui->expectMessage(ui::vbYes, "Nessun corso.");
  auto f = finestraProgramma();
  auto* schede = w<QTabWidget>(*f, "SSTab1");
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
  clic(*f, "cmdSalva");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(w<QLabel>(*f, "lblCorso")->text(), "0001");

  schede->setCurrentIndex(2);
  digitaPreventivo(*f, {"1000", "80", "400", "30", "100", "10", "60", "10", "10", "10"});
  EXPECT_EQ(w<QLabel>(*f, "lblTotAnno(0)")->text(), "36.000,00");
  schede->setCurrentIndex(10);
  clic(*f, "OptPartner(1)");
  schede->setCurrentIndex(11);
  clic(*f, "OptDelega(1)");
  clic(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT Corso || ' ' || DesQualif || ' ' || CodAzione || ' ' || TotOreIter FROM CorsiProp").toString(),
            "0001 LAUREA IN INFORMATICA 01 500");
  EXPECT_EQ(valore("SELECT Param221 || ' ' || Param71 FROM CorsiPropSpese").toString(), "80.0 21600.0");
  clic(*f, "cmdEsci");
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ui->pending(), 0);
}

}  // namespace
}  // namespace test
