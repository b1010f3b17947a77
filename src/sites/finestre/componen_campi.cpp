// The site editor's fields: showing a site, which fields are unlocked, the values shown, the
// reactions between municipality, foreign address and CAP, and the key filters.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "controls/velbox/velbox.h"
#include "platform/ui/lookup_combo.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/form_helpers.h"
#include "sites/finestre/componen.h"

// A box shows its value whole: its limit holds for typing, and a longer stored value is never cut
// on the way to the screen (it would then be written back cut).
void Componen::MostraTesto(QLineEdit* casella, const QString& testo, int limite) {
  ui::LimitaCasella(casella, limite);
  ImpostaCasella(casella, testo);
}

void Componen::MostraSede() {
  if (liste_.attiva() == ListeSedi::Lista::Nessuna) return;
  sede_ = liste_.sede();
  const bool occasionale = sede_.occasionale;
  // The site becomes the program's current one; the description is still the site picker's.
  ImpostaSedeInteressata(sede_.codice, gDesSede);

  // The display shows the row as stored: the reactions between the fields wait until it is done.
  mostrando_ = true;
  lblComponente_->setText(sede_.codice);
  txtDenominazione_->setPlainText(sede_.denominazione);
  lblSedeOcc_->setVisible(occasionale);
  cmbTipoCompo_->setVisible(!occasionale);
  if (!occasionale) {
    int voce = 0;
    if (!sede_.descrizioneTipo.isEmpty())
      for (int i = 1; i < cmbTipoCompo_->count() && voce == 0; ++i)
        if (cmbTipoCompo_->itemData(i).toString().compare(sede_.tipoCompo, Qt::CaseInsensitive) == 0) voce = i;
    cmbTipoCompo_->setListIndex(voce);
  }
  lblCodComune_->setText(sede_.codComune);
  MostraTesto(txtComDes_, sede_.comune, 30);
  lblProv_->setText(sede_.prov);
  lblSigProv_->setText(sede_.sigProv);
  MostraTesto(txtCap_, sede_.cap, 5);
  MostraTesto(txtIndirizzo_, sede_.indirizzo, 50);
  MostraTesto(txtTel_, sede_.tel, 13);
  MostraTesto(txtFax_, sede_.fax, 15);
  MostraTesto(txtStatoEstero_, sede_.statoEstero, 30);
  MostraTesto(txtCittaEstero_, sede_.cittaEstero, 30);
  if (occasionale && !gDomandaStampata)
    for (QWidget* w : std::initializer_list<QWidget*>{txtStatoEstero_, lblStatoEstero_, txtCittaEstero_, lblCittaEstero_})
      w->setEnabled(false);
  MostraTesto(txtRiferimento_, sede_.riferimento, 30);
  MostraTesto(txtPostaElettronica_, sede_.email, 80);
  mostrando_ = false;
  AbilitaCap();
  RicollegaGriglie();
}

void Componen::AbilitaCampi(bool abilita) {
  campiAbilitati_ = abilita;
  for (QWidget* w : std::initializer_list<QWidget*>{txtDenominazione_, cmbTipoCompo_, txtComDes_, txtIndirizzo_,
                                                     txtStatoEstero_, txtCittaEstero_, cmdComu_})
    w->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{txtTel_, txtFax_, txtRiferimento_, txtPostaElettronica_})
    w->setEnabled(abilita);
  AbilitaCap();
  // The controls of the three tabs nothing reaches follow `abilita` too; the hours' add and delete
  // stay as they are while the site declares no activity.
  for (Velbox* casella : {txtNumLocali_, txtAllieviPrevisti_}) casella->setEnabled(abilita);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdInsLab_, cmdModLab_, cmdCancLab_, ChkDirettive_, CmdOre_, grdOre_})
    w->setEnabled(abilita);
  if (!ChkDirettive_->isChecked())
    for (QWidget* w : {CmdCancOre_, CmdInsOre_}) w->setEnabled(abilita);
}

void Componen::chkAccreditamento_Click(int riga) {
  const RigaAccreditamento& r = accreditamento_.at(riga);
  const bool spuntata = r.chk->isChecked();
  for (Velbox* casella : {r.nCert, r.gg, r.mm, r.aa}) {
    if (!spuntata) casella->setText(QString());
    casella->setEnabled(spuntata);
  }
}

// The CAP can be typed into while the fields are unlocked and the site has no foreign address:
// what the reactions of the municipality and foreign fields leave after a display.
void Componen::AbilitaCap() {
  txtCap_->setEnabled(campiAbilitati_ && txtStatoEstero_->text().isEmpty() && txtCittaEstero_->text().isEmpty());
}

DatiSede Componen::Valori() const {
  DatiSede v = sede_;
  v.codice = lblComponente_->text();
  v.denominazione = txtDenominazione_->toPlainText();
  // A type the type table lacks shows as the empty entry and stays as stored.
  if (!v.occasionale && cmbTipoCompo_->selectedData().isValid()) v.tipoCompo = cmbTipoCompo_->selectedData().toString();
  v.codComune = lblCodComune_->text();
  v.comune = txtComDes_->text();
  v.prov = lblProv_->text();
  v.sigProv = lblSigProv_->text();
  v.cap = txtCap_->text();
  v.indirizzo = txtIndirizzo_->text();
  v.tel = txtTel_->text();
  v.fax = txtFax_->text();
  if (!v.occasionale) {
    v.statoEstero = txtStatoEstero_->text();
    v.cittaEstero = txtCittaEstero_->text();
  }
  v.riferimento = txtRiferimento_->text();
  v.email = txtPostaElettronica_->text();
  return v;
}

// A municipality name that goes empties the municipality's code, province and CAP; one that comes
// empties the foreign address.
void Componen::txtComDes_Change() {
  if (mostrando_) return;
  if (txtComDes_->text().isEmpty()) {
    lblCodComune_->clear();
    lblProv_->clear();
    txtCap_->clear();
  } else {
    txtStatoEstero_->clear();
    txtCittaEstero_->clear();
  }
  if (!gDomandaStampata) txtCap_->setEnabled(true);
}

// A foreign state or city empties the municipality and locks the CAP.
void Componen::txtEstero_Change(const QString& testo) {
  if (mostrando_ || gDomandaStampata || testo.isEmpty()) return;
  txtComDes_->clear();
  lblCodComune_->clear();
  txtCap_->clear();
  lblProv_->clear();
  txtCap_->setEnabled(false);
}
