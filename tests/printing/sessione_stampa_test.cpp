// The print session: the document operations, the page cycle's output by command line, the
// continuation page, the kept pages, and a page that does not get out.
#include <QDir>
#include <QRegularExpression>

#include "printing/errori_stampa.h"
#include "stampa_fixture.h"

namespace {

using test::ErroreDi;

// Follows a page through the print session, from the template to paper, to a PDF file or to the
// store of kept pages. A page is opened, filled, given its footer, sent out by StampaOSalva and
// closed; ChiudiPagina does the last part in one go when the text continues on a further page.
// SalvaPagina keeps a copy under a number instead, and StampaPagineSalvate sends the kept ones out
// later. The command line decides the destination, and contatorePagine supplies the number for
// footer and file name. An output failure leaves the session as PaginaNonUscita.
class Sessione : public test::StampaProva {
 protected:
  // A page of the test template with its heading filled, left open.
  void paginaProva(SessioneStampa& s, const QString& testo) {
    s.ApriModello("_prova.doc");
    s.SostituisciSegnaposto(s.numDomaTesto, "<NumDoma>", false);
    s.SostituisciSegnaposto(testo, "<n3>", false);
  }
  // A fresh run with the printer's record emptied, under "STAMPA_SU_FILE" or without it.
  std::unique_ptr<SessioneStampa> sessioneSuFile(bool suFile) {
    // The command line is set before the session is made, and the printer's record is emptied
    // because the tests call this once per destination.
    ImpostaRigaComando(suFile ? QStringList{"STAMPA_SU_FILE"} : QStringList{});
    stampante.clear();
    return sessione();
  }
  // Steps 7 to 10 of the page cycle.
  void concludi(SessioneStampa& s) {
    // The footer must be written before the page goes out, and the page must go out before its
    // document is closed.
    s.CompilaHF(10, s.contatorePagine, 1, QString());
    s.StampaOSalva();
    s.ChiudiDocumenti();
    s.Pausa();
  }
};

TEST_F(Sessione, TemplatesAreOurHtmlFilesFoundWithoutRegardToCase) {
  // The callers' names end in ".doc" while the files are HTML, so the extension is replaced.
  EXPECT_EQ(PercorsoModello("_VESTRAMIL01.doc"), gPathApp + "_VESTRAMIL01.html");
  // The name on disk differs in case and is returned as it stands there, so that the path also
  // opens on a file system that tells cases apart.
  home.write("_vestramil02.HTML", "<p>x</p>");
  EXPECT_EQ(PercorsoModello("_VESTRAMIL02.doc"), gPathApp + "_vestramil02.HTML");
  EXPECT_EQ(PercorsoModello("_pVuotoZentor.doc"), gPathApp + "_pVuotoZentor.html");
}

TEST_F(Sessione, PlaceholdersBoxesAndRowsFillThePage) {
  auto s = sessione();
  s->ApriModello("_prova.doc");
  s->SostituisciSegnaposto("4711", "<NumDoma>", false);
  s->SostituisciSegnaposto(s->dataTesto, "<Data>", false);
  s->SostituisciSegnaposto("BOZZA", "<NomStampa>", true);
  // A placeholder the template does not have is passed over without an error.
  s->SostituisciSegnaposto("assente", "<n99>", true);
  s->CompilaCk("<ck1>", true);
  s->CompilaCk("<ck2>", false);
  for (const char* voce : {"A 2", "A 10"}) {
    // Each new row goes directly below the bookmark's row and above those inserted earlier: "A 2"
    // is entered first and ends up last. Rows must therefore be supplied in reverse of the wanted
    // order. The insertion point is left in the new row's first cell.
    s->InserisciRigaTabella("Righe");
    s->documento().typeText(voce);
    s->documento().moveToNextCell();
    s->documento().typeText(QStringLiteral("voce ") + voce);
  }
  EXPECT_EQ(s->documento().text().toStdString(),
            "=== 1 ===\n"
            "Domanda 4711 del 05/03/2024 **BOZZA**\n"
            "Partner ☒ SI ☐ NO\n"
            "| Voce | Descrizione |\n"
            "| segnalibro | - |\n"
            "| A 10 | voce A 10 |\n"
            "| A 2 | voce A 2 |\n"
            "<n3>\n");
  EXPECT_EQ(ErroreDi([&] { s->InserisciRigaTabella("Assente"); }), doc::kErrNoBookmark);
}

TEST_F(Sessione, OperationsWithoutAnOpenPageAreError91) {
  auto s = sessione();
  // Each operation that works on the open document is called with none open and must report error
  // 91 instead of touching a missing object.
  const std::vector<std::function<void()>> operazioni{
      [&] { s->SostituisciSegnaposto("x", "<n1>", false); },
      [&] { s->CompilaCk("<ck1>", true); },
      [&] { s->InserisciRigaTabella("Righe"); },
      [&] { s->CompilaHF(10, 1, 1, QString()); },
      [&] { s->CompilaNumeroPag(10, 1, 1, QString()); },
      [&] { s->StampaOSalva(); },
      [&] { s->ChiudiPagina(); },
  };
  for (size_t i = 0; i < operazioni.size(); ++i)
    EXPECT_EQ(ErroreDi(operazioni[i]), kErrOggettoNonImpostato) << "operazione " << i;
  // A template that is not found leaves the session without an open page.
  EXPECT_EQ(ErroreDi([&] { s->ApriModello("_assente.doc"); }), kErrFileNonTrovato);
  EXPECT_FALSE(s->paginaAperta());
}

TEST_F(Sessione, HeaderAndFooterTextsAndPageNumbers) {
  auto s = sessione();
  // Long enough for three sheets, which the numbering checks below depend on.
  home.write("_lunga.html", QString("<p>riga</p>").repeated(90).toUtf8());
  s->ApriModello("_lunga.doc");
  ASSERT_EQ(s->documento().sheetCount(), 3);
  // 10 stands for the footer and 9 for the header. Style 1 puts the value in brackets, and style 2
  // adds a dot and the last argument, giving "(x).a". The text is the same on each sheet.
  s->CompilaHF(10, 7, 1, QString());
  s->CompilaHF(9, QStringLiteral("x"), 2, QStringLiteral("a"));
  s->CompilaHF(5, 99, 1, QString());  // neither header nor footer: nothing
  EXPECT_EQ(s->documento().bandText(doc::Band::Footer, 3), "(7)");
  EXPECT_EQ(s->documento().bandText(doc::Band::Header, 1), "(x).a");
  // Unlike CompilaHF this writes a running number that starts at the given value: from 4, sheet 1
  // shows 4 and sheet 3 shows 6.
  s->CompilaNumeroPag(10, QStringLiteral("4"), 0, QString());
  EXPECT_EQ(s->documento().bandText(doc::Band::Footer, 1), "4");
  EXPECT_EQ(s->documento().bandText(doc::Band::Footer, 3), "6");
  // A start that is not a number cannot be counted on from and gives error 13, type mismatch.
  EXPECT_EQ(ErroreDi([&] { s->CompilaNumeroPag(10, QStringLiteral("quattro"), 1, QString()); }), 13);
}

TEST_F(Sessione, TheContinuationPageCarriesItsHeading) {
  auto s = sessione();
  s->contatorePagine = 8;
  s->ApriDoc("BOZZA CORSO", "  4711 ", "0001", "", "1000", "C.2  DATI  ANAGRAFICI RIFERITI AI SOGGETTI PARTNER");
  s->SostituisciSegnaposto("", "<n4>", false);
  s->documento().setBold(true);
  s->documento().typeText("Denominazione");
  s->documento().setFontName("Arial");
  s->documento().setBold(false);
  s->documento().typeText("     ENTE PARTNER");
  s->CompilaHF(10, s->contatorePagine, 1, QString());
  // ApriDoc does not advance the counter; that has already happened when ChiudiPagina closed the
  // part before.
  EXPECT_EQ(s->contatorePagine, 8);
  EXPECT_EQ(s->documento().text(), golden("continuazione.txt"));
}

TEST_F(Sessione, ThePageGoesToThePrinterOrUnderStampaSuFileToAPdfFile) {
  struct Caso {
    QStringList riga;
    bool salvata;
  };
  // DEBUG wins over STAMPA_SU_FILE and sends the page to the printer, and the switch is recognised
  // in capitals only.
  const std::vector<Caso> casi{
      {{}, false}, {{"DEBUG"}, false}, {{"STAMPA_SU_FILE"}, true}, {{"DEBUG", "STAMPA_SU_FILE"}, false},
      {{"stampa_su_file"}, false}};
  for (const Caso& c : casi) {
    ImpostaRigaComando(c.riga);
    stampante.clear();
    auto s = sessione();
    s->contatorePagine = 3;
    paginaProva(*s, "pagina");
    concludi(*s);
    EXPECT_FALSE(s->paginaAperta());
    ASSERT_EQ(stampante.records().size(), 1u) << c.riga.join(' ').toStdString();
    const auto& r = stampante.records().front();
    EXPECT_TRUE(r.text.endsWith("--- (3)\n"));
    if (c.salvata) {
      // The folder is escaped because its path may hold characters with a meaning in a pattern.
      // The name carries the counter and a date of three two-digit groups.
      const QRegularExpression nome("^" + QRegularExpression::escape(gPathApp) + R"(Pag3 - \d\d-\d\d-\d\dPelvargo_p01\.pdf$)");
      EXPECT_TRUE(nome.match(r.path).hasMatch()) << r.path.toStdString();
    } else {
      EXPECT_EQ(r.path, "") << c.riga.join(' ').toStdString();
    }
  }
  EXPECT_TRUE(pause.empty());
}

TEST_F(Sessione, UnderStampaSuFileTheProgramWritesAPdfInItsFolder) {
  ImpostaRigaComando({"STAMPA_SU_FILE"});
  // With no factory for saved files the session falls back on its own PDF output, and the printer
  // given here must stay unused.
  SessioneStampa s(UsciteStampa{&stampante, {}, {}});
  s.contatorePagine = 12;
  paginaProva(s, "pagina");
  concludi(s);
  const QStringList pdf = QDir(gPathApp).entryList({"Pag12 - *Pelvargo_p01.pdf"});
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(home.read(pdf.front()).startsWith("%PDF-"));
  EXPECT_TRUE(stampante.records().empty());
}

TEST_F(Sessione, ThePauseFollowsThePrintInterval) {
  auto s = sessione();
  gIntervalloStampa = 5000;
  paginaProva(*s, "uno");
  concludi(*s);
  paginaProva(*s, "continua");
  s->ChiudiPagina();  // a page that goes on on a continuation is a page out like any other
  // The interval is read for each page, so the third page goes out without a pause and two are
  // recorded.
  gIntervalloStampa = 0;
  paginaProva(*s, "due");
  concludi(*s);
  EXPECT_EQ(pause, (std::vector<int>{5000, 5000}));
}

TEST_F(Sessione, APageThatGoesOnOnAContinuationGoesOutAtOnceWhereTheRunSendsItsPages) {
  for (const bool suFile : {false, true}) {
    SCOPED_TRACE(suFile);
    auto s = sessioneSuFile(suFile);
    s->contatorePagine = 5;
    paginaProva(*s, "partner 1-10");
    // Writes the footer with the current number, sends the page out and only then advances the
    // counter, so the continuation opened next is already 6.
    s->ChiudiPagina();  // out as 5
    EXPECT_FALSE(s->paginaAperta());
    EXPECT_EQ(s->contatorePagine, 6);
    s->ApriDoc("BOZZA", "4711", "0001", "", "2", "C.2");
    s->ChiudiPagina();  // 6
    s->ApriDoc("BOZZA", "4711", "0001", "", "2", "C.2");
    concludi(*s);  // the last part, 7
    // The closing steps do not advance the counter, so a new page has to: 7 for the last part,
    // then 8.
    ++s->contatorePagine;
    paginaProva(*s, "delega");
    concludi(*s);  // 8
    EXPECT_EQ(s->pagineInAttesa(), 0);
    s->StampaPagineSalvate();  // nothing kept: nothing out twice
    QStringList piedi, numeri;
    for (const auto& r : stampante.records()) {
      piedi << r.document->bandText(doc::Band::Footer, 1);
      // Takes the number out of the path: the part before the first " - ", then what follows
      // "/Pag". On paper the path is empty, so these values are compared only for saved pages.
      numeri << r.path.section(" - ", 0, 0).section("/Pag", 1);
    }
    EXPECT_EQ(piedi, QStringList({"(5)", "(6)", "(7)", "(8)"}));
    if (suFile) {
      EXPECT_TRUE(stampante.printed().isEmpty()) << "no page on paper";
      EXPECT_EQ(numeri, QStringList({"5", "6", "7", "8"}));
    } else {
      EXPECT_EQ(stampante.saved(), QStringList());
    }
  }
}

TEST_F(Sessione, KeptPagesGoOutInTheOrderOfTheirNumbersWhereTheRunSendsItsPages) {
  for (const bool suFile : {false, true}) {
    SCOPED_TRACE(suFile);
    auto s = sessioneSuFile(suFile);
    paginaProva(*s, "sesta");
    s->SalvaPagina(6);
    s->SostituisciSegnaposto("BOZZA", "<NomStampa>", false);
    // What is kept is the page as it stood at the call, so the change made after the first call
    // needs a second one; the same number replaces the earlier copy instead of adding a page.
    s->SalvaPagina(6);  // replaces the page kept there, and the page stays open
    EXPECT_TRUE(s->paginaAperta());
    s->ChiudiDocumenti();
    paginaProva(*s, "quarta");
    s->SalvaPagina(4);
    s->ChiudiDocumenti();
    EXPECT_EQ(s->pagineInAttesa(), 2);
    // Pages go out by number, not in the order they were kept: 4 comes before 6 although it was
    // kept later.
    s->StampaPagineSalvate();
    EXPECT_EQ(s->pagineInAttesa(), 0);
    ASSERT_EQ(stampante.records().size(), 2u);
    EXPECT_TRUE(stampante.records()[0].text.contains("quarta"));
    EXPECT_TRUE(stampante.records()[1].text.contains("sesta"));
    EXPECT_TRUE(stampante.records()[1].text.contains("BOZZA"));
    if (suFile) {
      EXPECT_TRUE(stampante.printed().isEmpty());
      EXPECT_TRUE(stampante.saved().at(0).contains("/Pag4 - "));
      EXPECT_TRUE(stampante.saved().at(1).contains("/Pag6 - "));
    } else {
      EXPECT_EQ(stampante.saved(), QStringList());
    }
  }
}

TEST_F(Sessione, KeptPagesBelongToTheirRunOnly) {
  {
    auto interrotta = sessione();
    paginaProva(*interrotta, "mai stampata");
    interrotta->SalvaPagina(5);
    // Leaving the block destroys the session with its page still waiting, as when a run stops
    // halfway.
    EXPECT_EQ(interrotta->pagineInAttesa(), 1);
  }  // the run broke off here
  auto seguente = sessione();
  seguente->contatorePagine = 9;
  seguente->StampaPagineSalvate();
  EXPECT_TRUE(stampante.records().empty());
  // Only the two templates are in the folder: kept pages live in the session's memory and leave no
  // files behind.
  EXPECT_EQ(QDir(gPathApp).entryList(QDir::Files),
            QStringList({"_prova.html", "_pVuotoZentor.html"})) << "nothing kept on disk";
}

TEST_F(Sessione, APageThatDoesNotGetOutEndsTheRunWithoutABoxOrTheProgramsEnd) {
  struct Caso {
    QStringList riga;
    plat::ErrorKind errore;
  };
  const Caso casi[] = {{{}, plat::ErrorKind::PrinterError}, {{"STAMPA_SU_FILE"}, plat::ErrorKind::PathFileAccess}};
  for (const Caso& c : casi) {
    ImpostaRigaComando(c.riga);
    const int numero = plat::errorNumber(c.errore);
    SCOPED_TRACE(numero);
    auto s = sessione();
    // Gives the number carried by PaginaNonUscita, or 0 if nothing is thrown; an exception of
    // another type is not caught and fails the test.
    auto numeroDi = [](const std::function<void()>& azione) {
      try {
        azione();
      } catch (const PaginaNonUscita& e) {
        return e.errore().number();
      }
      return 0;
    };
    paginaProva(*s, "pagina");
    stampante.failNextWith(c.errore);
    EXPECT_EQ(numeroDi([&] { s->StampaOSalva(); }), numero);
    // The failure is armed again for each output. The page is still open after the failed one, or
    // ChiudiPagina would report error 91 here.
    stampante.failNextWith(c.errore);
    EXPECT_EQ(numeroDi([&] { s->ChiudiPagina(); }), numero);
    s->SalvaPagina(1);
    s->SalvaPagina(2);
    stampante.failNextWith(c.errore);
    EXPECT_EQ(numeroDi([&] { s->StampaPagineSalvate(); }), numero);
    // Two pages were kept and the first one failed; the second is discarded, so a later call
    // cannot send out a run's remains.
    EXPECT_EQ(s->pagineInAttesa(), 0) << "the rest is let go";
  }
  EXPECT_TRUE(stampante.records().empty());
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Sessione, ValoreTestoGivesTheEmptyTextForNull) {
  // A Null with a type, such as an int, gives the empty text and not "0". Decimals are written
  // with a comma, so 12.5 becomes "12,5".
  const std::vector<std::pair<QVariant, QString>> casi{
      {QVariant(), ""}, {QVariant(QMetaType::fromType<int>()), ""}, {QString("12"), "12"},
      {12, "12"}, {12.5, "12,5"}, {QString("SHARP"), "SHARP"}};
  for (const auto& [valore, testo] : casi) EXPECT_EQ(ValoreTesto(valore), testo) << testo.toStdString();
}

}  // namespace
