// A server reply unpacked as a text package into a program folder holding older files of some of
// the names a download may carry, spelt in other cases. Unpacked, each member is one file of the
// folder, under the older file's spelling when there is one, holding the member's lines (the last
// member of a name wins); the older files of other names stay as they were, and nothing else
// appears. A disk that fills while unpacking leaves every older file as it was and nothing new.
// Input: a byte (with bit 7, the disk is full past (bits 0 to 6) * 8 bytes a file), then the reply.
#include <QDir>
#include <QMap>

#include <optional>

#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_set_known.h"
#include "platform/text/folder_lock.h"
#include "platform/text/line_io.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "support/guasti.h"

namespace {

const QString kPacchetto = QStringLiteral("$pacchetto.txt");

// Name, content.
const QMap<QString, QByteArray> kVecchi = {
    {QStringLiteral("Oper.TX1"), "#A#,#1#,#VECCHIO#\r\n"},
    {QStringLiteral("comuni.txt"), "#AGGIORNAMENTO#\r\n#001001#,#VECCHIO#\r\n"},
    {QStringLiteral("OPERATORI.TXT"), "#INSTALLAZIONE#\r\n"},
    {QStringLiteral("Aggiorna.tab"), "Aggiornamento Aziende\r\n"},
};

// The folder's files by their names in lower case, with their contents; what the sets note of the
// files they placed aside.
QMap<QString, QByteArray> fileDellaCartella(QStringList* nomi = nullptr) {
  QMap<QString, QByteArray> file;
  const QDir cartella(gPathApp);
  for (const QString& nome : cartella.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (nome == kPacchetto || nome == QLatin1String(txt::fileset::kKnownName)) continue;
    fuzz::verifica(!file.contains(nome.toLower()), "one file a name, whatever its case");
    file.insert(nome.toLower(), fuzz::leggi(cartella.filePath(nome)));
    if (nomi) *nomi << nome;
  }
  return file;
}

// The members as the package's lines give them: a closing line (blank, or EOF) ends the member, a
// line without a leading # names the next one, the lines with # are its content.
QMap<QString, QByteArray> membri(const QByteArray& pacchetto) {
  QMap<QString, QByteArray> risultato;
  QString corrente;
  for (const QByteArray& riga : txt::splitRawLines(pacchetto)) {
    QByteArray pulita = riga;
    while (pulita.startsWith(' ')) pulita.remove(0, 1);
    while (pulita.endsWith(' ')) pulita.chop(1);
    if (pulita.isEmpty() || pulita == "EOF") {
      corrente.clear();
    } else if (riga[0] != '#') {
      const QString nome = txt::decode1252(riga);
      corrente = NomeFilePacchettoAmmesso(nome) ? nome.toLower() : QString();
      if (!corrente.isEmpty()) risultato[corrente].clear();
    } else if (!corrente.isEmpty()) {
      risultato[corrente] += riga + "\r\n";
    }
  }
  return risultato;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Nessuna);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput();
  for (auto it = kVecchi.cbegin(); it != kVecchi.cend(); ++it) fuzz::scrivi(it.key(), it.value());
  QStringList nomiVecchi;
  const QMap<QString, QByteArray> vecchi = fileDellaCartella(&nomiVecchi);
  fuzz::scrivi(kPacchetto, fuzz::bytes(data + 1, size - 1));
  bool riuscito = true;
  try {
    std::optional<test::DiscoPieno> pieno;
    if (data[0] & 0x80) pieno.emplace(rlim_t(data[0] & 0x7F) * 8);
    EstraiFileDaPacchetto(kPacchetto);
  } catch (const plat::RuntimeError&) {
    riuscito = false;
  }

  QStringList nomi;
  const QMap<QString, QByteArray> dopo = fileDellaCartella(&nomi);
  if (!riuscito) {
    fuzz::verifica(dopo == vecchi, "a failed unpack leaves the older files as they were, and nothing new");
    return 0;
  }
  QMap<QString, QByteArray> attesi = vecchi;
  const QMap<QString, QByteArray> scritti = membri(fuzz::leggi(fuzz::percorso(kPacchetto)));
  for (auto it = scritti.cbegin(); it != scritti.cend(); ++it) attesi.insert(it.key(), it.value());
  fuzz::verifica(dopo == attesi, "each member is written whole, and the older files of other names stay");
  for (const QString& nome : nomiVecchi)
    fuzz::verifica(nomi.contains(nome), "a member replaces an older file under the older file's spelling");
  for (const QString& nome : QDir(gPathApp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    fuzz::verifica(nome == kPacchetto || nome == QLatin1String("config") || nome == QLatin1String(txt::kFolderLockName) ||
                       nome == QLatin1String(txt::fileset::kKnownName) || NomeFilePacchettoAmmesso(nome),
                   "only the names a download may carry land");
  return 0;
}
