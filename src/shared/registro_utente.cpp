#include "shared/registro_utente.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kSezione = QStringLiteral("VESTRAMIL");

using Valori = QList<QPair<QString, QString>>;

// Whether the file itself holds the values. QSettings answers for a file name from what it keeps
// of that file while the file looks unchanged, values it could not write among them; under another
// name of the same file, /proc/self/fd/<descriptor>, it reads the file.
bool FileContiene(const QString& file, const Valori& valori) {
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool contiene;
  {
    QSettings letti(QStringLiteral("/proc/self/fd/%1").arg(fd), QSettings::IniFormat);
    letti.beginGroup(kSezione);
    contiene = letti.status() != QSettings::AccessError;
    for (const auto& [chiave, valore] : valori)
      contiene = contiene && letti.contains(chiave) && letti.value(chiave).toString() == valore;
  }
  ::close(fd);
  return contiene;
}

}  // namespace

QString FileValoriUtente() {
  // Read at every call: the folder follows XDG_CONFIG_HOME, which QSettings would fix once per run.
  QString cartella = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (cartella.isEmpty()) cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return cartella + QStringLiteral("/Tavra/VESTRAMIL.ini");
}

QString LeggiValoreUtente(const QString& chiave, const QString& predefinito) {
  QSettings valori(FileValoriUtente(), QSettings::IniFormat);
  valori.beginGroup(kSezione);
  return valori.value(chiave, predefinito).toString();
}

bool ScriviValoriUtente(const Valori& valori) {
  const QString file = FileValoriUtente();
  QSettings scritti(file, QSettings::IniFormat);
  scritti.beginGroup(kSezione);
  QList<std::optional<QString>> prima;
  for (const auto& [chiave, valore] : valori) {
    prima.append(scritti.contains(chiave) ? std::optional(scritti.value(chiave).toString()) : std::nullopt);
    scritti.setValue(chiave, valore);
  }
  scritti.sync();
  // Where it could not write it says so; where it read a damaged line first it says that and has
  // written all the same: the file itself tells.
  if (scritti.status() != QSettings::AccessError && FileContiene(file, valori)) return true;
  // QSettings keeps what it could not write: every later reader in the program would take it as
  // stored, and the next write would store it behind the user's back. It goes back to what the
  // file held.
  for (qsizetype i = 0; i < valori.size(); ++i) {
    if (prima[i]) scritti.setValue(valori[i].first, *prima[i]);
    else scritti.remove(valori[i].first);
  }
  return false;
}

bool ScriviValoreUtente(const QString& chiave, const QString& valore) { return ScriviValoriUtente({{chiave, valore}}); }

QString TestoValoreNonMemorizzato(const QString& cosa) {
  return QStringLiteral("Impossibile memorizzare ") + cosa + QStringLiteral(": il file ") + FileValoriUtente() +
         QStringLiteral(" non si può scrivere (sola lettura o disco pieno).");
}
