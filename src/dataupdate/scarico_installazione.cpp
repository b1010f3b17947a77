#include "dataupdate/scarico_installazione.h"

#include <QFile>

#include <exception>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/text/safe_file.h"
#include "platform/text/path_resolver.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/blocco_cartella.h"
#include "shared/de.h"
#include "shared/file_registro.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/text_helpers.h"
#include "transmission/canale_server.h"

namespace {

const QString kOperatori = QStringLiteral("Operatori.txt");
const QString kFlagAggiorna = QStringLiteral("Aggiorna.tab");

// The operators the confirmation lists are the ones this reply brought, never an older file's: a
// reply without its operator file, or with one of no line (nobody to confirm, and its loaders only
// fail on it), puts none of its files in place. The register files an earlier reply left that this
// one did not bring go with the set: the load that follows would take them for this reply's (an
// older percmod.tx1 beside a new oper.tx1).
bool InsiemeRegistro(InsiemeScaricato& insieme) {
  if (insieme.righe(kFileOper) == 0) return false;
  for (const QString& nome : FileRegistro()) insieme.togli(nome);
  return true;
}

// The company file loads through the flag of the table loader, so the flag comes with a company
// file that holds a company (a line beyond its first), in the same set: a download that fails
// leaves neither. A reply without the company file leaves no older one to be taken for its own.
bool InsiemeAziende(InsiemeScaricato& insieme) {
  txt::LineReader r;
  if (!insieme.apriContenuto(kOperatori, r)) {
    insieme.togli(kOperatori);
    return true;
  }
  QByteArray riga;
  if (r.isOpen() && r.readRawLine(riga) && r.readRawLine(riga))
    insieme.aggiungi(kFlagAggiorna, QByteArrayLiteral("Aggiornamento Aziende\r\n"));
  return true;
}

// A reply that brought none of the files the download expects.
void ErroreTrasmissione() {
  ui::MsgBox(QStringLiteral("Si sono verificati degli errori in fase di trasmissione.\r\n"
                            "Si consiglia di riprovare in un secondo momento."),
             ui::vbCritical, QStringLiteral("Errore di trasmissione"));
}

// The reply's files put in place by estrai; a reply that does not end as a package ends places
// nothing and goes back to the channel as a reply cut short, which the download then reports as
// any failed transfer: false.
bool Estrai(CanaleServer& inet, Scambio scambio, QStringList (*estrai)(QByteArray), QStringList& scritti) {
  try {
    scritti = estrai(inet.PrendiRisposta());
    return true;
  } catch (const PacchettoTroncato&) {
    inet.RispostaTroncata(scambio);
    return false;
  }
}

QString Descrizione(const std::exception& e) {
  if (const auto* r = dynamic_cast<const plat::RuntimeError*>(&e)) return r->description();
  return QString::fromLocal8Bit(e.what());
}

}  // namespace

QString ParametriInstallazione(const QStringList& voci) {
  QString corpo;
  for (const QString& voce : voci)
    corpo += QStringLiteral("&g=") + voce.left(1) + QStringLiteral("&c=") + TestoDopoTrattino(voce);
  return corpo.mid(1);
}

bool NomeAmmessoTabelle(const QString& nome) {
  if (!NomeFilePacchettoAmmesso(nome)) return false;
  if (nome.compare(u"installa.tab", Qt::CaseInsensitive) == 0 || nome.compare(u"aggiorna.tab", Qt::CaseInsensitive) == 0)
    return true;
  // Only the decoding tables: the table walk loads every table that has a file, so a register or
  // application table's file here would replace their rows.
  return nome.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) && TabellaDiDecodifica(QStringView(nome).chopped(4));
}

bool NomeAmmessoRegistro(const QString& nome) {
  return NomeFilePacchettoAmmesso(nome) && FileRegistro().contains(nome, Qt::CaseInsensitive);
}

bool NomeAmmessoAziende(const QString& nome) { return nome.compare(kOperatori, Qt::CaseInsensitive) == 0; }

QStringList EstraiTabelle(QByteArray risposta) {
  return EstraiPacchetto(kPacchettoTabelle, std::move(risposta), NomeAmmessoTabelle);
}

QStringList EstraiRegistro(QByteArray risposta) {
  return EstraiPacchetto(kPacchettoRegistro, std::move(risposta), NomeAmmessoRegistro, InsiemeRegistro);
}

QStringList EstraiAziende(QByteArray risposta) {
  return EstraiPacchetto(kPacchettoAziende, std::move(risposta), NomeAmmessoAziende, InsiemeAziende);
}

bool AziendeScaricate(const QStringList& scritti) { return scritti.contains(kFlagAggiorna, Qt::CaseInsensitive); }

txt::StandingFiles AziendeInCartella(const QStringList& scritti) {
  QStringList percorsi;
  for (const QString& nome : scritti) percorsi << gPathApp + nome;
  return txt::StandingFiles(percorsi);
}

void AvvisoAziendeSostituite(const QString& conseguenza) {
  ui::MsgBox(QStringLiteral("ATTENZIONE: nel frattempo un altro scarico dei dati ha sostituito o caricato le aziende "
                            "scaricate nella cartella del programma. ") +
                 conseguenza,
             ui::vbExclamation, QStringLiteral("Scarico Aziende"));
}

void ScartaAziendeScaricate(const txt::StandingFiles& scaricate) {
  ConBloccoCartella([&] {
    if (!scaricate.unchanged()) {
      AvvisoAziendeSostituite(QStringLiteral("Nessun file è stato rimosso."));
      return;
    }
    // The flag first: without it nothing loads the company file.
    for (const QString& nome : {kFlagAggiorna, kOperatori}) {
      const QString trovato = txt::resolvePath(gPathApp + nome);
      // A flag that stays would have the companies loaded later: said, not passed over.
      if (!trovato.isEmpty() && !txt::removeFile(trovato))
        throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, trovato);
    }
  });
}

void ScaricaTabelleDecodifica(CanaleServer& inet, const QStringList& voci) {
  try {
    ui::service().setWaitCursor(true);
    inet.RichiestaServer(Scambio::Tabelle, txt::encode1252(ParametriInstallazione(voci)));
    QStringList scritti;
    if (inet.Risposto(Scambio::Tabelle) && Estrai(inet, Scambio::Tabelle, EstraiTabelle, scritti)) {
      ui::service().setWaitCursor(false);
      // An empty reply, or a page in place of the package, brings no table: said, not passed over.
      if (scritti.isEmpty()) ErroreTrasmissione();
    } else {
      ui::service().setWaitCursor(false);
      ui::MsgBox(inet.TestoRisposta(), ui::vbCritical,
                 QStringLiteral("Installazione base dati - scarico tabelle di decodifica"));
      inet.SvuotaRisposta();
    }
  } catch (const ui::ProgramEnd&) {
    throw;
  } catch (const std::exception& e) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Errore in Scarico Tabelle di Decodifica JSP - ") + Descrizione(e), ui::vbCritical,
               QStringLiteral("Scarico Tabelle Decodifica"));
  }
}

bool ScaricaAnagrafica(CanaleServer& inet, const QStringList& voci) {
  try {
    ui::service().setWaitCursor(true);
    inet.RichiestaServer(Scambio::Anagrafica, txt::encode1252(ParametriInstallazione(voci)));
    // Five register names, in any case, are enough to know; they are counted in the pass that
    // looks for the refusal.
    int nomiRegistro = 0;
    const bool risposto = inet.Risposto(Scambio::Anagrafica, {".tx1", false, 5}, nomiRegistro);
    if (risposto && nomiRegistro < 5) {
      inet.SvuotaRisposta();
      ui::service().setWaitCursor(false);
      ErroreTrasmissione();
      return false;
    }
    QStringList scritti;
    if (!risposto || !Estrai(inet, Scambio::Anagrafica, EstraiRegistro, scritti)) {
      ui::service().setWaitCursor(false);
      ui::MsgBox(inet.TestoRisposta(), ui::vbCritical, QStringLiteral("Installazione base dati"));
      inet.SvuotaRisposta();
      return false;
    }
    ui::service().setWaitCursor(false);
    if (scritti.isEmpty()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
    return true;
  } catch (const ui::ProgramEnd&) {
    throw;
  } catch (const std::exception& e) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Errore in Scarico Anagrafica JSP - ") + Descrizione(e), ui::vbCritical,
               QStringLiteral("Scarico Anagrafica"));
    return false;
  }
}
