#include "shell/copia_riserva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/runtime_error.h"
#include "platform/text/path_resolver.h"
#include "platform/ui/interaction.h"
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

[[noreturn]] void Fallito(const QFileDevice& file, const QString& nome) {
  switch (file.error()) {
    case QFileDevice::PermissionsError:
      throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
    case QFileDevice::OpenError:
      if (!QFileInfo::exists(nome)) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
      throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
    default:
      throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, nome);
  }
}

// Byte copy through a temporary file in the target's folder, renamed over the target once whole:
// an interrupted copy never leaves a half-written backup under its final name.
void CopiaFile(const QString& origine, const QString& destinazione) {
  QFile in(origine);
  if (origine.isEmpty() || !QFileInfo(origine).isFile())
    throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  if (!in.open(QIODevice::ReadOnly)) Fallito(in, origine);
  const QString temporaneo = destinazione + QStringLiteral(".tmp");
  QFile out(temporaneo);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fallito(out, temporaneo);
  while (!in.atEnd()) {
    const QByteArray blocco = in.read(1 << 20);
    if (blocco.isEmpty() && in.error() != QFileDevice::NoError) {
      out.remove();
      Fallito(in, origine);
    }
    if (out.write(blocco) != blocco.size()) {
      out.remove();
      Fallito(out, temporaneo);
    }
  }
  if (!out.flush()) {
    out.remove();
    Fallito(out, temporaneo);
  }
  out.close();
  QFile::remove(destinazione);
  if (!QFile::rename(temporaneo, destinazione)) {
    QFile::remove(temporaneo);
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied);
  }
}

void ScriviMarcatore(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fallito(f, percorso);
  if (f.write(kContenutoMarcatore) != kContenutoMarcatore.size()) Fallito(f, percorso);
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
      QFile::remove(gPathApp + passo.vecchioMarcatore);
  } catch (const plat::RuntimeError& e) {
    ui::service().resetCursor();
    if (!e.is(plat::ErrorKind::PermissionDenied))
      ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + QLatin1Char('\n') + e.description(),
                 ui::vbExclamation, QStringLiteral("Errore durante la copia di riserva"));
    return;
  }
  ui::service().setWaitCursor(false);
}
