#include "sites/laboratori.h"

#include "platform/db/recordset.h"
#include "platform/text/italian.h"
#include "platform/text/rounding.h"
#include "shared/text_helpers.h"

std::optional<qint16> NumeroLaboratori(const QString& risposta) {
  double numero = 0;
  if (!txt::parseNumber(risposta, numero)) return std::nullopt;
  // A count below zero is as wrong as one above the limit: it would reach the region as sent.
  if (numero < 0 || numero > kMaxLaboratori) return std::nullopt;
  return static_cast<qint16>(txt::roundHalfEven(numero));
}

QString DescrizioneLaboratorio(const QString& risposta) { return TrimSpazi(risposta); }

QString TipoLaboratorio(const QString& descrizione) { return descrizione.left(kMaxTipoLab).toUpper(); }

void ScriviLaboratorio(db::Recordset& rs, const SedeDomanda& sede, qint16 numLab, const QString& tipoLab) {
  sede.scrivi(rs);
  rs.setValue(u"NumLab", numLab);
  rs.setValue(u"TipoLab", tipoLab);
  rs.update();
}
