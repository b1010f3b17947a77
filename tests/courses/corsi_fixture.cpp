#include "corsi_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include "platform/db/recordset.h"
#include "courses/voci_corso.h"
#include "shared/globals.h"
#include "shared/value_helpers.h"

namespace test {

namespace {

QString Descrizione(const QString& sql, const QVariantList& p) {
  return NonNull_Str(CorsiDB.scalar(sql, p));
}

void AzzeraContesto() {
  gNumDoma = 0;
  gGrOpe.clear();
  gOper = QStringLiteral("0");
  gDomandaStampata = false;
  gFiltroOpe = db::Filter::none();
  gSedeInteressata.clear();
  gDesSede.clear();
  gFiltroSede = db::Filter::none();
  gCorso.clear();
  gAccorp.clear();
  gFiltroCorso = db::Filter::none();
  gFiltroCorsoStampa = db::Filter::none();
  gChiamante.clear();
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
  ImpostaCorsoCorrente(corso, accorp);
  f.ImpostaCorsoMostrato(corso, accorp);
  if (erroriAggControl > 0) {
    --erroriAggControl;
    throw plat::RuntimeError(94, QStringLiteral("Invalid use of Null"));
  }
  if (!caricaValori) return;
  const QString asse = rs.text(u"CodAsse"), misura = rs.text(u"CodMisura"), azione = rs.text(u"CodAzione");
  if (rs.isNull(u"CompoResp")) {
    f.SelezionaIndice(Lista::CompoResp, 0);
  } else {
    const QVariant compo = rs.value(u"CompoResp");
    const auto campo = [&](const char* colonna) {
      return Descrizione(QString("SELECT ") + colonna + " FROM CorsiCompo WHERE GrupOpe='A' AND Operatore=123 AND Componente=?",
                         {compo});
    };
    f.SelezionaVoce(Lista::CompoResp,
                    VoceCompoResp(compo.toString(), campo("Denominazione"), campo("TipoCompo"), campo("Indirizzo")));
  }
  f.ImpostaTesto(Testo::Quali, rs.text(u"DesQualif"));
  f.ImpostaTesto(Testo::LblQuali, rs.text(u"DesQualif"));
  f.SelezionaVoce(Lista::Asse, asse + "  " + Descrizione("SELECT DesAsse FROM Asse WHERE CodAsse=?", {asse}));
  f.SelezionaVoce(Lista::Misura, misura + "  " + Descrizione("SELECT DesMisura FROM Misura WHERE CodAsse=? AND CodMisura=?",
                                                            {asse, misura}));
  f.SelezionaVoce(Lista::Azione,
                  azione + "  " + Descrizione("SELECT DesAzione FROM Azione WHERE CodAsse=? AND CodMisura=? AND CodAzione=?",
                                              {asse, misura, azione}));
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
  f.AzzeraSpese();
  const struct {
    Campo campo;
    const char* testo;
  } spese[] = {{Campo::Param202, "1.000,00"}, {Campo::Param221, "100,00"}, {Campo::NumOre221, "400"},
               {Campo::Param75, "30,00"},     {Campo::NumOre75, "100"},    {Campo::P70, "10"},
               {Campo::P71, "60"},            {Campo::P72, "10"},          {Campo::P73, "10"},
               {Campo::P74, "10"}};
  for (const auto& s : spese) f.ImpostaSpesa(s.campo, QString::fromLatin1(s.testo));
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

void CorsiFixture::SetUp() {
  AzzeraContesto();
  gPathApp = home.path() + "/";
  fx = std::make_unique<FixtureDb>(home.file("VESTRAMIL.mdb"));
  fx->decodifiche().registro().domanda(1, 1).domanda(2, 2);
}

void CorsiFixture::TearDown() {
  AzzeraContesto();
  CorsiDB.close();
  fx.reset();
  QFile::remove(home.file("VESTRAMIL.mdb"));
}

void CorsiFixture::apri(int numDoma) {
  fx->chiudi();
  CorsiDB.open(fx->percorso(), fx->chiave());
  RicollegaComandiDE();
  gNumDoma = numDoma;
  gGrOpe = "A";
  gOper = "123";
  gFiltroOpe = FiltroOperatore(gGrOpe, 123) && db::eq("NumDoma", numDoma);
}

void CorsiFixture::sede(int codice) {
  ImpostaSedeInteressata(QString::number(codice),
                         codice >= 1000 ? "AULA ESTERNA         - VIA VERDI 2           (SEDE OCCASIONALE)"
                                        : "SEDE VALLE           - UL - VIA PO 3");
}

std::unique_ptr<Corsi> CorsiFixture::finestra() { return std::make_unique<Corsi>(regole); }

std::unique_ptr<Corsi> CorsiFixture::finestraNuovoCorso() {
  apri();
  sede(2);
  auto f = finestra();
  ui->expectMessage(ui::vbYes, "Nessun corso.");
  attiva(*f);
  EXPECT_TRUE(f->Stato().NuovoCorso);
  return f;
}

void CorsiFixture::attiva(QWidget& f) {
  f.show();
  QApplication::setActiveWindow(&f);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

QVariant CorsiFixture::valore(const QString& sql, const QVariantList& parametri) { return CorsiDB.scalar(sql, parametri); }

QStringList CorsiFixture::voci(QWidget& f, const QString& nome) {
  QStringList testi;
  if (ui::LookupCombo* l = lista(f, nome))
    for (int i = 0; i < l->count(); ++i) testi << l->itemText(i);
  return testi;
}

QString CorsiFixture::abilitati(QWidget& f, const QStringList& nomi) {
  QStringList stati;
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
  for (const QString& n : nomi)
    if (auto* b = w<ui::PictureButton>(f, n)) testi << b->shownPicture();
  return testi.join(' ');
}

}  // namespace test
