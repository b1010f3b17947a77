// The site editor's rules without its window: the checks in their order, the e-mail format, the
// legal-seat query, the two lists walked as one sequence, the change test, the write and the
// re-creation of a site deleted elsewhere.
#include "sedi_fixture.h"
#include "platform/ui/interaction.h"
#include "sites/controlla_sede.h"
#include "sites/liste_sedi.h"
#include "sites/scrivi_sede.h"

namespace {

// The cases fix the limits: text is needed before the "@" and after the last dot, a dot before the
// "@" does not count ("a.b@it" is refused), and a second "@" is refused even with a good ending.
TEST(FormatoEmail, LastAtAndLastDotDecide) {
  struct Caso {
    const char* testo;
    bool valido;
  } casi[] = {
      {"a@b.it", true},       {"mario.rossi@ente.example.it", true},
      {"a@.it", true},        // a dot right after the "@" passes
      {"", false},            {"ab.it", false},     {"a@bit", false},         {"@b.it", false},
      {"a@b@c.it", false},    {"a.b@it", false},    {"a@b.", false},          {"a.@b", false},
  };
  for (const Caso& c : casi) EXPECT_EQ(FormatoEmailValido(QString::fromLatin1(c.testo)), c.valido) << c.testo;
}

// A component that passes all the checks, even on an explicit save. Each case below spoils only
// what it names, so a reported anomaly comes from that change. CAP and municipality are both
// filled because one rule ties them together.
DatiSede Componente() {
  DatiSede s;
  s.codice = "2";
  s.denominazione = "SEDE VALLE";
  s.tipoCompo = "UL";
  s.comune = "VALLE";
  s.cap = "20100";
  s.email = "a@b.it";
  s.riferimento = "BIANCHI";
  return s;
}

TEST(ControllaDatiSede, RulesInOrderWithMessageTitleIconAndField) {
  const QString verifica = QStringLiteral("Verifica Dati");
  struct Caso {
    const char* nome;
    std::function<void(DatiSede&)> modifica;
    bool esplicito, sedLegAltrove;
    std::optional<AnomaliaSede> atteso;
  } casi[] = {
      {"a sound component", [](DatiSede&) {}, true, false, std::nullopt},
      {"second legal seat", [](DatiSede& s) { s.tipoCompo = "sl"; }, false, true,
       AnomaliaSede{"E' già presente un componente (Facoltà)\r\n di tipo SEDE LEGALE", "Tipo componente", ui::vbCritical,
                    "cmbTipoCompo"}},
      {"the only legal seat", [](DatiSede& s) { s.tipoCompo = "SL"; }, false, false, std::nullopt},
      {"the legal-seat rule comes first",
       [](DatiSede& s) {
         // Two faults at once: the legal-seat anomaly must be the one reported, which fixes its
         // place before the check of the name.
         s.tipoCompo = "SL";
         s.denominazione.clear();
       },
       false, true,
       AnomaliaSede{"E' già presente un componente (Facoltà)\r\n di tipo SEDE LEGALE", "Tipo componente", ui::vbCritical,
                    "cmbTipoCompo"}},
      {"no name", [](DatiSede& s) { s.denominazione.clear(); }, false, false,
       AnomaliaSede{"Inserire denominazione della Facoltà", verifica, ui::vbCritical, "txtDenominazione"}},
      {"no code",
       [](DatiSede& s) {
         // The name is still "SEDE VALLE" here, so the anomaly comes from the empty code alone,
         // yet it carries the message of a missing name. The occasional flag changes the wording
         // from "Facoltà" to "Sede Operativa".
         s.codice.clear();
         s.occasionale = true;
       },
       false, false, AnomaliaSede{"Inserire denominazione della Sede Operativa", verifica, ui::vbCritical, "txtDenominazione"}},
      {"CAP of 4", [](DatiSede& s) { s.cap = "2010"; }, false, false,
       AnomaliaSede{"C.A.P. non valido", verifica, ui::vbCritical, "txtCap"}},
      {"CAP padded", [](DatiSede& s) { s.cap = " 201 "; }, false, false,
       AnomaliaSede{"C.A.P. non valido", verifica, ui::vbCritical, "txtCap"}},
      {"CAP of blanks", [](DatiSede& s) { s.cap = "  "; }, false, false,
       AnomaliaSede{"C.A.P. non valido", verifica, ui::vbCritical, "txtCap"}},
      {"no CAP, no municipality",
       [](DatiSede& s) {
         // An empty CAP is accepted, but one made of blanks is not empty and is refused above. "
         // 201 " is refused too although it is five characters long, so the plain length is not
         // enough.
         s.cap.clear();
         s.comune.clear();
       },
       false, false, std::nullopt},
      {"CAP without municipality", [](DatiSede& s) { s.comune.clear(); }, false, false,
       AnomaliaSede{"Indicare, oltre al C.A.P., anche il comune, oppure cancellare il C.A.P.", verifica, ui::vbCritical,
                    "txtComDes"}},
      {"bad e-mail", [](DatiSede& s) { s.email = "a.b@it"; }, false, false,
       AnomaliaSede{"Il formato dell'indirizzo di posta elettronica non è corretto.", verifica, ui::vbCritical,
                    "txtPostaElettronica"}},
      {"no e-mail", [](DatiSede& s) { s.email.clear(); }, true, false, std::nullopt},
      {"no reference person on a move", [](DatiSede& s) { s.riferimento.clear(); }, false, false, std::nullopt},
      {"no reference person on Salva", [](DatiSede& s) { s.riferimento.clear(); }, true, false,
       AnomaliaSede{"E' obbligatorio specificare la persona di riferimento.", "controllo dati", ui::vbInformation, ""}},
      {"an occasional site needs none",
       [](DatiSede& s) {
         // The same empty field on the same explicit save fails for a component in the case above.
         // Only the occasional flag makes the difference.
         s.riferimento.clear();
         s.occasionale = true;
       },
       true, false, std::nullopt},
  };
  for (const Caso& c : casi) {
    // A fresh copy for each case keeps one case's changes out of the next.
    DatiSede s = Componente();
    c.modifica(s);
    int domande = 0;
    // The legal-seat query is passed in as a callback, so the rules run without a database and the
    // test can count how often they ask.
    const auto esito = ControllaDati(s, c.esplicito, [&] {
      ++domande;
      return c.sedLegAltrove;
    });
    EXPECT_EQ(esito, c.atteso) << c.nome << ": " << (esito ? esito->messaggio.toStdString() : "passes");
    // The database is asked only for a component shown as the legal seat.
    EXPECT_EQ(domande, s.tipoCompo.compare("SL", Qt::CaseInsensitive) == 0 && !s.occasionale ? 1 : 0) << c.nome;
  }
}

class RegoleSedeTest : public test::SediProva {
 protected:
  // Builds the lists for application 1 of operator A/123. They are not open yet: each test calls
  // Apri itself, after its changes to the tables.
  ListeSedi liste() { return ListeSedi(CorsiDB, "A", 123, 1); }
  // List name and code together, such as "QrySediOccUtil:1000", so a step that crosses from one
  // list to the other shows in the text.
  static QString percorso(ListeSedi& l) {
    return l.ListaAttiva() + QLatin1Char(':') + QString::number(l.codice());
  }
};

// The last argument is the site left out of the search. Site 1 is the legal seat of operator 123,
// so asking for site 1 finds no other, while asking for site 2 finds site 1.
TEST_F(RegoleSedeTest, EsisteSedLegCountsOtherLegalSeatsOfTheOperator) {
  apri();
  EXPECT_FALSE(EsisteSedLeg(CorsiDB, "A", 123, 1));  // its own
  EXPECT_TRUE(EsisteSedLeg(CorsiDB, "A", 123, 2));
  EXPECT_FALSE(EsisteSedLeg(CorsiDB, "A", 125, 2));  // another operator's
  // With the type of the operator's components changed to UL, the question that was true for site
  // 2 becomes false.
  CorsiDB.execute("UPDATE CorsiCompo SET TipoCompo = 'UL' WHERE Operatore = 123");
  EXPECT_FALSE(EsisteSedLeg(CorsiDB, "A", 123, 2));
}

TEST_F(RegoleSedeTest, MovesWalkComponentsThenOccasionalSitesEachOnce) {
  quattroSedi();
  apri();
  ListeSedi l = liste();
  ASSERT_TRUE(l.Apri());
  EXPECT_EQ(percorso(l), "QryCompo:1");
  EXPECT_TRUE(l.CountComp());
  // First and last are taken over both lists: 1 is a component, 1005 an occasional site.
  EXPECT_EQ(l.CercaFirstComp(), 1);
  EXPECT_EQ(l.CercaLastComp(), 1005);
  // Two applications and two uses of site 1000: still four rows.
  EXPECT_EQ(l.rs().recordCount(), 2);
  using enum Direzione;
  // The steps build on each other, each starting where the one before ended, so their order
  // matters. They cover both ends, where a further move stays put (Precedente on 1, Successivo on
  // 1005), and the border in both directions: from 1000 back to 2, then from 2 on to 1000.
  struct Passo {
    Direzione dove;
    const char* arrivo;
  } passi[] = {
      {Successivo, "QryCompo:2"},       {Precedente, "QryCompo:1"},          {Precedente, "QryCompo:1"},
      {Ultimo, "QrySediOccUtil:1005"},  {Successivo, "QrySediOccUtil:1005"}, {Precedente, "QrySediOccUtil:1000"},
      {Precedente, "QryCompo:2"},       {Successivo, "QrySediOccUtil:1000"}, {Primo, "QryCompo:1"},
      {Primo, "QryCompo:1"},            {Ultimo, "QrySediOccUtil:1005"},     {Ultimo, "QrySediOccUtil:1005"},
  };
  for (size_t i = 0; i < std::size(passi); ++i) {
    const Passo& p = passi[i];
    l.Muovi(p.dove);
    EXPECT_EQ(percorso(l), p.arrivo) << "step " << i;
    // Each list holds two sites, so the count stays 2 whichever list the step ends in.
    EXPECT_EQ(l.rs().recordCount(), 2);
  }
  // The occasional site is shown through its use by the lowest component.
  EXPECT_TRUE(l.VaiA(1000, true));
  EXPECT_EQ(l.sede().componenteUso, 1);
  EXPECT_EQ(l.sede().riferimento, "");
  EXPECT_TRUE(l.VaiA(2, false));
  EXPECT_EQ(percorso(l), "QryCompo:2");
  // Site 1003 is in neither list: the jump reports false and the position stays on site 2, where
  // the previous jump left it.
  EXPECT_FALSE(l.VaiA(1003, true));
  EXPECT_EQ(percorso(l), "QryCompo:2");
  l.Chiudi();
  EXPECT_EQ(l.ListaAttiva(), "");
}

TEST_F(RegoleSedeTest, OneKindOfSiteOnly) {
  apri();
  // Deleting the uses is enough to empty the occasional list: the sites' own table is not touched
  // here.
  CorsiDB.execute("DELETE FROM CorsiSediOccUtil");
  ListeSedi soloComponenti = liste();
  ASSERT_TRUE(soloComponenti.Apri());
  soloComponenti.Muovi(Direzione::Ultimo);
  EXPECT_EQ(percorso(soloComponenti), "QryCompo:2");
  soloComponenti.Muovi(Direzione::Successivo);
  EXPECT_EQ(percorso(soloComponenti), "QryCompo:2");
  EXPECT_EQ(soloComponenti.CercaLastComp(), 2);
  EXPECT_TRUE(soloComponenti.EsisteCompo());
  EXPECT_FALSE(soloComponenti.EsisteSedeOcc());

  // Now the opposite: no components for this operator and one occasional site in use. Apri must
  // start in the second list, and new lists are built so that they read the changed tables.
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123");
  sedeOccasionale(1001, "SALA");
  ListeSedi soloOccasionali = liste();
  ASSERT_TRUE(soloOccasionali.Apri());
  EXPECT_EQ(percorso(soloOccasionali), "QrySediOccUtil:1001");
  EXPECT_FALSE(soloOccasionali.CountComp());
  EXPECT_FALSE(soloOccasionali.EsisteCompo());
  EXPECT_TRUE(soloOccasionali.EsisteSedeOcc());
  EXPECT_EQ(soloOccasionali.CercaFirstComp(), 1001);
  // With no components to cross into, both backward moves must stay on 1001.
  soloOccasionali.Muovi(Direzione::Primo);
  soloOccasionali.Muovi(Direzione::Precedente);
  EXPECT_EQ(percorso(soloOccasionali), "QrySediOccUtil:1001");

  // With neither kind left, Apri returns false, no list is active and there is no first code.
  CorsiDB.execute("DELETE FROM CorsiSediOccUtil");
  ListeSedi nessuna = liste();
  EXPECT_FALSE(nessuna.Apri());
  EXPECT_EQ(nessuna.ListaAttiva(), "");
  EXPECT_EQ(nessuna.CercaFirstComp(), std::nullopt);
}

TEST_F(RegoleSedeTest, WriteStoresEveryShownValueAndKeepsTheRest) {
  quattroSedi();
  apri();
  // Sets a missing fax and known values in columns that the window does not show, so the check
  // after the write can tell a kept value from a lost one.
  CorsiDB.execute("UPDATE CorsiCompo SET Fax = NULL, NumLocali = 12, AllieviPrevisti = 30, Direttive = 'S'"
                  " WHERE Operatore = 123 AND Componente = 2");
  CorsiDB.execute("UPDATE CorsiSediOcc SET TipoCompo = 'XX' WHERE SedeOcc = 1005");
  // The snapshot is taken after the preparing updates and before the write, so the differences
  // found later come from ScriviSede alone.
  const QStringList prima = righeSedi();
  ListeSedi l = liste();
  ASSERT_TRUE(l.Apri());
  l.Muovi(Direzione::Successivo);
  DatiSede s = l.sede();
  // The fax is NULL in the table at this point, and still the data count as unchanged: NULL and
  // the empty text shown for it are treated as equal.
  EXPECT_TRUE(DatiInvariati(l.rs(), s));
  s.tel = "0987";
  EXPECT_FALSE(DatiInvariati(l.rs(), s));
  ScriviSede(l.rs(), s);
  // Reads the lists again and must come back to the same site, so the comparison below is with the
  // stored row and not with values left in memory.
  l.Rileggi();
  EXPECT_EQ(l.codice(), 2);
  EXPECT_TRUE(DatiInvariati(l.rs(), s));
  // Only the shown row moved: the telephone, and the missing fax, shown empty, is now the empty
  // text; the columns the window never shows stay.
  const QStringList dopo = righeSedi();
  // The loop uses one index for both lists, so a different number of rows has to stop the test
  // here.
  ASSERT_EQ(prima.size(), dopo.size());
  QStringList cambiate;
  // The first three parts of a snapshot line are the table with the group, the operator and the
  // site, enough to name the changed row.
  for (int i = 0; i < prima.size(); ++i)
    if (prima[i] != dopo[i]) cambiate << dopo[i].section('|', 0, 2);
  EXPECT_EQ(cambiate, QStringList{"CorsiCompo:'A'|123|2"});
  // The pieces are Tel 0987, the fax as two quotes, 12 locali, 30 allievi and S. quote() tells an
  // empty text from NULL, and keeps a NULL fax from turning the whole joined result into NULL.
  EXPECT_EQ(CorsiDB.scalar("SELECT Tel || quote(Fax) || NumLocali || AllieviPrevisti || Direttive FROM CorsiCompo"
                           " WHERE Operatore = 123 AND Componente = 2").toString(), "0987''1230S");

  // An occasional site: written with its type "UO", its contact data reach both tables.
  ASSERT_TRUE(l.VaiA(1005, true));
  s = l.sede();
  s.tel = "111";
  s.email = "nuova@example.it";
  ScriviSede(l.rs(), s);
  // The type was set to XX above, so "UO" here was put there by the write.
  EXPECT_EQ(CorsiDB.scalar("SELECT TipoCompo || Tel FROM CorsiSediOcc WHERE SedeOcc = 1005").toString(), "UO111");
  EXPECT_EQ(CorsiDB.scalar("SELECT Email FROM CorsiSediOccUtil WHERE SedeOcc = 1005").toString(), "nuova@example.it");
}

TEST_F(RegoleSedeTest, ADeletedSiteFailsItsWriteAndIsMadeAgain) {
  quattroSedi();
  apri();
  ListeSedi l = liste();
  ASSERT_TRUE(l.Apri());
  DatiSede s = l.sede();
  s.fax = "555";
  // The row disappears behind the open list, which still stands on it with the edited values
  // waiting in s.
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1");
  // A try block instead of EXPECT_THROW, because the kind of error matters: RowChanged tells a
  // vanished row from other failures.
  try {
    ScriviSede(l.rs(), s);
    ADD_FAILURE() << "the write found a deleted row";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::RowChanged);
  }
  // The failed write leaves an edit pending on the recordset. It is dropped before the row is made
  // again and the list read anew.
  l.rs().cancelUpdate();
  // The row is rebuilt from s, not from the old record, so the fax 555 that could not be written
  // is stored after all.
  ReinserisciSede(CorsiDB, s, "A", 123);
  l.Rileggi();
  EXPECT_EQ(l.codice(), 1);
  EXPECT_TRUE(DatiInvariati(l.rs(), s));
  EXPECT_EQ(l.sede().fax, "555");

  // An occasional site whose use went: the use comes back; when the site itself went too, the site.
  for (const char* cancella : {"DELETE FROM CorsiSediOccUtil WHERE SedeOcc = 1005",
                               "DELETE FROM CorsiSediOcc WHERE SedeOcc = 1005"}) {
    // The second round needs 1005 back in the list, so this jump also checks that the first round
    // restored the site fully.
    ASSERT_TRUE(l.VaiA(1005, true));
    s = l.sede();
    // Two changes not yet saved, one to the contact person and one to the CAP: the comparison
    // after the re-creation shows that both were kept.
    s.riferimento = "VERDI";
    s.cap = "20100";
    CorsiDB.execute(cancella);
    EXPECT_THROW(ScriviSede(l.rs(), s), db::Error) << cancella;
    l.rs().cancelUpdate();
    ReinserisciSede(CorsiDB, s, "A", 123);
    l.Rileggi();
    EXPECT_EQ(l.codice(), 1005) << cancella;
    EXPECT_TRUE(DatiInvariati(l.rs(), s)) << cancella;
    EXPECT_EQ(l.sede().tipoCompo, "UO");
  }
}

}  // namespace
