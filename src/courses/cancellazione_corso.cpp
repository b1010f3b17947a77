/*
 * Deletes a course and moves the window on to a neighbouring one. CancellaCorso copies the keys of
 * the current QryCorsi row and of a neighbour, has CancellaRigheCorso delete in one transaction,
 * then rereads the list and finds the neighbour by key for AggControl to show. An empty neighbour
 * key steers the rest: the window is cleared before the deletion and a new course is offered after
 * it.
 */
#include "courses/cancellazione_corso.h"

#include <QCoreApplication>
#include <optional>

#include "courses/caricamento_corso.h"
#include "courses/chiave_corso.h"
#include "courses/errori_corso.h"
#include "courses/operazioni_corsi.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

void CancellaRigheCorso(db::Connection& c, const ChiaveCorso& chiave, bool tuttoIlNumero) {
  db::Transaction t(c);
  QVariantList p;
  const db::Filter righe = tuttoIlNumero ? chiave.Numero() : chiave.Riga();
  c.execute(QStringLiteral("DELETE FROM CorsiProp WHERE ") + righe.toSql(p), p);
  // toSql appends its values to p, so the list is emptied first; otherwise the values of the
  // earlier filter would be bound to the count. From here numero and p go together through the
  // count and the three deletes.
  p.clear();
  const QString numero = chiave.Numero().toSql(p);
  if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE ") + numero, p).toInt() == 0) {
    for (const char* tabella : {"CorsiPropSpese", "CorsiPartner", "CorsiSottoVociSpesa"})
      c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE ") + numero, p);
    // The answers carry no application: two applications of the operator may share them.
    c.execute(QStringLiteral("DELETE FROM ValoriChk WHERE GrupOpe = ? AND Operatore = ? AND SedeInteressata = ? "
                             "AND Corso = ? AND NOT EXISTS (SELECT 1 FROM CorsiProp p WHERE p.GrupOpe = "
                             "ValoriChk.GrupOpe AND p.Operatore = ValoriChk.Operatore AND p.SedeInteressata = "
                             "ValoriChk.SedeInteressata AND p.Corso = ValoriChk.Corso AND p.Accorp = ValoriChk.Accorp)"),
              {chiave.grupOpe, chiave.operatore, chiave.sede, chiave.corso});
  }
  t.commit();
}

void StatoNessunCorso(OperazioniCorsi& finestra) {
  finestra.Stato().NessunCorso = true;
  finestra.PulisciCampi();
  finestra.PulsantiNessunCorso();
  finestra.PulsantiNavigazioneOff();
  finestra.AbilitaControlli(false);
}

void CancellaCorso(OperazioniCorsi& finestra) {
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
  db::Recordset& rs = DE.rs(u"QryCorsi");
  std::optional<ChiaveCorso> vicino;
  try {
    const ChiaveCorso chiave = ChiaveCorso::DellaRiga(rs);
    // The neighbour is chosen before the row goes: the next one, else the previous one.
    const db::Bookmark mostrato = rs.bookmark();
    const int posizione = rs.absolutePosition();
    // Positions count from 1. At 2 of 3 the list moves to 3, at 3 of 3 back to 2; at 1 of 1
    // neither branch moves, so the position is unchanged and vicino stays empty.
    if (posizione < rs.recordCount()) rs.moveNext();
    else if (posizione > 1) rs.movePrevious();
    if (rs.absolutePosition() != posizione) vicino = ChiaveCorso::DellaRiga(rs);
    rs.setBookmark(mostrato);
    if (!vicino) StatoNessunCorso(finestra);
    // With false only the row with this Accorp goes; while another row keeps the number, the cost,
    // partner and sub-item rows stay.
    CancellaRigheCorso(CorsiDB, chiave, false);
    rs.requery();
    if (vicino) {
      rs.moveFirst();
      if (!rs.find(vicino->Riga())) throw db::Error(db::ErrorKind::NoCurrentRow);
    }
  } catch (const plat::RuntimeError& e) {
    ui::service().resetCursor();
    MsgErroreCorsi(QStringLiteral("CancellaCorso"), e);
    return;
  }
  if (vicino) {
    AggControl(finestra);
    finestra.AggiornaNavigazione(vicino->Testo());
  }
  ui::service().resetCursor();
  if (vicino) return;
  if (ui::MsgBox(QStringLiteral(" Nessun corso \n Vuoi inserirne uno ? "), ui::vbYesNo + ui::vbInformation,
                 QStringLiteral("Corsi proposti")) == ui::vbYes)
    finestra.PremiInserisci();
}
