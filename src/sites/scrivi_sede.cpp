/*
 * Compares, writes and reinserts the data of a site. Two column tables pair database columns with
 * DatiSede members; DatiInvariati and ScriviSede walk the one that sede.occasionale selects, so a
 * column added there is both compared and written. ReinserisciSede does not use them: it spells
 * out its own SQL on the base tables, and a new column has to be added there separately.
 */
#include "sites/scrivi_sede.h"

#include <initializer_list>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace {

// `valore` is a pointer to member: for the Cap entry, sede.*c.valore reads sede.cap. `confronto`
// matters only to the comparison, not to the writing.
struct Colonna {
  const char16_t* nome;
  QString DatiSede::*valore;
  Qt::CaseSensitivity confronto = Qt::CaseSensitive;
};

// The columns the editor shows and writes, besides the keys, in the order it writes them.
const std::initializer_list<Colonna> kColonneComponente = {
    {u"CorsiCompo.Denominazione", &DatiSede::denominazione},
    {u"TipoCompo", &DatiSede::tipoCompo, Qt::CaseInsensitive},  // a code, compared as the database does
    {u"CodComune", &DatiSede::codComune},
    {u"Cap", &DatiSede::cap},
    {u"Indirizzo", &DatiSede::indirizzo},
    {u"Tel", &DatiSede::tel},
    {u"Fax", &DatiSede::fax},
    {u"StatoEstero", &DatiSede::statoEstero},
    {u"CittaEstero", &DatiSede::cittaEstero},
    {u"Riferimento", &DatiSede::riferimento},
    {u"Email", &DatiSede::email},
};
// TipoCompo is left out because ScriviSede writes it as a constant, so DatiInvariati does not look
// at the type of an occasional site.
const std::initializer_list<Colonna> kColonneSedeOcc = {
    {u"CorsiSediOcc.Denominazione", &DatiSede::denominazione},
    {u"CodComune", &DatiSede::codComune},
    {u"Cap", &DatiSede::cap},
    {u"Indirizzo", &DatiSede::indirizzo},
    {u"Tel", &DatiSede::tel},
    {u"Fax", &DatiSede::fax},
    {u"Riferimento", &DatiSede::riferimento},
    {u"Email", &DatiSede::email},
};

// The type every occasional site is written with.
const QString kTipoSedeOcc = QStringLiteral("UO");

const std::initializer_list<Colonna>& Colonne(bool occasionale) {
  return occasionale ? kColonneSedeOcc : kColonneComponente;
}

bool Uguale(const db::Recordset& rs, const Colonna& c, const DatiSede& sede) {
  return rs.text(c.nome).compare(sede.*c.valore, c.confronto) == 0;
}

}  // namespace

// Compares with the current row of rs, which must already be the site's row, and stops at the
// first difference. Keys are not compared.
bool DatiInvariati(const db::Recordset& rs, const DatiSede& sede) {
  for (const Colonna& c : Colonne(sede.occasionale))
    if (!Uguale(rs, c, sede)) return false;
  return true;
}

void ScriviSede(db::Recordset& rs, const DatiSede& sede) {
  static const std::initializer_list<const char16_t*> kChiaviComponente = {u"GrupOpe", u"Operatore", u"Componente"};
  static const std::initializer_list<const char16_t*> kChiaviSedeOcc = {
      u"GrupOpe", u"Operatore", u"Componente", u"CorsiSediOccUtil.SedeOcc", u"CorsiSediOcc.SedeOcc"};
  // Each key is set to the value the row already has; sede.codice is not used, so this cannot move
  // the data to another site. An occasional site has its code in two columns, one for each table
  // behind the view.
  for (const char16_t* chiave : sede.occasionale ? kChiaviSedeOcc : kChiaviComponente)
    rs.setValue(chiave, rs.value(chiave));
  for (const Colonna& c : Colonne(sede.occasionale)) rs.setValue(c.nome, sede.*c.valore);
  if (sede.occasionale) rs.setValue(u"TipoCompo", kTipoSedeOcc);
  rs.update();
}

void ReinserisciSede(db::Connection& db, const DatiSede& sede, const QString& gruppo, qint64 operatore) {
  // An occasional site takes writes to two tables; the single commit at the end comes only after
  // both have gone through.
  db::Transaction transazione(db);
  const qint64 codice = sede.codice.toLongLong();
  if (!sede.occasionale) {
    db.execute(QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, Denominazione, TipoCompo,"
                              " CodComune, Cap, Indirizzo, Tel, Fax, StatoEstero, CittaEstero, Riferimento, Email)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {gruppo, operatore, codice, sede.denominazione, sede.tipoCompo, sede.codComune, sede.cap,
                sede.indirizzo, sede.tel, sede.fax, sede.statoEstero, sede.cittaEstero, sede.riferimento, sede.email});
  } else {
    // When the site's row still exists, only its type, Cap, Tel and Fax are updated; its name,
    // municipality and address stay as they are. An update that touches 0 rows means the row is
    // gone, and the full insert follows.
    if (db.execute(QStringLiteral("UPDATE CorsiSediOcc SET TipoCompo = ?, Cap = ?, Tel = ?, Fax = ? WHERE SedeOcc = ?"),
                   {kTipoSedeOcc, sede.cap, sede.tel, sede.fax, codice}) == 0)
      db.execute(QStringLiteral("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, TipoCompo, CodComune, Cap,"
                                " Indirizzo, Tel, Fax) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {codice, sede.denominazione, kTipoSedeOcc, sede.codComune, sede.cap, sede.indirizzo, sede.tel,
                  sede.fax});
    // One list serves both statements below because each names Riferimento and Email first and
    // then the four keys in this order. The placeholders are positional, so a change of order in
    // one statement has to be made in the other and here.
    const QVariantList uso{sede.riferimento, sede.email, gruppo, operatore, sede.componenteUso, codice};
    if (db.execute(QStringLiteral("UPDATE CorsiSediOccUtil SET Riferimento = ?, Email = ?"
                                  " WHERE GrupOpe = ? AND Operatore = ? AND Componente = ? AND SedeOcc = ?"),
                   uso) == 0)
      db.execute(QStringLiteral("INSERT INTO CorsiSediOccUtil (Riferimento, Email, GrupOpe, Operatore, Componente,"
                                " SedeOcc) VALUES (?, ?, ?, ?, ?, ?)"),
                 uso);
  }
  transazione.commit();
}
