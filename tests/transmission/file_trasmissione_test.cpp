/*
 * Checks how the text of the transmission file is built, from single values up to a whole
 * application written to a device. The ValoriTrasmissione tests call the formatting functions
 * directly, without a database. The Scrittura tests fill a fixture database, give a
 * ScritturaTrasmissione the output device, the connection, the date context and the sender's
 * address, and then read the lines back. A record writer that fails shows a box and returns false;
 * ScriviFileTrasmissione then stops, shows a second box under Nomina_e_Crea with error 0, and
 * leaves the records already written in the device. Boxes are announced to ui before the call that
 * shows them.
 */
#include "transmission/file_trasmissione.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "scrittura.h"
#include "transmission/record_trasmissione.h"

using test::Anomalia;
using test::Campi;
using test::ErroreCreazione;
using test::Riquadro;

namespace {

// Amounts are rounded to two decimals with halves going away from zero: 0.125 gives 0.13 and
// -12345678.125 gives -12345678.13. A negative value that rounds to nothing loses its sign, so
// -0.001 gives 0.00. 2.675 must give 2.68 although the nearest double lies just below it, so a
// plain two-decimal print of the binary value, which gives 2.67, would fail here.
TEST(ValoriTrasmissione, AmountsNullsAndYesNo) {
  const struct {
    double valore;
    const char* atteso;
  } importi[] = {
      {0, "0.00"},           {1234.5, "1234.50"},     {0.125, "0.13"},
      {-12.5, "-12.50"},     {330.1089, "330.11"},    {10000, "10000.00"},
      {-0.001, "0.00"},      {2.675, "2.68"},         {1234567890123.456, "1234567890123.46"},
      {-98765432109876.5, "-98765432109876.50"}, {40437866.495, "40437866.50"}, {-12345678.125, "-12345678.13"},
  };
  for (const auto& c : importi) {
    EXPECT_EQ(Importo(c.valore), c.atteso) << c.valore;
    // CampoImporto must agree with Importo on real numbers; the two part only on Null, which
    // Importo's plain number cannot express.
    EXPECT_EQ(CampoImporto(c.valore), c.atteso) << c.valore;
  }
  // A Null amount becomes an empty field, not 0.00, so a missing amount stays distinct from a
  // stored zero.
  EXPECT_EQ(CampoImporto(QVariant::fromValue(nullptr)), "");
  // As stored: Null and an empty text alike, whole numbers in plain digits.
  EXPECT_EQ(Campo(QVariant::fromValue(nullptr)), "");
  EXPECT_EQ(Campo(QString()), "");
  EXPECT_EQ(Campo(qint64(-7)), "-7");
  EXPECT_EQ(Campo(qint64(1234567)), "1234567");
  EXPECT_EQ(Campo("0001"), "0001");
  // Campo neither trims nor alters punctuation: leading and trailing spaces and the comma come
  // through as stored.
  EXPECT_EQ(Campo(" come scritto, "), " come scritto, ");
  EXPECT_EQ(CampoSN(true), "S");
  EXPECT_EQ(CampoSN(false), "N");
}

// One replacement is made, at the first comma: "1,2,3" becomes "1.2,3", with the second comma left
// alone. A text without a comma, the empty one included, comes back unchanged.
TEST(ValoriTrasmissione, FirstCommaBecomesAPoint) {
  const char* casi[][2] = {{"1234,50", "1234.50"}, {"1234.50", "1234.50"}, {"", ""}, {"1,2,3", "1.2,3"},
                           {",", "."}, {"senza", "senza"}};
  for (const auto& c : casi) EXPECT_EQ(VirgolaInPunto(c[0]), c[1]) << c[0];
}

// The rule is one space for a CR LF pair and one for a CR or LF standing alone. So "\r\n\r\n"
// gives two spaces, and "\n\r", which is not a pair in that order, gives two as well. "#" becomes
// SHARP because it delimits the fields; commas may stay, since a comma separates fields just when
// it stands between two "#".
TEST(ValoriTrasmissione, NoTextCanSplitAFieldOrARecord) {
  const char* casi[][2] = {
      {"Docenza\r\nin aula", "Docenza in aula"},
      {"fine riga\r\n", "fine riga "},
      {"due\r\n\r\nparagrafi", "due  paragrafi"},
      {"solo\rCR", "solo CR"},
      {"solo\nLF", "solo LF"},
      {"al contrario\n\r", "al contrario  "},
      {"voce #3", "voce SHARP3"},
      {"##", "SHARPSHARP"},
      {"virgole, e punti; restano", "virgole, e punti; restano"},
      {"Attività già svolta", "Attività già svolta"},
  };
  for (const auto& c : casi) EXPECT_EQ(CampoSicuro(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
  // Builds one line as the record writers would: inizia() starts it, campo() opens the next field,
  // testo() fills it and fine() closes the line and returns it with its CR LF.
  const auto riga = [](std::initializer_list<const char*> campi) {
    RigaFile r;
    r.inizia();
    for (const char* c : campi) r.campo().testo(QString::fromUtf8(c));
    return r.fine();
  };
  EXPECT_EQ(riga({"Z", "x", "y"}), "#Z#,#x#,#y#\r\n");
  // An empty text still takes its place as "##", so the fields after it keep their positions. The
  // third text contains the separator "#,#" itself; without the replacement the line would read
  // back as four fields instead of three.
  EXPECT_EQ(riga({"a", "", "b#,#c"}), "#a#,##,#bSHARP,SHARPc#\r\n");
}

// The text is shown whole up to 80 characters, longer around its first character the file cannot
// carry, never cut inside a character outside the basic plane.
TEST(ValoriTrasmissione, ATextTheFileCannotCarryIsShownAroundItsCharacter) {
  // This character takes two UTF-16 units in a QString, so a cut counted in units can fall between
  // its halves.
  const QString faccina = QString::fromUtf8("\U0001F600");
  // The first text has exactly 80 units and is shown whole. The longer ones keep up to 30 units on
  // either side of the character, with "..." just on a side where something was left out. In the
  // third, 29 letters and the first half of the emoji make up the 30 units after the character, so
  // the cut moves one unit on to keep the pair together. In the fourth the emoji ends the text, so
  // nothing follows it.
  const struct {
    QString testo, carattere, mostrato;
  } casi[] = {
      {QString(79, 'a') + QString::fromUtf8("Ω"), QString::fromUtf8("Ω"), QString(79, 'a') + QString::fromUtf8("Ω")},
      {QString::fromUtf8("Ω") + QString(90, 'b'), QString::fromUtf8("Ω"), QString::fromUtf8("Ω") + QString(30, 'b') + "..."},
      {QString::fromUtf8("Ω") + QString(29, 'b') + faccina + QString(60, 'c'), QString::fromUtf8("Ω"),
       QString::fromUtf8("Ω") + QString(29, 'b') + faccina + "..."},
      {QString(100, 'a') + faccina, faccina, "..." + QString(30, 'a') + faccina},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo.toStdString());
    // The arguments are the record letter, the column, the place of the row and the stored text.
    // The letter also selects the Italian wording: L gives "del laboratorio", E "del corso".
    EXPECT_EQ(TestoAnomalia({"L", "TipoLab", "sede 2", c.testo}),
              "ANOMALIA: il campo TipoLab del laboratorio (record L, sede 2) contiene il carattere \"" + c.carattere +
                  "\", che non può essere trasmesso:\r\n" + c.mostrato +
                  "\r\nCorreggere il dato e ripetere l'operazione. Impossibile continuare");
  }
}

// A character the user would not see between the quotes is named by its code; one that shows is
// quoted as itself.
TEST(ValoriTrasmissione, AnUnseenCharacterIsNamedByItsCode) {
  // The codes cover zero-width and direction marks, control characters, spaces other than the
  // plain one, a combining accent, a filler, private-use, unassigned and non-character values and
  // half of a surrogate pair. The last must be handled without its partner, and U+E0041 shows that
  // a character of two units is named by its full code. The last four cases are visible and carry
  // their quotes inside nome, so one expected sentence serves both forms.
  const struct {
    QString carattere;
    const char* nome;
  } casi[] = {
      {QString(QChar(0x200B)), "U+200B"},     {QString(QChar(0x0080)), "U+0080"},
      {QString(QChar(0x009F)), "U+009F"},     {QString(QChar(0x200F)), "U+200F"},
      {QString(QChar(0x2060)), "U+2060"},     {QString(QChar(0x2028)), "U+2028"},
      {QString(QChar(0x2003)), "U+2003"},     {QString(QChar(0x3000)), "U+3000"},
      {QString(QChar(0x0301)), "U+0301"},     {QString(QChar(0x3164)), "U+3164"},
      {QString(QChar(0xE000)), "U+E000"},     {QString(QChar(0x0378)), "U+0378"},
      {QString(QChar(0xFFFF)), "U+FFFF"},     {QString(QChar(0xD800)), "U+D800"},
      {QString::fromUtf8("\U000E0041"), "U+E0041"},
      {QString::fromUtf8("Ω"), "\"Ω\""},       {QString::fromUtf8("\u2160"), "\"\u2160\""},
      {QString::fromUtf8("\U0001F600"), "\"\U0001F600\""}, {QString(QChar(0xFFFD)), "\"\uFFFD\""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The whole text still follows, as stored.
    const QString testo = "DISEGNATORE" + c.carattere + "TECNICO";
    // The text has 19 or 20 units, well under the limit of 80, so it is expected without "...".
    EXPECT_EQ(TestoAnomalia({"E", "DesQualif", "sede 2, corso 0001", testo}),
              QString::fromUtf8("ANOMALIA: il campo DesQualif del corso (record E, sede 2, corso 0001) contiene il "
                                "carattere ") +
                  QString::fromUtf8(c.nome) + ", che non può essere trasmesso:\r\n" + testo +
                  "\r\nCorreggere il dato e ripetere l'operazione. Impossibile continuare");
  }
}

// Adds nothing to its base and gives the suite its name. The tests use the base's database fx, its
// output buffer, and righe(), which returns the written lines without their CR LF, for one record
// letter if asked.
class Scrittura : public test::ScritturaProva {};

TEST_F(Scrittura, WholeApplicationMatchesTheGoldenFile) {
  test::DomandaTrasmissione(fx);
  ASSERT_TRUE(scriviTutto());
  const QByteArray atteso = test::Golden("VESTRAMIL_1.A123");
  // The decoded lines are compared first so that a mismatch shows as readable text. mid() cuts the
  // golden list to the number of lines written, dropping the empty piece after its last CR LF;
  // lines missing at the end would pass here and are caught by the byte comparison that follows.
  EXPECT_EQ(righe(), txt::decode1252(atteso).split("\r\n").mid(0, righe().size()));
  EXPECT_EQ(buffer.data(), atteso);
  EXPECT_TRUE(riquadri().isEmpty());
}

TEST_F(Scrittura, ApplicationWithOneCourseAndNothingBeside) {
  fx.decodifiche().registro().domanda(1).corso(1, 2, "0001");
  // Its site is also its responsible component: one record C, from the components with courses.
  fx.esegui("UPDATE CorsiProp SET CompoResp = 2");
  ASSERT_TRUE(scriviTutto());
  QStringList lettere;
  for (const QString& riga : righe()) lettere << Campi(riga).first();
  // Kinds of record without rows in the database leave no line at all, not an empty one. The
  // header and the trailer share the letter Z.
  EXPECT_EQ(lettere, (QStringList{"Z", "A", "B", "C", "E", "F", "Z"}));
  EXPECT_EQ(righe().last(), "#Z#,#EOF#");
  EXPECT_TRUE(buffer.data().endsWith("#Z#,#EOF#\r\n"));
  // Every record but the trailer ends with the file's date.
  for (const QString& riga : righe().mid(0, righe().size() - 1)) EXPECT_EQ(Campi(riga).last(), "20120315");
  EXPECT_EQ(Campi(righe("C").value(0)).mid(6, 2), (QStringList{"2", "UL"}));
}

// Field 14 joins day, month and year with "-". A missing day and month leave their dashes,
// "--1970", but with the three parts empty or Null the field is empty rather than "--". Field 7 is
// "A" followed by TipoOper, and just "A" without it.
TEST_F(Scrittura, OperatorFieldsFromTheApplicationRow) {
  fx.decodifiche().registro().domanda(1).corso(1, 2, "0001");
  struct Caso {
    QVariant giorno, mese, anno, tipo, ats;
    const char* email;
    const char* data;        // field 14
    const char* tipoCampo;   // field 7
  } casi[] = {
      {"05", "03", "1970", "01", "S", "a@b.it", "05-03-1970", "A01"},
      {QVariant(), QVariant(), "1970", "01", "N", "a@b.it", "--1970", "A01"},
      {"", "", "", "", QVariant(), "", "", "A"},
      {QVariant(), QVariant(), QVariant(), QVariant(), "", "", "", "A"},
  };
  for (const Caso& c : casi) {
    fx.esegui("UPDATE Installazione SET LegGGNasc = ?, LegMMNasc = ?, LegAAAANasc = ?, TipoOper = ?, ATIATS = ?",
              {c.giorno, c.mese, c.anno, c.tipo, c.ats});
    // Emptying the array does not move the device's position, so seek(0) is needed: without it the
    // next record would be written at the old offset instead of at the start.
    buffer.buffer().clear();
    buffer.seek(0);
    ScritturaTrasmissione s = scrittura(c.email);
    // ScriviRec_A is called alone, with no header before it: a record writer does not depend on
    // the earlier records having been written.
    ASSERT_TRUE(ScriviRec_A(s, 1, "A", "123"));
    const QStringList campi = Campi(righe("A").value(0));
    ASSERT_EQ(campi.size(), 22);
    EXPECT_EQ(campi[13], c.data);
    EXPECT_EQ(campi[6], c.tipoCampo);
    EXPECT_EQ(campi[8], c.email);
    // Indexes count from zero, so this is field 21, ATIATS, copied as stored, with Null as an
    // empty field.
    EXPECT_EQ(campi[20], c.ats.isNull() ? QString() : c.ats.toString());
  }
}

// The total of a course row is the sum of its five headings, rounded after adding: 0.1 + 0.025 is
// 0.125 and gives 0.13. The large case checks that the cents survive next to twelve whole digits.
TEST_F(Scrittura, CostTotalsAndTheirYears) {
  // The same application number under another operator is not this application's.
  fx.decodifiche().registro().domanda(1).corso(1, 1, "0001", "A", 124);
  test::CorsoTrasmissione(fx, 1, 2, "0001", "0", QVariant(), "QUALIFICA", 5, 1, "N");
  struct Caso {
    double voci[5];
    const char* totale;
  } casi[] = {
      {{0, 0, 0, 0, 0}, "0.00"},
      {{1000, 234.5, 0, 0, 0}, "1234.50"},
      {{0.1, 0.025, 0, 0, 0}, "0.13"},
      {{-12.5, 0, 0, 0, 0}, "-12.50"},
      {{999999999999.99, 1, 0, 0, 0}, "1000000000000.99"},
  };
  // The cases become consecutive cost years of one course, so row i of either record belongs to
  // casi[i].
  int anno = 1;
  for (const Caso& c : casi)
    test::CostoTrasmissione(fx, 1, 2, "0001", "0", anno++, {0, 0, 0, 0, 0, {c.voci[0], c.voci[1], c.voci[2], c.voci[3], c.voci[4]}, {}});
  ScritturaTrasmissione s = scrittura();
  ASSERT_TRUE(ScriviRec_E(s, 1, "A", "123"));
  // Both writers append to the same buffer, and righe() separates their lines by letter
  // afterwards.
  ASSERT_TRUE(ScriviRec_F(s, 1, "A", "123"));
  const QStringList e = righe("E"), f = righe("F");
  ASSERT_EQ(e.size(), std::size(casi));
  ASSERT_EQ(f.size(), std::size(casi));
  for (int i = 0; i < e.size(); ++i) {
    const QStringList ce = Campi(e[i]), cf = Campi(f[i]);
    EXPECT_EQ(ce.size(), 22);
    EXPECT_EQ(cf.size(), 25);
    // ProgrAnno counts from 1 and is turned into a calendar year: 1 gives 2012 and 2 gives 2013.
    // The cost record must name the same year as its course record.
    EXPECT_EQ(ce[3], QString::number(2012 + i));
    EXPECT_EQ(cf[3], ce[3]);
    EXPECT_EQ(ce[20], casi[i].totale);
    // A heading without a percentage leaves its field empty, the others keep their places.
    EXPECT_EQ(cf.mid(14, 2), (QStringList{Importo(casi[i].voci[0]), ""}));
  }
}

// A Null cannot take part in the total, so the course record fails with error 94 and none of its
// line reaches the buffer. The writer is called directly, hence a single box without the closing
// one of Nomina_e_Crea.
TEST_F(Scrittura, AMissingAmountOfTheTotalIsAnError) {
  fx.decodifiche().registro().domanda(1).corso(1, 2, "0001");
  fx.esegui("UPDATE CorsiPropSpese SET Param73 = NULL");
  ui->expectMessage(ui::vbOK, "94");
  ScritturaTrasmissione s = scrittura();
  EXPECT_FALSE(ScriviRec_E(s, 1, "A", "123"));
  EXPECT_EQ(riquadri(), (QList<Riquadro>{ErroreCreazione("ScriviRec_E", "Errore  94 --> Utilizzo non valido di Null")}));
  EXPECT_TRUE(righe().isEmpty());
  // The cost record writes the missing amount as an empty field.
  ASSERT_TRUE(ScriviRec_F(s, 1, "A", "123"));
  // The five headings start at index 14 in pairs of amount and percentage, so Param73, the fourth,
  // is at 14 + 3 * 2 = 20.
  EXPECT_EQ(Campi(righe("F").value(0))[20], "");
}

// The compared fields are group, operator, two S/N flags and the component. A component of 0
// counts as none, just like Null: the field stays empty instead of carrying "0".
TEST_F(Scrittura, AssociationMembersAndTheirSites) {
  fx.decodifiche().registro().domanda(1);
  fx.riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 12}, {"Capofila", 1}});
  fx.riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 124}, {"Componente", 0}, {"Capofila", 0}});
  fx.riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "B"}, {"Operatore", 7}, {"Componente", QVariant()}});
  // Belongs to application 2 and must not appear among the members of application 1.
  fx.riga("CorsiOperAtt", {{"NumDoma", 2}, {"GrupOpe", "B"}, {"Operatore", 8}, {"Componente", 3}});
  ScritturaTrasmissione s = scrittura();
  ASSERT_TRUE(ScriviRec_T(s, 1));
  QList<QStringList> campi;
  for (const QString& riga : righe("T")) campi << Campi(riga).mid(4, 5);
  EXPECT_EQ(campi, (QList<QStringList>{{"A", "123", "S", "S", "12"}, {"A", "124", "N", "N", ""}, {"B", "7", "N", "N", ""}}));
}

// The cases share one pattern: the database is valid until prepara damages it, the writer that
// meets the damage shows its own box, and the file ends there. The records before the damage
// remain in the device, so a caller that gets false is left with a partial output.
TEST_F(Scrittura, FailureOfARecordStopsTheFile) {
  struct Caso {
    const char* nome;
    std::function<void(test::FixtureDb&)> prepara;
    QList<Riquadro> riquadri;
    QStringList lettere;  // records written before the failure
  };
  // The closing box, the same whichever record failed. Its number is 0 because the actual error
  // has already been shown by the record's writer.
  const Riquadro nominaECrea = ErroreCreazione("Nomina_e_Crea", "Errore  0 --> ");
  const Caso casi[] = {
      {"no legal seat",
       [](test::FixtureDb& f) {
         f.corso(1, 2, "0001");
         f.esegui("UPDATE CorsiCompo SET TipoCompo = 'UL'");
       },
       {Anomalia("ScriviRec_B", "ANOMALIA: Sede Legale dell'Operatore non trovata. Impossibile continuare"), nominaECrea},
       {"Z", "A"}},
      {"no application row", [](test::FixtureDb& f) { f.esegui("DELETE FROM Installazione"); },
       {Anomalia("ScriviRec_A", "ANOMALIA: Operatore non trovato. Impossibile continuare"), nominaECrea},
       {"Z"}},
      {"no course", [](test::FixtureDb&) {},
       {Anomalia("ScriviRec_C", "ANOMALIA: nessuna sede interessata trovata. Impossibile continuare"), nominaECrea},
       {"Z", "A", "B"}},
      {"a site without course rows",
       [](test::FixtureDb& f) { f.corso(1, 2, "0001").esegui("DELETE FROM CorsiPropSpese"); },
       {Anomalia("ScriviRec_E", "ANOMALIA: nessun corso trovato. Impossibile continuare"), nominaECrea},
       {"Z", "A", "B", "C"}},
      {"a view the writer cannot read",
       [](test::FixtureDb& f) {
         // The view still exists but lacks the columns the writer asks for, so the failure comes
         // from the database and is reported as an error number, not as an ANOMALIA.
         f.corso(1, 2, "0001").esegui("DROP VIEW QryCompoLab").esegui("CREATE VIEW QryCompoLab AS SELECT 1 AS x");
       },
       {ErroreCreazione("ScriviRec_L", "Errore -2147467259 --> "), nominaECrea},
       {"Z", "A", "B", "C", "E", "F"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A home and a database for this case alone, so that the dropped view or deleted rows do not
    // carry over to the next one.
    test::TempHome casa;
    test::FixtureDb base(casa.file("VESTRAMIL.mdb"));
    base.decodifiche().registro().domanda(1);
    c.prepara(base);
    ui->clear();
    // One announced answer for each box the case expects, in the order shown.
    for (int i = 0; i < c.riquadri.size(); ++i) ui->expectMessage();
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    ScritturaTrasmissione s(uscita, base.connessione(), ContestoFile::Del(test::DataGolden()), "");
    EXPECT_FALSE(ScriviFileTrasmissione(s, {1, "A", "123"}));
    // The pattern needs at least one character after the arrow, so a box with nothing there, such
    // as the closing one, is compared unchanged.
    QList<Riquadro> visti = riquadri();
    // The database's own words follow the number: compare the fixed part.
    for (Riquadro& r : visti) r.testo.replace(QRegularExpression(" --> [^\n]+\n"), " --> \n");
    EXPECT_EQ(visti, c.riquadri);
    QStringList lettere;
    for (const QString& riga : txt::decode1252(uscita.data()).split("\r\n", Qt::SkipEmptyParts))
      lettere << Campi(riga).first();
    EXPECT_EQ(lettere, c.lettere);
  }
}

// A stored text with a character the code page lacks never reaches the file as "?": the writer
// that meets it says where it is (record, row, column) and what it is, and the file stops there.
TEST_F(Scrittura, ATextTheFileCannotCarryStopsTheFileAndSaysWhereItIs) {
  const QString coda = "\r\nCorreggere il dato e ripetere l'operazione. Impossibile continuare";
  // 101 characters with the foreign one at index 50, so the message must shorten it. The expected
  // window is mid(20, 61): 30 letters before it, the character, and 30 after it.
  const QString lunga = QString(50, 'a') + QString::fromUtf8("Ł") + QString(50, 'b');
  struct Caso {
    // Empty when the text comes from the sender's address in email, which is not stored in the
    // database.
    const char* sql;  // what stores the text
    QVariantList valori;
    QString email;
    Riquadro anomalia;
    QStringList lettere;  // records written before it
  } casi[] = {
      {"UPDATE CorsiPartner SET Denominazione = ? WHERE CodFiscale = 'CCCDDD90A01H501X'",
       {QString::fromUtf8("ΩMEGAENTE")}, test::EMailGolden(),
       Anomalia("ScriviRec_P", QString::fromUtf8("ANOMALIA: il campo Denominazione del partner (record P, sede 1000, "
                                                 "corso 0002) contiene il carattere \"Ω\", che non può essere "
                                                 "trasmesso:\r\nΩMEGAENTE") + coda),
       {"Z", "A", "B", "C", "C", "C", "E", "E", "E", "E", "F", "F", "F", "F", "I", "I", "P", "P"}},
      {"UPDATE CorsiCompo SET Riferimento = ? WHERE Componente = 2", {QString::fromUtf8("BIANCHI \U0001F600 2")},
       test::EMailGolden(),
       Anomalia("ScriviRec_C", QString::fromUtf8("ANOMALIA: il campo Riferimento della sede (record C, sede 2) "
                                                 "contiene il carattere \"\U0001F600\", che non può essere "
                                                 "trasmesso:\r\nBIANCHI \U0001F600 2") + coda),
       {"Z", "A", "B"}},
      // A long text is shown around the character.
      {"UPDATE CorsiProp SET DelegaMotivazioni = ? WHERE Accorp = '01'", {lunga}, test::EMailGolden(),
       Anomalia("ScriviRec_I", QString::fromUtf8("ANOMALIA: il campo DelegaMotivazioni della delega del corso (record "
                                                 "I, sede 2, corso 0001, accorpato 01) contiene il carattere \"Ł\", "
                                                 "che non può essere trasmesso:\r\n...") +
                                   lunga.mid(20, 61) + "..." + coda),
       {"Z", "A", "B", "C", "C", "C", "E", "E", "E", "E", "F", "F", "F", "F", "I"}},
      {"UPDATE Installazione SET LegAAAANasc = ?", {QString::fromUtf8("197\u2160")}, test::EMailGolden(),
       Anomalia("ScriviRec_A", QString::fromUtf8("ANOMALIA: il campo LegAAAANasc dell'operatore (record A) contiene "
                                                 "il carattere \"\u2160\", che non può essere trasmesso:\r\n197\u2160") +
                                   coda),
       {"Z"}},
      // A character the user cannot see is named by its code.
      {"UPDATE CorsiProp SET DesQualif = ? WHERE Corso = '0001' AND Accorp = '0'",
       {QString::fromUtf8("TECNICO\u200B DI CANTIERE")}, test::EMailGolden(),
       Anomalia("ScriviRec_E", QString::fromUtf8("ANOMALIA: il campo DesQualif del corso (record E, sede 2, corso "
                                                 "0001) contiene il carattere U+200B, che non può essere "
                                                 "trasmesso:\r\nTECNICO\u200B DI CANTIERE") + coda),
       {"Z", "A", "B", "C", "C", "C"}},
      // A column of a view is named without its table, as every other column.
      {"UPDATE CorsiOper SET Denominazione = ?", {QString::fromUtf8("ENTE\u0080FORMAZIONE")}, test::EMailGolden(),
       Anomalia("ScriviRec_B", QString::fromUtf8("ANOMALIA: il campo Denominazione della sede legale (record B, "
                                                 "sede 1) contiene il carattere U+0080, che non può essere "
                                                 "trasmesso:\r\nENTE\u0080FORMAZIONE") + coda),
       {"Z", "A"}},
      // The sender's address, which the send window takes as typed.
      {"", {}, QString::fromUtf8("segreteria@ente.ΩΩ"),
       Anomalia("ScriviRec_A", QString::fromUtf8("ANOMALIA: il campo E-Mail del mittente dell'operatore (record A) "
                                                 "contiene il carattere \"Ω\", che non può essere trasmesso:\r\n"
                                                 "segreteria@ente.ΩΩ") + coda),
       {"Z"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.anomalia.testo.toStdString());
    test::TempHome casa;
    test::FixtureDb base(casa.file("VESTRAMIL.mdb"));
    test::DomandaTrasmissione(base);
    // The text is stored after the full application has been built, so it replaces a valid value
    // and the rest of the application stays complete.
    if (*c.sql) base.esegui(c.sql, c.valori);
    ui->clear();
    ui->expectMessage();
    ui->expectMessage();
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    ScritturaTrasmissione s(uscita, base.connessione(), ContestoFile::Del(test::DataGolden()), c.email);
    EXPECT_FALSE(ScriviFileTrasmissione(s, {1, "A", "123"}));
    EXPECT_EQ(riquadri(), (QList<Riquadro>{c.anomalia, ErroreCreazione("Nomina_e_Crea", "Errore  0 --> ")}));
    QStringList lettere;
    for (const QString& riga : txt::decode1252(uscita.data()).split("\r\n", Qt::SkipEmptyParts))
      lettere << Campi(riga).first();
    // The record holding the text is absent as a whole: its line is not written up to the bad
    // field.
    EXPECT_EQ(lettere, c.lettere);
    EXPECT_FALSE(uscita.data().contains('?'));
  }
}

// Takes the first `spazio` bytes, then refuses every write.
class DispositivoPieno : public QIODevice {
 public:
  // Opens itself, since a writer needs a device already open for writing.
  explicit DispositivoPieno(qint64 spazio) : spazio_(spazio) { open(QIODevice::WriteOnly); }
  QByteArray scritti;

 protected:
  // QIODevice requires this function; the device is write-only and has nothing to give.
  qint64 readData(char*, qint64) override { return -1; }
  // A block that would pass the limit is refused whole, so scritti holds complete blocks. A later
  // block small enough for the remaining room would still be accepted.
  qint64 writeData(const char* dati, qint64 n) override {
    if (scritti.size() + n > spazio_) return -1;
    scritti.append(dati, n);
    return n;
  }

 private:
  // The limit in bytes for the total of scritti, not for a single write.
  qint64 spazio_;
};

// A first run into the ordinary buffer gives the lines and so their lengths; the second run writes
// the same application to a device that ends just after the last line before the first E.
TEST_F(Scrittura, ALineTheDeviceRefusesStopsTheWriterThatWroteIt) {
  test::DomandaTrasmissione(fx);
  ASSERT_TRUE(scriviTutto());
  const QStringList tutte = righe();
  // Room for the lines up to the first E: the first E line is refused.
  qint64 spazio = 0;
  for (const QString& riga : tutte) {
    if (riga.startsWith("#E#")) break;
    // Counted in code page 1252, as the bytes are written, not in QString units; the 2 are the CR
    // LF that righe() removes.
    spazio += txt::encode1252(riga).size() + 2;
  }
  ui->clear();
  ui->expectMessage();
  ui->expectMessage();
  // The five spare bytes are too few for an E line, which has 22 fields. They tell a line refused
  // whole from one written in pieces, since small pieces would fit and be counted in scritti.
  DispositivoPieno pieno(spazio + 5);
  ScritturaTrasmissione s(pieno, fx.connessione(), ContestoFile::Del(test::DataGolden()), test::EMailGolden());
  EXPECT_FALSE(ScriviFileTrasmissione(s, {1, "A", "123"}));
  // The refused write is reported by the writer of the record as error 75, here without a path
  // after the text, and the closing box follows.
  EXPECT_EQ(riquadri(),
            (QList<Riquadro>{ErroreCreazione("ScriviRec_E", "Errore  75 --> Errore di accesso al percorso/file"),
                             ErroreCreazione("Nomina_e_Crea", "Errore  0 --> ")}));
  EXPECT_EQ(pieno.scritti.size(), spazio);
}

}  // namespace
