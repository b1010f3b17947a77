/*
 * Shows the handicap sheets of a site in a modal list and returns the code of the one chosen.
 * MostraEleHandi empties gSchedaHandiScelta and opens the window, whose constructor reads the
 * sheets and fills the list. The confirm button writes the selected row's code into that global,
 * and MostraEleHandi reads it back once the window has closed. The global carries the choice, so
 * it must be cleared before each opening.
 */
#include "sites/finestre/ele_handi.h"

#include <QListWidget>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/errore_imprevisto.h"
#include "sites/finestre/elenco_modale.h"

QList<VoceScheda> SchedeHandicap(db::Connection& db, const db::Filter& filtroSede) {
  QVariantList parametri;
  // toSql returns the condition and fills `parametri` with its values, so it has to run before the
  // query is opened with both.
  const QString condizione = filtroSede.toSql(parametri);
  db::Recordset rs(&db);
  // A main course and its merged courses share their number: one sheet.
  rs.open(QStringLiteral("SELECT DISTINCT handi, DesQualif FROM QryHandi WHERE ") + condizione +
              QStringLiteral(" ORDER BY handi"),
          parametri);
  QList<VoceScheda> schede;
  for (; !rs.eof(); rs.moveNext())
    schede.append({rs.text(u"handi"), rs.text(u"handi") + QStringLiteral(" - ") + rs.text(u"DesQualif")});
  rs.close();
  return schede;
}

EleHandi::EleHandi(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EleHandi"));
  setWindowTitle(QStringLiteral("Elenco Schede Handicap inseriti"));
  const ElencoModale e =
      CostruisciElenco(this, 6585, QStringLiteral("Selezionare la scheda handicap che si vuole gestire"),
                       QStringLiteral("lstAllHandi"), QFont(QStringLiteral("Arial"), 9));
  lstAllHandi_ = e.lista;
  connect(e.cmdSele2, &QToolButton::clicked, this, &EleHandi::cmdSele2_Click);
  connect(e.cmdEsci2, &QToolButton::clicked, this, &EleHandi::cmdEsci2_Click);
  Form_Load();
}

void EleHandi::Form_Load() {
  ui::service().setWaitCursor(false);
  const QList<VoceScheda> schede = EseguiConRiprovaValore([] { return SchedeHandicap(CorsiDB, gFiltroSede); });
  lstAllHandi_->clear();
  // Row 0 stays the choice when gSchedaHandi matches no sheet.
  int scelta = 0;
  for (const VoceScheda& s : schede) {
    auto* riga = new QListWidgetItem(s.testo, lstAllHandi_);
    riga->setData(Qt::UserRole, s.scheda);
    // The item joined the list when it was constructed, so its row is the count less one: the
    // third sheet makes the count 3 and its row 2.
    if (s.scheda == gSchedaHandi) scelta = lstAllHandi_->count() - 1;
  }
  if (!schede.isEmpty()) lstAllHandi_->setCurrentRow(scelta);
}

void EleHandi::cmdSele2_Click() {
  const QList<QListWidgetItem*> scelte = lstAllHandi_->selectedItems();
  gSchedaHandiScelta = scelte.isEmpty() ? QString() : scelte.front()->data(Qt::UserRole).toString();
  done(scelte.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

// Calls done directly because reject() is overridden to do nothing and would leave the window
// open.
void EleHandi::cmdEsci2_Click() { done(QDialog::Rejected); }

std::optional<QString> MostraEleHandi(QWidget* parent) {
  gSchedaHandiScelta.clear();
  EleHandi finestra(parent);
  ui::service().showModal(finestra);
  if (gSchedaHandiScelta.isEmpty()) return std::nullopt;
  return gSchedaHandiScelta;
}
