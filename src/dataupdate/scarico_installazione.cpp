#include "dataupdate/scarico_installazione.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/path_resolver.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/text_helpers.h"
#include "transmission/canale_server.h"

namespace {

const QString kPacchettoTabelle = QStringLiteral("$tmpDenOp.txt");
const QString kPacchettoRegistro = QStringLiteral("$tmpDenOp.tx1");
const QStringList kFileRegistro = {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1", "percmod.tx1"};

// The set brings operators: an oper.tx1 with at least one line. An empty one would replace the
// older file with nobody to confirm, and its loaders only fail on it.
bool PortaOperatori(const QStringList& scritti, const QList<qint64>& righe) {
  for (qsizetype i = 0; i < scritti.size(); ++i)
    if (scritti[i].compare(u"oper.tx1", Qt::CaseInsensitive) == 0) return righe.value(i) > 0;
  return false;
}

// The register files an earlier reply left that this one did not bring: the load that follows
// would take them for this reply's (an older percmod.tx1 beside a new oper.tx1).
void TogliRegistroPrecedente(const QStringList& scritti) {
  for (const QString& nome : kFileRegistro) {
    if (scritti.contains(nome, Qt::CaseInsensitive)) continue;
    const QString vecchio = txt::resolvePath(gPathApp + nome);
    if (QFileInfo(vecchio).isFile() && !QFile::remove(vecchio)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, vecchio);
  }
}

// A reply that brought none of the files the download expects.
void ErroreTrasmissione() {
  ui::MsgBox(QStringLiteral("Si sono verificati degli errori in fase di trasmissione.\r\n"
                            "Si consiglia di riprovare in un secondo momento."),
             ui::vbCritical, QStringLiteral("Errore di trasmissione"));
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
  return NomeFilePacchettoAmmesso(nome) && kFileRegistro.contains(nome, Qt::CaseInsensitive);
}

bool NomeAmmessoAziende(const QString& nome) { return nome.compare(u"Operatori.txt", Qt::CaseInsensitive) == 0; }

void ScaricaTabelleDecodifica(CanaleServer& inet, const QStringList& voci) {
  try {
    ui::service().setWaitCursor(true);
    inet.RichiestaServer(Scambio::Tabelle, txt::encode1252(ParametriInstallazione(voci)));
    if (inet.Risposto(Scambio::Tabelle)) {
      const QStringList scritti = EstraiPacchetto(kPacchettoTabelle, inet.PrendiRisposta(), NomeAmmessoTabelle);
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
    if (!inet.Risposto(Scambio::Anagrafica)) {
      ui::service().setWaitCursor(false);
      ui::MsgBox(inet.TestoRisposta(), ui::vbCritical, QStringLiteral("Installazione base dati"));
      inet.SvuotaRisposta();
      return false;
    }
    if (ContaOccorrenzeAnsi(inet.RispostaByte(), ".tx1", false) < 5) {
      inet.SvuotaRisposta();
      ui::service().setWaitCursor(false);
      ErroreTrasmissione();
      return false;
    }
    // The operators the confirmation lists are the ones this reply brought, never an older file's:
    // a reply without its operator file, or with one of no line, puts none of its files in place.
    const QStringList scritti =
        EstraiPacchetto(kPacchettoRegistro, inet.PrendiRisposta(), NomeAmmessoRegistro, PortaOperatori);
    ui::service().setWaitCursor(false);
    if (scritti.isEmpty()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
    TogliRegistroPrecedente(scritti);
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
