// The pages of the "Zentor" templates and the print window's procedures that no run reaches: the
// heading, the pages kept for the end of the run, the page of a component's hours, the text typed
// into table cells, the printer object and the empty members.
#include <QDir>

#include "platform/db/recordset.h"
#include "printing/errori_stampa.h"
#include "printing/oggetto_stampante.h"
#include "printing/operazioni_zentor.h"
#include "printing/pagine_zentor.h"
#include "printing/stampe_vuote.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "stampa_prova.h"
#include "support/fixture_db.h"

namespace {

using test::ErroreDi;

// Builds a database with application 4711 and checks the "Zentor" pages and the lesser printing
// helpers against it. SetUp fills the tables, applies the context and puts QryCorsi on course
// 0001, from which the course pages read. Most page procedures hand their finished page to the
// session, which keeps it until StampaPagineSalvate; the page of a component's hours goes out at
// once instead. The helpers for headings, table cells and the printer object are tried on small
// templates written by the tests or on the canvas directly.
class PagineZentor : public test::StampaProva {
 protected:
  void SetUp() override {
    StampaProva::SetUp();
    ASSERT_NO_FATAL_FAILURE(copiaModelli("_p*Zentor.html"));
    gPathDB = gPathApp + "VESTRAMIL.mdb";
    {
      // The inner block ends the fixture's life before CorsiDB opens the same file below.
      test::FixtureDb fx(gPathDB);
      fx.decodifiche().registro().domanda(4711).domanda(4712, 2).corso(4711, 2, "0001").corso(4711, 1, "0002");
      // A merged course of 0001, and the factors of the cost items on both rows.
      fx.riga("CorsiProp", {{"NumDoma", 4711}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                            {"Corso", "0001"}, {"Accorp", "1"}, {"a11_ParamA1", 8}, {"a11_Ore", 5},
                            {"a11_ParamC1", 2}, {"a42_ParamA2", 40}});
      // The factors go to the main row alone; the merged row inserted above keeps its own values,
      // so a mix-up of the two rows changes the printed figures.
      fx.esegui("UPDATE CorsiProp SET a11_ParamA1 = 10, a11_Ore = 20, a11_ParamC1 = 1.5, a41_ParamA1 = 100, "
                "a41_Ore = 10, a41_ParamC1 = 1, b1_ParamB1 = 2.5, DurataAnnOre = 400, b2_ParamB2 = 1.5, "
                "b2NumAll = 2, TORVISAmbitoTerr = '01', TORVISSettoreProd = '01', TORVISFiguraProf = '02', "
                "PO_1 = 1, M1 = 1, M3 = 1, Partner = 'S', Delega = 'N' "
                "WHERE Corso = '0001' AND Accorp = '0'");
      fx.riga("FigureProf", {{"AmbitoTerr", "01"}, {"SettoreProd", "01"}, {"Codice", "02"},
                             {"Descrizione", "TECNICO DI PROVA"}});
      // Component 2 stands in province BV: a title, one check item (ticked) and a label there.
      fx.riga("Metadati", {{"ID", 4}, {"Etichetta", "REQUISITI DEL CORSO"}, {"Numero", 0}, {"Tipo", "T"}});
      fx.riga("Metadati", {{"ID", 5}, {"Etichetta", "NOTA INFORMATIVA"}, {"Numero", 3}, {"Tipo", "L"}});
      // The title and the label reach the page through their link to province BV, the province of
      // component 2.
      fx.riga("Legami", {{"ID", 4}, {"PROV", "BV"}});
      fx.riga("Legami", {{"ID", 5}, {"PROV", "BV"}});
      fx.riga("ValoriChk", {{"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2}, {"Corso", "0001"},
                            {"Accorp", "0"}, {"Prov", "BV"}, {"ID", 2}, {"Valore", 1}});
      // Hours of component 2 in this application, and rows that are not its own.
      fx.esegui("UPDATE CorsiCompo SET Direttive = 'S' WHERE Componente = 2");
      // The first two rows belong to component 2 of application 4711 and add up to 200 day hours
      // and 40 evening hours. The 999 rows belong to another component or another application, so
      // one of them slipping into the sum is plain to see.
      for (const auto& [doma, compo, diret, diurne, serali] :
           {std::tuple{4711, 2, 2, 120, 40}, {4711, 2, 1, 80, 0}, {4711, 1, 1, 999, 999}, {4712, 2, 1, 999, 999}})
        fx.riga("CorsiCompoOre", {{"GrupOpe", "A"}, {"Operatore", 123}, {"NumDoma", doma}, {"Componente", compo},
                                  {"CodDiret", diret}, {"OreDiurne", diurne}, {"OreSerali", serali}});
    }
    CorsiDB.open(gPathDB, test::FixtureDb::kChiave);
    RicollegaComandiDE();
    Contesto c;
    c.numDoma = 4711;
    c.grOpe = "A";
    c.oper = "123";
    c.intestazioneRegione = "REGIONE VALDORA";
    c.filtroOpe = FiltroOperatore("A", 123) && db::eq("NumDoma", 4711);
    c.Applica();
    // Comes after Applica, because the course filter is built on gFiltroOpe.
    StaiSulCorso("0001");
  }
  void TearDown() override {
    // DE outlives the single test: the recordset is closed while its database is still open, and
    // its filter is cleared so that the next test does not inherit it.
    DE.rs(u"QryCorsi").close();
    DE.rs(u"QryCorsi").clearFilter();
    Contesto().Applica();
    CorsiDB.close();
    StampaProva::TearDown();
  }

  // QryCorsi stands on the main course, as a run leaves it while it prints the course's pages.
  static void StaiSulCorso(const QString& corso) {
    // Closing and reopening makes the query run again with the new filter, so this call also
    // serves to pick up rows changed since the last opening. Accorp "0" keeps the merged course
    // out.
    db::Recordset& rs = DE.rs(u"QryCorsi");
    rs.close();
    rs.setFilter(gFiltroOpe && db::eq("Corso", corso) && db::eq("Accorp", "0"));
    rs.open();
  }
};

TEST_F(PagineZentor, EachPageOfTheSecondFamilyIsKeptWithHeadingContentAndFooterUntilTheEndOfTheRun) {
  // The six procedures share one signature, so a plain function pointer is enough to run them
  // through the same checks.
  struct Caso {
    void (*pagina)(SessioneStampa&, const QString&, const QString&);
    const char* golden;
  };
  const std::vector<Caso> casi{{StampaP03Zentor, "zentor_p03.txt"},   {StampaP071Zentor, "zentor_p071.txt"},
                               {StampaP08Zentor, "zentor_p08.txt"},   {StampaP09Zentor, "zentor_p09.txt"},
                               {StampaP10Zentor, "zentor_p10.txt"},   {StampaP11Zentor, "zentor_p11.txt"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.golden);
    stampante.clear();
    auto s = sessione();
    // The number under which the page is kept; the procedure must neither advance it nor reset it,
    // as the check for 7 below shows.
    s->contatorePagine = 7;
    c.pagina(*s, "BOZZA", " 4711 ");
    EXPECT_FALSE(s->paginaAperta());
    EXPECT_TRUE(stampante.records().empty()) << "kept, not printed";
    EXPECT_EQ(s->pagineInAttesa(), 1);
    EXPECT_EQ(s->contatorePagine, 7);
    // Only this call sends the page out; until then the printer's record is empty and the session
    // counts one page waiting.
    s->StampaPagineSalvate();
    ASSERT_EQ(stampante.printed().size(), 1);
    EXPECT_EQ(stampante.printed().front(), golden(c.golden));
    // Bookmarks serve to find places while the page is filled and must be gone from the document
    // that goes out.
    EXPECT_TRUE(stampante.records().front().document->bookmarks().isEmpty());
  }
  EXPECT_TRUE(pause.empty());
}

TEST_F(PagineZentor, ReferencesThatStandForNoChoiceAreLeftEmpty) {
  CorsiDB.execute("UPDATE CorsiProp SET TORVISAmbitoTerr = 'OO', TORVISSettoreProd = '99', TORVISFiguraProf = '01'");
  // The recordset was opened in SetUp before the update, so it is opened again to see the new
  // codes.
  StaiSulCorso("0001");
  auto s = sessione();
  StampaP09Zentor(*s, "BOZZA", "4711");
  s->StampaPagineSalvate();
  ASSERT_EQ(stampante.printed().size(), 1);
  // The row and its label stay on the page; only the cell of the description is empty.
  for (const char* riga : {"| Ambito territoriale |  |", "| Settore produttivo |  |", "| Figura professionale |  |"})
    EXPECT_TRUE(stampante.printed().front().contains(riga)) << riga;
}

TEST_F(PagineZentor, ACourseThatCannotBeReadGivesOneBoxAndNoPage) {
  // Reading a closed recordset raises error 3704, which the page's error rule turns into a box.
  DE.rs(u"QryCorsi").close();
  // Just the number and the line break are expected here; the description that follows them is
  // left open.
  ui->expectMessage(ui::vbOK, QStringLiteral("3704\r\n"));
  auto s = sessione();
  StampaP08Zentor(*s, "BOZZA", "4711");
  EXPECT_EQ(ui->calls().back().title, "Errore in fase di compilazione file di stampa");
  EXPECT_FALSE(s->paginaAperta());
  // The page is dropped altogether: it is neither left open nor kept for the end of the run.
  EXPECT_EQ(s->pagineInAttesa(), 0);
}

TEST_F(PagineZentor, TheHoursOfAComponentGoOutAtOncePrintedOrSaved) {
  auto s = sessione();
  s->contatorePagine = 4;
  gIntervalloStampa = 300;
  // The blanks around the component's number must not keep its rows from being found.
  StampaP051Zentor(*s, "ORIGINALE", "4711", " 2 ");
  EXPECT_EQ(s->pagineInAttesa(), 0);
  ASSERT_EQ(stampante.printed().size(), 1);
  EXPECT_EQ(stampante.printed().front(), golden("zentor_p051.txt"));
  // A page that goes out at once is followed by the print interval, here a single pause of 300.
  EXPECT_EQ(pause, std::vector<int>{300});

  // The same session goes on with a new command line, so the destination has to be looked up when
  // the page goes out and not when the session is made.
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  CorsiDB.execute("UPDATE CorsiCompo SET Direttive = 'N'");
  // Component 1 has one row of hours in this application, the 999 row of SetUp, so the total
  // equals that row.
  StampaP051Zentor(*s, "ORIGINALE", "4711", "1");
  ASSERT_EQ(stampante.saved().size(), 1);
  // The counter is still 4 after the first page, and the file takes its number from it.
  EXPECT_TRUE(stampante.saved().front().startsWith(gPathApp + "Pag4 - "));
  const QString testo = stampante.records().back().text;
  EXPECT_TRUE(testo.contains("☐ La sede non svolge")) << testo.toStdString();
  EXPECT_TRUE(testo.contains("| DIRETTIVA UNO | 999 | 999 |"));
  EXPECT_TRUE(testo.contains("Totale ore diurne: **999**"));
}

TEST_F(PagineZentor, TheHeadingTakesWhatTheTemplateHoldsAndTheFooterTheCounter) {
  // The angle brackets are escaped so that they reach the document as text, where the placeholders
  // are looked for.
  home.write("_testa.html", "<p>&lt;Intestazione&gt;|&lt;NumDoma&gt;|&lt;Data&gt;|&lt;TIPOSTAMPA&gt;|&lt;n1&gt;</p>");
  auto s = sessione();
  s->contatorePagine = 12;
  gIntestazioneRegione.clear();  // a province the tables do not know
  s->ApriModello("_testa.doc");
  CompilaIntestazione(*s, "BOZZA CORSO", "  4711", "Corso 0001");
  // With no region the first field is empty and the line starts at the bar. The number has lost
  // its leading blanks, the print type is bold, and the footer shows the counter in brackets.
  EXPECT_EQ(s->documento().text(), "=== 1 ===\n|4711|05/03/2024|**BOZZA CORSO**|Corso 0001\n--- (12)\n");
}

TEST_F(PagineZentor, TextIsCutIntoLinesAtBlanksAndLineBreaks) {
  struct Caso {
    const char* testo;
    int lunghezza;
    QStringList righe;
  };
  // A line takes whole words while they fit: at 10, "corso di" has 8 characters and "alta" would
  // make 13, so it starts a new line. A word longer than the limit is cut, 13 letters at 5 giving
  // 5, 5 and 3. CR, LF and CR LF each count as one break; an empty line in the middle is kept, a
  // break at the end adds none. Length 0 means no limit.
  const std::vector<Caso> casi{
      {"", 10, {}},
      {"corso di alta formazione", 10, {"corso di", "alta", "formazione"}},
      {"uno\r\ndue\rtre\nquattro\r\n", 10, {"uno", "due", "tre", "quattro"}},
      {"prima\r\n\r\nterza", 10, {"prima", "", "terza"}},
      {"apprendistato", 5, {"appre", "ndist", "ato"}},
      {"parola   fine   ", 6, {"parola", "fine"}},
      {"tutto su una riga", 0, {"tutto su una riga"}},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(TagliaInRighe(QString::fromUtf8(c.testo), c.lunghezza), c.righe) << c.testo;
}

TEST_F(PagineZentor, TheLinesGoIntoConsecutiveCellsUpToTheLimitAndTheirNumberComesBack) {
  // The table has a single cell, so each line after the first needs a row added below it.
  home.write("_celle.html", "<p>Descrizione</p><table border=\"1\"><tr><td><a name=\"Testo\"></a></td></tr></table>");
  struct Caso {
    int maxRighe;
    int scritte;
    const char* tabella;
  };
  // At 12 characters "ATTIVITA' DI" fits exactly and the text makes four lines. A limit of 2 drops
  // the last two, and a limit of 0 leaves the cell empty and adds no row.
  const std::vector<Caso> casi{
      {10, 4, "| ATTIVITA' DI |\n| DOCENZA |\n| IN AULA E |\n| TUTORAGGIO |\n"},
      {2, 2, "| ATTIVITA' DI |\n| DOCENZA |\n"},
      {0, 0, "|  |\n"},
  };
  for (const Caso& c : casi) {
    auto s = sessione();
    s->ApriModello("_celle.doc");
    // The bookmark is named "Testo" in the template and asked for as "testo": case does not
    // matter. The result is the number of lines written, not the number the text would need.
    EXPECT_EQ(ScriviTestoInCelle(*s, "testo", "ATTIVITA' DI DOCENZA\r\nIN AULA E TUTORAGGIO", 12, c.maxRighe),
              c.scritte);
    EXPECT_EQ(s->documento().text().toStdString(), std::string("=== 1 ===\nDescrizione\n") + c.tabella);
  }
  auto s = sessione();
  s->ApriModello("_celle.doc");
  EXPECT_EQ(ErroreDi([&] { ScriviTestoInCelle(*s, "Assente", "x", 10, 5); }), doc::kErrNoBookmark);
  home.write("_fuori.html", "<p><a name=\"Testo\"></a></p>");
  s->ApriModello("_fuori.doc");
  // The bookmark is found but stands outside a table, and the second line has no next cell to go
  // to.
  EXPECT_EQ(ErroreDi([&] { ScriviTestoInCelle(*s, "Testo", "uno\rdue", 10, 5); }), doc::kErrNotInTable);
}

TEST_F(PagineZentor, ThePrinterObjectPrintsEmptyLinesTakesAFontAndDrawsARuleBelowThePosition) {
  auto s = sessione();
  // This local name hides the fixture's printer, which is why the checks below reach it through
  // "this".
  doc::Canvas& stampante = s->OggettoStampante();
  EXPECT_EQ(&stampante, this->stampante.canvas()) << "the run's printer";
  // Zero and negative counts print nothing and raise no error.
  StampaRigheVuote(stampante, 0);
  StampaRigheVuote(stampante, -3);
  EXPECT_TRUE(this->stampante.drawn().isEmpty());
  StampaRigheVuote(stampante, 2);
  // The arguments after the size are bold, italic and underlined; they hold for what is printed
  // afterwards, not for the two lines already out.
  ImpostaCarattereStampante(stampante, 14, true, false, true);
  StampaRigheVuote(stampante, 1);
  ImpostaCarattereStampante(stampante, 0, false, true, false);  // no size: the size stays
  // Taken before the rule is drawn, since the rule must lie kRuleGap below this position.
  const double y = stampante.currentY();
  TracciaLineaStampante(stampante);
  StampaRigheVuote(stampante, 1);
  const QStringList fatto = this->stampante.drawn();
  // Two lines, one in the new font, the rule and one last line.
  ASSERT_EQ(fatto.size(), 5);
  EXPECT_TRUE(fatto[0].startsWith("1 testo (57.0, 57.0) 10pt | ")) << fatto[0].toStdString();
  EXPECT_TRUE(fatto[1].endsWith(" 10pt | "));
  EXPECT_TRUE(fatto[2].endsWith(" 14pt grassetto sottolineato | "));
  EXPECT_EQ(fatto[3], QString("1 linea (57.0, %1)-(538.0, %1)").arg(QString::number(y + doc::kRuleGap, 'f', 1)));
  EXPECT_TRUE(fatto[4].endsWith(" 14pt corsivo | "));
}

TEST_F(PagineZentor, TheEmptyMembersPrintNothingAndChangeNothing) {
  auto s = sessione();
  s->contatorePagine = 5;
  StampaHandi(*s, "2");
  StampaHandi(*s, "1000", 1);
  ProceduraVuota1(*s);
  ProceduraVuota2(*s);
  // The function gives back a value that is not set, which callers can tell from zero or an empty
  // text.
  EXPECT_FALSE(FunzioneVuota(*s).isValid());
  EXPECT_EQ(s->contatorePagine, 5);
  EXPECT_FALSE(s->paginaAperta());
  EXPECT_EQ(s->pagineInAttesa(), 0);
  EXPECT_TRUE(stampante.records().empty());
  EXPECT_TRUE(stampante.drawn().isEmpty());
}

}  // namespace
