// A downloaded register file of any content given to the update loaders, over a register whose
// operator A/123 has printed its application in final form: a refused file (false after the
// message, or the program's end) leaves every table as it was; a file loaded changes only the
// loader's own tables. Input: a byte choosing the loader, then the file's content.
#include <iterator>

#include "dataupdate/caricamento_registro.h"
#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/ui/program_end.h"

namespace {

struct Caricatore {
  QString file;
  QStringList tabelle;  // the first is the one the loader is given
  bool (*carica)(const QString&, const QString&, const QString&);
};

const Caricatore kCaricatori[] = {
    {QStringLiteral("oper.tx1"), {QStringLiteral("CorsiOper"), QStringLiteral("Operatori")}, AggCorsiOper},
    {QStringLiteral("compo.tx1"), {QStringLiteral("CorsiCompo"), QStringLiteral("Componenti")}, AggCorsiCompo},
    {QStringLiteral("sediocc.tx1"), {QStringLiteral("CorsiSediOcc")}, AggCorsiSediOcc},
    {QStringLiteral("sediutil.tx1"), {QStringLiteral("CorsiSediOccUtil")}, AggCorsiSediOccUtil},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Registro);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput();
  const Caricatore& c = kCaricatori[data[0] % std::size(kCaricatori)];
  fuzz::scrivi(c.file, fuzz::bytes(data + 1, size - 1));
  bool caricato = false;
  try {
    caricato = c.carica(fuzz::percorso(c.file), c.tabelle.first(), fuzz::percorso(QStringLiteral("AggiornaDB.LOG")));
  } catch (const ui::ProgramEnd&) {
  } catch (const plat::RuntimeError&) {  // db::Error too
  }
  for (const QString& tabella : fuzz::cambiate(fuzz::impronteIniziali(), fuzz::impronte())) {
    fuzz::verifica(caricato, "a refused register file leaves every table as it was");
    fuzz::verifica(c.tabelle.contains(tabella), "a register file changes only its loader's tables");
  }
  return 0;
}
