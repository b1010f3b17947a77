#include "shell/aggiorna_base_dati_cmd.h"

#include <QDate>

#include "dataupdate/aggiorna_base_dati.h"
#include "dataupdate/frm_flag_agg.h"
#include "dataupdate/scarico_installazione.h"
#include "operator/controlla_scarico.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "platform/net/form_body.h"
#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/blocco_cartella.h"
#include "shared/contesto.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/registro_utente.h"
#include "transmission/canale_server.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitoloAggiornamento = QStringLiteral("Aggiornamento Base Dati");

enum class Passo { Fine, Ripeti };

// A company download that did not come whole.
Passo ScaricoFallito(MainAggiornamento& main) {
  ui::MsgBox(QStringLiteral("Lo scarico non è andata a buon fine."), ui::vbExclamation,
             QStringLiteral("Aggiornamento base dati"));
  main.nascondiAttesa();
  ui::service().resetCursor();
  return Passo::Fine;
}

// The company download of the list FrmScaricoAziende holds (loaded, confirmed); Ripeti with the
// user's new choice in scelta when no valid company arrived.
Passo ScaricaAziende(MainAggiornamento& main, SceltaAggiornamento& scelta, const RiaperturaDB& riapertura) {
  const FrmScaricoAziende& lista = FrmScaricoAziende::Istanza();
  CanaleServer& inet = main.Inet();
  // Each request is judged on its own reply: no completion is left from an earlier one.
  inet.RispostaCompleta = false;
  inet.RichiestaServer(Scambio::Aziende, net::toAnsi(lista.parametriScarico()));
  // One end mark, in any case, is enough to know; it is looked for in the pass that looks for the
  // refusal.
  int fineFile = 0;
  if (!inet.Risposto(Scambio::Aziende, {"EOF", false, 1}, fineFile)) return ScaricoFallito(main);
  if (fineFile == 0) {
    ui::MsgBox(QStringLiteral("Si sono verificati degli errori in fase di trasmissione.") + kCrLf +
                   QStringLiteral("Si consiglia di riprovare in un secondo momento."),
               ui::vbCritical, QStringLiteral("Errore di trasmissione"));
    main.nascondiAttesa();
    ui::service().resetCursor();
    return Passo::Fine;
  }

  // The company reply may write the company file only, and what it writes replaces any older one;
  // the flag that has it loaded comes in the same set. The set and its check are taken under the
  // program folder's lock, which goes before the check's box: from then on the set this download
  // put in place is known by its files, and only that set is loaded or discarded.
  txt::StandingFiles scaricate;
  const QStringList scritti = ConBloccoCartella([&] {
    const QStringList scritti = EstraiAziende(inet.PrendiRisposta());
    scaricate = AziendeInCartella(scritti);
    ControllaScarico(lista.voci());
    return scritti;
  });
  if (AziendeScaricate(scritti)) {
    // Nothing may load them later behind the user's back.
    if (AggiornaBaseDati(main, riapertura, &scaricate) == EsitoAggiornamento::Rifiutato)
      ScartaAziendeScaricate(scaricate);
    FrmScaricoAziende::Scarica();
    main.nascondiAttesa();
    ui::service().resetCursor();
    return Passo::Fine;
  }

  main.nascondiAttesa();
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("Non è stata scaricata nessuna azienda valida.") + kCrLf + kCrLf +
                 QStringLiteral("Controllare l'elenco delle aziende da scaricare e rieffettuare lo scarico."),
             ui::vbInformation, QStringLiteral("Scarico Aziende"));
  scelta = FrmScaricoAziende::Mostra();
  return Passo::Ripeti;
}

// A company reply that does not end as a package ends places nothing: it fails as a reply cut
// short, said once the folder's lock is let go.
Passo ScaricaAziendeIntere(MainAggiornamento& main, SceltaAggiornamento& scelta, const RiaperturaDB& riapertura) {
  try {
    return ScaricaAziende(main, scelta, riapertura);
  } catch (const PacchettoTroncato&) {
    main.Inet().RispostaTroncata(Scambio::Aziende);
    return ScaricoFallito(main);
  }
}

void AggiornaDaScelta(MainAggiornamento& main, SceltaAggiornamento scelta, const RiaperturaDB& riapertura) {
  for (;;) {
    if (scelta == SceltaAggiornamento::Annulla) {
      main.nascondiAttesa();
      return;
    }
    main.mostraAttesa(QStringLiteral("Aggiornamento base dati in corso.") + kCrLf + QStringLiteral("Attendere..."));
    if (scelta != SceltaAggiornamento::Aziende) {
      main.ridisegna();
      const EsitoAggiornamento esito = AggiornaBaseDati(main, riapertura);
      main.nascondiAttesa();
      // Only an update that took place is stamped and reported as done; a date that cannot be
      // stored is said with it.
      if (esito == EsitoAggiornamento::Aggiornato) {
        QString testo = QStringLiteral("Scarico dei dati di aggiornamento/installazione completato.");
        int icona = ui::vbInformation;
        if (!ScriviValoreUtente(QStringLiteral("LastUpdate"),
                                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))) {
          testo += kCrLf + kCrLf + TestoValoreNonMemorizzato(QStringLiteral("la data dell'aggiornamento"));
          icona = ui::vbExclamation;
        }
        ui::MsgBox(testo, icona, QStringLiteral("Aggiornamento/Installazione base dati"));
      }
      ui::service().resetCursor();
      return;
    }
    if (ScaricaAziendeIntere(main, scelta, riapertura) == Passo::Fine) return;
  }
}

}  // namespace

void cmdAggInst_Click(MainAggiornamento& main, const RiaperturaDB& riapertura) {
  try {
    if (gDomanda == 0) {
      ui::MsgBox(QStringLiteral("Selezionare prima la PROVINCIA nell'ambito della quale compilare la domanda "
                                "(Selezione Domanda)"),
                 ui::vbExclamation, QStringLiteral("Funzione non disponibile"));
      return;
    }
    if (ui::MsgBox(QStringLiteral("Attivazione collegamento con Internet.") + kCrLf +
                       QStringLiteral("Procedere solo dopo aver aperto la connessione ") + kCrLf +
                       QStringLiteral("con il vostro Provider"),
                   ui::vbOKCancel | ui::vbInformation, kTitoloAggiornamento) != ui::vbOK)
      return;
    if (ui::MsgBox(QStringLiteral("ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia "
                                  "connessa alla base dati.") +
                       kCrLf + kCrLf + QStringLiteral("Continuare ?"),
                   ui::vbYesNo | ui::vbInformation, kTitoloAggiornamento) != ui::vbYes)
      return;
    // A chooser closed without a choice runs nothing.
    gSceltaAggiornamento = TestoSceltaAggiornamento(SceltaAggiornamento::Annulla);
    SceltaAggiornamento scelta;
    {
      frmFlagAgg finestra(main);
      ui::service().showModal(finestra);
      scelta = finestra.scelta();
    }
    AggiornaDaScelta(main, scelta, riapertura);
  } catch (const ui::ProgramEnd&) {
    throw;
  } catch (const plat::RuntimeError& e) {
    main.nascondiAttesa();
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description(), ui::vbCritical,
               QStringLiteral("Errore imprevisto"));
  }
}

