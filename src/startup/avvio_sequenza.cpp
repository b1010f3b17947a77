#include "startup/avvio_sequenza.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <unistd.h>

#include "dataupdate/avanzamento.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "dataupdate/frm_inst_oper.h"
#include "platform/runtime_error.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_read.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/aiuto.h"
#include "shared/avvio_stato.h"
#include "shared/blocco_cartella.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/db_backup.h"
#include "shared/decodifica_xor.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "startup/frm_avviso.h"
#include "startup/frm_impostazioni.h"

namespace {

const QString kTitoloInizializzazione = QStringLiteral("Errore di inizializzazione");

bool gMainCaricato = false;

QString Leggi(const QString& sezione, const QString& chiave) {
  gIni().setSezione(sezione);
  return gIni().Leggi(chiave, QString());
}

void Scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
  gIni().setSezione(sezione);
  gIni().Scrivi(chiave, valore);
}

[[noreturn]] void ErroreInizializzazione(const plat::RuntimeError& e) {
  ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + QLatin1Char('\n') + e.description(),
             ui::vbCritical, kTitoloInizializzazione);
  ui::EndProgram();
}

// One step of Inizializza: error 52 skips it, any other error ends the program after its message.
template <typename F>
void Passo(F&& passo) {
  try {
    passo();
  } catch (const plat::RuntimeError& e) {
    if (e.is(plat::ErrorKind::BadFileName)) return;
    ErroreInizializzazione(e);
  }
}

bool FileEsiste(const QString& percorso) {
  return !percorso.trimmed().isEmpty() && QFileInfo(percorso).isFile();
}

void ApriCondivisa(bool esclusivo) {
  gIni().setSezione(QStringLiteral("Installazione"));
  gIni().Leggi(QStringLiteral("PROVIDER"), QString());  // one engine here; the key stays for the settings' sake
  if (esclusivo) {
    CorsiDB.close();
    CorsiDB.open(gPathDB, PasswordDB(), db::OpenMode::Exclusive);
    RicollegaComandiDE();
  } else {
    ApriConnessione();
  }
}

void RimuoviResidui(const QString& database, const QStringList& residuiScarichi) {
  const QString archivio = Leggi(QStringLiteral("BaseDati"), QStringLiteral("FileBackup"));
  const QString cartellaArchivio = archivio.isEmpty() ? QString() : QFileInfo(archivio).absolutePath();
  try {
    RimuoviResiduiInterrotti(database, {gPathApp, gPathApp + QStringLiteral("BackupDB")}, {cartellaArchivio},
                             residuiScarichi);
  } catch (const std::exception&) {
    // Leftovers only take room; the start goes on.
  }
}

}  // namespace

void AzzeraStatoAvvio() { gMainCaricato = false; }

void ControllaImpostazioni(const std::function<void()>& primaDelDialogo) {
  if (txt::resolvePath(gPathApp + QStringLiteral("VESTRAMIL.INI")).isEmpty()) {
    ui::MsgBox(QStringLiteral("Impossibile trovare il file VESTRAMIL.INI\nLa procedura verrà terminata."),
               ui::vbCritical, kTitoloInizializzazione);
    ui::EndProgram();
  }
  gIni().setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  // A settings file that is not read (a link, a second link, no file at its name) is said as such,
  // never taken for one without settings, which would start the installation's questions anew.
  const QString impostazioni = txt::resolvePath(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  txt::ReadError rifiuto = txt::ReadError::None;
  if (const int fd = txt::openForReading(impostazioni, &rifiuto); fd >= 0) ::close(fd);
  else ErroreInizializzazione(plat::RuntimeError(txt::errorKindOf(rifiuto), impostazioni));
  gTipoInstallazione = Leggi(QStringLiteral("Installazione"), QStringLiteral("Tipo"));

  if (gTipoInstallazione.isEmpty()) {
    if (primaDelDialogo) primaDelDialogo();
    Frm_Impostazioni impostazioni;
    ui::service().showModal(impostazioni);
    // The dialog closes only with its choice made (or ends the program).
    if (impostazioni.result() != QDialog::Accepted) ui::EndProgram();
    Scrivi(QStringLiteral("Installazione"), QStringLiteral("Tipo"), impostazioni.tipoScelto());
    Scrivi(QStringLiteral("BaseDati"), QStringLiteral("Database"), impostazioni.percorsoScelto());
    Scrivi(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"), impostazioni.nomeScelto());
    return;
  }
  if (gTipoInstallazione != u"StandAlone" && gTipoInstallazione != u"Multiutenza") {
    ui::MsgBox(QStringLiteral("E' stata rilevata una situazione anomala in fase di inizializzazione.\n"
                              "Le impostazioni di VESTRAMIL.INI non sono valide.\n"
                              "Il programma verrà terminato.\n"
                              "La procedura cercherà di correggere il problema automaticamente.\n"
                              "Sarà chiesta nuovamente l'impostazione dell'installazione.\n"
                              "Eventuali dati salvati non verranno persi.\n"
                              "Premere 'Ok' quindi riavviare il programma.\n"
                              "Se il problema persiste, contattare l'assistenza tecnica."),
               ui::vbCritical, kTitoloInizializzazione);
    AzzeraImpostazioni();
    ui::EndProgram();
  }
}

void AzzeraImpostazioni() {
  Scrivi(QStringLiteral("BaseDati"), QStringLiteral("Database"), QString());
  Scrivi(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"), QString());
  Scrivi(QStringLiteral("Installazione"), QStringLiteral("Tipo"), QString());
}

void Inizializza() { Inizializza(false); }

void RiapriBaseDati(bool esclusivo) { Inizializza(esclusivo); }

void Inizializza(bool esclusivo, const std::function<void()>& caricamentoMain) {
  Passo([] {
    const QString home = gPathApp;
    ImpostaCartellaProgramma();
    if (gPathApp.isEmpty()) gPathApp = home;
  });
  Passo([] { gCredenzialiServer = DecodificaXor(Leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")), ChiaveXor()); });

  const QString database = Leggi(QStringLiteral("BaseDati"), QStringLiteral("Database"));
  ImpostaPercorsoBaseDati(database);
  gNomeFileDB = Leggi(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"));
  if (!FileEsiste(database)) {
    // A reopening under the program folder's lock (the installation's, the update's) asks once the
    // lock is let go, on the program's way out.
    ui::defer([database] {
      const int risposta = ui::MsgBox(
          QStringLiteral("File base dati non presente.") + database + QStringLiteral("\nNon è possibile utilizzare il programma.\n\n"
                         "La base dati è stata rimossa o spostata oppure alcune impostazioni del file VESTRAMIL.INI sono errate.\n\n"
                         "E' possibile correggere l'errore reimpostando l'installazione del programma, eventuali dati salvati non verranno persi.\n"
                         "Premere 'Sì' per procedere alla correzione automatica, quindi riavviare il programma.\n"
                         "Se il problema persiste contattare l'assistenza tecnica."),
          ui::vbYesNo | ui::vbCritical, QStringLiteral("Imposta base dati"));
      if (risposta == ui::vbYes) AzzeraImpostazioni();
    });
    ui::EndProgram();
  }

  // At the run's first opening nothing of this run holds the database yet: a download's set that a
  // stop left half in place is finished or undone before anything reads the folder, and what a run
  // stopped half way left beside it goes, unless another workstation is using them. The folder's
  // lock holds until the database is open: another start's removal, which opens the database
  // exclusively for a moment, never meets this opening.
  // What the opening says is shown once the lock is let go.
  const auto apri = [&](bool conBlocco) {
    if (conBlocco) {
      QStringList residuiScarichi;
      try {
        // A package file is a leftover only while no download runs.
        residuiScarichi = ResiduiScarichi();
        RiprendiScarichiInterrotti();
      } catch (const plat::RuntimeError&) {
        // A record stays: every reader of the set tries again, and says what stops it.
      }
      RimuoviResidui(database, residuiScarichi);
    }
    Passo([esclusivo] { ApriCondivisa(esclusivo); });
  };
  if (gMainCaricato) {
    apri(false);
  } else {
    bool preso = false;
    try {
      ConBloccoCartella([&] {
        preso = true;
        apri(true);
      });
    } catch (const plat::RuntimeError& e) {
      if (preso) throw;
      // A lock file refused (a link, a file of another link) ends the start as any other name
      // refused does.
      if (e.is(plat::ErrorKind::PermissionDenied)) ErroreInizializzazione(e);
      // Held by another past the wait: without the lock a leftover may be another run's file in
      // the making, so nothing is removed (the next start removes it) and no stopped download is
      // judged here (every reader of its set does, under the lock).
      apri(false);
    }
  }

  gFileHelp = gPathApp + Leggi(QStringLiteral("Help"), QStringLiteral("FILEHELP"));
  if (!QFileInfo(gFileHelp).isFile())
    ui::MsgBox(QStringLiteral("File di Aiuto non presente"), ui::vbExclamation, QStringLiteral("Imposta Aiuto"));

  if (!gMainCaricato) {
    gMainCaricato = true;
    if (caricamentoMain) caricamentoMain();
    else ControllaVersioneInstallazione();
  }
  AttivaTastoAiuto();
}

void ControllaVersioneInstallazione() {
  gVersione = Leggi(QStringLiteral("Installazione"), QStringLiteral("Versione"));
  if (gVersione == u"SERVER" || gVersione == u"CLIENT") return;
  ui::MsgBox(QStringLiteral("Le impostazioni del file VESTRAMIL.INI riguardo la versione\n"
                            "Non sono Valide. Contattare l'assistenza tecnica."),
             ui::vbCritical, QStringLiteral("Errore nel file ini"));
  CorsiDB.close();
  ui::EndProgram();
}

void VerificaPrimaInstallazione(IAvanzamentoCaricamento& avvio) {
  try {
    db::Recordset& rs = DE.rs(u"CorsiOper");
    rs.close();
    rs.open();
    const bool installato = !rs.eof();
    rs.close();
    if (installato) {
      gPrimaInstallazione = false;
      gAvvioInCorso = false;
      return;
    }
    // The progress window shows when its step comes, on top: under the notice of a CLIENT, after
    // the download dialog of a SERVER, never hidden behind it.
    const auto mostraAvvio = [&avvio] {
      avvio.mostra();
      avvio.impostaEtichetta(QStringLiteral("lblTitolo"), QStringLiteral("INSTALLAZIONE"));
      avvio.impostaEtichetta(QStringLiteral("Label4"), QStringLiteral("Attendere..."));
    };
    gPrimaInstallazione = true;

    if (Leggi(QStringLiteral("Installazione"), QStringLiteral("Versione")) == u"CLIENT") {
      mostraAvvio();
      FrmAvviso avviso;
      ui::service().showModal(avviso);
      ui::EndProgram();
    }
    gAvvioInCorso = true;
    ui::service().resetCursor();
    QCoreApplication::processEvents();

    {
      frmInstOper scarico;
      ui::service().showModal(scarico);
    }
    mostraAvvio();
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, avvio);
    InstallaBaseDati(&avvio, RiapriBaseDati);
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + QLatin1Char('\n') + e.description() +
                   QStringLiteral("\n\nSi è verificato un errore imprevisto.\n"
                                  "Riavviare l'applicativo. Se il problema dovesse persistere, contattare l'assistenza tecnica."),
               ui::vbCritical, QStringLiteral("Errore di installazione/aggiornameto"));
    CorsiDB.close();
    ui::EndProgram();
  }
}
