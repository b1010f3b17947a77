// A server reply to one of the three downloads (decoding tables, register, companies) put through
// the download's filter and the unpacker, as the download does, in a program folder holding older
// files of names the downloads carry. Whatever the lines and their ends, only names the download
// admits may appear or change; every other file stays as it was. Input: a byte choosing the
// download, then the reply.
#include <QDir>
#include <QMap>

#include <iterator>

#include "dataupdate/scarico_installazione.h"
#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"

namespace {

struct Scarico {
  const char* pacchetto;
  bool (*ammesso)(const QString&);
};

const Scarico kScarichi[] = {
    {"$tmpDenOp.txt", NomeAmmessoTabelle},
    {"$tmpDenOp.tx1", NomeAmmessoRegistro},
    {"$tmpFiles.tx1", NomeAmmessoAziende},
};

// Names every download carries, one of them or none.
const QMap<QString, QByteArray> kVecchi = {
    {QStringLiteral("Installazione.txt"), "#INSTALLAZIONE#\r\n"},
    {QStringLiteral("Province.txt"), "#INSTALLAZIONE#\r\n#001#,#VECCHIA#,#VV#,#21#\r\n"},
    {QStringLiteral("oper.tx1"), "#A#,#1#,#VECCHIO#\r\n"},
    {QStringLiteral("Operatori.txt"), "#AGGIORNAMENTO#\r\n"},
    {QStringLiteral("installa.tab"), "Installazione\r\n"},
};

QMap<QString, QByteArray> fileDellaCartella() {
  QMap<QString, QByteArray> file;
  const QDir cartella(gPathApp);
  for (const QString& nome : cartella.entryList(QDir::Files | QDir::Hidden | QDir::System))
    file.insert(nome, fuzz::leggi(cartella.filePath(nome)));
  return file;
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
  const Scarico& s = kScarichi[data[0] % std::size(kScarichi)];
  const QMap<QString, QByteArray> prima = fileDellaCartella();
  try {
    EstraiPacchetto(QString::fromLatin1(s.pacchetto),
                    FiltraPacchetto(txt::decode1252(fuzz::bytes(data + 1, size - 1)), s.ammesso));
  } catch (const plat::RuntimeError&) {
  }
  const QMap<QString, QByteArray> dopo = fileDellaCartella();
  for (auto it = dopo.cbegin(); it != dopo.cend(); ++it)
    if (prima.value(it.key()) != it.value() || !prima.contains(it.key()))
      fuzz::verifica(s.ammesso(it.key()), "a download writes only the names it admits");
  for (auto it = prima.cbegin(); it != prima.cend(); ++it)
    fuzz::verifica(dopo.contains(it.key()), "a download removes no file");
  return 0;
}
