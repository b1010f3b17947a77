// Page 08: the delegation boxes, the selected sub-items of this very course standing ascending
// below the bookmark, and the two texts typed in pieces.
#include "domanda_stampa_prova.h"
#include "printing/stampa_delega.h"

namespace {

class Delega : public test::DomandaStampaProva {
 protected:
  // Only B2 10 and A1 3 are added here; the descriptions of B2 1 and B2 2 must already be in the
  // data once the base fixture has run.
  void SetUp() override {
    DomandaStampaProva::SetUp();
    for (const char* voce : {"B2|10|COORDINAMENTO", "A1|3|PROGETTAZIONE"}) {
      const QStringList v = QString(voce).split('|');
      Esegui("INSERT INTO SottoVociSpesa (VoceSpesa, SottoVoceSpesa, Descrizione, Delega) VALUES (?, ?, ?, 'S')",
             {v[0], v[1], v[2]});
    }
  }
  // A sub-item of course 0001 at the legal seat 1.
  static void Voce(const QString& accorp, const QString& voce, const QString& sottoVoce, bool selezionato) {
    Esegui("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, VoceSpesa, "
           "SottoVoceSpesa, Selezionato) VALUES (1, 'A', 123, 1, '0001', ?, ?, ?, ?)",
           {accorp, voce, sottoVoce, selezionato});
  }
  // Page 08 of course 0001 with that Accorp, as a run builds it.
  QString stampa(const QString& accorp = "0") {
    stampante.clear();
    SulCorso("0001", accorp);
    auto s = sessioneA(8);
    StampaDelega(*s, "BOZZA", " 1 ", "0001");
    return stampata();
  }
  // The table's rows below its heading.
  static QStringList vociStampate(const QString& testo) {
    const QStringList righe = testo.split('\n');
    const qsizetype testa = righe.indexOf("| **Voce / sottovoce** | **Descrizione** |");
    QStringList out;
    // The loop stops at the first line that is not a table row. A missing heading leaves testa at
    // -1, and the guard then gives an empty list instead of rows from the top of the page.
    for (qsizetype i = testa + 1; testa >= 0 && i < righe.size() && righe[i].startsWith("| "); ++i) out << righe[i];
    return out;
  }
};

// The item code decides first, so A1 3 precedes B2 2; then the number is compared as a number,
// since as text 10 would precede 2. B2 1 is entered twice, unselected for Accorp 0 and selected
// for Accorp 1, so it must print for the merged course alone.
TEST_F(Delega, TheSelectedSubItemsOfThisCourseStandAscendingBySubItemNumber) {
  Voce("0", "B2", "10", true);
  Voce("0", "B2", "2", true);
  Voce("0", "A1", "3", true);
  Voce("0", "B2", "1", false);
  Voce("1", "B2", "1", true);
  EXPECT_EQ(vociStampate(stampa()), QStringList({"| A1 3 | PROGETTAZIONE |", "| B2 2 | TUTORAGGIO |",
                                                 "| B2 10 | COORDINAMENTO |"}));
  EXPECT_EQ(vociStampate(stampa("1")), QStringList({"| B2 1 | DOCENZA |"})) << "the merged course's own";
  Esegui("DELETE FROM CorsiSottoVociSpesa WHERE Accorp = '1'");
  EXPECT_TRUE(vociStampate(stampa("1")).isEmpty()) << "no row added to the template's table";
}

TEST_F(Delega, TheAnswerTicksItsBox) {
  // Segni writes x for a ticked box and o for an empty one: S ticks the first, N the second, an
  // empty or Null answer neither.
  const std::pair<QVariant, const char*> casi[] = {{"S", "xo"}, {"N", "ox"}, {"", "oo"}, {QVariant(), "oo"}};
  for (const auto& [delega, segni] : casi) {
    SCOPED_TRACE(delega.toString().toStdString());
    Esegui("UPDATE CorsiProp SET Delega = ? WHERE NumDoma = 1 AND Corso = '0001'", {delega});
    EXPECT_EQ(Segni(stampa()), segni);
  }
}

TEST_F(Delega, TheTextsPrintWholeAndAnEmptyOneLeavesNoPlaceholder) {
  // A line break across the end of the first piece stays one line break.
  const QString lunga = QString(249, 'A') + "\r\n" + QString(349, 'B');
  // After 249 letters the carriage return is character 250 and its line feed 251, so a plain cut
  // at 250 would part them. The Null motivation must leave just an empty line below its heading.
  Esegui("UPDATE CorsiProp SET DelegaDescrizione = ?, DelegaMotivazioni = ? WHERE NumDoma = 1 AND Corso = '0001'",
         {lunga, QVariant()});
  QString testo = stampa();
  EXPECT_TRUE(testo.contains("\n" + QString(249, 'A') + "\n" + QString(349, 'B') + "\n**Motivazioni della delega**\n\n"))
      << testo.toStdString();
  Esegui("UPDATE CorsiProp SET DelegaDescrizione = '', DelegaMotivazioni = 'SHARP 1' WHERE NumDoma = 1 AND Corso = '0001'");
  testo = stampa();
  EXPECT_FALSE(testo.contains("<desc>") || testo.contains("<motiv>"));
  EXPECT_TRUE(testo.contains("dell'attività delegata**\n\n**Motivazioni della delega**\nSHARP 1\n"));
}

TEST_F(Delega, TextsAreCutIntoPiecesThatNeverSplitALineBreak) {
  struct Caso {
    QString testo;
    QList<qsizetype> pezzi;
  };
  // Lengths count UTF-16 units. In the last two texts a pair, CR LF or a surrogate pair, sits on
  // units 250 and 251, so the first piece ends at 249 and the rest is 2 + 9 = 11 or 2 + 1 = 3. An
  // empty text gives no piece at all.
  const Caso casi[] = {
      {"", {}},
      {QString(250, 'x'), {250}},
      {QString(251, 'x'), {250, 1}},
      {QString(600, 'x'), {250, 250, 100}},
      {QString(249, 'x') + "\r\n" + QString(9, 'x'), {249, 11}},
      {QString(249, 'x') + QString::fromUtf16(u"\U0001F600") + "x", {249, 3}},
  };
  for (const Caso& c : casi) {
    const QStringList pezzi = PezziDiTesto(c.testo, kPezzoTesto);
    QList<qsizetype> lunghezze;
    for (const QString& p : pezzi) lunghezze << p.size();
    EXPECT_EQ(lunghezze, c.pezzi) << c.testo.size();
    // A piece cut short must pass its unit on to the next one, with nothing lost.
    EXPECT_EQ(pezzi.join(QString()), c.testo);
  }
}

}  // namespace
