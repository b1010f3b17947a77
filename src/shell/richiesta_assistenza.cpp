/*
 * Gathers what a support request needs and turns it into an archive, a list of form fields and a
 * page address. ZippaBaseDati leaves the archive's path in gFileZipAssistenza, DatiCorrenti picks
 * it up with the operator and workstation data, and PreparaRichiesta encodes the result into
 * gParametriAssistenza. The two globals carry the state between these steps, so the archive comes
 * before the parameters.
 */
#include "shell/richiesta_assistenza.h"

#include <QFileInfo>

#include "platform/runtime_error.h"
#include "platform/text/path_resolver.h"
#include "platform/zip/archive.h"
#include "platform/db/file_lock.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "shared/text_helpers.h"
#include "shell/sonde_sistema.h"
#include "transmission/connessione.h"
#include "transmission/controlla_versione.h"

QString gFileZipAssistenza;
QString gParametriAssistenza;

namespace {

const QString kPercorsoPagina = QStringLiteral("/cgi-bin/tavra/upload/form_allegato_bin_upload.cgi?");

// A setting that is missing or holds only spaces gives the default.
QString impostazione(const QString& chiave, const QString& predefinito) {
  const QString valore = Connessione().leggi(chiave).trimmed();
  return valore.isEmpty() ? predefinito : valore;
}

}  // namespace

// The padding is kept in the name: progressive 7 gives three spaces and then 7 after the hyphen.
QString NomeArchivioAssistenza(const QDate& data, const QString& gruppo, const QString& operatore, int domanda) {
  return QStringLiteral("VESTRAMIL_") + data.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('_') + gruppo +
         operatore + QLatin1Char('-') + RiempiSpazi(domanda, 4) + QStringLiteral(".zip");
}

QString OggettoAssistenza(const QString& versione) {
  return QStringLiteral("VESTRAMIL (ver. ") + versione + QLatin1Char(')');
}

QString HostAssistenza() { return impostazione(QStringLiteral("HOSTASSISTENZA"), QStringLiteral("assistenza.tavra.it")); }

QString EMailAssistenza() {
  return impostazione(QStringLiteral("EMAILASSISTENZA"), QStringLiteral("assistenza@tavra.it"));
}

net::FormFields CampiPagina(const DatiRichiesta& d) {
  return {{"fr", d.mittente},    {"su", d.oggetto},       {"g", d.gruppo},   {"c", d.operatore},
          {"d", d.denominazione}, {"cp", QString()},      {"so", d.sistema}, {"h", d.assistenza},
          {"ie", d.browser},      {"mem", d.memoria},     {"tel", d.telefono}, {"rif", d.riferimento},
          {"prb", d.problema},    {"ap", "VESTRAMIL"},    {"file", d.file}};
}

// Derived from the page's list, so a field added there is posted too unless it is removed here; 13
// of the 15 pairs remain.
net::FormFields CampiPost(const DatiRichiesta& d) {
  net::FormFields campi = CampiPagina(d);
  campi.removeIf([](const auto& c) { return c.first == QLatin1String("h") || c.first == QLatin1String("file"); });
  return campi;
}

// The path constant already ends with the question mark, and parametri must arrive encoded because
// it is appended as it stands.
QString IndirizzoPagina(const QString& host, const QString& parametri) {
  return QStringLiteral("https://") + host + kPercorsoPagina + parametri;
}

// Telefono, riferimento and problema stay empty here.
DatiRichiesta DatiCorrenti() {
  DatiRichiesta d;
  d.mittente = LeggiValoreUtente(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail..."));
  d.oggetto = OggettoAssistenza(TestoVersione());
  d.gruppo = gGrOpe;
  d.operatore = gOper;
  d.denominazione = gDenominazioneOP;
  d.sistema = TestoSistema();
  d.assistenza = EMailAssistenza();
  d.browser = VersioneIE();
  d.memoria = StatoMemoria();
  d.file = gFileZipAssistenza;
  return d;
}

void ZippaBaseDati(const QDate& oggi) {
  gFileZipAssistenza = gPathApp + NomeArchivioAssistenza(oggi, gGrOpe, gOper, gDomanda);
  gIni().setSezione(QStringLiteral("BaseDati"));
  QString database = gIni().Leggi(QStringLiteral("Database"), QString());
  const QString esistente = txt::resolvePath(database);
  // When the path cannot be resolved the configured text is kept, so the error below can name it.
  if (!esistente.isEmpty()) database = esistente;
  if (!QFileInfo(database).isFile()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound, database);
  QString motivo;
  txt::WriteError perche = txt::WriteError::None;
  bool fatto = false;
  try {
    // No other workstation writes the file while it is read.
    db::FileLock blocco(database, true);
    // The lock lasts until the try block ends, so it covers the whole reading of the database.
    fatto = arc::zipFiles(gFileZipAssistenza, {database}, &motivo, &perche);
  } catch (const db::Error& e) {
    // A refused lock file names itself; one another workstation holds names the database.
    if (e.kind() == db::ErrorKind::PermissionDenied) throw;
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, database);
  }
  // The database there but not read (a link, a file of another link) is refused naming it.
  if (!fatto && perche == txt::WriteError::Source) throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, database);
  // A failed write is reported as a full disk; the remaining causes become a path access error,
  // both with the text in motivo.
  if (!fatto)
    throw plat::RuntimeError(
        perche == txt::WriteError::Write ? plat::ErrorKind::DiskFull : plat::ErrorKind::PathFileAccess, motivo);
}

// Takes a snapshot: a later change of operator or archive needs another call.
void PreparaRichiesta() {
  gParametriAssistenza = QString::fromLatin1(net::formBody(CampiPagina(DatiCorrenti())));
}

GanciConnessione GanciPredefiniti() {
  return {[] { return ApriDBEsclusivo(false); }, [] { CorsiDB.close(); }, [] { ApriConnessione(); }};
}
