// The company register picker: the register it shows and its group toggles, the three searches
// stepping down from the current row and wrapping to the top, the empty-register message, Conferma
// and Annulla with their results, and the mode no caller sets.
#include <QLineEdit>
#include <QPushButton>

#include "ats_prova.h"
#include "controls/typing.h"
#include "operator/finestre/frm_elenco_aziende.h"
#include "platform/ui/program_end.h"
#include "shared/aiuto.h"
#include "shared/globals.h"

namespace {

class FrmElencoAziendeTest : public test::ATSProva {
 protected:
  void SetUp() override {
    ATSProva::SetUp();
    fx->riga("Operatori", {{"GrupOpe", "C"}, {"Operatore", 10}, {"Denominazione", "ENTE TERZO"}, {"TipoOper", "03"},
                           {"CodFisc", "CFTERZO"}, {"PartitaIVA", "10,5"}});
    fx->riga("Operatori", {{"GrupOpe", "D"}, {"Operatore", 5}, {"Denominazione", "L'ALTRO"}, {"CodFisc", "CFALTRO"}});
    fx->riga("Operatori", {{"GrupOpe", "F"}, {"Operatore", 1}, {"Denominazione", "ENTE DI GRUPPO F"}});
    apri();
  }
  // Opens the picker in `modo` and runs `passi` on it while it is shown and active.
  void elenco(const QString& modo, const std::function<void(QDialog&)>& passi) {
    gChiamante = modo;
    ui->expectModal("frmElencoAziende", [&](QDialog& d) {
      test::Attiva(d);
      passi(d);
    });
    FrmElencoAziende f;
    f.Mostra();
  }
  void elenco(const std::function<void(QDialog&)>& passi) { elenco("frmComposizioneATS", passi); }
  // The current row's group and code, "" when none.
  static QString corrente(QDialog& d) {
    const int r = selezionata(d, "grdOper");
    return r < 0 ? QString() : righe(d, "grdOper")[r].section('|', 0, 1);
  }
  static void scrivi(QDialog& d, const char* casella, const QString& testo) {
    auto* c = test::Controllo<QLineEdit>(d, casella);
    c->setFocus();
    c->clear();
    test::typeKeys(c, testo);
  }
  static QString risultati() {
    return QStringList{gGrupOpeAzienda, gOperatoreAzienda, gDenominazioneAzienda, gTipoOperAzienda, gCodFiscAzienda,
                       gPartitaIVAAzienda, gProgrSedeLegAzienda}
        .join('|');
  }
};

TEST_F(FrmElencoAziendeTest, ShowsGroupsAToDInOrderAndTheTogglesNarrowIt) {
  elenco([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Elenco Operatori");
    EXPECT_EQ(ContestoAiuto(&d), 2500);
    EXPECT_EQ(intestazioni(d, "grdOper"),
              QStringList({"Gr", "Op", "Denominazione", "Tipo", "Codice Fiscale", "Partita IVA", "SL"}));
    EXPECT_EQ(righe(d, "grdOper"), QStringList({"A|123|ENTE DI PROVA|01|01234567890|01234567890|",
                                                "A|124|SECONDO ENTE|02|09876543210|09876543210|",
                                                "B|7|AZIENDA PARTNER|01|11122233344|11122233344|1",
                                                "C|10|ENTE TERZO|03|CFTERZO|10,5|", "D|5|L'ALTRO||CFALTRO||"}));
    EXPECT_TRUE(test::Controllo<QPushButton>(d, "optTutti")->isChecked());
    EXPECT_FALSE(test::Controllo(d, "optF")->isEnabled());
    EXPECT_EQ(corrente(d), "A|123");
    const struct {
      const char* pulsante;
      QStringList gruppi;
    } casi[] = {{"optB", {"B"}}, {"optA", {"A", "A"}}, {"optD", {"D"}}, {"optC", {"C"}}, {"optTutti", {"A", "A", "B", "C", "D"}}};
    for (const auto& caso : casi) {
      test::Clicca(d, caso.pulsante);
      QStringList gruppi;
      for (const QString& r : righe(d, "grdOper")) gruppi << r.left(1);
      EXPECT_EQ(gruppi, caso.gruppi) << caso.pulsante;
      EXPECT_TRUE(test::Controllo<QPushButton>(d, caso.pulsante)->isChecked());
      EXPECT_EQ(corrente(d), righe(d, "grdOper")[0].section('|', 0, 1)) << caso.pulsante;
    }
    test::Clicca(d, "cmdAnnulla");
  });
  EXPECT_FALSE(DE.rs(u"Operatori").isOpen());
  // Any other caller: the other help topic.
  elenco("", [](QDialog& d) {
    EXPECT_EQ(ContestoAiuto(&d), 16000);
    test::Clicca(d, "cmdAnnulla");
  });
}

// Each search finds the first row of the grid, from a fresh window and from a row below it.
TEST_F(FrmElencoAziendeTest, EachSearchFindsTheFirstRow) {
  const struct {
    const char* casella;
    const char* testo;
  } casi[] = {{"txtRicOper", "di prova"}, {"txtRicCod", "01234567890"}, {"txtRicPartitaIVA", "01234567890"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.casella);
    elenco([&](QDialog& d) {
      scrivi(d, c.casella, QString(c.testo) + "\r");
      EXPECT_EQ(corrente(d), "A|123");
      clicRiga(d, "grdOper", "C|10|");
      scrivi(d, c.casella, QString(c.testo) + "\r");
      EXPECT_EQ(corrente(d), "A|123");
      test::Clicca(d, "cmdAnnulla");
    });
  }
  EXPECT_TRUE(messaggi().empty());
}

TEST_F(FrmElencoAziendeTest, SearchesStepDownFromTheNextRowAndWrapToTheTop) {
  elenco([&](QDialog& d) {
    auto nessuno = [&] { ui->expectMessage(ui::vbOK, "Nessun Operatore trovato."); };
    // Each search goes to the next match below, and from the last one back to the first.
    scrivi(d, "txtRicOper", "ENTE");
    QStringList trovati;
    for (int i = 0; i < 4; ++i) {
      test::Clicca(d, "cmdCerca");
      trovati << corrente(d);
    }
    EXPECT_EQ(trovati, QStringList({"A|124", "C|10", "A|123", "A|124"}));
    // No row matches: said, and the current row stays.
    nessuno();
    scrivi(d, "txtRicOper", "NESSUNO\r");
    EXPECT_EQ(corrente(d), "A|124");
    EXPECT_EQ(messaggi().back().title, "Ricerca Operatore");
    EXPECT_EQ(messaggi().back().flags, ui::vbExclamation);
    // A row the user picked is where the next search starts; a quote is a letter like any other.
    clicRiga(d, "grdOper", "A|124|");
    scrivi(d, "txtRicOper", "L'ALTRO\r");
    EXPECT_EQ(corrente(d), "D|5");
    // Fiscal code: typed letters turned to capitals, the whole code.
    clicRiga(d, "grdOper", "A|123|");
    scrivi(d, "txtRicCod", "cfterz");
    nessuno();
    test::Clicca(d, "cmdCercaCod");
    scrivi(d, "txtRicCod", "cfterzo\r");
    EXPECT_EQ(test::Controllo<QLineEdit>(d, "txtRicCod")->text(), "CFTERZO");
    EXPECT_EQ(corrente(d), "C|10");
    // VAT number: "." typed becomes ",", Enter searches; the only match is found again from itself.
    clicRiga(d, "grdOper", "A|123|");
    scrivi(d, "txtRicPartitaIVA", "10.5\r");
    EXPECT_EQ(test::Controllo<QLineEdit>(d, "txtRicPartitaIVA")->text(), "10,5");
    EXPECT_EQ(corrente(d), "C|10");
    test::Clicca(d, "cmdCercaPartitaIVA");
    EXPECT_EQ(corrente(d), "C|10");
    // Only the rows the group shows are searched.
    test::Clicca(d, "optA");
    nessuno();
    scrivi(d, "txtRicOper", "TERZO\r");
    EXPECT_EQ(corrente(d), "A|123");
    test::Clicca(d, "cmdAnnulla");
  });
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(FrmElencoAziendeTest, GroupWithoutCompaniesIsToldBySearchesAndConferma) {
  fx->esegui("DELETE FROM Operatori WHERE GrupOpe = 'D'");
  elenco([&](QDialog& d) {
    test::Clicca(d, "optD");
    EXPECT_TRUE(righe(d, "grdOper").isEmpty());
    const QString testo = "Nessuna azienda presente in griglia.\r\n\r\nE' opportuno verificare i criteri di ricerca "
                          "inseriti o effettuare lo scarico delle aziende tramite la funzione 'Aggiorna base dati' -> "
                          "'Aggiorna aziende interessate'.";
    for (const char* pulsante : {"cmdCerca", "cmdCercaCod", "cmdCercaPartitaIVA", "cmdConferma"}) {
      ui->expectMessage(ui::vbOK, testo);
      test::Clicca(d, pulsante);
      EXPECT_EQ(messaggi().back().title, "Elenco Aziende") << pulsante;
      EXPECT_EQ(messaggi().back().flags, ui::vbExclamation) << pulsante;
    }
    EXPECT_TRUE(d.isVisible());
    test::Clicca(d, "cmdAnnulla");
  });
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

TEST_F(FrmElencoAziendeTest, ConfermaHandsTheRowBackAndAnnullaClearsIt) {
  elenco([&](QDialog& d) {
    clicRiga(d, "grdOper", "B|7|");
    test::Clicca(d, "cmdConferma");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(risultati(), "B|7|AZIENDA PARTNER|01|11122233344|11122233344|1");
  EXPECT_FALSE(DE.rs(u"Operatori").isOpen());
  // A double click confirms too.
  elenco([&](QDialog& d) { clicRiga(d, "grdOper", "C|10|", true); });
  EXPECT_EQ(risultati(), "C|10|ENTE TERZO|03|CFTERZO|10,5|");
  // Annulla after a confirmation: every result but the VAT number cleared.
  elenco([&](QDialog& d) { test::Clicca(d, "cmdAnnulla"); });
  EXPECT_EQ(risultati(), "|||||10,5|");
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(FrmElencoAziendeTest, DormantModeRefusesGroupAAndCompaniesAlreadyPaired) {
  fx->riga("CorsiOperAziende", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"GrupOpeAzienda", "B"},
                                {"OperatoreAzienda", 7}});
  elenco("frmAziendeInteressate", [&](QDialog& d) {
    EXPECT_EQ(ContestoAiuto(&d), 16000);
    clicRiga(d, "grdOper", "A|124|");
    ui->expectMessage(ui::vbOK, "Non è possibile selezionare committenti di gruppo A");
    test::Clicca(d, "cmdConferma");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
    EXPECT_TRUE(d.isVisible());
    clicRiga(d, "grdOper", "B|7|");
    ui->expectMessage(ui::vbOK, "L'azienda è già stata selezionata per questo operatore.");
    test::Clicca(d, "cmdConferma");
    EXPECT_EQ(messaggi().back().title, "Selezione azienda");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(risultati(), "|0||||11122233344|");
    clicRiga(d, "grdOper", "C|10|");
    test::Clicca(d, "cmdConferma");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(risultati(), "C|10|ENTE TERZO|03|CFTERZO|10,5|");
}

TEST_F(FrmElencoAziendeTest, RegisterThatCannotBeOpenedOffersRetryAndCancelEndsTheProgram) {
  CorsiDB.execute("DROP TABLE Operatori");
  ui->setWaitCursor(true);
  ui->expectMessage(ui::vbRetry, "Si è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione.");
  ui->expectMessage(ui::vbCancel, "Errore ");
  EXPECT_THROW(FrmElencoAziende f, ui::ProgramEnd);
  EXPECT_EQ(messaggi().back().title, gTitoloProgramma);
  EXPECT_EQ(messaggi().back().flags, ui::vbRetryCancel | ui::vbExclamation);
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

}  // namespace
