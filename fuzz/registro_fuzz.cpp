// A downloaded register file of any content given to the update loaders: true, or false after the
// message, never a crash.
#include <QFile>

#include "dataupdate/caricamento_registro.h"
#include "installazione_fuzz.h"
#include "platform/db/error.h"
#include "platform/runtime_error.h"
#include "platform/ui/program_end.h"

namespace {

struct Caricatore {
  const char* file;
  const char* tabella;
  bool (*carica)(const QString&, const QString&, const QString&);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pronto = (fuzz::installazione(true), true);
  (void)pronto;
  static const Caricatore caricatori[] = {
      {"oper.tx1", "CorsiOper", AggCorsiOper},
      {"compo.tx1", "CorsiCompo", AggCorsiCompo},
      {"sediocc.tx1", "CorsiSediOcc", AggCorsiSediOcc},
      {"sediutil.tx1", "CorsiSediOccUtil", AggCorsiSediOccUtil},
  };
  if (size == 0) return 0;
  const Caricatore& c = caricatori[data[0] % 4];
  const QString file = gPathApp + QLatin1String(c.file);
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(fuzz::bytes(data + 1, size - 1));
  }
  const QString log = gPathApp + QStringLiteral("AggiornaDB.LOG");
  try {
    c.carica(file, QLatin1String(c.tabella), log);
  } catch (const ui::ProgramEnd&) {
  } catch (const plat::RuntimeError&) {  // db::Error too
  }
  QFile::remove(log);
  fuzz::dimenticaChiamate();
  return 0;
}
