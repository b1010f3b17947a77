// The register layouts against the schema: every column a layout writes exists in its table, and no
// text is cut wider than the column holds.
#include "dataupdate/tracciati_registro.h"

#include "platform/db/catalog.h"
#include "platform/db/table_writer.h"
#include "shared/record_line.h"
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

// Written by position, a layout still finds each column by name the first time it writes it: a
// column the table lacks fails there, after the values before it, with the same error.
TEST_F(TracciatiRegistro, AColumnTheTableLacksFailsWhereItIsWritten) {
  CorsiDB.execute("CREATE TABLE SenzaPartitaIVA (GrupOpe VARCHAR(1), Operatore INTEGER, Denominazione VARCHAR(100), "
                  "TipoOper VARCHAR(3), CodFisc VARCHAR(16))");
  db::TableWriter rs(CorsiDB, "SenzaPartitaIVA");
  ScritturaTracciato riga(rs, TracciatoOperatori());
  const auto errore = [&](const QString& linea) {
    SeparaCampi(linea, gCampi);
    rs.addNew();
    try {
      riga.scrivi(Scrittura::Installazione);
    } catch (const plat::RuntimeError& e) {
      return QString::number(e.number()) + " " + e.description();
    }
    return QString();
  };
  const QString riga1 = Riga({"A", "101", "CENTRO", "IMP", "CF", "", "", "", "", "", "", "", "", "01234567890"});
  const QString attesa = QString::number(db::kErrNoSuchField) + " " + db::Error(db::ErrorKind::NoSuchField, "PartitaIVA").description();
  EXPECT_EQ(errore(riga1), attesa);
  EXPECT_EQ(errore(riga1), attesa);  // not found the second time either
  EXPECT_EQ(errore(Riga({"A", "X"})), "13 " + plat::RuntimeError(plat::ErrorKind::TypeMismatch).description());
  EXPECT_EQ(rs.value(u"Denominazione"), QVariant());  // nothing after the failing value
}

}  // namespace
