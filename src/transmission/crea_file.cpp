#include "transmission/crea_file.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/command_line.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "transmission/file_trasmissione.h"

QString gFileTrasmissione;
QString gEMail;

QString NomeFileTrasmissione(int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  // Only a letter and digits reach the name: no folder, no other file can be named.
  static const QRegularExpression gruppo(QStringLiteral("^[A-Za-z]$"));
  static const QRegularExpression operatore(QStringLiteral("^[0-9]{1,18}$"));
  if (!gruppo.match(GrupOpe).hasMatch() || !operatore.match(Operatore).hasMatch()) {
    MsgErroreCreazione(QStringLiteral("NomeFile"), plat::RuntimeError(plat::ErrorKind::BadFileName));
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
  const QString percorso = txt::spellingToCreate(gPathApp + nome);
  try {
    // The whole file is made first, then written beside its name and renamed onto it: a failure, a
    // full disk or a kill leaves the older file as it was or the new one, never a part of either.
    QBuffer contenuto;
    contenuto.open(QIODevice::WriteOnly);
    // The date is taken once: every record carries it, also past midnight.
    ScritturaTrasmissione s(contenuto, CorsiDB, ContestoFile::Del(QDate::currentDate()), gEMail);
    if (ScriviFileTrasmissione(s, {NumDoma, GrupOpe, Operatore})) {
      txt::WriteError errore = txt::WriteError::None;
      // Tax codes, IBAN, birth dates: the owner's and the installation's group's alone.
      if (!txt::replaceFile(percorso, contenuto.data(), txt::FileMode::GroupOnly, &errore))
        throw plat::RuntimeError(txt::errorKindOf(errore), percorso);
      return QFileInfo(percorso).fileName();
    }
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(QStringLiteral("Nomina_e_Crea"), e);
  }
  return QString();
}

bool CreaFile(int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  gFileTrasmissione.clear();
  try {
    gFileTrasmissione = Nomina_e_Crea(NumDoma, GrupOpe, Operatore);
    return !gFileTrasmissione.isEmpty();
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(QStringLiteral("CreaFile"), e);
    if (!gFileTrasmissione.isEmpty()) txt::removeFile(gPathApp + gFileTrasmissione);
    gFileTrasmissione.clear();
    return false;
  }
}
