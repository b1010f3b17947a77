// Page 07: the partner answer, the partner blocks from Z to A, and the continuation pages that a
// long list opens, each out in its place with its own number.
#include "domanda_stampa_prova.h"
#include "printing/stampa_delega.h"
#include "printing/stampa_partner.h"

namespace {

class Partner : public test::DomandaStampaProva {
 protected:
  // A partner of course 0001 at the legal seat 1.
  static void Aggiungi(const QString& nome, const QString& attivita = "ATTIVITA'", const QString& accorp = "0") {
    Esegui("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CodFiscale, "
           "Denominazione, AttivitaSvolta) VALUES (1, 'A', 123, 1, '0001', ?, ?, ?, ?)",
           {accorp, "CF" + nome, nome, attivita});
  }
  // Pages 07 and 08 of course 0001 as a run builds them from counter 7 on, then the end of the run.
  std::unique_ptr<SessioneStampa> stampaCorso() {
    stampante.clear();
    SulCorso("0001");
    auto s = sessioneA(6);
    // From 6 this makes page 7. StampaPartner moves the counter on for the continuations it opens,
    // so the delegation page takes the number after the last of them: 8 with none, 10 with two.
    // StampaPagineSalvate comes last so that no page is left waiting.
    ++s->contatorePagine;
    StampaPartner(*s, "BOZZA", " 1 ", "0001");
    ++s->contatorePagine;
    StampaDelega(*s, "BOZZA", " 1 ", "0001");
    s->StampaPagineSalvate();
    return s;
  }
  // Every printed document's text, in the order printed, today's date written "gg/mm/aaaa".
  QStringList testiStampati() const {
    QStringList out;
    // Without this the golden files would match on one day only.
    for (QString t : stampante.printed()) out << t.replace(DataStampa(), "gg/mm/aaaa");
    return out;
  }
};

TEST_F(Partner, NoneOrOnePartnerMakeOnePageAndTheAnswerTicksItsBox) {
  struct Caso {
    int partner;
    QVariant risposta;
    const char* segni;
  };
  // All cases share one database, so each deletes the partners and rewrites the answer. The last
  // row has to stay last: its page, with one partner and N, is the one compared with the golden
  // file after the loop.
  const Caso casi[] = {{0, "S", "xo"}, {0, QVariant(), "oo"}, {1, "", "oo"}, {1, "N", "ox"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.partner);
    Esegui("DELETE FROM CorsiPartner");
    if (c.partner) Aggiungi("UNICO");
    Esegui("UPDATE CorsiProp SET Partner = ? WHERE NumDoma = 1 AND Corso = '0001'", {c.risposta});
    auto s = stampaCorso();
    ASSERT_EQ(stampante.printed().size(), 2u);
    const QString pagina = stampante.printed().front();
    EXPECT_EQ(Segni(pagina.section("---", 0, 0)).left(2), c.segni);
    EXPECT_EQ(pagina.count("**Denominazione**"), c.partner);
    EXPECT_FALSE(pagina.contains("<n3>"));
    EXPECT_EQ(stampante.records().front().sheets, 1);
    EXPECT_EQ(piediStampati(), QStringList({"(7)", "(8)"}));
    EXPECT_EQ(s->contatorePagine, 8);
  }
  EXPECT_EQ(testiStampati().front().toStdString(), golden("pagina07_uno.txt").toStdString()) << "the last case";
}

TEST_F(Partner, TwelvePartnersGoOnOnContinuationPagesEachOutInItsPlace) {
  // Partners 03, 06, 09 and 12 get Accorp 1 and still print with the rest, so the list spans main
  // and merged course. The zero padding makes the order of names that of the numbers; unpadded,
  // PARTNER 9 would come ahead of PARTNER 12.
  for (int i = 1; i <= 12; ++i) Aggiungi(QStringLiteral("PARTNER %1").arg(i, 2, 10, QChar('0')), "ATTIVITA'",
                                         i % 3 ? "0" : "1");
  // Neither row may show up in the list: one belongs to application 2, the other to site 2.
  Esegui("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CodFiscale, "
         "Denominazione) VALUES (2, 'A', 123, 1, '0001', '0', 'X', 'ALTRA DOMANDA'), "
         "(1, 'A', 123, 2, '0001', '0', 'Y', 'ALTRA SEDE')");
  auto s = stampaCorso();
  EXPECT_EQ(piediStampati(), QStringList({"(7)", "(8)", "(9)", "(10)"})) << "each part out in the order of its number";
  EXPECT_EQ(s->contatorePagine, 10);
  EXPECT_EQ(s->pagineInAttesa(), 0);

  const QStringList testi = testiStampati();
  ASSERT_EQ(testi.size(), 4);
  QStringList nomi;
  for (const QString& t : {testi[0], testi[1], testi[2]}) {
    EXPECT_EQ(t.count("=== "), 1) << "each part one sheet";
    for (const QString& riga : t.split('\n'))
      if (riga.startsWith("**Denominazione**")) nomi << riga.section("     ", 1);
    // The bar closes each part's names, so the comparison also fixes where the list breaks: five
    // blocks, then six, then one.
    nomi << "|";
  }
  EXPECT_EQ(nomi.join(',').toStdString(),
            "PARTNER 12,PARTNER 11,PARTNER 10,PARTNER 09,PARTNER 08,|,"
            "PARTNER 07,PARTNER 06,PARTNER 05,PARTNER 04,PARTNER 03,PARTNER 02,|,PARTNER 01,|");
  EXPECT_EQ(testi[1].toStdString(), golden("pagina07_continuazione.txt").toStdString());
  EXPECT_TRUE(testi[2].contains(QLatin1String(kCapitoloPartner)));
  EXPECT_EQ(Segni(testi[0]), "ox") << "the boxes stay on the first part";
}

TEST_F(Partner, ABlockBeginningExactlyAtTheLimitStaysOnThePageOnePastItOpensAContinuation) {
  // Blocks of seven 12-point lines from a place set by the spacer: the second block begins at
  // 57 + 12 + spacer + 84 points.
  struct Caso {
    int spazioPx;  // 3/4 point each
    double inizioSecondo;
    int parti;
  };
  // 57 + 12 + 596 * 0.75 + 84 = 600 still stays on the page, while one pixel more gives 600.75 and
  // a second part.
  const Caso casi[] = {{596, 600, 1}, {597, 600.75, 2}, {600, 603, 2}};
  Aggiungi("ALFA");
  Aggiungi("BETA");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.spazioPx);
    home.write("_VESTRAMIL07.html", QStringLiteral("<p style=\"margin-top:0px; margin-bottom:%1px\">.</p>"
                                                   "<p style=\"margin-top:0px; margin-bottom:0px\">&lt;n3&gt;</p>")
                                        .arg(c.spazioPx)
                                        .toUtf8());
    // A separate copy of the template measures where the first block begins; the second is 84
    // points on. Should the layout shift, this assertion fails with the position before the page
    // counts are looked at.
    auto prova = doc::PageDocument::open(gPathApp + "_VESTRAMIL07.html");
    prova->replaceNext("<n3>", "");
    ASSERT_EQ(prova->cursorY() + 84, c.inizioSecondo);
    stampaCorso();
    EXPECT_EQ(stampante.printed().size(), c.parti + 1u);
    EXPECT_EQ(stampante.printed().front().count("**Denominazione**"), c.parti == 1 ? 2 : 1);
  }
}

TEST_F(Partner, AVeryLongActivityRunsOnToAFurtherSheetWithoutAContinuation) {
  // Z to A order puts the long ZETA first. Its 600 words run on to sheet 2 and ALFA starts there,
  // within the same document. The counter still ends at 8, so the extra sheet takes no number from
  // it.
  Aggiungi("ZETA", QString("PAROLA ").repeated(600).trimmed());
  Aggiungi("ALFA");
  auto s = stampaCorso();
  ASSERT_EQ(stampante.printed().size(), 2u);
  EXPECT_EQ(stampante.records().front().sheets, 2);
  EXPECT_EQ(stampante.printed().front().section("=== 2 ===", 1).count("**Denominazione**"), 1)
      << "the second block follows on the second sheet";
  EXPECT_EQ(piediStampati(), QStringList({"(7)", "(8)"}));
  EXPECT_EQ(s->contatorePagine, 8);
}

}  // namespace
