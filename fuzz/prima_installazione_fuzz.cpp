// The register files of any content at the first installation, previous courses and modular paths
// included, into a database holding only decoding tables. A refused set (the program ends after
// its message) leaves every table as it was; an installation that goes through changes only the
// register tables, gives every operator one of its legal seats as correspondence seat and moves
// the files to CAR. Neither leaves the safety copy behind. Input: a byte whose bits 0 to 5 say which
// files are there (oper, compo, sediocc, sediutil, corsipre, percmod), then their contents in
// that order, split by NUL.
#include <QFile>

#include <iterator>

#include "dataupdate/caricamento_registro.h"
#include "installazione_fuzz.h"
#include "platform/db/connection.h"
#include "platform/ui/program_end.h"
#include "shared/de.h"
#include "shared/globals.h"

namespace {

const QString kFile[] = {QStringLiteral("oper.tx1"),    QStringLiteral("compo.tx1"),
                         QStringLiteral("sediocc.tx1"), QStringLiteral("sediutil.tx1"),
                         QStringLiteral("corsipre.tx1"), QStringLiteral("percmod.tx1")};

const QStringList kRegistro = {QStringLiteral("CorsiOper"),    QStringLiteral("Operatori"),
                               QStringLiteral("CorsiCompo"),   QStringLiteral("Componenti"),
                               QStringLiteral("CorsiSediOcc"), QStringLiteral("CorsiSediOccUtil"),
                               QStringLiteral("PrecCorsi"),    QStringLiteral("PercMod")};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Decodifiche);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput();
  const QList<QByteArray> parti = fuzz::bytes(data + 1, size - 1).split('\0');
  qsizetype parte = 0;
  for (size_t i = 0; i < std::size(kFile); ++i)
    if (data[0] & (1 << i)) fuzz::scrivi(kFile[i], parti.value(parte++));

  bool rifiutato = false;
  try {
    InstallaBaseDati();
  } catch (const ui::ProgramEnd&) {
    rifiutato = true;
  }
  fuzz::verifica(!QFile::exists(gPathDB + QStringLiteral("_BAK")), "the installation removes its safety copy");
  if (!rifiutato) {
    const QVariant senzaSede = CorsiDB.scalar(QStringLiteral(
        "SELECT count(*) FROM CorsiOper o WHERE NOT EXISTS (SELECT 1 FROM CorsiCompo c WHERE c.GrupOpe = o.GrupOpe "
        "AND c.Operatore = o.Operatore AND c.TipoCompo = 'SL' AND c.Componente = o.Corrispondenza)"));
    fuzz::verifica(senzaSede.toInt() == 0, "every operator's correspondence seat is one of its legal seats");
    for (const QString& file : kFile)
      fuzz::verifica(!QFile::exists(fuzz::percorso(file)), "an installation that went through moves its files to CAR");
  }
  for (const QString& tabella : fuzz::cambiate(fuzz::impronteIniziali(), fuzz::impronte())) {
    fuzz::verifica(!rifiutato, "a refused installation leaves every table as it was");
    fuzz::verifica(kRegistro.contains(tabella), "the installation changes only the register tables");
  }
  return 0;
}
