#include "shell/copia_riserva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/runtime_error.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"

namespace {

const QByteArray kContenutoMarcatore = "\"ultimo backup\"\r\n";

struct Passo {
  QString vecchioMarcatore;  // file name found, "" when none
  QString copia;             // backup.00n
  QString marcatore;         // 00n.lst
};

// The first "00?.lst" of the folder, in any case; names are taken in sorted order.
QString MarcatoreTrovato(const QString& cartella) {
  static const QRegularExpression modello(QStringLiteral("^00.\\.lst$"), QRegularExpression::CaseInsensitiveOption);
  QStringList nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& nome : nomi)
    if (modello.match(nome).hasMatch()) return nome;
  return QString();
}

Passo Scegli(const QString& cartella) {
  const QString trovato = MarcatoreTrovato(cartella);
  const QString maiuscolo = trovato.toUpper();
  if (maiuscolo == u"001.LST") return {trovato, QStringLiteral("backup.002"), QStringLiteral("002.lst")};
  if (maiuscolo == u"002.LST") return {trovato, QStringLiteral("backup.003"), QStringLiteral("003.lst")};
  if (maiuscolo == u"003.LST") return {trovato, QStringLiteral("backup.001"), QStringLiteral("001.lst")};
  // Any other match (004.lst, 00a.lst) is not ours: it stays.
  return {QString(), QStringLiteral("backup.001"), QStringLiteral("001.lst")};
}

[[noreturn]] void Fallito(txt::WriteError errore, const QString& nome) {
  switch (errore) {
    case txt::WriteError::Source:
      // Unreadable, as while another workstation still holds the database.
      if (!QFileInfo(nome).isFile()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound, nome);
      throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, nome);
    case txt::WriteError::FolderNotWritable:
    case txt::WriteError::NoFolder:
      throw plat::RuntimeError(plat::ErrorKind::PathFileAccess,
                               QStringLiteral("impossibile scrivere nella cartella ") + QFileInfo(nome).path());
    case txt::WriteError::Rename:
    case txt::WriteError::Link:  // a folder on the way, or a name another account took meanwhile
      throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, nome);
    case txt::WriteError::Write:
    case txt::WriteError::NameTooLong:
      ErroreScrittura(errore, nome);  // a full disk is 61
    default:
      throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, nome);
  }
}

// The copy is written beside the target and renamed over it once whole, so an interrupted copy
// never leaves a half-written backup under its final name; a link at the database's name is
// refused, one at the copy's replaced as itself.
void CopiaFile(const QString& origine, const QString& destinazione) {
  if (origine.isEmpty() || !QFileInfo(origine).isFile()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound, origine);
  txt::WriteError errore = txt::WriteError::None;
  if (!txt::copyReplacing(origine, destinazione, txt::FileMode::GroupOnly, &errore))
    Fallito(errore, errore == txt::WriteError::Source ? origine : destinazione);
}

void ScriviMarcatore(const QString& percorso) {
  txt::WriteError errore = txt::WriteError::None;
  if (!txt::replaceFile(percorso, kContenutoMarcatore, txt::FileMode::Usual, &errore)) Fallito(errore, percorso);
}

}  // namespace

QString ProssimaCopiaRiserva(const QString& cartella) { return Scegli(cartella).copia; }

void CopiaRiservaDB() {
  ui::service().setWaitCursor(true);
  try {
    QString cartella = gPathApp;
    if (cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
    const Passo passo = Scegli(cartella);
    CopiaFile(gPathDB, txt::spellingToCreate(gPathApp + passo.copia));
    const QString nuovo = txt::spellingToCreate(gPathApp + passo.marcatore);
    ScriviMarcatore(nuovo);
    if (!passo.vecchioMarcatore.isEmpty() && QFileInfo(gPathApp + passo.vecchioMarcatore) != QFileInfo(nuovo))
      txt::removeFile(gPathApp + passo.vecchioMarcatore);
  } catch (const plat::RuntimeError& e) {
    ui::service().resetCursor();
    if (!e.is(plat::ErrorKind::PermissionDenied))
      ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + QLatin1Char('\n') + e.description(),
                 ui::vbExclamation, QStringLiteral("Errore durante la copia di riserva"));
    return;
  }
  ui::service().setWaitCursor(false);
}
