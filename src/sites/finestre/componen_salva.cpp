// The site editor's checks and writes: the rules with their messages and focus, the change test,
// Salva, and the write with its answers to a site deleted elsewhere or another failure.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "platform/db/error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/program_end.h"
#include "shared/accesso_concorrente.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "sites/controlla_sede.h"
#include "sites/finestre/componen.h"
#include "sites/scrivi_sede.h"

namespace {

const QString kAccesso = QStringLiteral("Accesso concorrente");

}  // namespace

// The rules are in the free function ::ControllaDati; this method shows the anomaly it returns and
// moves the focus. The database check on EsisteSedLeg is handed over as a function, so the rules
// decide whether to run it.
bool Componen::ControllaDati() {
  const DatiSede valori = Valori();
  const std::optional<AnomaliaSede> anomalia = ::ControllaDati(valori, salvataggioEsplicito_, [&valori] {
    return EseguiConRiprovaValore(
        [&valori] { return EsisteSedLeg(CorsiDB, gGrOpe, OperCorrente(), valori.codice.toLongLong()); },
        QStringLiteral("EsisteSedLeg"));
  });
  if (!anomalia) return true;
  ui::MsgBox(anomalia->messaggio, anomalia->icona, anomalia->titolo);
  if (!anomalia->campo.isEmpty()) {
    // The five fields below are on the first tab, which is brought forward before one of them
    // takes the focus. An anomaly without a field leaves the tab as it is.
    SSTab1_->setCurrentIndex(0);
    const std::pair<const char*, QWidget*> campi[] = {{"cmbTipoCompo", cmbTipoCompo_},
                                                      {"txtDenominazione", txtDenominazione_},
                                                      {"txtCap", txtCap_},
                                                      {"txtComDes", txtComDes_},
                                                      {"txtPostaElettronica", txtPostaElettronica_}};
    // A disabled field, or a name not in the table, leaves the focus where it was; the message has
    // been shown already.
    for (const auto& [nome, campo] : campi)
      if (anomalia->campo == QLatin1String(nome) && campo->isEnabled()) ui::service().setFocus(campo);
  }
  return false;
}

// Without an active list there is nothing to compare, and the data count as unchanged. The order
// of the test matters: liste_.rs() is not asked for in that case.
bool Componen::DatiInvariati() {
  return liste_.attiva() == ListeSedi::Lista::Nessuna || ::DatiInvariati(liste_.rs(), Valori());
}

// The flag is set before the check because ControllaDati passes it to the rules. The result tells
// whether the checks passed.
bool Componen::SalvaSede() {
  salvataggioEsplicito_ = true;
  if (!ControllaDati()) return false;
  ScriviSede();
  return true;
}

// Returns true when the site was written, inserted again or given up after a deletion elsewhere,
// and false after closing the window.
bool Componen::ScriviSede() {
  // Read once, before the loop: retries and the insertion write what the user typed, even if the
  // list is read again meanwhile.
  const DatiSede valori = Valori();
  bool reinserisci = false;
  for (;;) {
    try {
      if (reinserisci) {
        // The updated row no longer exists, so the site goes in through CorsiDB and not through
        // the list's recordset; Rileggi then brings it into the list.
        ReinserisciSede(CorsiDB, valori, gGrOpe, OperCorrente());
        liste_.Rileggi();
        ui::MsgBox(valori.occasionale ? QStringLiteral("Sede Operativa reinserita.") : QStringLiteral("Facoltà reinserita."),
                   ui::vbInformation, kAccesso);
      } else {
        ::ScriviSede(liste_.rs(), valori);
        liste_.Rileggi();
      }
      return true;
    } catch (const plat::RuntimeError& e) {
      db::Recordset& rs = liste_.rs();
      if (rs.isOpen() && rs.editMode() != db::EditMode::None) rs.cancelUpdate();
      // Asked at most once. After a yes `reinserisci` stays true, so a failure of the insertion
      // goes to RiprovaAggiornamento, and a retry inserts again and does not try the update.
      if (!reinserisci && e.number() == db::kErrRowChanged) {
        if (ChiediReinserimento(QStringLiteral("utente"))) {
          reinserisci = true;
          continue;
        }
        SedeNonReinserita();
        return true;
      }
      if (RiprovaAggiornamento(e)) continue;
      Chiudi();
      return false;
    }
  }
}

// The user left a site another workstation deleted: the list read again shows its first site; an
// emptied occasional-site list gives way to the components; without any, the program ends.
void Componen::SedeNonReinserita() {
  liste_.Rileggi();
  if (liste_.rs().recordCount() > 0) {
    // Passa is tried for the occasional-site list alone, and if it succeeds the message and the
    // end of the program are skipped.
    liste_.rs().moveFirst();
  } else if (!liste_.occasionale() || !liste_.Passa(ListeSedi::Lista::Componenti)) {
    const bool occasionale = liste_.occasionale();
    ui::MsgBox(QStringLiteral("ATTENZIONE: non ci sono più ") +
                   (occasionale ? QStringLiteral("Facoltà") : QStringLiteral("Componenti")) +
                   QStringLiteral(" per l'Operatore selezionato. Impossibile continuare la sessione di lavoro. "
                                  "Contattare il servizio di assistenza ORVEK riportando questo messaggio."),
               ui::vbCritical, occasionale ? QStringLiteral("Nessuna Facoltà!") : QStringLiteral("Nessun Componente!"));
    ui::EndProgram();
  }
  if (CountComp()) ControllaPuls(liste_.codice());
  else {
    PulsantiUnico();
    MostraSede();
  }
}
