/*
 * Copies the current row of either site query into one DatiSede, choosing column names by the kind
 * of site; fields that one kind lacks keep their defaults.
 */
#include "sites/dati_sede.h"

#include "platform/db/recordset.h"

DatiSede LeggiSede(const db::Recordset& rs, bool occasionale) {
  DatiSede s;
  s.occasionale = occasionale;
  s.codice = rs.text(occasionale ? u"CorsiSediOccUtil.SedeOcc" : u"Componente");
  s.denominazione = rs.text(occasionale ? u"CorsiSediOcc.Denominazione" : u"CorsiCompo.Denominazione");
  s.tipoCompo = rs.text(u"TipoCompo");
  if (!occasionale) s.descrizioneTipo = rs.text(u"Descrizione");
  s.codComune = rs.text(u"CodComune");
  s.comune = rs.text(u"Comuni.Denominazione");
  s.prov = rs.text(u"PROV");
  s.sigProv = rs.text(u"SigProv");
  s.cap = rs.text(u"Cap");
  s.indirizzo = rs.text(u"Indirizzo");
  s.tel = rs.text(u"Tel");
  s.fax = rs.text(u"Fax");
  if (!occasionale) {
    s.statoEstero = rs.text(u"StatoEstero");
    s.cittaEstero = rs.text(u"CittaEstero");
  }
  s.riferimento = rs.text(u"Riferimento");
  s.email = rs.text(u"Email");
  // In an occasional site's row this column names the component that uses it, while in a
  // component's row it is the site's own code.
  if (occasionale) s.componenteUso = rs.value(u"Componente").toLongLong();
  return s;
}
