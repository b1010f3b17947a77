#pragma once
// A site of an application: the rows the site editor's further tabs keep for it (laboratory types,
// hours per directive) belong to the operator's site within one application.
#include <QString>

#include "platform/db/filter.h"
#include "platform/db/recordset.h"
#include "shared/contesto.h"

struct SedeDomanda {
  QString grupOpe;
  qint64 operatore = 0;
  int numDoma = 0;
  qint64 componente = 0;  // a component's code, or an occasional site's

  // The site's rows: group, operator, application and site.
  db::Filter filtro() const {
    return FiltroOperatore(grupOpe, operatore) && db::eq(QStringLiteral("NumDoma"), numDoma) &&
           db::eq(QStringLiteral("Componente"), componente);
  }
  // Puts the site into the current row of a recordset on one of those tables.
  void scrivi(db::Recordset& rs) const {
    rs.setValue(u"GrupOpe", grupOpe);
    rs.setValue(u"Operatore", operatore);
    rs.setValue(u"NumDoma", numDoma);
    rs.setValue(u"Componente", componente);
  }
};
