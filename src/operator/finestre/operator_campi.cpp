// The operator sheet's fields: its four lists, the loading of the application row, what the sheet
// shows as values, the key filters and the birthplace rules.
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/velbox/velbox.h"
#include "operator/finestre/operator.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/form_helpers.h"
#include "shared/key_filters.h"
#include "shared/tab_comu.h"
#include "shared/tab_naz.h"
#include "shared/text_helpers.h"
#include "shared/value_helpers.h"

namespace {

// Title shared by the message boxes of txtcomleg_LostFocus: the failed lookup and the two
// questions about an unknown place.
const QString kVerificaLuogo = QStringLiteral("Verifica Comune/Stato Estero");

// A step of IniCombo: a recordset without a usable connection is bound to CorsiDB again and the
// step repeated (a few times at most); any other error ends IniCombo with its message.
bool PassoIniCombo(db::Recordset& rs, const std::function<void()>& passo) {
  // rimedi counts the repairs, not the runs, so a step can run up to kMaxRediAutomatici + 1 times
  // before its connection error is reported like the others.
  for (int rimedi = 0;; ++rimedi) {
    try {
      passo();
      return true;
    } catch (const plat::RuntimeError& e) {
      if (e.number() == db::kErrConnection && rimedi < kMaxRimediAutomatici) {
        // The retry runs the whole step from its start, so each step has to empty its list before
        // adding entries; otherwise a failure halfway would leave the first entries twice.
        rs.setActiveConnection(&CorsiDB);
        continue;
      }
      ui::MsgBox(QStringLiteral("Errore in Form.Operator::IniCombo :") + QString::number(e.number()) +
                     QStringLiteral(" - ") + e.description(),
                 ui::vbCritical, QStringLiteral("ERRORE"));
      return false;
    }
  }
}

// With ancheSeAperto false an open recordset is used as it stands, without reading it again; with
// true it is closed and opened even when already open.
void Riapri(db::Recordset& rs, bool ancheSeAperto) {
  if (rs.isOpen() && !ancheSeAperto) return;
  rs.close();
  rs.open();
}

// The recordset belongs to DE and outlives IniCombo, so the filter set for the list is removed
// here and does not narrow what the next user of the recordset sees.
void ChiudiElenco(db::Recordset& rs) {
  rs.close();
  rs.clearFilter();
}

}  // namespace

// Fills the four lists in turn and stops at the first step that fails, leaving the later lists as
// they were. CaricaOperatore looks stored values up among these items, so it needs the lists
// filled first.
void Operator::IniCombo() {
  db::Recordset& tipi = DE.rs(u"TipoOper");
  if (!PassoIniCombo(tipi, [&] {
        Riapri(tipi, true);
        tipi.setFilter(db::eq(QStringLiteral("GrupOpe"), gGrOpe));
        cmbTOper_->clearEntries();
        // Item 0 of each list is empty and stands for no choice: SelezionaVoce falls back on it,
        // and Valori treats an index of 0 or less as nothing chosen.
        cmbTOper_->addEntry(QString());
        for (tipi.moveFirst(); !tipi.eof(); tipi.moveNext())
          cmbTOper_->addEntry(VoceTipoOper(tipi.text(u"TipoOper"), tipi.text(u"Descrizione")));
        ChiudiElenco(tipi);
      }))
    return;
  db::Recordset& componenti = DE.rs(u"CorsiCompo");
  if (!PassoIniCombo(componenti, [&] {
        Riapri(componenti, false);
        componenti.setFilter(FiltroOperatore(gGrOpe, OperCorrente()));
        cmbCorrispondenza_->clearEntries();
        cmbCorrispondenza_->addEntry(QString());
        for (componenti.moveFirst(); !componenti.eof(); componenti.moveNext())
          cmbCorrispondenza_->addEntry(VoceCorrispondenza(componenti.value(u"Componente"),
                                                          componenti.text(u"Denominazione"),
                                                          componenti.text(u"TipoCompo"), componenti.text(u"Indirizzo")));
        ChiudiElenco(componenti);
      }))
    return;
  db::Recordset& attivita = DE.rs(u"DB_T_ATECO_2007");
  if (!PassoIniCombo(attivita, [&] {
        Riapri(attivita, false);
        cmbAEco_->clearEntries();
        cmbAEco_->addEntry(QString());
        // IdAteco runs parallel to the items of cmbAEco_: the 0 pairs with the empty item, then
        // one id is appended per item. The third row read sits at index 3 in both, which is how
        // Valori turns the selected index into an id.
        IdAteco = {0};
        for (attivita.moveFirst(); !attivita.eof(); attivita.moveNext()) {
          cmbAEco_->addEntry(VoceAteco(attivita.text(u"COD_GRUPPO"), attivita.text(u"DESCR_GRUPPO")));
          IdAteco.append(attivita.value(u"ID_ATECO").toLongLong());
        }
        // No filter was set on this recordset, so a plain close is enough.
        attivita.close();
      }))
    return;
  db::Recordset& province = DE.rs(u"Province");
  PassoIniCombo(province, [&] {
    Riapri(province, false);
    // Only the provinces of this REGIONE are listed. kRegioneValdora is added by hand at index 1,
    // so the provinces read from the table start at index 2.
    province.setFilter(db::eq(QStringLiteral("REGIONE"), QStringLiteral("01")));
    CmbProv_->clearEntries();
    CmbProv_->addEntry(QString());
    CmbProv_->addEntry(kRegioneValdora);
    for (province.moveFirst(); !province.eof(); province.moveNext()) CmbProv_->addEntry(province.text(u"DesProv"));
    ChiudiElenco(province);
  });
}

// Selects the item of a stored value; a value no item holds any longer leaves the empty item.
void Operator::SelezionaVoce(ui::LookupCombo* lista, const QString& testo, bool& mancante) {
  // An empty text means no stored value and picks item 0 without a search. mancante is only ever
  // raised here, never lowered, so one flag can gather the outcome of several lists.
  const int voce = testo.isEmpty() ? 0 : lista->findEntry(testo);
  if (voce < 0) mancante = true;
  // A list with no items, as when IniCombo stopped early, is left without a selection.
  if (lista->count() > 0) lista->setListIndex(voce < 0 ? 0 : voce);
}

// Copies the current row of rsQryDomande into the boxes. Values that the lists cannot show are set
// aside in tipoOperMemorizzato_ and attEconoMemorizzata_, so that Valori can hand them back
// unchanged.
void Operator::CaricaOperatore() {
  db::Recordset& rs = rsQryDomande();
  bool mancante = false;
  lblGrOpe_->setText(rs.text(u"GrupOpe"));
  lblOpe_->setText(rs.text(u"Operatore"));
  ImpostaCasella(txtDenomi_, rs.text(u"DenominazioneOP"));
  // The type list is hidden: a type its table lacks is kept as stored, without a word to the user.
  bool tipoMancante = false;
  SelezionaVoce(cmbTOper_, rs.isNull(u"Descrizione") ? QString() : VoceTipoOper(rs.text(u"TipoOper"), rs.text(u"Descrizione")),
                tipoMancante);
  // Keeps the stored code when no item could be selected. A row with type "X" and a null
  // Descrizione selects item 0 and stores "X", which Valori then returns in place of the empty
  // item.
  tipoOperMemorizzato_ = cmbTOper_->listIndex() <= 0 ? rs.text(u"TipoOper") : QString();
  lblCodFisc_->setText(rs.text(u"CodFisc"));
  const qint64 corrispondenza = rs.value(u"Corrispondenza").toLongLong();
  int voce = 0;
  if (corrispondenza > 0) {
    voce = -1;
    // The match is on the component's code, not on the whole item text, so a component whose name
    // or address has changed since is still found. The search starts at 1 to skip the empty item
    // and ends at the first match.
    for (int i = 1; i < cmbCorrispondenza_->count() && voce < 0; ++i)
      if (CodiceCorrispondenza(cmbCorrispondenza_->itemText(i)).toLongLong() == corrispondenza) voce = i;
  }
  if (voce < 0) mancante = true;
  if (cmbCorrispondenza_->count() > 0) cmbCorrispondenza_->setListIndex(voce < 0 ? 0 : voce);
  ImpostaCasella(txtLegNome_, rs.text(u"LegNome"));
  // Written before the province, because txtcomleg_Change clears the province box whenever the
  // birthplace becomes empty; in the other order a province just loaded could be lost.
  ImpostaCasella(txtcomleg_, rs.text(u"LegComNasc"));
  if (rs.isNull(u"LegProvNasc")) {
    txtProvLeg_->clear();
  } else {
    // An empty province marks a birthplace abroad, whose province cannot be typed.
    txtProvLeg_->setEnabled(!rs.text(u"LegProvNasc").isEmpty());
    ImpostaCasella(txtProvLeg_, rs.text(u"LegProvNasc"));
  }
  ImpostaCasella(txtGGLeg_, rs.text(u"LegGGNasc"));
  ImpostaCasella(txtMMLeg_, rs.text(u"LegMMNasc"));
  ImpostaCasella(txtAALeg_, rs.text(u"LegAAAANasc"));
  const struct {
    Velbox* casella;
    const char16_t* colonna;
  } validanti[] = {
      {txtContABI_, u"ContABI"},         {txtContCAB_, u"ContCAB"},
      {txtContCIN_, u"ContCIN"},         {txtContIBAN_, u"ContIBAN"},
      {txtDesBanca_, u"ContDesBanca"},   {txtContAge_, u"ContAge"},
      {txtIndirAge_, u"ContIndirAge"},   {txtNumCC_, u"ContNumCC"},
      {txtIntCC_, u"ContIntCC"},         {txtNominativoReferente_, u"NominativoReferente"},
      {txtCodFiscaleReferente_, u"CodFiscaleReferente"},
  };
  for (const auto& v : validanti) v.casella->setText(NonNull_Str(rs.value(v.colonna)));
  ImpostaCasella(txtProvCC_, rs.text(u"ProvCCIAA"));
  ImpostaCasella(txtCodCC_, rs.text(u"CodCCIAA"));
  ImpostaCasella(txtAnnCC_, rs.text(u"AnnoCCIAA"));
  SelezionaVoce(cmbAEco_,
                rs.isNull(u"DESCR_GRUPPO") ? QString() : VoceAteco(rs.text(u"COD_GRUPPO"), rs.text(u"DESCR_GRUPPO")),
                mancante);
  // Same rule as for the type, with 0 for nothing set aside. If AttEcono is 512 and its item is
  // gone, item 0 is selected and 512 is kept, so saving without a new choice does not lose it.
  attEconoMemorizzata_ = cmbAEco_->listIndex() <= 0 ? rs.value(u"AttEcono").toLongLong() : 0;
  ImpostaCasella(txtDomPrece_, rs.text(u"DomPrece"));
  ImpostaCasella(txtGGPrece_, rs.text(u"GGPrece"));
  ImpostaCasella(txtMMPrece_, rs.text(u"MMPrece"));
  ImpostaCasella(txtAAPrece_, rs.text(u"AAAAPrece"));
  SelezionaVoce(CmbProv_, rs.text(u"DESPROV"), mancante);
  ImpostaCasella(txtDirettiva_, rs.text(u"Direttiva"));
  ImpostaCasella(txtAnnoDirettiva_, rs.text(u"AnnoDirettiva"));
  // Only the exact text "S" ticks the box; a null or another value leaves it off. The button's
  // state is then set from the box, as chkATS_Click does on a click.
  chkATS_->setChecked(rs.text(u"ATIATS") == u"S");
  CmdATS_->setEnabled(chkATS_->isChecked());
  intestazione_ = {rs.value(u"NumDoma"), rs.value(u"Domanda"), rs.value(u"Prov")};
  // One message covers the correspondence, the economic activity and the province lists, however
  // many of them lack their value.
  if (mancante)
    ui::MsgBox(QStringLiteral("Valore memorizzato non più presente in elenco: selezionarne un altro."), ui::vbExclamation,
               kTitolo);
}

// Takes a snapshot of the sheet as plain values, changing no widget. Hidden boxes are read like
// the visible ones, so what CaricaOperatore put in them comes back.
ValoriOperatore Operator::Valori() const {
  ValoriOperatore v;
  v.lblGrOpe = lblGrOpe_->text();
  v.lblOpe = lblOpe_->text();
  v.lblCodFisc = lblCodFisc_->text();
  v.cmbTOper =
      cmbTOper_->listIndex() <= 0 && !tipoOperMemorizzato_.isEmpty() ? tipoOperMemorizzato_ : cmbTOper_->text();
  v.txtDenomi = txtDenomi_->text();
  v.cmbCorrispondenza = cmbCorrispondenza_->text();
  v.txtLegNome = txtLegNome_->text();
  v.txtcomleg = txtcomleg_->text();
  v.txtProvLeg = txtProvLeg_->text();
  // The enabled state travels with the text, because an empty province alone does not tell a
  // birthplace abroad from a province left blank.
  v.txtProvLegAbilitato = txtProvLeg_->isEnabled();
  v.txtGGLeg = txtGGLeg_->text();
  v.txtMMLeg = txtMMLeg_->text();
  v.txtAALeg = txtAALeg_->text();
  v.txtIntCC = txtIntCC_->Text();
  v.txtDesBanca = txtDesBanca_->Text();
  v.txtContAge = txtContAge_->Text();
  v.txtIndirAge = txtIndirAge_->Text();
  v.txtNumCC = txtNumCC_->Text();
  v.txtContIBAN = txtContIBAN_->Text();
  v.txtContABI = txtContABI_->Text();
  v.txtContCAB = txtContCAB_->Text();
  v.txtContCIN = txtContCIN_->Text();
  v.txtProvCC = txtProvCC_->text();
  v.txtCodCC = txtCodCC_->text();
  v.txtAnnCC = txtAnnCC_->text();
  v.cmbAEco = cmbAEco_->text();
  // A stored id wins only while no real item is selected; picking one uses its entry in IdAteco.
  // With index -1 and nothing stored, value() falls back to 0 instead of reading outside the list.
  v.idAteco = cmbAEco_->listIndex() <= 0 && attEconoMemorizzata_ != 0 ? attEconoMemorizzata_
                                                                      : IdAteco.value(cmbAEco_->listIndex(), 0);
  v.txtNominativoReferente = txtNominativoReferente_->Text();
  v.txtCodFiscaleReferente = txtCodFiscaleReferente_->Text();
  v.txtDomPrece = txtDomPrece_->text();
  v.txtGGPrece = txtGGPrece_->text();
  v.txtMMPrece = txtMMPrece_->text();
  v.txtAAPrece = txtAAPrece_->text();
  v.CmbProv = CmbProv_->text();
  v.txtDirettiva = txtDirettiva_->text();
  v.txtAnnoDirettiva = txtAnnoDirettiva_->text();
  v.chkATS = chkATS_->isChecked();
  return v;
}

// --- keys and focus ---

void Operator::FiltriCaselle() {
  for (QLineEdit* t : {txtDenomi_, txtLegNome_, txtcomleg_, txtProvLeg_, txtProvCC_, txtDirettiva_})
    FiltraCasella(t, KeyMaiuscolo);
  for (QLineEdit* t : {txtGGLeg_, txtMMLeg_, txtAALeg_, txtAnnCC_, txtDomPrece_, txtGGPrece_, txtMMPrece_, txtAAPrece_,
                       txtAnnoDirettiva_})
    FiltraCasella(t, KeyNumerico);
  // eventFilter treats each watched box other than txtcomleg_ as part of a date and rewrites it
  // with DueCifre, so a box added here for another purpose would be rewritten too.
  for (QLineEdit* t : {txtcomleg_, txtGGLeg_, txtMMLeg_, txtAALeg_, txtGGPrece_, txtMMPrece_, txtAAPrece_})
    t->installEventFilter(this);
  connect(txtcomleg_, &QLineEdit::textChanged, this, [this] { txtcomleg_Change(); });
}

bool Operator::eventFilter(QObject* oggetto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  // The event type is tested first, so the cast to QFocusEvent is reached only for focus events.
  // Focus changes that EntraOEsce rejects go straight on to QDialog.
  if ((tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) || !EntraOEsce(*static_cast<QFocusEvent*>(evento)))
    return QDialog::eventFilter(oggetto, evento);
  if (oggetto == txtcomleg_) {
    if (tipo == QEvent::FocusIn) txtcomleg_GotFocus();
    else txtcomleg_LostFocus();
  } else if (tipo == QEvent::FocusOut) {
    auto* casella = static_cast<QLineEdit*>(oggetto);
    ImpostaCasella(casella, DueCifre(casella->text()));
  }
  return QDialog::eventFilter(oggetto, evento);
}

// --- birthplace of the legal representative ---

// The province box is enabled only while no application of the operator is printed.
void Operator::AbilitaProvLeg(bool abilita) {
  // The printed state blocks enabling only; a request to disable the box always goes through.
  if (abilita && gOperatoreStampato) return;
  txtProvLeg_->setEnabled(abilita);
}

// Remembers the text on entry, so that txtcomleg_LostFocus can skip the lookup and its questions
// when nothing was changed.
void Operator::txtcomleg_GotFocus() { luogoIngresso_ = txtcomleg_->text(); }

void Operator::txtcomleg_Change() {
  if (!txtcomleg_->text().isEmpty()) return;
  txtProvLeg_->clear();
  AbilitaProvLeg(true);
}

void Operator::txtcomleg_LostFocus() {
  const QString testo = txtcomleg_->text();
  // An unchanged text is checked again only when ricontrolla_ is set; a blank one is never looked
  // up.
  if ((testo == luogoIngresso_ && !ricontrolla_) || TrimSpazi(testo).isEmpty()) return;
  LuogoNascita luogo;
  try {
    luogo = CercaLuogoNascita(CorsiDB, testo);
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(TestoErrore(e), ui::vbCritical, kVerificaLuogo);
    // After a failed lookup the birthplace and the province stay as they are, since nothing is
    // known about the place.
    return;
  }
  if (luogo.dove == LuogoNascita::Comune) {
    ricontrolla_ = false;
    ImpostaCasella(txtProvLeg_, luogo.sigProv);
    AbilitaProvLeg(true);
    return;
  }
  if (luogo.dove == LuogoNascita::StatoEstero) {
    ricontrolla_ = false;
    txtProvLeg_->clear();
    AbilitaProvLeg(false);
    return;
  }
  if (ui::MsgBox(QStringLiteral("Il comune/stato estero inserito non è stato trovato nell'elenco\r\n"
                                "dei comuni italiani/stati esteri. Mantenere la denominazione inserita ?"),
                 ui::vbYesNo | ui::vbExclamation, kVerificaLuogo) == ui::vbNo) {
    // Returning the focus makes txtcomleg_GotFocus store the refused text as the entry text.
    // Without this flag, leaving the box again unchanged would count as nothing to check and the
    // refused name would pass.
    ricontrolla_ = true;
    ui::service().setFocus(txtcomleg_);
    return;
  }
  ricontrolla_ = false;
  if (ui::MsgBox(QStringLiteral("La denominazione inserita corrisponde ad uno stato estero?\r\n"
                                "Rispondendo NO la denominazione sarà considerata un comune italiano."),
                 ui::vbYesNo | ui::vbInformation, kVerificaLuogo) == ui::vbYes) {
    txtProvLeg_->clear();
    AbilitaProvLeg(false);
  } else if (!gOperatoreStampato) {
    // A place unknown to the tables but declared Italian has no province to copy, so the box is
    // emptied and the user is taken there to type it. Once printed, the province is left alone.
    txtProvLeg_->clear();
    AbilitaProvLeg(true);
    ui::service().setFocus(txtProvLeg_);
  }
}

void Operator::cmdComuNasc_Click() {
  ui::service().setWaitCursor(true);
  gCodComune.clear();
  gDesComune.clear();
  gSigProvComune.clear();
  gCapComune.clear();
  gFiltroRicerca = db::Filter();
  const std::optional<ComuneScelto> comune = MostraTabComu();
  // No choice in the picker leaves both the birthplace and the province untouched.
  if (!comune) return;
  ImpostaCasella(txtcomleg_, comune->denominazione);
  ImpostaCasella(txtProvLeg_, comune->sigProv);
  AbilitaProvLeg(true);
}

void Operator::cmdStatoEstero_Click() {
  gCodStatoEstero.clear();
  gDesStatoEstero.clear();
  const std::optional<StatoEsteroScelto> stato = MostraTabNaz();
  if (!stato) return;
  ImpostaCasella(txtcomleg_, stato->descrizione);
  // An empty, disabled province is how the sheet marks a birthplace abroad; CaricaOperatore reads
  // an empty stored province in the same way.
  txtProvLeg_->clear();
  AbilitaProvLeg(false);
}
