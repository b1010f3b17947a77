// A decoding-table file of any content loaded into the database: each table loads whole or ends the
// program after its message, never a crash.
#include <QFile>

#include "installazione_fuzz.h"
#include "platform/db/error.h"
#include "platform/runtime_error.h"
#include "platform/ui/program_end.h"
#include "dataupdate/avanzamento.h"
#include "dataupdate/caricamento_tabelle.h"

namespace {

class SenzaEtichette : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString&, const QString&) override {}
};

struct Tabella {
  const char* nome;
  int campi;
  QStringList chiavi;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pronto = (fuzz::installazione(true), true);
  (void)pronto;
  static const Tabella tabelle[] = {
      {"Province", 4, {QStringLiteral("PROV='")}},
      {"Comuni", 6, {QStringLiteral("CodComune='")}},
      {"Azione", 4, {QStringLiteral("CodAsse='"), QStringLiteral("CodMisura='"), QStringLiteral("CodAzione='")}},
  };
  if (size == 0) return 0;
  const Tabella& t = tabelle[data[0] % 3];
  const QString file = gPathApp + QLatin1String(t.nome) + QStringLiteral(".txt");
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(fuzz::bytes(data + 1, size - 1));
  }
  SenzaEtichette etichette;
  try {
    CaricaTabellaDaFile(VarianteCaricamento::Aggiornamento, etichette, file, QLatin1String(t.nome), t.campi, t.chiavi);
  } catch (const ui::ProgramEnd&) {
  } catch (const plat::RuntimeError&) {  // db::Error too
  }
  fuzz::dimenticaChiamate();
  return 0;
}
