// The register layouts against the schema: every column a layout writes exists in its table, and no
// text is cut wider than the column holds.
#include "dataupdate/tracciati_registro.h"

#include "platform/db/catalog.h"
#include "caricamenti.h"

namespace {

using TracciatiRegistro = test::RegistroProva;

TEST_F(TracciatiRegistro, EveryColumnIsInItsTableAndEveryTextFits) {
  const struct {
    const char* tabella;
    Tracciato tracciato;
  } casi[] = {
      {"CorsiOper", TracciatoCorsiOper()},       {"Operatori", TracciatoOperatori()},
      {"CorsiCompo", TracciatoCorsiCompo()},     {"Componenti", TracciatoComponenti()},
      {"CorsiSediOcc", TracciatoCorsiSediOcc()}, {"CorsiSediOccUtil", TracciatoCorsiSediOccUtil()},
      {"PrecCorsi", TracciatoPrecCorsi()},       {"PercMod", TracciatoPercMod()},
  };
  for (const auto& c : casi) {
    QMap<QString, db::ColumnInfo> colonne;
    for (const db::ColumnInfo& info : CorsiDB.catalog().columns(c.tabella)) colonne.insert(info.name, info);
    ASSERT_FALSE(colonne.isEmpty()) << c.tabella;
    for (const ColonnaRegistro& col : c.tracciato) {
      const QString nome = QString::fromUtf16(col.colonna);
      ASSERT_TRUE(colonne.contains(nome)) << c.tabella << "." << nome.toStdString();
      if (col.tipo != TipoColonna::Testo) continue;
      const int dimensione = colonne[nome].type.size;
      if (dimensione == 0) continue;
      EXPECT_LE(std::max(col.misura, col.misuraSuPresente), dimensione) << c.tabella << "." << nome.toStdString();
    }
  }
}

}  // namespace
