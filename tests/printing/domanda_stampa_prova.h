#pragma once
// An application to print: the program folder with the templates of the application's pages, and
// the installation's database open on CorsiDB with application 1 of operator A/123 current.
//
// Application 1: section A filled, ATS ("S") with five members entered out of order; course 0001
// (typology 10, 2 years) with a merged course at the legal seat 1, course 0002 (typology 20, 1
// year; 12.5 x 100 hours, 30 x 20 hours) at component 2, course 0003 (typology 20, 3 years, no cost
// row) at the occasional site 1000 for component 1. Course 0002 has two partners, and delegates
// with one selected sub-item of two, a description and reasons. Application 2 of the same operator
// has section A data of its own, one member and a course 0001 (typology 10, 3 years) at component 2.
#include "platform/db/recordset.h"
#include "printing/pagine_domanda.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "stampa_prova.h"
#include "support/fixture_db.h"

namespace test {

class DomandaStampaProva : public StampaProva {
 protected:
  void SetUp() override {
    StampaProva::SetUp();
    ASSERT_NO_FATAL_FAILURE(copiaModelli(QStringLiteral("_VESTRAMIL0*.html")));
    gPathDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
    fx = std::make_unique<FixtureDb>(gPathDB);
    Domande();
    fx->chiudi();
    CorsiDB.open(gPathDB, FixtureDb::kChiave);
    RicollegaComandiDE();
    Corrente(1);
  }
  void TearDown() override {
    for (const QString& nome : DE.nomi()) {
      db::Recordset& rs = DE.rs(nome);
      rs.close();
      rs.clearFilter();
      rs.setSort(db::Sort());
    }
    Contesto().Applica();
    gAccorp.clear();
    CorsiDB.close();
    fx.reset();
    StampaProva::TearDown();
  }

  // Makes application numDoma of A/123 the current one.
  static void Corrente(int numDoma) {
    Contesto c;
    c.numDoma = numDoma;
    c.grOpe = QStringLiteral("A");
    c.oper = QStringLiteral("123");
    c.domanda = numDoma;
    c.denominazioneOP = QStringLiteral("ENTE DI PROVA");
    c.filtroOpe = FiltroOperatore(QStringLiteral("A"), 123) && db::eq(QStringLiteral("NumDoma"), numDoma);
    c.filtroCorsiProp = FiltroOperatore(QStringLiteral("A"), 123, QStringLiteral("CorsiProp"));
    c.Applica();
  }

  // A statement on the open database.
  static void Esegui(const QString& sql, const QVariantList& parametri = {}) { CorsiDB.execute(sql, parametri); }

  // QryCorsi on the row of a course of the current application, and gAccorp, as the print runs
  // leave them.
  static db::Recordset& SulCorso(const QString& corso, const QString& accorp = QStringLiteral("0")) {
    gAccorp = accorp;
    db::Recordset& rs = DE.rs(u"QryCorsi");
    rs.close();
    rs.setFilter(gFiltroOpe && db::eq(QStringLiteral("Corso"), corso) && db::eq(QStringLiteral("Accorp"), accorp));
    rs.open();
    return rs;
  }

  // A session whose counter stands at the page's number.
  std::unique_ptr<SessioneStampa> sessioneA(int pagina) {
    auto s = sessione();
    s->numDomaTesto = QString::number(gNumDoma);
    s->contatorePagine = pagina;
    return s;
  }

  // The text of the only page printed, today's date written "gg/mm/aaaa".
  QString stampata() const {
    if (stampante.printed().size() != 1) return QStringLiteral("pagine stampate: %1").arg(stampante.printed().size());
    return QString(stampante.printed().front()).replace(DataStampa(), QStringLiteral("gg/mm/aaaa"));
  }

  // The check marks of a text in order: "x" ticked, "o" empty.
  static QString Segni(const QString& testo) {
    QString out;
    for (const QChar c : testo)
      if (c == doc::kTicked) out += u'x';
      else if (c == doc::kUnticked) out += u'o';
    return out;
  }

  std::unique_ptr<FixtureDb> fx;

 private:
  void Domande() {
    fx->decodifiche().registro().domanda(1, 1).domanda(2, 2);
    fx->esegui(QStringLiteral("UPDATE CorsiOper SET NominativoReferente = 'NERI LUCIA', "
                              "CodFiscaleReferente = 'NRELCU70A41A001X' WHERE GrupOpe = 'A' AND Operatore = 123"));
    fx->esegui(QStringLiteral("UPDATE Installazione SET nImpegno = 3, nAdesioni = 5, nAdesioniEnti = 2, "
                              "ContIntCC = 'ENTE DI PROVA', ContIBAN = 'IT60X0542811101000000123456', "
                              "ContDesBanca = 'BANCA DI BORGO', ContAge = '00123', ContIndirAge = 'VIA ROMA 10', "
                              "ContNumCC = '000000123456', ATIATS = 'S' WHERE NumDoma = 1"));
    fx->esegui(QStringLiteral("UPDATE Installazione SET nImpegno = 9, CodFisc = '99999999999', LegNome = 'VERDI ANNA', "
                              "ATIATS = 'N' WHERE NumDoma = 2"));
    struct Membro { int numDoma; const char* gruppo; int operatore, componente; bool capofila; };
    for (const Membro& m : {Membro{1, "A", 124, 0, false}, Membro{1, "B", 7, 12, false}, Membro{1, "A", 123, 1, true},
                            Membro{1, "A", 300, 0, false}, Membro{1, "A", 5, 3, false}, Membro{2, "A", 124, 0, true}})
      fx->riga("CorsiOperAtt", {{"NumDoma", m.numDoma}, {"GrupOpe", m.gruppo}, {"Operatore", m.operatore},
                                {"Componente", m.componente}, {"Capofila", m.capofila}});
    fx->corso(1, 1, "0001").corso(1, 2, "0002").corso(1, 1000, "0003").corso(2, 2, "0001");
    fx->esegui(QStringLiteral("CREATE TEMP TABLE Accorpato AS SELECT * FROM CorsiProp WHERE NumDoma = 1 AND Corso = '0001'"));
    fx->esegui(QStringLiteral("UPDATE Accorpato SET Accorp = '1'"));
    fx->esegui(QStringLiteral("INSERT INTO CorsiProp SELECT * FROM Accorpato"));
    fx->esegui(QStringLiteral("DROP TABLE Accorpato"));
    fx->esegui(QStringLiteral("UPDATE CorsiProp SET DurataTotIter = 2 WHERE NumDoma = 1 AND Corso = '0001'"));
    fx->esegui(QStringLiteral("UPDATE CorsiProp SET CodTipologia = 20 WHERE NumDoma = 1 AND Corso IN ('0002', '0003')"));
    fx->esegui(QStringLiteral("UPDATE CorsiProp SET DurataTotIter = 3 WHERE Corso = '0003' OR NumDoma = 2"));
    fx->esegui(QStringLiteral("UPDATE CorsiPropSpese SET Param221 = 12.5, NumOre221 = 100, Param75 = 30, NumOre75 = 20 "
                              "WHERE NumDoma = 1 AND Corso = '0002'"));
    fx->esegui(QStringLiteral("DELETE FROM CorsiPropSpese WHERE Corso = '0003'"));
    fx->esegui(QStringLiteral("UPDATE CorsiProp SET Partner = 'S', Delega = 'S', "
                              "DelegaDescrizione = 'SELEZIONE DEI DOCENTI ESTERNI', "
                              "DelegaMotivazioni = 'COMPETENZE NON PRESENTI NELL''ENTE' WHERE NumDoma = 1 AND Corso = '0002'"));
    for (const auto& [nome, codice] : {std::pair{"ALFA SRL", "01234567890"}, std::pair{"ZETA SPA", "09876543210"}})
      fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                {"Corso", "0002"}, {"Accorp", "0"}, {"CodFiscale", codice}, {"Denominazione", nome},
                                {"AttivitaSvolta", QStringLiteral("ATTIVITA' DI %1").arg(nome)}});
    for (const auto& [sottoVoce, selezionato] : {std::pair{"1", true}, std::pair{"2", false}})
      fx->riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                       {"Corso", "0002"}, {"Accorp", "0"}, {"VoceSpesa", "B2"},
                                       {"SottoVoceSpesa", sottoVoce}, {"Selezionato", selezionato}});
  }
};

}  // namespace test
