#include "dataupdate/aggiorna_base_dati.h"

#include <QDir>
#include <QFile>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "dataupdate/registro_file.h"
#include "dataupdate/scarico_installazione.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/blocco_cartella.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/schema_database.h"
#include "shared/vis_log.h"

namespace {

const QString kTitolo = QStringLiteral("Aggiornamento Base Dati");

// Every way out that does not end the program gives the connection back in the installation's
// usual mode; a failure there may be retried, or ends the program.
void RiapriModoUsuale() { EseguiConRiprova([] { ApriConnessione(); }, kTitolo); }

// The database alone for the update, or its message, the downloaded files gone and the program's end.
void PrendiEsclusiva() {
  if (ApriDBEsclusivo(true)) return;
  ConBloccoCartella([] { CancellaFileTx1(); });
  ui::EndProgram();
}

// Lets the database go (closed when the program ends), then shows what the update said meanwhile.
void Lascia(ui::DeferredBoxes& rinviati, bool fine) {
  try {
    if (fine) CorsiDB.close();
    else RiapriModoUsuale();
  } catch (...) {
    CorsiDB.close();
    rinviati.release();
    throw;
  }
  rinviati.release();
}

void FileIncompleti() {
  ui::MsgBox(QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari."),
             ui::vbCritical, kTitolo);
}

// The log written anew: whatever stands at its name, a link too, goes as itself.
void CancellaSeEsiste(const QString& percorso) {
  const QString reale = txt::resolvePath(percorso);
  if (!reale.isEmpty()) txt::removeFile(reale);
}

void Archivia(const QString& cartella) {
  try {
    ArchiviaRegistro(cartella);
  } catch (const plat::RuntimeError& e) {
    // The outcome stands; a file that could not be moved only stays in the program folder.
    ui::MsgBox(TestoErrore(e), ui::vbCritical, kTitolo);
  }
}

EsitoAggiornamento Aggiorna(FinestraAttesa& main, const RiaperturaDB& riapertura, const txt::StandingFiles* aziende) {
  // A damaged database is not updated as if sound: its safety copy would be damaged too.
  const QString difetto = DifettoBaseDati(CorsiDB);
  if (!difetto.isEmpty()) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: la base dati risulta danneggiata (") + difetto +
                   QStringLiteral("). Impossibile continuare l'operazione di aggiornamento.") + kACapo +
                   QStringLiteral("Ripristinare la base dati da un salvataggio e ritentare l'operazione."),
               ui::vbCritical, kTitolo);
    return EsitoAggiornamento::Rifiutato;
  }
  // The question of an empty table file comes before anything is loaded or said: it waits with
  // the database let go.
  const IntornoDomanda intorno{RiapriModoUsuale, PrendiEsclusiva};
  if (!CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, main, aziende, intorno)) {
    AvvisoAziendeSostituite(QStringLiteral("Nessuna azienda è stata caricata."));
    return EsitoAggiornamento::Sostituito;
  }
  // Nothing is read of a download's set that a stop left half in place, or that one running
  // changes; what the update says is shown once it is done.
  return ConBloccoCartella([&] {
    RiprendiScarichiInterrotti();
    if (!EsisteFile(PercorsoProgramma(kFileOper))) return EsitoAggiornamento::SoloTabelle;
    if (!AggiornaDatiOperatori(riapertura)) {
      Archivia(QStringLiteral("BAD"));
      return EsitoAggiornamento::NonAggiornato;
    }
    Archivia(QStringLiteral("CAR"));
    ui::MsgBox(QStringLiteral("Aggiornamento Base Dati effettuato."), ui::vbInformation,
               QStringLiteral("Aggiorna Base Dati"));
    return EsitoAggiornamento::Aggiornato;
  });
}

}  // namespace

EsitoAggiornamento AggiornaBaseDati(FinestraAttesa& main, const RiaperturaDB& riapertura,
                                    const txt::StandingFiles* aziende) {
  const QString caption = main.caption();
  if (caption.contains(QLatin1String("CLIENT"))) {
    ui::MsgBox(QStringLiteral("La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di tipo "
                              "SERVER."),
               ui::vbCritical, QStringLiteral("Funzione non disponibile"));
    return EsitoAggiornamento::Rifiutato;
  }
  if (!caption.contains(QLatin1String("SERVER"))) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). ") +
                   kACapo + kACapo +
                   QStringLiteral("Contattare il servizio di assistenza ORVEK riportando questo messaggio."),
               ui::vbCritical, QStringLiteral("Anomalia"));
    return EsitoAggiornamento::Rifiutato;
  }
  PrendiEsclusiva();
  // Every other workstation is kept out until the update lets the database go: what it says meanwhile
  // waits until then, also when it fails or ends the program.
  ui::DeferredBoxes rinviati;
  EsitoAggiornamento esito;
  try {
    esito = Aggiorna(main, riapertura, aziende);
  } catch (const ui::ProgramEnd&) {
    Lascia(rinviati, true);
    throw;
  } catch (...) {
    Lascia(rinviati, false);
    throw;
  }
  Lascia(rinviati, false);
  return esito;
}

bool AggiornaDatiOperatori(const RiaperturaDB& riapertura) {
  if (!EsisteFile(PercorsoProgramma(kFileOper)) || !EsisteFile(PercorsoProgramma(kFileCompo))) {
    FileIncompleti();
    return false;
  }
  if (EsisteFile(PercorsoProgramma(kFileSediOcc)) != EsisteFile(PercorsoProgramma(kFileSediUtil))) {
    FileIncompleti();
    return false;
  }
  // The copy is taken and the connection opened again without letting another connection in.
  if (!Crea_DB_Backup(gPathDB, true, riapertura)) {
    ui::MsgBox(QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare l'operazione "
                              "di aggiornamento."),
               ui::vbCritical, kTitolo);
    return false;
  }
  const QString log = gPathApp + kFileLogAggiornamento;
  CancellaSeEsiste(log);

  // The four loaders stand or fall together: a program stopped half way leaves the register as it
  // was, never operators new and components old.
  db::Transaction registro(CorsiDB);
  bool caricato = AggCorsiOper(PercorsoProgramma(kFileOper), QStringLiteral("CorsiOper"), log) &&
                  AggCorsiCompo(PercorsoProgramma(kFileCompo), QStringLiteral("CorsiCompo"), log) &&
                  AggCorsiSediOcc(PercorsoProgramma(kFileSediOcc), QStringLiteral("CorsiSediOcc"), log) &&
                  AggCorsiSediOccUtil(PercorsoProgramma(kFileSediUtil), QStringLiteral("CorsiSediOccUtil"), log);
  if (caricato) {
    try {
      registro.commit();
    } catch (const plat::RuntimeError& e) {
      ui::MsgBox(TestoErrore(e), ui::vbCritical, kTitolo);
      caricato = false;
    }
  }

  if (!caricato) {
    try {
      registro.rollback();
    } catch (const plat::RuntimeError&) {
      // Closing the connection for the restore ends the transaction all the same.
    }
    if (Ripristina_DB_Backup(gPathDB, true, riapertura))
      ui::MsgBox(QStringLiteral("Ripristino della base dati riuscito"), ui::vbInformation, kTitolo);
    else
      ui::MsgBox(QStringLiteral("Ripristino della base dati non riuscito."), ui::vbCritical, kTitolo);
    CancellaSeEsiste(log);
    return false;
  }

  CancellaSeEsiste(gPathDB + QStringLiteral("_BAK"));
  if (!EsisteFile(log)) return true;
  if (FileVuotoOAssente(log)) {
    CancellaSeEsiste(log);
    return true;
  }
  // Offered once the update has let the program folder and the database go.
  ui::defer([percorsoLog = PercorsoProgramma(kFileLogAggiornamento)] {
    if (ui::MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + percorsoLog +
                       QStringLiteral(", contenente alcune note all'aggiornamento. E' possibile leggerlo usando il "
                                      "Blocco Note di Windows.") +
                       kACapo + kACapo + QStringLiteral("Visualizzare subito il file di log?"),
                   ui::vbYesNo, kTitolo) == ui::vbYes)
      VisLog(percorsoLog);
  });
  return true;
}
