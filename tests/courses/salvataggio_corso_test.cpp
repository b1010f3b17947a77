// The save bracket on the course rules alone: a refused course changes no table, the check-box
// answers are stored only with the course row, and a refused insertion consumes no number.
#include <QFile>
#include <stdexcept>

#include <sqlite3.h>

#include "corsi_fixture.h"
#include "courses/navigazione_corsi.h"
#include "courses/salvataggio_corso.h"
#include "support/guasti.h"

namespace test {
namespace {

class SalvataggioCorsoTest : public CorsiFixture {
 protected:
  // Courses 0001 and 0002 of component 2 with a stored answer of 0001; the list on 0001 and the
  // window showing it with the answer ticked.
  void SetUp() override {
    CorsiFixture::SetUp();
    for (const char* n : {"0001", "0002"}) {
      fx->corso(1, 2, n);
      SpeseCoerenti(*fx, 1, 2, n);
    }
    fx->esegui("INSERT INTO ValoriChk (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID, Valore) "
               "VALUES ('A', 123, 2, '0001', '0', 'TR', 1, 0)");
    apri();
    sede(2);
    gProv = "TR";
    elenco();
    f.valori = CorsoValido();
    f.valori.questionario = {{"1", 1}};
    f.stato = StatoCorsoMemorizzato();
  }
  // rsQryCorsi on the site's courses, standing on 0001, as the window keeps it.
  void elenco() {
    db::Recordset& rs = DE.rs(u"QryCorsi");
    rs.open();
    rs.setSort("Corso, Accorp");
    rs.setFilter(gFiltroSede);
    ImpostaCorsoCorrente("0001", "0");
  }
  QString tutto() {
    return righeCorsi() + " | " + valore("SELECT group_concat(Corso || Accorp || '=' || Valore) FROM ValoriChk").toString();
  }
  QString corrente() { return DE.rs(u"QryCorsi").text(u"Corso"); }
  FinestraProva f;
};

TEST_F(SalvataggioCorsoTest, ARefusedCourseChangesNoTable) {
  const QString prima = tutto();
  const struct {
    const char* nome;
    const char* quali;
    const char* messaggio;
    bool naviga;
  } casi[] = {
      {"leaving, a name the column cannot hold", nullptr, "Il valore indicato per", true},
      {"saving, a name the column cannot hold", nullptr, "Il valore indicato per", false},
      {"leaving, no name", "", "Inserire una qualifica", true},
      {"saving, no name", "", "Inserire una qualifica", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    f.valori.txtQuali = c.quali ? QString(c.quali) : QString(300, 'A');
    ui->expectMessage(ui::vbOK, c.messaggio);
    if (c.naviga) NavigaCorsi(f, Direzione::Successivo);
    else EXPECT_FALSE(SalvaCorso(f));
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(tutto(), prima);
    EXPECT_EQ(corrente(), "0001");
  }
}

TEST_F(SalvataggioCorsoTest, TheAnswersAreStoredWithTheCourse) {
  f.valori.txtQuali = "CORSO CAMBIATO";
  NavigaCorsi(f, Direzione::Successivo);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(corrente(), "0002");
  EXPECT_EQ(valore("SELECT DesQualif FROM CorsiProp WHERE Corso = '0001'").toString(), "CORSO CAMBIATO");
  EXPECT_EQ(valore("SELECT group_concat(Corso || Accorp || '=' || Valore) FROM ValoriChk").toString(), "00010=1");
  // Inserisci stores the course shown now, 0002, with its answers too.
  ASSERT_EQ(f.valori.lblCorso, "0002");
  f.valori.questionario = {{"1", 0}};
  f.stato.LasciaCorso = true;
  EXPECT_TRUE(programma.MemorizzaCorsoMostrato(f));
  EXPECT_EQ(valore("SELECT group_concat(Corso || Accorp || '=' || Valore) FROM ValoriChk").toString(), "00010=1,00020=0");
}

TEST_F(SalvataggioCorsoTest, ARefusedInsertionConsumesNoNumber) {
  f.valori.lblCorso = " ---- ";
  f.valori.lblAccorp = " -- ";
  f.valori.txtQuali.clear();
  f.stato = StatoCorsi{};
  f.stato.NuovoCorso = true;
  f.stato.NessunCorso = true;  // as after the deletion of the site's last course
  f.stato.CodTipologiaScelta = "10";
  const QString prima = tutto();
  ui->expectMessage(ui::vbOK, "Inserire una qualifica");
  EXPECT_FALSE(SalvaCorso(f));
  EXPECT_EQ(tutto(), prima);
  EXPECT_TRUE(f.stato.NuovoCorso);
  EXPECT_TRUE(f.stato.NessunCorso);
  EXPECT_EQ(f.valori.lblCorso, " ---- ");
  f.valori.txtQuali = "NUOVO";
  ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate");
  EXPECT_TRUE(SalvaCorso(f));
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(f.valori.lblCorso + "/" + f.valori.lblAccorp, "0003/0");
  EXPECT_EQ(corrente(), "0003");
  EXPECT_FALSE(f.stato.NuovoCorso);
  EXPECT_FALSE(f.stato.NessunCorso);
  EXPECT_TRUE(f.stato.CorsoSalvato);
  EXPECT_EQ(valore("SELECT group_concat(Corso || Accorp || '=' || Valore) FROM ValoriChk").toString(), "00010=0,00030=1");
}

// A save killed at any of its writes leaves the course as it was or as saved, never between: its
// row, its cost row, its answers and its merged course's parameters; likewise a new course with its
// answers. Each child process is killed at the next write, until one finishes the save.
TEST_F(SalvataggioCorsoTest, AKillAtAnyWriteLeavesTheCourseAsItWasOrAsSaved) {
  CorsiDB.execute("UPDATE CorsiProp SET a11_ParamA1 = 5 WHERE Corso = '0001'");
  CorsiDB.execute("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif, "
                  "a11_ParamA1) VALUES (1, 'A', 123, 2, '0001', '1', 'ACCORPATO', 8)");
  const struct {
    const char* nome;
    std::function<void(FinestraProva&)> prepara;
    int scritture;  // at least
  } casi[] = {
      {"a stored course with a merged course",
       [](FinestraProva& f) {
         f.valori.txtQuali = "CORSO SALVATO";
         f.valori.questionario = {{"1", 1}, {"2", 1}};
       },
       6},
      {"a new course",
       [](FinestraProva& f) {
         f.valori.lblCorso = " ---- ";
         f.valori.lblAccorp = " -- ";
         f.valori.txtQuali = "CORSO NUOVO";
         f.valori.questionario = {{"1", 1}, {"2", 1}};
         f.stato.NuovoCorso = true;
         f.stato.CorsoSalvato = false;
       },
       3},
  };
  const QString prima = tutto();
  DE.rs(u"QryCorsi").close();
  CorsiDB.close();
  QFile file(gPathDB);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray originale = file.readAll();
  file.close();
  // The file put back as it was, in place.
  const auto ripristina = [&] {
    QFile::remove(gPathDB + "-journal");
    QFile f(gPathDB);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(originale) == originale.size();
  };
  // The save as the window runs it; `aperto` sees the database just opened.
  const auto salva = [this](const std::function<void(FinestraProva&)>& prepara, const std::function<void()>& aperto) {
    apri();
    aperto();
    elenco();
    FinestraProva finestra;
    finestra.valori = f.valori;
    finestra.stato = f.stato;
    prepara(finestra);
    if (finestra.stato.NuovoCorso) ui->expectMessage(ui::vbOK, "Prime VERIFICHE effettuate");
    return SalvaCorso(finestra);
  };

  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(ripristina());
    ASSERT_TRUE(salva(c.prepara, [] {}));
    const QString dopo = tutto();
    ASSERT_NE(dopo, prima);
    DE.rs(u"QryCorsi").close();
    CorsiDB.close();

    int uccisioni = 0;
    for (int scrittura = 1;; ++scrittura) {
      ASSERT_TRUE(ripristina());
      const FineFiglio fine = EseguiInFiglio([&] {
        static int mancanti;
        mancanti = scrittura;
        const auto uccidiAllaScrittura = [] {
          sqlite3_update_hook(
              CorsiDB.handle(), [](void*, int, const char*, const char*, sqlite3_int64) {
                if (--mancanti == 0) Uccidi();
              },
              nullptr);
        };
        if (!salva(c.prepara, uccidiAllaScrittura)) throw std::runtime_error("not saved");
      });
      apri();
      EXPECT_EQ(valore("PRAGMA integrity_check").toString(), "ok");
      const QString stato = tutto();
      CorsiDB.close();
      if (!fine.ucciso) {
        EXPECT_EQ(fine.codice, 0);
        EXPECT_EQ(stato, dopo) << "a save run to its end";
        break;
      }
      ++uccisioni;
      EXPECT_EQ(stato, prima) << "killed at write " << scrittura;
    }
    EXPECT_GE(uccisioni, c.scritture);
  }
}

}  // namespace
}  // namespace test
