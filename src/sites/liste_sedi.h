#pragma once
// The site editor's two lists over one operator's sites, walked as one sequence: the components
// (QryCompo) in code order, then the occasional sites the operator uses (QrySediOccUtil) in code
// order. Only one list is open and current at a time; its current row is the site shown. Each
// site is one row: the views repeat a site once per application of the operator (and an occasional
// site once per component that uses it), so the lists take the current application's rows and,
// for an occasional site, its use through the lowest component. Rows are located for an update by
// their key alone.
#include <QString>
#include <optional>

#include "platform/db/recordset.h"
#include "shared/direzione.h"
#include "sites/dati_sede.h"

namespace db {
class Connection;
}

class ListeSedi {
 public:
  enum class Lista { Nessuna, Componenti, SediOccasionali };

  ListeSedi(db::Connection& db, const QString& gruppo, qint64 operatore, int numDoma);

  // The load: the component list, or the occasional-site list when the operator has no
  // component, on its first row; false (no list open) when the operator has no site at all.
  bool Apri();
  // Closes the list shown; none is current afterwards.
  void Chiudi();

  Lista attiva() const { return attiva_; }
  // "QryCompo", "QrySediOccUtil", or "" when none is open.
  QString ListaAttiva() const;
  bool occasionale() const { return attiva_ == Lista::SediOccasionali; }
  db::Recordset& rs();
  // The site of the current row, and its code.
  DatiSede sede() const;
  qint64 codice() const;

  // Opens the other list in place of the one shown (on its first row); false, nothing changed,
  // when that list has no row.
  bool Passa(Lista lista);
  // Reads the list shown again; the same site stays current when it is still there, else the
  // first row.
  void Rileggi();

  // One move over the sequence. Crosses between the last component and the first occasional site
  // both ways; never runs past either end.
  void Muovi(Direzione dove);
  // Makes the site with that code current, on the list that holds it; false, nothing changed,
  // when the operator has no such site any more.
  bool VaiA(qint64 codice, bool occasionale);

  // The site queries, read afresh at each call.
  bool EsisteCompo();
  bool EsisteSedeOcc();
  // The operator has two sites or more.
  bool CountComp();
  // The code of the first and of the last site of the sequence; none when there is no site.
  std::optional<qint64> CercaFirstComp();
  std::optional<qint64> CercaLastComp();

 private:
  db::Recordset& lista(Lista l) { return l == Lista::SediOccasionali ? occ_ : compo_; }
  QString sql(Lista l) const;
  QString colonnaCodice(Lista l) const;
  QVariantList parametri() const;
  qint64 conta(Lista l);
  std::optional<qint64> estremo(Lista l, bool ultimo);

  db::Connection& db_;
  QString gruppo_;
  qint64 operatore_;
  int numDoma_;
  db::Recordset compo_, occ_;
  Lista attiva_ = Lista::Nessuna;
};
