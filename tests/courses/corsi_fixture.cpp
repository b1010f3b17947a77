/*
 * Gives course tests a resettable world: global context, a database file, a window reduced to
 * stored values and a log, and course rules that count their calls. SetUp clears the globals and
 * builds the database, apri hands that file to CorsiDB and sets the application and operator, and
 * sede picks the site; windows are created after that. The fake rules read the QryCorsi recordset
 * and write through OperazioniCorsi, so they drive the real window and FinestraProva alike. The
 * remaining helpers type and click in a window, or turn its state and the database rows into text
 * for comparison.
 */
#include "corsi_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include "platform/db/recordset.h"
#include "courses/voci_corso.h"
#include "printing/globali_stampa.h"
#include "shared/globals.h"
#include "shared/value_helpers.h"

namespace test {

namespace {

QString Descrizione(const QString& sql, const QVariantList& p) {
  return NonNull_Str(CorsiDB.scalar(sql, p));
}

// The estimate of the fixture's courses as the window shows it.
const struct {
  Campo campo;
  // Amounts are kept as the text a box shows, with a dot for thousands and a comma for decimals,
  // so the same table serves the fake rules and CorsoValido.
  const char* testo;
} kSpeseCorso[] = {{Campo::Param202, "1.000,00"}, {Campo::Param221, "100,00"}, {Campo::NumOre221, "400"},
                   {Campo::Param75, "30,00"},     {Campo::NumOre75, "100"},    {Campo::P70, "10"},
                   {Campo::P71, "60"},            {Campo::P72, "10"},          {Campo::P73, "10"},
                   {Campo::P74, "10"}};

// The context is global and outlives a test, so this runs both before and after each one. gOper
// goes back to "0", not to empty text.
void AzzeraContesto() {
  gNumDoma = 0;
  gGrOpe.clear();
  gOper = QStringLiteral("0");
  gDomandaStampata = false;
  gProv.clear();
  gFiltroOpe = db::Filter::none();
  gSedeInteressata.clear();
  gDesSede.clear();
  gFiltroSede = db::Filter::none();
  gCorso.clear();
  gAccorp.clear();
  gFiltroCorso = db::Filter::none();
  gFiltroCorsoStampa = db::Filter::none();
  gChiamante.clear();
  gCorsoVai.clear();
  gAccorpVai.clear();
  gTipoStampa.clear();
  // These recordsets are shared through DE. Closing alone would leave a filter or sort set by one
  // test to act on the next, so both are dropped too.
  for (const char* nome : {"QryCorsi", "ValoriChk", "CorsiPartner", "QryCorsiSottoVociSpesa"}) {
    db::Recordset& rs = DE.rs(QString::fromLatin1(nome));
    rs.close();
    rs.clearFilter();
    rs.setSort(db::Sort());
  }
}

}  // namespace

void RegoleFinte::AggControl(OperazioniCorsi& f) {
  ++aggControl;
  const db::Recordset& rs = DE.rs(u"QryCorsi");
  const QString corso = rs.text(u"Corso"), accorp = rs.text(u"Accorp");
  // The key is published before the failure below, so a call that throws has still been counted
  // and has still changed the current course and the one shown.
  ImpostaCorsoCorrente(corso, accorp);
  f.ImpostaCorsoMostrato(corso, accorp);
  // Counts down to success: with 2, the first two calls throw error 94 and the third loads the
  // course.
  if (erroriAggControl > 0) {
    --erroriAggControl;
    throw plat::RuntimeError(94, QStringLiteral("Invalid use of Null"));
  }
  // With caricaValori off, only the course key reaches the window and its other controls stay as
  // they were.
  if (!caricaValori) return;
  const QString asse = rs.text(u"CodAsse"), misura = rs.text(u"CodMisura"), azione = rs.text(u"CodAzione");
  // A Null component has no row to look up, so index 0 is selected; FinestraProva treats that as
  // clearing the entry.
  if (rs.isNull(u"CompoResp")) {
    f.SelezionaIndice(Lista::CompoResp, 0);
  } else {
    const QVariant compo = rs.value(u"CompoResp");
    // The column name is joined into the SQL because a parameter can only stand for a value; the
    // component itself is bound.
    const auto campo = [&](const char* colonna) {
      return Descrizione(QString("SELECT ") + colonna + " FROM CorsiCompo WHERE GrupOpe='A' AND Operatore=123 AND Componente=?",
                         {compo});
    };
    f.SelezionaVoce(Lista::CompoResp,
                    VoceCompoResp(compo.toString(), campo("Denominazione"), campo("TipoCompo"), campo("Indirizzo")));
  }
  f.ImpostaTesto(Testo::Quali, rs.text(u"DesQualif"));
  f.ImpostaTesto(Testo::LblQuali, rs.text(u"DesQualif"));
  // List entries are matched by their full text: the code, two spaces, then the description, as in
  // "1  ASSE UNO". Each lookup below adds the codes chosen above it, since a code is looked up
  // only within its parents.
  f.SelezionaVoce(Lista::Asse, asse + "  " + Descrizione("SELECT DesAsse FROM Asse WHERE CodAsse=?", {asse}));
  f.SelezionaVoce(Lista::Misura, misura + "  " + Descrizione("SELECT DesMisura FROM Misura WHERE CodAsse=? AND CodMisura=?",
                                                            {asse, misura}));
  f.SelezionaVoce(Lista::Azione,
                  azione + "  " + Descrizione("SELECT DesAzione FROM Azione WHERE CodAsse=? AND CodMisura=? AND CodAzione=?",
                                              {asse, misura, azione}));
  // This entry is the description alone, without a leading code, unlike the lists around it.
  f.SelezionaVoce(Lista::Tipologia,
                  Descrizione("SELECT DesTipologia FROM AzioneTipologia WHERE CodAsse=? AND CodMisura=? AND CodAzione=?"
                              " AND CodTipologia=?",
                              {asse, misura, azione, rs.value(u"CodTipologia")}));
  f.SelezionaVoce(Lista::Dest, rs.text(u"CodDest1") + "  " + rs.text(u"DesDest"));
  f.SelezionaVoce(Lista::Scol, rs.text(u"CodScol") + "  " + rs.text(u"DesScol"));
  f.SelezionaVoce(Lista::Ora, rs.text(u"CodOra") + "  " + rs.text(u"DesOra"));
  f.ImpostaTesto(Testo::NumAll, rs.text(u"NumAll"));
  f.ImpostaTesto(Testo::NumCFU, rs.text(u"NumCFU"));
  f.ImpostaSpesa(Campo::TotIter, rs.text(u"TotOreIter"));
  f.SelezionaVoce(Lista::Durata, rs.text(u"DurataTotIter"));
  // The reset comes first so that no amount of the previously shown course survives. The amounts
  // then come from the fixed table, not from the recordset, so every course loaded here shows the
  // same estimate.
  f.AzzeraSpese();
  for (const auto& s : kSpeseCorso) f.ImpostaSpesa(s.campo, QString::fromLatin1(s.testo));
  // Only option 1 is driven: "N" selects it, and any other text deselects it without choosing
  // another option.
  f.ImpostaOpzione(Opzione::Partner, 1, rs.text(u"Partner") == "N");
  f.ImpostaOpzione(Opzione::Delega, 1, rs.text(u"Delega") == "N");
  f.IniSpese();
  if (!gDomandaStampata) f.BloccaComboAzione();
}

void RegoleFinte::CollegaGriglie(OperazioniCorsi& f) {
  ++collega;
  f.CollegaGriglia(Griglia::Partner);
  f.CollegaGriglia(Griglia::SottoVoci);
}

namespace {

// Returns a reference, so callers read or overwrite the stored text in place. The elemento index
// matters for Dest alone and must be valid there; the other lists ignore it.
QString& Lista_(CourseValues& v, Lista lista, int elemento) {
  switch (lista) {
    case Lista::CompoResp: return v.cmbCompoResp;
    case Lista::Asse: return v.cmbAsse;
    case Lista::Misura: return v.cmbMisura;
    case Lista::Azione: return v.cmbAzione;
    case Lista::Tipologia: return v.CmbTipologia;
    case Lista::Dest: return v.cmbDest[elemento];
    case Lista::Scol: return v.cmbScol;
    case Lista::Ora: return v.cmbOra;
    case Lista::Durata: return v.cmbDurata;
    case Lista::AmbitoTerr: return v.cmbAmbitoTerr;
    case Lista::SettProd: return v.cmbSettProd;
    case Lista::FigProf: return v.cmbFigProf;
  }
  return v.cmbAsse;
}

// Indexed by the numeric value of Lista, so the order must follow that enumeration or the log
// would name the wrong list.
const char* kListe[] = {"CompoResp", "Asse", "Misura", "Azione", "Tipologia", "Dest", "Scol", "Ora",
                        "Durata",    "AmbitoTerr", "SettProd", "FigProf"};

}  // namespace

// The duration is applied to a copy, so the returned estimate follows the current cmbDurata while
// the stored values stay untouched.
CourseValues FinestraProva::Valori() const {
  CourseValues v = valori;
  v.spese.ImpostaDurata(v.cmbDurata);
  return v;
}

void FinestraProva::ImpostaCorsoMostrato(const QString& corso, const QString& accorp) {
  valori.lblCorso = corso;
  valori.lblAccorp = accorp;
  registro << "Corso " + corso + " " + accorp;
}

void FinestraProva::SelezionaVoce(Lista lista, const QString& testo, int elemento) {
  Lista_(valori, lista, elemento) = testo;
  // No table is consulted: any non-empty text yields code 10, the one CorsoValido uses, and empty
  // text yields no code.
  if (lista == Lista::Tipologia) valori.codTipologia = testo.isEmpty() ? std::nullopt : std::optional<int>(10);
  registro << QString("Voce %1 %2").arg(kListe[int(lista)], testo);
}

// There are no list entries to pick from, so an index other than 0 is only logged and the stored
// text stays.
void FinestraProva::SelezionaIndice(Lista lista, int indice, int elemento) {
  if (indice == 0) Lista_(valori, lista, elemento).clear();
  registro << QString("Indice %1 %2").arg(kListe[int(lista)]).arg(indice);
}

// The array is indexed by the value of Testo and must keep its order. Unlike most writes here,
// this one leaves no trace in the log.
void FinestraProva::ImpostaTesto(Testo testo, const QString& valore) {
  QString* campi[] = {&valori.txtQuali, &valori.lblQuali, &valori.txtNumAll, &valori.txtNumCFU,
                      &valori.txtDelegaDescrizione, &valori.txtDelegaMotivazioni};
  *campi[int(testo)] = valore;
}

void FinestraProva::ImpostaSpesa(Campo campo, const QString& valore) {
  valori.spese.Imposta(campo, 0, valore);
  registro << QString("Spesa %1 %2").arg(NomeControllo(campo), valore);
}

void FinestraProva::ImpostaSpunta(Spunta spunta, int valore) {
  int* spunte[] = {&valori.chkPO_1, &valori.chkCO_1, &valori.chkM1, &valori.chkM2,
                   &valori.chkM3,   &valori.chkTORVISNonPres, &valori.chkSel};
  *spunte[int(spunta)] = valore;
}

// Every answer carrying the tag is changed. An unknown tag changes nothing but is still logged.
void FinestraProva::ImpostaRisposta(const QString& tag, int valore) {
  for (RispostaChk& r : valori.questionario)
    if (r.tag == tag) r.valore = valore;
  registro << QString("Risposta %1 %2").arg(tag).arg(valore);
}

// Behaves like a radio group where -1 means no choice. With option 1 selected, switching off 1
// gives -1, while switching off 0 leaves 1 selected.
void FinestraProva::ImpostaOpzione(Opzione opzione, int indice, bool valore) {
  int& scelta = opzione == Opzione::Partner ? valori.OptPartner : valori.OptDelega;
  if (valore) scelta = indice;
  else if (scelta == indice) scelta = -1;
}

void FinestraProva::AzzeraSpese() {
  valori.spese.AzzeraSpese();
  registro << "AzzeraSpese";
}

// The duration is written to the stored estimate before rounding, so rounding works with the
// duration currently shown; Valori does this only on its copy.
void FinestraProva::ArrotondaSpese() {
  valori.spese.ImpostaDurata(valori.cmbDurata);
  valori.spese.ArrotondaSpese();
  registro << "ArrotondaSpese";
}

CourseValues CorsoValido() {
  CourseValues v;
  v.lblCompo = "2";
  v.lblCorso = "0001";
  v.lblAccorp = "0";
  v.lblQuali = v.txtQuali = "CORSO 0001";
  v.cmbAsse = "1  ASSE UNO";
  v.cmbMisura = "1  ATTIVITA' UNO";
  v.cmbAzione = "1  AZIONE UNO";
  v.CmbTipologia = "ALTA FORMAZIONE";
  v.codTipologia = 10;
  v.cmbDest = {"1  OCCUPATI"};
  v.cmbScol = "1  DIPLOMA";
  v.cmbOra = "1  DIURNO";
  v.txtNumAll = "10";
  v.txtNumCFU = "60";
  v.cmbDurata = "1";
  // Duration, reset, then amounts: a reset placed after the loop would wipe the amounts just set.
  v.spese.ImpostaDurata("1");
  v.spese.AzzeraSpese();
  for (const auto& s : kSpeseCorso) v.spese.Imposta(s.campo, 0, s.testo);
  v.OptPartner = 1;
  v.OptDelega = 1;
  return v;
}

// Pairs with CorsoValido: "10" repeats its codTipologia, and the three "1" repeat the codes that
// open its cmbAsse, cmbMisura and cmbAzione texts. Change them together.
StatoCorsi StatoCorsoMemorizzato() {
  StatoCorsi s;
  s.CorsoSalvato = true;
  s.CodTipologiaScelta = "10";
  s.azione = {"1", "1", "1", true};
  return s;
}

// The estimate is 1.000 + 400 x 100 + 100 x 30 = 44.000; 10% of it is 4.400 and 60% is 26.400, and
// the five shares add up to the total again. Accorp is not in the condition, so all rows sharing
// the three keys are updated.
void SpeseCoerenti(FixtureDb& fx, int numDoma, int sede, const QString& corso) {
  fx.esegui("UPDATE CorsiPropSpese SET Param70 = 4400, Param71 = 26400, Param72 = 4400, Param73 = 4400, "
            "Param74 = 4400 WHERE NumDoma = ? AND SedeInteressata = ? AND Corso = ?",
            {numDoma, sede, corso});
}

void CorsiFixture::SetUp() {
  AzzeraContesto();
  gPathApp = home.path() + "/";
  fx = std::make_unique<FixtureDb>(home.file("VESTRAMIL.mdb"));
  fx->decodifiche().registro().domanda(1, 1).domanda(2, 2);
}

// The order matters: recordsets are closed while their connection still exists, then the
// connection is closed, and the file is removed last, when it should no longer be held open.
void CorsiFixture::TearDown() {
  AzzeraContesto();
  CorsiDB.close();
  fx.reset();
  QFile::remove(home.file("VESTRAMIL.mdb"));
}

// The fixture's own connection is closed before CorsiDB opens the same file, and the DE commands
// are reattached once it is open. The operator is set both as text and within the filter, which
// also restricts rows to this application.
void CorsiFixture::apri(int numDoma) {
  fx->chiudi();
  CorsiDB.open(fx->percorso(), fx->chiave());
  RicollegaComandiDE();
  gNumDoma = numDoma;
  gGrOpe = "A";
  gOper = "123";
  gFiltroOpe = FiltroOperatore(gGrOpe, 123) && db::eq("NumDoma", numDoma);
}

// Codes from 1000 up get the occasional site's text and lower ones the component's, so 2 gives
// "SEDE VALLE" and 1000 gives "AULA ESTERNA".
void CorsiFixture::sede(int codice) {
  ImpostaSedeInteressata(QString::number(codice),
                         codice >= 1000 ? "AULA ESTERNA         - VIA VERDI 2           (SEDE OCCASIONALE)"
                                        : "SEDE VALLE           - UL - VIA PO 3");
}

void StampaProva::MostraViewStam() {
  // The filter is recorded before the list is closed, so the log shows what was asked for in
  // either mode.
  stampe << gTipoStampa + ": " + gFiltroCorsoStampa.toString();
  if (chiudeElenco) DE.rs(u"QryCorsi").close();
}

// The window is returned unshown, leaving the test time to queue expected messages before calling
// attiva.
std::unique_ptr<Corsi> CorsiFixture::finestra() { return std::make_unique<Corsi>(regole); }

std::unique_ptr<Corsi> CorsiFixture::finestraProgramma() {
  auto f = std::make_unique<Corsi>(programma);
  attiva(*f);
  return f;
}

std::unique_ptr<Corsi> CorsiFixture::finestraNuovoCorso() {
  apri();
  sede(2);
  auto f = finestra();
  // The answer must be queued before the window is activated, because the question is asked while
  // it opens.
  ui->expectMessage(ui::vbYes, "Nessun corso.");
  attiva(*f);
  EXPECT_TRUE(f->Stato().NuovoCorso);
  return f;
}

void CorsiFixture::attiva(QWidget& f) {
  f.show();
  QApplication::setActiveWindow(&f);
  // Waiting matters because typing and focus depend on an active window. A timeout is reported as
  // a failure, but the test carries on.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

void CorsiFixture::clic(QWidget& f, const QString& nome) {
  QWidget* controllo = w(f, nome);
  // The assertion leaves only this helper: a missing control fails the test, yet the caller's next
  // statements still run.
  ASSERT_NE(controllo, nullptr);
  QTest::mouseClick(controllo, Qt::LeftButton);
}

void CorsiFixture::digita(QWidget& f, const QString& nome, const QString& testo) {
  auto* box = w<QLineEdit>(f, nome);
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  // Deleting the selection explicitly lets empty text clear the box, since typing nothing would
  // leave the old content. Key events also set off the editing signals a user would cause.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, testo);
}

void CorsiFixture::digitaPreventivo(QWidget& f, const QStringList& testi) {
  // Same order as kSpeseCorso, and testi must supply one text for each box.
  const QStringList caselle = {"txtParam202(0)", "txtParam221(0)", "txtNumOre221(0)", "txtParam75(0)", "txtNumOre75(0)",
                               "txt70P(0)",      "txt71P(0)",      "txt72P(0)",       "txt73P(0)",     "txt74P(0)"};
  ASSERT_EQ(testi.size(), caselle.size());
  for (int i = 0; i < caselle.size(); ++i) digita(f, caselle[i], testi[i]);
}

// The condition is placed in both queries as written, so it may use only columns that both tables
// have. Sorting keeps the text repeatable; a Null and an empty text look the same in it.
QString CorsiFixture::righeCorsi(const QString& condizione, const QVariantList& parametri) {
  QStringList r;
  for (const char* tabella : {"CorsiProp", "CorsiPropSpese"}) {
    db::Recordset rs(&CorsiDB);
    rs.open(QString("SELECT * FROM %1 WHERE %2 ORDER BY Corso, Accorp").arg(tabella, condizione), parametri);
    for (; !rs.eof(); rs.moveNext())
      for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).name != "Guid") r << rs.field(i).name + "=" + rs.value(i).toString();
  }
  return r.join(' ');
}

QVariant CorsiFixture::valore(const QString& sql, const QVariantList& parametri) { return CorsiDB.scalar(sql, parametri); }

QStringList CorsiFixture::voci(QWidget& f, const QString& nome) {
  QStringList testi;
  // An unknown name gives an empty result, just like a list without entries.
  if (ui::LookupCombo* l = lista(f, nome))
    for (int i = 0; i < l->count(); ++i) testi << l->itemText(i);
  return testi;
}

QString CorsiFixture::abilitati(QWidget& f, const QStringList& nomi) {
  QStringList stati;
  // Reads the explicit disabled mark instead of isEnabled, which would also report a disabled
  // parent. Names not found are left out of the result.
  for (const QString& n : nomi)
    if (QWidget* x = w(f, n)) stati << n + ":" + (x->testAttribute(Qt::WA_ForceDisabled) ? "0" : "1");
  return stati.join(' ');
}

std::vector<ui::ScriptedInteraction::Call> CorsiFixture::messaggi() {
  std::vector<ui::ScriptedInteraction::Call> m;
  for (const auto& c : ui->calls())
    if (c.kind == "message") m.push_back(c);
  return m;
}

QString CorsiFixture::immagini(QWidget& f, const QStringList& nomi) {
  QStringList testi;
  // Only pictures are listed, without names, so a button that is not found shifts the ones after
  // it.
  for (const QString& n : nomi)
    if (auto* b = w<ui::PictureButton>(f, n)) testi << b->shownPicture();
  return testi.join(' ');
}

}  // namespace test
