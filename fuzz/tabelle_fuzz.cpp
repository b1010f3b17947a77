// Decoding-table files of any content loaded as the flag file asks, into tables that hold rows of
// their own: a refused file (the program ends after its message) leaves every table as it was; a
// load that goes through changes only the tables that had a file, and leaves neither the flag nor
// a loaded file in the program folder. Input: a first byte (bit 0 the update's loader, else the
// start-up's; bit 1 the flag aggiorna.tab, else installa.tab; bit 2 Yes to the empty-file
// question), then parts split by NUL, each a byte choosing the table and the file's content.
#include <QFile>

#include "dataupdate/avanzamento.h"
#include "dataupdate/caricamento_tabelle.h"
#include "installazione_fuzz.h"
#include "platform/ui/program_end.h"

namespace {

class SenzaEtichette : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString&, const QString&) override {}
};

// Keys of text, of numbers and of both; CHAR columns; the column LOGO the update passes over.
const QStringList kTabelle = {QStringLiteral("Province"),     QStringLiteral("Comuni"),
                              QStringLiteral("Azione"),       QStringLiteral("MassimaliPar"),
                              QStringLiteral("Direttiva"),    QStringLiteral("ProvinceLoghiIndir")};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Decodifiche);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput(data[0] & 4);
  const VarianteCaricamento variante = (data[0] & 1) ? VarianteCaricamento::Aggiornamento : VarianteCaricamento::Avvio;
  fuzz::scrivi((data[0] & 2) ? QStringLiteral("aggiorna.tab") : QStringLiteral("installa.tab"), {});
  QStringList conFile;
  for (const QByteArray& parte : fuzz::bytes(data + 1, size - 1).split('\0')) {
    if (parte.isEmpty()) continue;
    const QString& tabella = kTabelle[uchar(parte[0]) % kTabelle.size()];
    fuzz::scrivi(tabella + QStringLiteral(".txt"), parte.mid(1));
    if (!conFile.contains(tabella)) conFile << tabella;
  }

  SenzaEtichette etichette;
  bool rifiutato = false;
  try {
    CaricaTabelleDecodifica(variante, etichette);
  } catch (const ui::ProgramEnd&) {
    rifiutato = true;
  }
  for (const QString& tabella : fuzz::cambiate(fuzz::impronteIniziali(), fuzz::impronte())) {
    fuzz::verifica(!rifiutato, "a refused table file leaves every table as it was");
    fuzz::verifica(conFile.contains(tabella), "only a table with a file changes");
  }
  if (!rifiutato) {
    fuzz::verifica(!QFile::exists(fuzz::percorso(QStringLiteral("installa.tab"))) &&
                       !QFile::exists(fuzz::percorso(QStringLiteral("aggiorna.tab"))),
                   "a load that went through removes its flag");
    for (const QString& tabella : conFile)
      fuzz::verifica(!QFile::exists(fuzz::percorso(tabella + QStringLiteral(".txt"))),
                     "a load that went through moves its files to CAR");
  }
  return 0;
}
