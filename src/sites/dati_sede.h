#pragma once
// One site of the site editor as it shows and writes it: each value as text, a value the row
// lacks as "". Components and occasional sites share the shape; an occasional site has no foreign
// address, and its type belongs to every operator that uses it.
#include <QString>

namespace db {
class Recordset;
}

struct DatiSede {
  bool occasionale = false;
  QString codice;  // Componente, or the occasional site's SedeOcc, in decimal
  QString denominazione;
  QString tipoCompo;        // the type code as stored
  QString descrizioneTipo;  // the type's description; "" when the type table lacks the type
  QString codComune;
  QString comune;  // the municipality's name; "" when the code is not in the table
  QString prov;
  QString sigProv;
  QString cap;
  QString indirizzo;
  QString tel;
  QString fax;
  QString statoEstero;
  QString cittaEstero;
  QString riferimento;
  QString email;
  // Occasional site: the component through which the operator uses it (part of the use's key).
  qint64 componenteUso = 0;

  bool operator==(const DatiSede&) const = default;
};

// The current row of a component list (QryCompo) or of an occasional-site list (QrySediOccUtil).
DatiSede LeggiSede(const db::Recordset& rs, bool occasionale);
