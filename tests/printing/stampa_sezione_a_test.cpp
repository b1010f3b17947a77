// Page 03, section A: Null values, the ATS box, the operator's other application and a missing
// legal seat.
#include "domanda_stampa_prova.h"
#include "printing/stampa_sezione_a.h"

namespace {

// Prints section A of an application and checks the text against the rows of Installazione,
// CorsiOper and CorsiCompo that feed it. Each test alters the rows first, then opens a session and
// calls StampaSezioneA, and reads the printer last. The section takes its data through the shared
// recordsets Installazione and QrySedLeg, which must be closed and without a filter once the page
// is done.
class SezioneA : public test::DomandaStampaProva {};

TEST_F(SezioneA, NullColumnsPrintEmptyWithoutABox) {
  // The three updates empty the applicant's, the legal seat's and the operator's columns together,
  // so one comparison with the stored page covers the Null handling of all three sources. No
  // message is expected: a Null must print as an empty cell, unlike a missing row.
  Esegui("UPDATE Installazione SET CodFisc = NULL, Corrispondenza = NULL, LegNome = NULL, LegComNasc = NULL, "
         "LegProvNasc = NULL, LegGGNasc = NULL, LegMMNasc = NULL, LegAAAANasc = NULL, ContIntCC = NULL, "
         "ContIBAN = NULL, ContDesBanca = NULL, ContAge = NULL, ContIndirAge = NULL, ContNumCC = NULL, "
         "ATIATS = NULL WHERE NumDoma = 1");
  Esegui("UPDATE CorsiCompo SET CodComune = NULL, Cap = NULL, Indirizzo = NULL, StatoEstero = NULL, "
         "CittaEstero = NULL, Tel = NULL, Fax = NULL, Email = NULL, Riferimento = NULL "
         "WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 1");
  Esegui("UPDATE CorsiOper SET Denominazione = NULL, ProvCCIAA = NULL, CodCCIAA = NULL, AnnoCCIAA = NULL, "
         "AttEcono = NULL, NominativoReferente = NULL, CodFiscaleReferente = NULL "
         "WHERE GrupOpe = 'A' AND Operatore = 123");
  auto s = sessioneA(3);
  StampaSezioneA(*s, "BOZZA", "1");
  EXPECT_EQ(stampata().toStdString(), golden("pagina03_null.txt").toStdString());
  EXPECT_FALSE(DE.rs(u"Installazione").isOpen());
  EXPECT_TRUE(DE.rs(u"Installazione").filter().isEmpty());
  EXPECT_FALSE(DE.rs(u"QrySedLeg").isOpen());
  EXPECT_TRUE(DE.rs(u"QrySedLeg").filter().isEmpty());
}

TEST_F(SezioneA, OnlyACapitalSTicksTheAtsBox) {
  // The comparison is case sensitive: "s" leaves the box empty just as "N" and Null do.
  const std::pair<QVariant, const char*> casi[] = {
      {"S", "x"}, {"N", "o"}, {"s", "o"}, {QVariant(), "o"}};
  for (const auto& [atiats, segno] : casi) {
    SCOPED_TRACE(atiats.toString().toStdString());
    Esegui("UPDATE Installazione SET ATIATS = ? WHERE NumDoma = 1", {atiats});
    stampante.clear();
    auto s = sessioneA(3);
    StampaSezioneA(*s, "BOZZA", "1");
    EXPECT_EQ(Segni(stampata()), segno);
  }
}

TEST_F(SezioneA, EachApplicationPrintsItsOwnSectionA) {
  // Application 2 is made current before the session is created, and the number passed to
  // StampaSezioneA agrees with it.
  Corrente(2);
  auto s = sessioneA(3);
  StampaSezioneA(*s, "ORIGINALE", "2");
  const QString testo = stampata();
  EXPECT_TRUE(testo.contains("| Cognome e nome | **VERDI ANNA** |"));
  EXPECT_TRUE(testo.contains("| Codice fiscale | **99999999999** |"));
  EXPECT_TRUE(testo.contains("Domanda n. 2"));
  EXPECT_TRUE(testo.contains("| Nominativo | **NERI LUCIA** |")) << "the legal seat's register row";
  EXPECT_EQ(Segni(testo), "o");
}

TEST_F(SezioneA, WithoutALegalSeatEachOfItsStepsShowsItsBoxAndKeepsItsPlaceholder) {
  // The legal seat is the component of type SL, so deleting that row leaves the steps that read it
  // without a record. Nineteen of them show error 3021 and go on.
  Esegui("DELETE FROM CorsiCompo WHERE GrupOpe = 'A' AND Operatore = 123 AND TipoCompo = 'SL'");
  for (int i = 0; i < 19; ++i) ui->expectMessage(ui::vbOK, "3021\r\n");
  auto s = sessioneA(3);
  StampaSezioneA(*s, "BOZZA", "1");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->calls().back().title, "Errore in fase di compilazione file di stampa");
  const QString testo = stampata();
  for (const char* segnaposto : {"<n14>", "<n21>", "<n32>"}) EXPECT_TRUE(testo.contains(segnaposto)) << segnaposto;
  // Steps fail one by one: a field that does not depend on the legal seat is still filled in on
  // the same page.
  EXPECT_TRUE(testo.contains("| Cognome e nome | **ROSSI MARIO** |"));
}

}  // namespace
