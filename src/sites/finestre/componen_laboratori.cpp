// The site editor's laboratory types (a tab nothing reaches): the grid on the shown site's rows,
// and adding, modifying and deleting a row through the questions of its commands.
#include <QTableView>

#include "platform/db/error.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "shared/accesso_concorrente.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/text_helpers.h"
#include "sites/finestre/componen.h"
#include "sites/laboratori.h"

namespace {

const QString kTipologia = QStringLiteral("Tipologia Laboratorio");

// Asks the number of laboratories until the answer is one; nothing when the user gives up.
std::optional<qint16> ChiediNumero(const QString& proposta) {
  // Each refused answer leads to the yes/no question, and a yes starts over with the same
  // `proposta`, not with the text just refused.
  for (;;) {
    const std::optional<qint16> numero =
        NumeroLaboratori(ui::InputBox(QStringLiteral("Immetti il numero di laboratori"),
                                      QStringLiteral("Numero Laboratori"), proposta));
    if (numero) return numero;
    if (ui::MsgBox(QStringLiteral("Non è stato immesso un numero valido. Reinserire? Scegliendo NO l'attuale "
                                  "inserimento verrà annullato"),
                   ui::vbYesNo, kTipologia) != ui::vbYes)
      return std::nullopt;
  }
}

// Asks the type; a description too long is cut when the user accepts `troppoLunga`. Nothing when
// the user gives up or answers nothing.
std::optional<QString> ChiediTipo(const QString& proposta, const QString& troppoLunga, const QString& titolo) {
  const QString descrizione = DescrizioneLaboratorio(ui::InputBox(
      QStringLiteral("Immetti descrizione tipologia laboratorio (255 caratteri)"), kTipologia, proposta));
  // The length is tested before the emptiness, on the text as DescrizioneLaboratorio returns it. A
  // text over kMaxTipoLab goes on after a yes, and the cut is left to TipoLaboratorio below.
  if (descrizione.size() > kMaxTipoLab) {
    if (ui::MsgBox(troppoLunga, ui::vbYesNo, titolo) != ui::vbYes) return std::nullopt;
  } else if (descrizione.isEmpty()) {
    return std::nullopt;
  }
  return TipoLaboratorio(descrizione);
}

// Drops a half-made addNew or edit, so that a retry does not start on top of it. The recordset may
// be closed when a failure came from opening it, hence the test on isOpen first.
void AnnullaModifica(db::Recordset& rs) {
  if (rs.isOpen() && rs.editMode() != db::EditMode::None) rs.cancelUpdate();
}

}  // namespace

// Gives an empty string both without a current row and for an empty cell. The commands rely on
// this: an empty column 0 counts as no row selected.
QString Componen::TestoGriglia(const db::RecordsetModel& modello, int colonna) {
  const int riga = modello.currentRow();
  return riga < 0 ? QString() : modello.data(modello.index(riga, colonna)).toString();
}

// Builds the site's key from the shared globals at each call, so filters and writes follow the
// site those globals name at that moment. Keep no copy of it across a change of site.
SedeDomanda Componen::SedeCorrente() const {
  return {gGrOpe, OperCorrente(), gNumDoma, gSedeInteressata.toLongLong()};
}

// A reference to the recordset DE holds under this name, not a copy: the grid's model and the
// three commands share its position, its filter and its pending edit.
db::Recordset& Componen::rsCorsiCompoTipoLab() { return DE.rs(u"CorsiCompoTipoLab"); }

void Componen::ErroreComponen(const QString& procedura, const plat::RuntimeError& errore) {
  ui::MsgBox(QStringLiteral("Errore in Form.Componen::") + procedura + QStringLiteral(" :") +
                 QString::number(errore.number()) + QStringLiteral(" - ") + errore.description(),
             ui::vbCritical, QStringLiteral("ERRORE"));
}

// Refreshes a grid only if its model already has a recordset, so a grid not yet bound does not
// open its query here.
void Componen::RicollegaGriglie() {
  if (modelloLab_->recordset()) RefresGrdLab();
  if (modelloOre_->recordset()) RefresGrdOre();
}

// Closes, reopens, filters and binds again, in that order: the filter has to be in place before
// the model shows the rows. A failure is reported here and not thrown on, so the callers' own
// handlers do not see it.
void Componen::RefresGrdLab() {
  try {
    db::Recordset& rs = rsCorsiCompoTipoLab();
    if (rs.isOpen()) rs.close();
    rs.open();
    rs.setUpdateCriteria(db::UpdateCriteria::Key);
    rs.setFilter(SedeCorrente().filtro());
    modelloLab_->setRecordset(&rs);
    modelloLab_->refresh();
  } catch (const plat::RuntimeError& e) {
    ErroreComponen(QStringLiteral("RefresGrd"), e);
  }
}

// Asks both values first, then writes, so giving up at either question leaves the recordset
// untouched. A failed write that the user wants to retry goes round the whole loop, and both
// questions are asked again.
void Componen::InsNewLab() {
  db::Recordset& rs = rsCorsiCompoTipoLab();
  for (;;) {
    const std::optional<qint16> numero = ChiediNumero(QString());
    if (!numero) return;
    const std::optional<QString> tipo = ChiediTipo(
        QString(),
        QStringLiteral("Sono stati immessi più di 255 caratteri. Troncare la descrizione? Scegliendo NO l'attuale "
                       "inserimento verrà annullato"),
        kTipologia);
    if (!tipo) return;
    try {
      // Before the grid was first bound there is nothing to add to.
      if (!rs.isOpen()) RefresGrdLab();
      rs.addNew();
      ScriviLaboratorio(rs, SedeCorrente(), *numero, *tipo);
      // The refresh closes and reopens the recordset, which loses the position; moveLast therefore
      // has to come after it.
      RefresGrdLab();
      rs.moveLast();
      return;
    } catch (const plat::RuntimeError& e) {
      // The pending new row is dropped before the user is asked about a retry, since the next pass
      // calls addNew again.
      AnnullaModifica(rs);
      if (RiprovaAggiornamento(e, QStringLiteral("InsNewLab - Accesso concorrente"))) continue;
      rs.close();
      Chiudi();
      return;
    }
  }
}

// Rewrites the current row with the two answers. The inner try deals with a row changed or deleted
// elsewhere by offering to insert it again; the outer one takes the remaining errors, including
// those of that insertion, and offers a retry.
void Componen::cmdModLab_Click() {
  const QString titolo = QStringLiteral("Modifica Iter");
  db::Recordset& rs = rsCorsiCompoTipoLab();
  for (;;) {
    // The grid shows the recordset's rows once bound; before, it shows none.
    if (modelloLab_->rowCount() == 0) {
      ui::MsgBox(QStringLiteral("Nessuna riga da modificare!"), ui::vbCritical, titolo);
      return;
    }
    if (TestoGriglia(*modelloLab_, 0).isEmpty()) {
      ui::MsgBox(QStringLiteral("Selezionare la riga da modificare"), ui::vbCritical, titolo);
      return;
    }
    // The values proposed come from the recordset's current row, so they are read again at each
    // retry.
    const std::optional<qint16> numero = ChiediNumero(rs.text(u"NumLab"));
    if (!numero) return;
    const std::optional<QString> tipo = ChiediTipo(
        rs.text(u"TipoLab"),
        QStringLiteral("Sono stati immessi più di 255 caratteri. Troncare la descrizione? Scegliendo NO l'attuale "
                       "modifica verrà annullata"),
        QStringLiteral("Iter Corso"));
    if (!tipo) return;
    bool reinserita = false;
    try {
      try {
        ScriviLaboratorio(rs, SedeCorrente(), *numero, *tipo);
      } catch (const plat::RuntimeError& e) {
        // Other errors are thrown on to the outer handler, which decides between a retry and
        // closing the window.
        if (e.number() != db::kErrRowChanged) throw;
        AnnullaModifica(rs);
        if (!ChiediReinserimento()) {
          // The user declined the insertion: the rows are read again and the site shown afresh,
          // with nothing written.
          rs.requery();
          MostraSede();
          return;
        }
        rs.addNew();
        ScriviLaboratorio(rs, SedeCorrente(), *numero, *tipo);
        reinserita = true;
      }
      // Back on the row just written, with the grid bound afresh.
      const db::Bookmark riga = rs.bookmark();
      RefresGrdLab();
      rs.setBookmark(riga);
      rs.setUpdateCriteria(db::UpdateCriteria::Key);
      if (reinserita)
        ui::MsgBox(QStringLiteral("Tipologia Laboratorio reinserita."), ui::vbInformation,
                   QStringLiteral("Accesso concorrente"));
      return;
    } catch (const plat::RuntimeError& e) {
      AnnullaModifica(rs);
      if (RiprovaAggiornamento(e, QStringLiteral("cmdModIter_Click - Accesso concorrente"))) continue;
      rs.close();
      Chiudi();
      return;
    }
  }
}

void Componen::cmdCancLab_Click() {
  if (modelloLab_->rowCount() == 0) {
    ui::MsgBox(QStringLiteral("Nessuna riga da eliminare!"), ui::vbCritical, kTipologia);
    return;
  }
  if (TestoGriglia(*modelloLab_, 0).isEmpty()) {
    ui::MsgBox(QStringLiteral("Selezionare la riga da eliminare"), ui::vbCritical, kTipologia);
    return;
  }
  // The dots are added whatever the length: a description of 40 characters shows its first 30 and
  // the dots, one of 10 shows whole, dots included.
  if (ui::MsgBox(QStringLiteral("Confermi cancellazione di \n") + TrimSpazi(TestoGriglia(*modelloLab_, 1)).left(30) +
                     QStringLiteral("..."),
                 ui::vbYesNo + ui::vbInformation, kTipologia) != ui::vbYes)
    return;
  // An error the inner handler throws on leaves the lambda and reaches EseguiConRiprova. A row
  // already gone ends the lambda normally, so it is not treated as a failure to retry.
  EseguiConRiprova(
      [this] {
        try {
          rsCorsiCompoTipoLab().deleteCurrent();
        } catch (const db::Error& e) {
          // Gone already: another workstation deleted it.
          if (e.number() != db::kErrNoCurrentRow && e.number() != db::kErrRowChanged) throw;
          ui::MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra "
                                    "postazione. "),
                     ui::vbExclamation, QStringLiteral("Accesso concorrente"));
        }
      },
      QStringLiteral("cmdCancLaboratorio_Click"));
  // Runs after a delete made here and after one made elsewhere, so the grid drops the row in both
  // cases.
  RefresGrdLab();
}
