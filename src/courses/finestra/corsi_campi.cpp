// The course window's fields: what it shows as CourseValues, writing them as the loader does,
// clearing them for a new course, the cost estimate's boxes, and the key and focus rules.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

#include "courses/finestra/casella_delega.h"
#include "courses/finestra/corsi.h"
#include "courses/importi.h"
#include "courses/interrogazioni_corsi.h"
#include "courses/testo_sharp.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/text_helpers.h"

namespace {

constexpr int kLunghezzaQuali = 85;

bool Percentuale(Campo c) { return c >= Campo::P70 && c <= Campo::P74; }
bool Costo(Campo c) {
  return c == Campo::Param202 || c == Campo::Param2124 || c == Campo::Param221 || c == Campo::Param75;
}
bool Ore(Campo c) { return c == Campo::NumOre221 || c == Campo::NumOre75; }
// The boxes of the first year the user types into: their changes run the estimate.
bool Digitabile(Campo c) { return Costo(c) || Percentuale(c) || Ore(c); }

QString TestoDi(const QWidget* w) {
  if (auto* t = qobject_cast<const QLineEdit*>(w)) return t->text();
  return static_cast<const QLabel*>(w)->text();
}

// Writes a text without raising the box's change: the estimate has already run.
void ScriviTesto(QWidget* w, const QString& testo) {
  if (TestoDi(w) == testo) return;
  const QSignalBlocker blocco(w);
  if (auto* t = qobject_cast<QLineEdit*>(w)) ImpostaCasella(t, testo);
  else static_cast<QLabel*>(w)->setText(testo);
}

// An amount box: KeyNumerico, and a decimal comma (or a point, which becomes one) where the box
// keeps one already (`resto`, what stays of its text) or the same text has brought one is refused
// as KeyNumerico refuses a key: the amount would read as no number.
ui::RegolaTasto RegolaImporto(const QString& resto) {
  return [virgola = resto.contains(QLatin1Char(','))](int tasto) mutable {
    if (tasto == ',' || tasto == '.') {
      if (virgola) {
        AvvisoNonNumerico();
        return 0;
      }
      virgola = true;
    }
    return KeyNumerico(tasto);
  };
}

db::Recordset& Sorgente(Griglia g) {
  return DE.rs(g == Griglia::Partner ? u"CorsiPartner" : u"QryCorsiSottoVociSpesa");
}

}  // namespace

ui::LookupCombo* Corsi::ListaDi(Lista lista, int elemento) const {
  switch (lista) {
    case Lista::CompoResp: return cmbCompoResp_;
    case Lista::Asse: return cmbAsse_;
    case Lista::Misura: return cmbMisura_;
    case Lista::Azione: return cmbAzione_;
    case Lista::Tipologia: return CmbTipologia_;
    case Lista::Dest: return cmbDest_.at(elemento);
    case Lista::Scol: return cmbScol_;
    case Lista::Ora: return cmbOra_;
    case Lista::Durata: return cmbDurata_;
    case Lista::AmbitoTerr: return cmbAmbitoTerr_;
    case Lista::SettProd: return cmbSettProd_;
    case Lista::FigProf: return cmbFigProf_;
  }
  return nullptr;
}

QWidget* Corsi::CasellaSpesa(Campo campo, int anno) const { return spesa_.at(anno).at(static_cast<int>(campo)); }

CourseValues Corsi::Valori() const {
  CourseValues v;
  v.lblCompo = lblCompo_->text();
  v.lblCorso = lblCorso_->text();
  v.lblAccorp = lblAccorp_->text();
  v.lblQuali = lblQuali_->text();
  v.cmbCompoResp = cmbCompoResp_->text();
  if (cmbCompoResp_->selectedData().isValid()) v.compoResp = cmbCompoResp_->selectedData().toInt();
  v.txtQuali = txtQuali_->text();
  v.cmbAsse = cmbAsse_->text();
  v.cmbMisura = cmbMisura_->text();
  v.cmbAzione = cmbAzione_->text();
  v.CmbTipologia = CmbTipologia_->text();
  if (CmbTipologia_->listIndex() >= 0) v.codTipologia = CmbTipologia_->selectedData().toInt();
  for (int i = 0; i < cmbDest_.size(); ++i) v.cmbDest[i] = cmbDest_[i]->text();
  v.cmbScol = cmbScol_->text();
  v.cmbOra = cmbOra_->text();
  v.txtNumAll = txtNumAll_->text();
  v.txtNumCFU = txtNumCFU_->text();
  v.cmbDurata = cmbDurata_->text();
  v.spese = spese_;
  v.spese.ImpostaDurata(v.cmbDurata);
  v.chkTORVISNonPres = chkTORVISNonPres_->isChecked() ? 1 : 0;
  v.cmbAmbitoTerr = cmbAmbitoTerr_->text();
  v.cmbSettProd = cmbSettProd_->text();
  v.cmbFigProf = cmbFigProf_->text();
  int* spunte[] = {&v.chkPO_1, &v.chkCO_1, &v.chkM1, &v.chkM2, &v.chkM3};
  for (int i = 0; i < 5; ++i) *spunte[i] = caratteristiche_[i]->isChecked() ? 1 : 0;
  for (const QCheckBox* c : questionario_)
    v.questionario.append({c->property("Tag").toString(), c->checkState() == Qt::PartiallyChecked ? 2 : c->isChecked() ? 1 : 0});
  v.OptPartner = OptPartner_->checkedId();
  v.OptDelega = OptDelega_->checkedId();
  v.chkSel = chkSel_->isChecked() ? 1 : 0;
  // The texts are stored with CR LF between lines, as the program always kept them.
  v.txtDelegaDescrizione = txtDelegaDescrizione_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  v.txtDelegaMotivazioni = txtDelegaMotivazioni_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return v;
}

void Corsi::ImpostaCorsoMostrato(const QString& corso, const QString& accorp) {
  lblCorso_->setText(corso);
  lblAccorp_->setText(accorp);
}

void Corsi::SelezionaVoce(Lista lista, const QString& testo, int elemento) { ListaDi(lista, elemento)->setText(testo); }

void Corsi::SelezionaIndice(Lista lista, int indice, int elemento) { ListaDi(lista, elemento)->setListIndex(indice); }

void Corsi::ImpostaTesto(Testo testo, const QString& valore) {
  switch (testo) {
    case Testo::Quali: ImpostaCasella(txtQuali_, valore); break;
    case Testo::LblQuali: lblQuali_->setText(valore); break;
    case Testo::NumAll: ImpostaCasella(txtNumAll_, valore); break;
    case Testo::NumCFU: ImpostaCasella(txtNumCFU_, valore); break;
    case Testo::DelegaDescrizione: txtDelegaDescrizione_->setPlainText(valore); break;
    case Testo::DelegaMotivazioni: txtDelegaMotivazioni_->setPlainText(valore); break;
  }
}

void Corsi::ImpostaSpunta(Spunta spunta, int valore) {
  QCheckBox* c = spunta == Spunta::TORVISNonPres ? chkTORVISNonPres_
                 : spunta == Spunta::Sel         ? chkSel_
                                                 : caratteristiche_.at(static_cast<int>(spunta));
  c->setChecked(valore == 1);
}

void Corsi::ImpostaRisposta(const QString& tag, int valore) {
  for (QCheckBox* c : questionario_)
    if (c->property("Tag").toString() == tag)
      c->setCheckState(valore == 1 ? Qt::Checked : valore == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// One option button of a pair on or off; both may be off, as in a course that has no answer yet.
void Corsi::ScegliOpzione(QButtonGroup* gruppo, int indice, bool valore) {
  QAbstractButton* opzione = gruppo->button(indice);
  if (opzione->isChecked() == valore) return;
  gruppo->setExclusive(false);
  opzione->setChecked(valore);
  if (valore) {
    for (QAbstractButton* altra : gruppo->buttons())
      if (altra != opzione) altra->setChecked(false);
  }
  gruppo->setExclusive(true);
}

void Corsi::ImpostaOpzione(Opzione opzione, int indice, bool valore) {
  QButtonGroup* gruppo = opzione == Opzione::Partner ? OptPartner_ : OptDelega_;
  // A course stored "No" is asked about rows it still has even when the previous course showed
  // "No" too, so that the answer and the rows agree.
  if (valore && indice == 1 && gruppo->checkedId() == 1) {
    opzione == Opzione::Partner ? OptPartner_Click(1) : OptDelega_Click(1);
    return;
  }
  ScegliOpzione(gruppo, indice, valore);
}

void Corsi::AbilitaCompoResp(bool abilita) { cmbCompoResp_->setEnabled(abilita); }

void Corsi::CollegaGriglia(Griglia griglia, bool collegata) {
  db::RecordsetModel* modello = griglia == Griglia::Partner ? modelloPartner_ : modelloSottoVoci_;
  modello->setRecordset(collegata ? &Sorgente(griglia) : nullptr);
  modello->refresh();
}

void Corsi::Fuoco(const QString& controllo) {
  auto* w = findChild<QWidget*>(controllo);
  if (!w) return;
  const QScopedValueRollback<QWidget*> restituito(fuocoRestituito_, w);
  ui::service().setFocus(w);
}

// The grids show no row until a course is loaded.
void Corsi::SvuotaGriglie() {
  for (Griglia g : {Griglia::Partner, Griglia::SottoVoci}) {
    db::Recordset& rs = Sorgente(g);
    rs.setFilter(db::Filter::none());
    if (rs.isOpen()) rs.requery();
    (g == Griglia::Partner ? modelloPartner_ : modelloSottoVoci_)->refresh();
  }
}

void Corsi::PulisciCampi() {
  ImpostaCorsoMostrato(QStringLiteral(" ---- "), QStringLiteral(" -- "));
  gCorso.clear();
  gAccorp.clear();
  cmbCompoResp_->setListIndex(0);
  txtQuali_->clear();
  lblQuali_->clear();
  if (CmbTipologia_->count() > 0) CmbTipologia_->setListIndex(0);
  if (cmbDest_[0]->count() > 0) cmbDest_[0]->setListIndex(0);
  cmbScol_->clearEntries();
  cmbScol_->addEntry(QString());
  cmbOra_->setListIndex(0);
  txtNumAll_->setText(QStringLiteral("1"));
  txtNumCFU_->clear();
  cmbDurata_->clearEntries();
  cmbDurata_->addEntry(QString());
  AzzeraSpese();
  for (QCheckBox* c : questionario_) c->setChecked(false);
  for (QCheckBox* c : caratteristiche_) c->setChecked(false);
  for (int i = 0; i < 2; ++i) {
    ScegliOpzione(OptPartner_, i, false);
    ScegliOpzione(OptDelega_, i, false);
  }
  chkSel_->setChecked(false);
  SvuotaGriglie();
  txtDelegaDescrizione_->clear();
  txtDelegaMotivazioni_->clear();
  // The first axis, which runs the whole cascade (a decoding table without axes leaves it blank).
  if (cmbAsse_->count() > 1) cmbAsse_->setListIndex(1);
}

// --- the cost estimate ---

void Corsi::CollegaSpese() {
  for (int c = 0; c <= static_cast<int>(Campo::OreTutoring); ++c) {
    const Campo campo = static_cast<Campo>(c);
    auto* box = qobject_cast<QLineEdit*>(CasellaSpesa(campo, 0));
    if (!box || !Digitabile(campo)) continue;
    connect(box, &QLineEdit::textChanged, this, [this, campo](const QString& testo) { CambioSpesa(campo, testo); });
    box->installEventFilter(this);
    // A cost box reads a whole pasted amount as the estimate reads amounts (thousands points).
    if (Ore(campo)) FiltraCasella(box, KeyIntero);
    else FiltraNumero(box, RegolaImporto, Costo(campo) ? ui::LetturaNumero(ImportoIncollato) : ui::LetturaNumero());
    // Outside the box an amount shows as leaving it leaves it; entering it selects it whole.
    if (Costo(campo)) ui::MostraInForma(box, FormattaImporto);
  }
  for (QLineEdit* box : {txtQuali_, txtNumAll_, txtNumCFU_}) box->installEventFilter(this);
  FiltraCasella(txtQuali_, KeyMaiuscolo);
  for (QLineEdit* box : {txtNumAll_, txtNumCFU_}) FiltraNumero(box, RegolaImporto);
  MostraSpese();
}

// Every shown text of the estimate, as the calculator holds it.
void Corsi::MostraSpese() {
  for (int anno = 0; anno < PreventivoSpese::kAnni; ++anno) {
    for (int c = 0; c <= static_cast<int>(Campo::OreTutoring); ++c) {
      const Campo campo = static_cast<Campo>(c);
      if (QWidget* box = spesa_[anno][c]) ScriviTesto(box, spese_.Testo(campo, anno));
    }
  }
}

void Corsi::CambioSpesa(Campo campo, const QString& testo) {
  spese_.Imposta(campo, 0, testo);
  MostraSpese();
}

void Corsi::ImpostaSpesa(Campo campo, const QString& valore) {
  spese_.Imposta(campo, 0, valore);
  MostraSpese();
}

void Corsi::AzzeraSpese() {
  FrmDurataAnnuale_->setEnabled(false);
  frmAnno_[0]->setEnabled(false);
  spese_.AzzeraSpese();
  MostraSpese();
}

void Corsi::IniSpese() {
  spese_.ImpostaDurata(cmbDurata_->text());
  const QString corso = lblCorso_->text();
  const SchedeSpese schede = spese_.IniSpese(stato_.NessunCorso, stato_.NuovoCorso, [&] {
    return NessunaSpesaAnno(CorsiDB, gFiltroSede, corso, 1);
  });
  if (schede != SchedeSpese::Invariate) {
    // Qt moves the current tab off a tab switched off; the window stays on the tab it showed when
    // that tab is on again, and no tab change is reported meanwhile.
    const int corrente = SSTab1_->currentIndex();
    const QSignalBlocker blocco(SSTab1_);
    for (int scheda = 2; scheda <= 4; ++scheda) SSTab1_->setTabEnabled(scheda, false);
    if (schede == SchedeSpese::PrimoAnno) {
      SSTab1_->setTabEnabled(2, true);
      frmAnno_[0]->setEnabled(true);
    }
    if (SSTab1_->isTabEnabled(corrente)) SSTab1_->setCurrentIndex(corrente);
    schedaMostrata_ = SSTab1_->currentIndex();
  }
  MostraSpese();
}

void Corsi::ArrotondaSpese() {
  spese_.ImpostaDurata(cmbDurata_->text());
  spese_.ArrotondaSpese();
  MostraSpese();
}

// --- keys and focus ---

bool Corsi::eventFilter(QObject* oggetto, QEvent* evento) {
  if (FiltroCampi(oggetto, evento) || FiltroDelega(oggetto, evento)) return true;
  return QDialog::eventFilter(oggetto, evento);
}

// Entering and leaving the boxes; what the user puts into them goes through their rules
// (CollegaSpese).
bool Corsi::FiltroCampi(QObject* oggetto, QEvent* evento) {
  auto* box = qobject_cast<QLineEdit*>(oggetto);
  if (!box) return false;
  const QEvent::Type tipo = evento->type();
  if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return false;
  const bool entra = tipo == QEvent::FocusIn;
  const auto& fuoco = *static_cast<QFocusEvent*>(evento);
  if (box == txtQuali_) {
    if (!entra) txtQuali_LostFocus();
    return false;
  }
  if (box == txtNumAll_) {
    ZeroInModifica(box, fuoco);
    return false;
  }
  for (int c = 0; c <= static_cast<int>(Campo::OreTutoring); ++c) {
    const Campo campo = static_cast<Campo>(c);
    if (box != CasellaSpesa(campo, 0)) continue;
    if (Costo(campo)) {
      if (!EntraOEsce(fuoco)) continue;
      ImpostaCasella(box, entra ? FormattaImportoInModifica(box->text()) : FormattaImporto(box->text()));
      if (entra) QTimer::singleShot(0, box, &QLineEdit::selectAll);  // after the click that gave the focus
    } else if (Percentuale(campo)) {
      ZeroInModifica(box, fuoco);
    }
  }
  return false;
}

// A box that shows 0 as an empty text while the user types in it: emptied when the user enters it,
// "0" again when the user leaves it. The focus a refusal gives back shows the refused text as it
// is, even one that reads as 0 ("000", ","), and a message box, another window or a menu coming
// over the box neither enters nor leaves it (the focus may come back by the window's activation,
// after Fuoco has returned).
void Corsi::ZeroInModifica(QLineEdit* box, const QFocusEvent& evento) {
  if (!EntraOEsce(evento)) return;
  if (!evento.gotFocus())
    ImpostaCasella(box, ZeroSeVuoto(box->text()));
  else if (box != fuocoRestituito_)
    ImpostaCasella(box, SvuotaSeZero(box->text()));
}

// Every "#" becomes "SHARP" when the name is left, unless the longer text would no longer fit the
// field: then the text stays as typed and the user is asked to shorten it.
void Corsi::txtQuali_LostFocus() {
  const std::optional<QString> sostituito = SostituisciSharp(txtQuali_->text(), kLunghezzaQuali);
  if (!sostituito) {
    ui::service().setFocus(txtQuali_);
    return;
  }
  if (*sostituito != txtQuali_->text()) txtQuali_->setText(*sostituito);
}
