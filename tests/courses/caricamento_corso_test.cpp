// Loading a stored course into the window, the questionnaire answers, and the round trip of a
// course through the real window: loaded, unchanged, stored again as it was.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "corsi_fixture.h"
#include "courses/caricamento_corso.h"
#include "courses/chiave_corso.h"
#include "courses/corso_invariato.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "courses/registrazione_corso.h"
#include "courses/risposte_chk.h"
#include "courses/salvataggio_corso.h"
#include "courses/verifica_corso.h"
#include "platform/ui/program_end.h"

namespace test {
namespace {

class CaricamentoCorsoTest : public CorsiFixture {
 protected:
  // rsQryCorsi on the site's first course, as the window leaves it.
  void mostra(int sedeCorso) {
    apri();
    sede(sedeCorso);
    db::Recordset& rs = DE.rs(u"QryCorsi");
    rs.open();
    rs.setFilter(gFiltroSede);
    finestra.stato = StatoCorsoMemorizzato();
  }
  FinestraProva finestra;
};

TEST_F(CaricamentoCorsoTest, FillsTheWindowInTheOrderOfTheCascade) {
  fx->corso(1, 1000, "0004");
  fx->esegui("UPDATE CorsiProp SET Partner = 'S', Delega = NULL, M1 = 1, DelegaDescrizione = 'DOCENZA', "
             "DelegaMotivazioni = NULL");
  fx->esegui("UPDATE CorsiPropSpese SET Param202 = 1234.5");
  mostra(1000);
  AggControl(finestra);
  EXPECT_EQ(gCorso, "0004");
  EXPECT_EQ(gAccorp, "0");
  EXPECT_EQ(gFiltroCorso.toString(), gFiltroCorsoStampa.toString());
  EXPECT_EQ(gFiltroCorso.toString(),
            "GrupOpe = 'A' AND Operatore = 123 AND NumDoma = 1 AND SedeInteressata = 1000 AND Corso = '0004'");
  EXPECT_EQ(finestra.registro.filter(QRegularExpression("^(Voce|Indice|Corso|CompoResp)")).join(" | "),
            "Corso 0004 0 | CompoResp 1 | Voce CompoResp 1   - SEDE LEGALE ENTE - SL - VIA ROMA 1 | "
            "Voce Asse 1  ASSE UNO | Voce Misura 1  ATTIVITA' UNO | Voce Azione 1  AZIONE UNO | "
            "Voce Tipologia ALTA FORMAZIONE | Voce Dest 1  OCCUPATI | Voce Scol 1  DIPLOMA | Voce Ora 1  DIURNO | "
            "Voce Durata 1");
  // The cost row after the estimate is cleared; the window is prepared last.
  const QStringList r = finestra.registro;
  EXPECT_LT(r.indexOf("Voce Durata 1"), r.indexOf("AzzeraSpese"));
  EXPECT_EQ(r.mid(r.indexOf("AzzeraSpese") + 1, 3).join(','),
            "Spesa txtParam202 1.234,50,Spesa txtParam221 100,00,Spesa txtParam75 30,00");
  EXPECT_EQ(r.mid(r.size() - 4).join(','), "Griglia 0,Griglia 1,IniSpese,BloccaComboAzione");
  const CourseValues& v = finestra.valori;
  EXPECT_EQ(v.txtQuali, "CORSO 0004");
  EXPECT_EQ(v.lblQuali, "CORSO 0004");
  EXPECT_EQ(v.txtNumAll, "10");
  EXPECT_EQ(v.txtNumCFU, "60");
  EXPECT_EQ(v.spese.Testo(Campo::NumOre221), "400");
  EXPECT_EQ(v.spese.Testo(Campo::P71), "60");
  // A stored course shows as total hours the sum of its year-1 hours.
  EXPECT_EQ(v.spese.Testo(Campo::TotIter), "500");
  EXPECT_EQ(std::tuple(v.chkPO_1, v.chkM1, v.OptPartner, v.OptDelega), std::tuple(0, 1, 0, -1));
  EXPECT_EQ(v.txtDelegaDescrizione, "DOCENZA");
  EXPECT_EQ(v.txtDelegaMotivazioni, "");
  for (const char* comando : {"CorsiPartner", "QryCorsiSottoVociSpesa"}) {
    const db::Recordset& rs = DE.rs(QString(comando));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.filter().toString(), gFiltroCorso.toString());
    EXPECT_EQ(rs.updateCriteria(), db::UpdateCriteria::Key);
  }
  EXPECT_EQ(DE.rs(u"CorsiPartner").sort().value(0).column, "Denominazione");
  EXPECT_EQ(DE.rs(u"QryCorsiSottoVociSpesa").sort().value(0).column, "VoceSpesa");
}

TEST_F(CaricamentoCorsoTest, ResponsibleComponentAndReadOnlyApplication) {
  struct Caso {
    const char* nome;
    int sede;
    QVariant compoResp;
    bool stampata;
    QString atteso;  // what the loader does with cmbCompoResp
  };
  const Caso casi[] = {
      {"a component site has none", 2, QVariant(), false, "CompoResp 0 | Indice CompoResp 0"},
      {"no longer in the register", 1000, 9, false, "CompoResp 1 | Indice CompoResp 0"},
      {"printed application: the list is left as it is", 1000, 1, true,
       "Voce CompoResp 1   - SEDE LEGALE ENTE - SL - VIA ROMA 1"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    fx->corso(1, c.sede, "0001");
    fx->esegui("UPDATE CorsiProp SET CompoResp = ?", {c.compoResp});
    mostra(c.sede);
    gDomandaStampata = c.stampata;
    finestra.registro.clear();
    AggControl(finestra);
    EXPECT_EQ(finestra.registro.filter(QRegularExpression("CompoResp")).join(" | "), c.atteso);
    EXPECT_EQ(finestra.registro.contains("BloccaComboAzione"), !c.stampata);
  }
}

TEST_F(CaricamentoCorsoTest, ACourseNotStoredYetLoadsNoCosts) {
  fx->corso(1, 2, "0001");
  fx->esegui("DELETE FROM CorsiPropSpese");
  mostra(2);
  finestra.stato.CorsoSalvato = false;
  AggControl(finestra);
  EXPECT_FALSE(finestra.registro.contains("AzzeraSpese"));
  EXPECT_EQ(ui->messages().size(), 0);
}

// A stored course without its year-1 cost row (a program stopped after the insertion) loads with the
// estimate a new course starts with, and its next save stores the row. A recipient missing from Destin is an anomaly,
// whose Yes deletes every course row of the number at the site, merged ones too.
TEST_F(CaricamentoCorsoTest, AStoredCourseLoadsWithoutItsCostRowButNotWithoutItsRecipient) {
  const struct {
    const char* nome;
    const char* guasto;
    bool anomalia;
  } casi[] = {
      {"no year-1 cost row", "DELETE FROM CorsiPropSpese WHERE Corso = '0001'", false},
      {"a recipient missing from Destin", "UPDATE CorsiProp SET CodDest1 = 9 WHERE Corso = '0001'", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    fx->corso(1, 2, "0001").corso(1, 2, "0002");
    SpeseCoerenti(*fx, 1, 2, "0001");
    fx->riga("CorsiProp", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                           {"Corso", "0001"}, {"Accorp", "1"}});
    fx->esegui(c.guasto);
    mostra(2);
    finestra = FinestraProva();
    finestra.stato = StatoCorsoMemorizzato();
    if (c.anomalia) {
      const size_t n = messaggi().size();
      ui->expectMessage(ui::vbNo, "Eliminare il corso?");
      ui->expectMessage(ui::vbRetry, "Errore 3021");
      ui->expectMessage(ui::vbYes, "Eliminare il corso?");
      EXPECT_THROW(AggControl(finestra), ui::ProgramEnd);
      EXPECT_EQ(messaggi()[n + 1].title, "AggControl");
      EXPECT_EQ(valore("SELECT group_concat(Corso || '/' || Accorp) FROM CorsiProp").toString(), "0002/0");
      continue;
    }
    AggControl(finestra);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(finestra.valori.txtQuali, "CORSO 0001");
    EXPECT_EQ(finestra.valori.spese.Testo(Campo::TotAnno), "0,00");
    EXPECT_EQ(finestra.registro.filter(QRegularExpression("^Spesa")).join(','),
              "Spesa txtTotIter 500,Spesa txtParam202 0,00,Spesa txtParam2124 0,00,Spesa txtParam221 0,00,"
              "Spesa txtNumOre221 0,Spesa txtParam75 0,00,Spesa txtNumOre75 0,Spesa txt70P 0,Spesa txt71P 0,"
              "Spesa txt72P 0,Spesa txt73P 0,Spesa txt74P 0");
    EXPECT_TRUE(finestra.registro.contains("IniSpese"));
    // The estimate typed, the course saved: its cost row is there.
    finestra.valori.spese = CorsoValido().spese;
    EXPECT_TRUE(SalvaCorso(finestra));
    EXPECT_EQ(valore("SELECT Param202 || '/' || Param71 || '/' || NumOre75 FROM CorsiPropSpese WHERE Corso = '0001'")
                  .toString(),
              "1000.0/26400.0/100");
  }
}

TEST_F(CaricamentoCorsoTest, QuestionnaireAnswersAreKeptPerCourseAndProvince) {
  fx->corso(1, 2, "0001");
  fx->riga("ValoriChk", {{"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2}, {"Corso", "0001"},
                         {"Accorp", "0"}, {"Prov", "TR"}, {"ID", 1}, {"Valore", 1}});
  apri();
  sede(2);
  gProv = "TR";
  finestra.valori = CorsoValido();
  const QString tabella = "SELECT group_concat(Corso || '/' || Prov || '/' || ID || '=' || Valore, ' ') FROM "
                          "(SELECT * FROM ValoriChk ORDER BY Corso, ID)";
  // Stored as a save stores them.
  const auto salvaChk = [&] {
    SalvaRisposte(CorsiDB, ChiaveCorso::Mostrato(finestra.valori), gProv, finestra.valori.questionario);
  };
  // With no questionnaire box (the window as it is) nothing moves either way.
  salvaChk();
  CaricaChk(finestra);
  EXPECT_EQ(valore(tabella).toString(), "0001/TR/1=1");
  EXPECT_TRUE(finestra.registro.isEmpty());
  // Loading: a box without a row shows clear.
  finestra.valori.questionario = {{"1", 0}, {"2", 1}};
  CaricaChk(finestra);
  EXPECT_EQ(finestra.registro.join(','), "Risposta 1 1,Risposta 2 0");
  // Saving: the stored row updated, the missing one added; grey is no.
  finestra.valori.questionario = {{"1", 2}, {"2", 1}};
  salvaChk();
  EXPECT_EQ(valore(tabella).toString(), "0001/TR/1=0 0001/TR/2=1");
  // A new course whose number a deleted course left behind takes the rows over instead of failing.
  finestra.valori.lblCorso = "0002";
  fx->riga("ValoriChk", {{"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2}, {"Corso", "0002"},
                         {"Accorp", "0"}, {"Prov", "TR"}, {"ID", 1}, {"Valore", 0}});
  finestra.valori.questionario = {{"1", 1}};
  salvaChk();
  EXPECT_EQ(valore(tabella).toString(), "0001/TR/1=0 0001/TR/2=1 0002/TR/1=1");
}

// The program's rules on the real window: a stored course loaded, left untouched, stored again.
TEST_F(CaricamentoCorsoTest, ALoadedCourseIsUnchangedAndStoresAsItWas) {
  fx->corso(1, 2, "0001").corso(1, 2, "0002");
  SpeseCoerenti(*fx, 1, 2, "0001");
  fx->esegui("UPDATE CorsiProp SET Partner = 'S', DelegaDescrizione = ?, DelegaMotivazioni = '', M3 = 1 "
             "WHERE Corso = '0001'",
             {"PRIMA RIGA\r\nSECONDA RIGA"});
  apri();
  sede(2);
  StampaProva stampa;
  RegoleCorsiProgramma programma(stampa);
  Corsi f(programma);
  EXPECT_EQ(test::Controllo<QLabel>(f, "lblCorso")->text(), "0001");
  EXPECT_EQ(lista(f, "cmbAsse")->text(), "1  ASSE UNO");
  EXPECT_EQ(lista(f, "CmbTipologia")->text(), "ALTA FORMAZIONE");
  EXPECT_EQ(lista(f, "cmbDest(0)")->text(), "1  OCCUPATI");
  EXPECT_EQ(lista(f, "cmbDurata")->text(), "1");
  EXPECT_EQ(test::Controllo<QLineEdit>(f, "txtParam202(0)")->text(), "1.000,00");
  EXPECT_EQ(test::Controllo<QLineEdit>(f, "txt71(0)")->text(), "26.400,00");
  EXPECT_EQ(test::Controllo<QLineEdit>(f, "txtTotIter")->text(), "500");
  EXPECT_TRUE(test::Controllo<QRadioButton>(f, "OptPartner(0)")->isChecked());
  EXPECT_FALSE(test::Controllo<QRadioButton>(f, "OptDelega(0)")->isChecked());
  EXPECT_TRUE(test::Controllo<QRadioButton>(f, "OptDelega(1)")->isChecked());

  EXPECT_TRUE(CorsoInvariato(f));
  const QString prima = righeCorsi();
  f.Stato().LasciaCorso = false;
  EXPECT_TRUE(VerifCorso(f));
  EXPECT_TRUE(AggQuery(f));
  EXPECT_EQ(righeCorsi(), prima);

  // Typing into the name is a change.
  QTest::keyClicks(test::Controllo(f, "txtQuali"), "X");
  EXPECT_FALSE(CorsoInvariato(f));
  EXPECT_EQ(ui->pending(), 0);
}

}  // namespace
}  // namespace test
