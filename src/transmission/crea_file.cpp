#include "transmission/crea_file.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/text/path_resolver.h"
#include "platform/ui/interaction.h"
#include "shared/command_line.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "transmission/file_trasmissione.h"

QString gFileTrasmissione;
QString gEMail;

namespace {

const QString kAccessoFile = QStringLiteral("Errore di accesso al percorso/file");

// Creates the file anew, readable and writable by its owner only. An older file of that name
// goes first: a new file cannot be created over it, so its permissions never carry over.
void CreaRiservato(QFile& file) {
  if (QFileInfo(file.fileName()).isFile() && !QFile::remove(file.fileName()))
    throw plat::RuntimeError(70, QStringLiteral("Autorizzazione negata"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw plat::RuntimeError(75, kAccessoFile);
}

}  // namespace

QString NomeFileTrasmissione(int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  // Only a letter and digits reach the name: no folder, no other file can be named.
  static const QRegularExpression gruppo(QStringLiteral("^[A-Za-z]$"));
  static const QRegularExpression operatore(QStringLiteral("^[0-9]{1,18}$"));
  if (!gruppo.match(GrupOpe).hasMatch() || !operatore.match(Operatore).hasMatch()) {
    MsgErroreCreazione(QStringLiteral("NomeFile"),
                       plat::RuntimeError(52, QStringLiteral("Nome o numero di file non valido")));
    return QString();
  }
  const QString nome = QStringLiteral("VESTRAMIL_") + QString::number(NumDoma) + u'.' + GrupOpe + Operatore;
  if (!ModalitaDebug()) return nome;
  ui::MsgBox(QStringLiteral("MODIFICO IL NOME DELL'ALLEGATO IN MODO DA NON ELABORARE IL FILE"), ui::vbOKOnly,
             gTitoloProgramma);
  return QStringLiteral("DEBUG_") + nome;
}

QString Nomina_e_Crea(int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  const QString nome = NomeFileTrasmissione(NumDoma, GrupOpe, Operatore);
  if (nome.isEmpty()) return QString();
  QFile file(txt::spellingToCreate(gPathApp + nome));
  bool creato = false;
  try {
    // The date is taken once: every record carries it, also past midnight.
    ScritturaTrasmissione s(file, CorsiDB, ContestoFile::Del(QDate::currentDate()), gEMail);
    CreaRiservato(file);
    creato = true;
    if (ScriviFileTrasmissione(s, {NumDoma, GrupOpe, Operatore})) {
      if (!file.flush()) throw plat::RuntimeError(75, kAccessoFile);
      file.close();
      if (file.error() != QFileDevice::NoError) throw plat::RuntimeError(75, kAccessoFile);
      return QFileInfo(file.fileName()).fileName();
    }
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(QStringLiteral("Nomina_e_Crea"), e);
  }
  file.close();
  if (creato) file.remove();
  return QString();
}

bool CreaFile(int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  gFileTrasmissione.clear();
  try {
    gFileTrasmissione = Nomina_e_Crea(NumDoma, GrupOpe, Operatore);
    return !gFileTrasmissione.isEmpty();
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(QStringLiteral("CreaFile"), e);
    if (!gFileTrasmissione.isEmpty()) QFile::remove(gPathApp + gFileTrasmissione);
    gFileTrasmissione.clear();
    return false;
  }
}
