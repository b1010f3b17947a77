// The course window's partner tab: whether the course has partners, their grid and the three row
// buttons that open the partner sheet or delete a row.
#include <QButtonGroup>
#include <QPushButton>
#include <QTableView>

#include "courses/chiave_corso.h"
#include "courses/finestra/corsi.h"
#include "courses/finestra/frm_partner.h"
#include "courses/partner_corso.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "shared/accesso_concorrente.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/globals.h"
#include "shared/interrogazioni.h"
#include "shared/text_helpers.h"

namespace {

const QString kTitoloElimina = QStringLiteral("Elimina Partner");

db::Recordset& rsCorsiPartner() { return DE.rs(u"CorsiPartner"); }

}  // namespace

// The rows read again (filter and sort kept), found by their key alone; the partner of that fiscal
// code current again when it is still there, else the first row.
void Corsi::AggiornaGrigliaPartner(const QString& codFiscale) {
  db::Recordset& rs = rsCorsiPartner();
  if (rs.isOpen()) rs.close();
  rs.open();
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
  CollegaGriglia(Griglia::Partner);
  if (!codFiscale.isEmpty() && rs.recordCount() > 0 && !rs.find(db::eq(QStringLiteral("CodFiscale"), codFiscale)))
    rs.moveFirst();
}

db::Filter Corsi::RigheProprie() const {
  return ChiaveCorso::DellaSede(lblCorso_->text(), lblAccorp_->text()).Riga();
}

// Stores a new course before a side tab adds rows for it; false when its checks refused it.
bool Corsi::InserisciPerScheda() {
  ui::service().setWaitCursor(true);
  stato_.LasciaCorso = false;
  const bool inserito = regole_.InserisciCorso(*this);
  ui::service().resetCursor();
  if (inserito)
    ui::MsgBox(QStringLiteral("VERIFICHE OK\nCorso inserito"), ui::vbInformation, QStringLiteral("Inserimento Corso"));
  return inserito;
}

void Corsi::OptPartner_Click(int indice) {
  const std::initializer_list<QPushButton*> pulsanti = {CmdInsPartner_, CmdModPartner_, CmdCancPartner_};
  if (indice == 0) {
    if (gDomandaStampata) return;
    for (QPushButton* b : pulsanti) b->setEnabled(true);
    return;
  }
  // Also while a course stored "No" loads: its own rows go only when the user confirms, else it
  // shows "Si"; a merged course never touches its main course's. A printed application never deletes.
  const db::Filter proprie = RigheProprie();
  if (!gDomandaStampata && EsistonoRecord(QStringLiteral("CorsiPartner"), proprie)) {
    const bool cancella =
        ui::MsgBox(QStringLiteral("Sono presenti dei partner per il corso corrente, procedendo verranno cancellati, "
                                  "continuare?"),
                   ui::vbYesNo | ui::vbCritical, gTitoloProgramma) == ui::vbYes &&
        TentaAggiornamento([&] { CancellaPartner(CorsiDB, proprie); });
    if (!cancella) {
      ScegliOpzione(OptPartner_, 0, true);
      return;
    }
    AggiornaGrigliaPartner();
  }
  for (QPushButton* b : pulsanti) b->setEnabled(false);
}

void Corsi::CmdInsPartner_Click() {
  if (stato_.NuovoCorso && !InserisciPerScheda()) return;
  {
    FrmPartner scheda(QString(), this);
    ui::service().showModal(scheda);
  }
  AggiornaGrigliaPartner();
}

void Corsi::CmdModPartner_Click() {
  db::Recordset& rs = rsCorsiPartner();
  if (!rs.isOpen() || rs.recordCount() == 0) return;
  const QString codFiscale = rs.bof() || rs.eof() ? QString() : rs.text(u"CodFiscale");
  if (codFiscale.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare una riga da modificare"), ui::vbInformation, gTitoloProgramma);
    return;
  }
  {
    FrmPartner scheda(codFiscale, this);
    ui::service().showModal(scheda);
  }
  AggiornaGrigliaPartner(codFiscale);
}

void Corsi::GrdPartner_DblClick() {
  const db::Recordset& rs = rsCorsiPartner();
  if (!rs.isOpen() || rs.recordCount() == 0 || rs.bof() || rs.eof() || rs.text(u"CodFiscale").isEmpty()) return;
  CmdModPartner_Click();
}

void Corsi::CmdCancPartner_Click() {
  db::Recordset& rs = rsCorsiPartner();
  if (!rs.isOpen() || rs.recordCount() == 0) {
    ui::MsgBox(QStringLiteral("Nessuna riga da eliminare!"), ui::vbCritical, kTitoloElimina);
    return;
  }
  const QString nome = rs.bof() || rs.eof() ? QString() : rs.text(u"Denominazione");
  if (nome.isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare la riga da eliminare"), ui::vbCritical, kTitoloElimina);
    return;
  }
  if (ui::MsgBox(QStringLiteral("Confermi cancellazione di\n") + TrimSpazi(nome).left(30) + QStringLiteral("..."),
                 ui::vbYesNo | ui::vbInformation, QStringLiteral("Partner")) != ui::vbYes)
    return;
  EseguiConRiprova(
      [&] {
        try {
          rs.deleteCurrent();
        } catch (const db::Error& e) {
          if (e.kind() != db::ErrorKind::RowChanged && e.kind() != db::ErrorKind::NoCurrentRow) throw;
          ui::MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "),
                     ui::vbExclamation, QStringLiteral("Accesso concorrente"));
        }
      },
      QStringLiteral("cmdCancPartner_Click"));
  AggiornaGrigliaPartner();
}
