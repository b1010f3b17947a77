/*
 * Lets the clerk pick the province of the application for the operator kept in the settings file,
 * then makes that application current. Form_Load fills the list with the provinces found through
 * the operator's components and occasional sites, and preselects the stored one. Confirming turns
 * the chosen text back into a province code, looks up that operator and province in Installazione
 * and, when there is no row, obtains a number through NuovoNumeroDomanda. The outcome travels
 * through the BaseDati section of the settings file: the choice is written there first and
 * CaricaVarINI is called afterwards.
 */
#include "shell/frm_sel_domanda.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/form_helpers.h"
#include "shell/nuova_domanda.h"

namespace {

// The operator's provinces through its components, and through its occasional sites.
const QString kProvinceComponenti = QStringLiteral(
    "SELECT DISTINCT q.GrupOpe, q.Operatore, p.DesProv, p.SigProv, p.PROV, p.Regione"
    " FROM QryCompo q JOIN Province p ON q.PROV = p.PROV");
const QString kProvinceSediOcc = QStringLiteral(
    "SELECT DISTINCT q.GrupOpe, q.Operatore, p.DesProv, p.SigProv, p.PROV, p.Regione"
    " FROM QrySediOccUtil q JOIN Province p ON q.PROV = p.PROV");

// The list item, for example "TO - Torino". cmdConferma_Click cuts the first five characters to
// get the name back, so a two-letter SigProv and this three-character separator must stay in step
// with it.
QString Voce(const db::Recordset& rs) { return rs.text(u"SigProv") + QStringLiteral(" - ") + rs.text(u"DesProv"); }

// Built anew at each call, so the filter follows the current values of gGrOpe and the operator.
db::Filter Operatore() { return FiltroOperatore(gGrOpe, OperCorrente()); }

QString Leggi(const QString& chiave) {
  // The section is a state of the shared settings object that other code changes too, so it is set
  // before each read and write.
  gIni().setSezione(QStringLiteral("BaseDati"));
  return gIni().Leggi(chiave, QString());
}

void Scrivi(const QString& chiave, const QString& valore) {
  gIni().setSezione(QStringLiteral("BaseDati"));
  gIni().Scrivi(chiave, valore);
}

}  // namespace

frmSelDomanda::frmSelDomanda(QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("frmSelDomanda"));
  setWindowTitle(QStringLiteral("Selezione Domanda"));
  auto* v = new QVBoxLayout(this);
  auto* riepilogo = new QGroupBox(QStringLiteral("Riepilogo dati Operatore"), this);
  auto* hr = new QHBoxLayout(riepilogo);
  Label1_ = ui::named<QLabel>(riepilogo, QStringLiteral("Label1"));
  Label2_ = ui::named<QLabel>(riepilogo, QStringLiteral("Label2"));
  Label3_ = ui::named<QLabel>(riepilogo, QStringLiteral("Label3"));
  for (QLabel* l : {Label1_, Label2_, Label3_}) hr->addWidget(l);
  hr->addStretch(1);
  v->addWidget(riepilogo);
  auto* riquadro = new QGroupBox(QStringLiteral("Provincia"), this);
  auto* hp = new QHBoxLayout(riquadro);
  cmbProvince_ = ui::named<ui::WholeItemsCombo>(riquadro, QStringLiteral("cmbProvince"));
  cmbProvince_->setEditable(false);
  hp->addWidget(cmbProvince_);
  v->addWidget(riquadro);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  auto* conferma = new ui::PictureButton(QStringLiteral("cmdConferma"), QStringLiteral("imgConferma"), this);
  conferma->setToolTip(QStringLiteral("Conferma"));
  auto* annulla = new ui::PictureButton(QStringLiteral("cmdAnnulla"), QStringLiteral("imgAnnulla"), this);
  annulla->setToolTip(QStringLiteral("Annulla"));
  h->addWidget(conferma);
  h->addWidget(annulla);
  v->addLayout(h);
  connect(conferma, &QToolButton::clicked, this, [this] { cmdConferma_Click(); });
  connect(annulla, &QToolButton::clicked, this, &frmSelDomanda::cmdAnnulla_Click);
  resize(420, 200);
  CentraForm(this);
  Form_Load();
}

void frmSelDomanda::Form_Load() {
  ImpostaContestoAiuto(this, kContestoAiuto);
  const QString grOpe = Leggi(QStringLiteral("GrOpe"));
  const QString oper = Leggi(QStringLiteral("Oper"));
  Label1_->setText(grOpe);
  Label2_->setText(oper);
  db::Recordset& registro = DE.rs(u"CorsiOper");
  // This recordset is shared: it is reopened to read fresh rows, and its filter is cleared before
  // closing so that the next user does not inherit it.
  registro.close();
  registro.open();
  registro.setFilter(FiltroOperatore(grOpe, oper.trimmed().toLongLong()));
  Label3_->setText(registro.eof() ? QString() : registro.text(u"Denominazione"));
  registro.clearFilter();
  registro.close();

  db::Recordset componenti(&CorsiDB), sediOcc(&CorsiDB);
  componenti.open(kProvinceComponenti);
  sediOcc.open(kProvinceSediOcc);
  QStringList voci;
  QString ultima;
  for (db::Recordset* rs : {&componenti, &sediOcc}) {
    rs->setFilter(Operatore() && db::eq(QStringLiteral("Regione"), QStringLiteral("01")));
    // The limit covers both sources together: with 60 rows from the components, at most 40 are
    // taken from the occasional sites. It applies before duplicates are removed.
    for (; !rs->eof() && voci.size() < kMaxProvince; rs->moveNext()) {
      ultima = Voce(*rs);
      voci << ultima;
    }
  }
  // std::unique drops only neighbouring equal items, so the sort must come first. A province
  // reached through both a component and an occasional site then appears once.
  std::sort(voci.begin(), voci.end());
  voci.erase(std::unique(voci.begin(), voci.end()), voci.end());
  cmbProvince_->clear();
  // The empty item takes index 0, the one chosen when there is no stored province or its text is
  // not in the list.
  cmbProvince_->addItem(QString());
  cmbProvince_->addItems(voci);

  const QString prov = Leggi(QStringLiteral("Prov"));
  QString scelta;
  if (!prov.isEmpty()) {
    // If neither source has the stored province, the last item read above is proposed. This search
    // does not filter by region, so it can find a province that the list lacks.
    scelta = ultima;
    for (db::Recordset* rs : {&componenti, &sediOcc}) {
      rs->setFilter(Operatore() && db::eq(QStringLiteral("PROV"), prov));
      if (!rs->eof()) {
        scelta = Voce(*rs);
        break;
      }
    }
  }
  // A stored province outside the list (another region's) leaves the empty item chosen.
  const int indice = cmbProvince_->findText(scelta, Qt::MatchExactly);
  cmbProvince_->setCurrentIndex(indice < 0 ? 0 : indice);
  componenti.close();
  sediOcc.close();
}

bool frmSelDomanda::ProvinciaInElenco(const QString& testo) const {
  return cmbProvince_->findText(testo, Qt::MatchExactly) >= 0;
}

bool frmSelDomanda::cmdConferma_Click() {
  QString codice = QStringLiteral("0");
  // "TO - Torino" gives "Torino". The empty item gives an empty name, and codice stays "0" unless
  // a row has an empty DesProv.
  const QString nome = cmbProvince_->currentText().mid(5);
  {
    db::Recordset rs(&CorsiDB);
    rs.open(kProvinceComponenti);
    rs.setFilter(Operatore() && db::eq(QStringLiteral("DesProv"), nome));
    if (!rs.eof()) codice = rs.text(u"PROV");
    rs.close();
  }
  // Reached when the components do not have the province. The question is asked only if an
  // occasional site has it; answering No leaves codice at "0", which ends in the refusal below
  // with the window still open.
  if (codice == u"0") {
    db::Recordset rs(&CorsiDB);
    rs.open(kProvinceSediOcc);
    rs.setFilter(Operatore() && db::eq(QStringLiteral("DesProv"), nome));
    if (!rs.eof() &&
        ui::MsgBox(QStringLiteral("ATTENZIONE: per l'Operatore selezionato non sono stati trovati componenti, ma solo sedi "
                                  "occasionali.\nNon sarà possibile gestire corsi.\n\nContinuare comunque?"),
                   ui::vbYesNo, QStringLiteral("Selezione ")) == ui::vbYes)
      codice = rs.text(u"PROV");
    rs.close();
  }
  if (codice.toLongLong() == 0) {
    ui::MsgBox(QStringLiteral("Selezionare un operatore o premere Annulla."), ui::vbCritical, QStringLiteral("Verifica Dati"));
    ui::service().setFocus(cmbProvince_);
    return false;
  }

  gProv = codice;
  db::Recordset& installazione = DE.rs(u"Installazione");
  installazione.close();
  installazione.open();
  installazione.setFilter(Operatore() && db::eq(QStringLiteral("Prov"), gProv));
  int domanda = 0;
  if (installazione.eof()) {
    const std::optional<int> nuovo = NuovoNumeroDomanda(this);
    if (!nuovo) {
      // Without a number nothing is written to the settings, yet CaricaVarINI still runs because
      // gProv was already changed above. The result is true since the window does close.
      DE.rs(u"Installazione").close();
      CaricaVarINI();
      done(QDialog::Rejected);
      return true;
    }
    const int numero = *nuovo;
    // The new application belongs to the chosen province, so that it is found by it from now on.
    CorsiDB.execute(QStringLiteral("UPDATE Installazione SET Prov = ? WHERE NumDoma = ?"), {gProv, numero});
    // Domanda is read back from the row by its NumDoma, as the settings keep Domanda and not the
    // number just obtained.
    domanda = CorsiDB.scalar(QStringLiteral("SELECT Domanda FROM Installazione WHERE NumDoma = ?"), {numero}).toInt();
    Scrivi(QStringLiteral("GrOpe"), gGrOpe);
    Scrivi(QStringLiteral("Oper"), gOper);
  } else {
    installazione.moveFirst();
    domanda = installazione.value(u"Domanda").toInt();
    Scrivi(QStringLiteral("GrOpe"), gGrOpe);
    Scrivi(QStringLiteral("Oper"), gOper.trimmed());
  }
  // Both branches meet here. These writes must come before CaricaVarINI, so that what it reads is
  // the new choice.
  Scrivi(QStringLiteral("Prov"), gProv);
  Scrivi(QStringLiteral("Domanda"), QString::number(domanda));
  DE.rs(u"Installazione").close();
  CaricaVarINI();
  done(QDialog::Accepted);
  return true;
}
