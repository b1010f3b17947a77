/*
 * Gives the loaders either the shared DE recordset of a named command, freshly opened, or a direct
 * writer on its table, which ScritturaTabella hands out only after closing that recordset.
 */
#include "dataupdate/registro_db.h"

#include "dataupdate/registro_file.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

db::Recordset& ApriCondiviso(const QString& nome) {
  db::Recordset& rs = DE.rs(nome);
  if (rs.isOpen()) rs.close();
  rs.open();
  if (!rs.filter().isEmpty()) rs.clearFilter();
  return rs;
}

void ChiudiCondiviso(const QString& nome) {
  if (!DE.esiste(nome)) return;
  db::Recordset& rs = DE.rs(nome);
  if (!rs.isOpen()) return;
  // A row still being edited is dropped, not saved: a caller that wants it must update it before
  // closing.
  if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
  if (!rs.filter().isEmpty()) rs.clearFilter();
  rs.close();
}

QString TabellaDelComando(const QString& nome) { return DE.comando(nome).sorgente; }

db::TableWriter ScritturaTabella(const QString& nome) {
  const QString tabella = TabellaDelComando(nome);
  ChiudiCondiviso(nome);
  return db::TableWriter(CorsiDB, tabella);
}

bool VuotoONull(const QVariant& valore) { return valore.isNull() || valore.toString().isEmpty(); }

void ChiudiSenzaErrori(const QStringList& nomi) {
  for (const QString& nome : nomi) {
    // The try sits inside the loop, so a name that fails to close does not keep the later ones
    // open.
    try {
      ChiudiCondiviso(nome);
    } catch (const plat::RuntimeError&) {
    }
  }
}

void MostraErroreAggiornamento(const plat::RuntimeError& errore, const QString& loader, const QString& testo) {
  ui::MsgBox(TestoErrore(errore) + kACapo + testo, ui::vbCritical, QStringLiteral("Aggiornamento Base Dati - ") + loader);
}
