#include "operator/salva_operatore.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace {

void ScriviBlocco(db::Recordset& rs, const ValoriOperatore& v) {
  for (const ColonnaOperatore& c : ColonneOperatore(v)) rs.setValue(c.colonna, c.valore);
}

// The register row of the operator: every column of the block but its keys, the name under the
// register's own column.
bool ScriviRegistro(db::Connection& connessione, const ValoriOperatore& v) {
  db::Recordset oper(&connessione);
  oper.open(QStringLiteral("SELECT * FROM QryOper WHERE GrupOpe = ? AND Operatore = ?"),
            {v.lblGrOpe, v.lblOpe.toLongLong()});
  oper.setUpdateCriteria(db::UpdateCriteria::Key);
  if (oper.eof()) return false;
  for (const ColonnaOperatore& c : ColonneOperatore(v)) {
    if (c.colonna == u"GrupOpe" || c.colonna == u"Operatore") continue;
    oper.setValue(c.colonna == u"DenominazioneOP" ? QStringLiteral("CorsiOper.Denominazione") : c.colonna, c.valore);
  }
  oper.update();
  return true;
}

// Runs the writes of the application row in a transaction, then the register row; on failure the
// application's recordset is put back as stored.
template <typename ScriviDomanda>
EsitoSalvataggio Scrivi(db::Connection& connessione, db::Recordset& domanda, const ValoriOperatore& v,
                        ScriviDomanda scriviDomanda) {
  try {
    db::Transaction transazione(connessione);
    scriviDomanda();
    // Without a register row the application row still stands: the caller reports the rest.
    const bool registro = ScriviRegistro(connessione, v);
    transazione.commit();
    return registro ? EsitoSalvataggio::Salvato : EsitoSalvataggio::RegistroMancante;
  } catch (...) {
    try {
      if (domanda.isOpen()) domanda.requery(true);
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }
}

}  // namespace

EsitoSalvataggio ScriviOperatore(db::Connection& connessione, db::Recordset& domanda, const ValoriOperatore& v) {
  try {
    return Scrivi(connessione, domanda, v, [&] {
      ScriviBlocco(domanda, v);
      domanda.update();
    });
  } catch (const db::Error& e) {
    if (e.kind() != db::ErrorKind::RowChanged) throw;
    return EsitoSalvataggio::DomandaCancellata;
  }
}

EsitoSalvataggio ReinserisciOperatore(db::Connection& connessione, db::Recordset& domanda,
                                      const IntestazioneDomanda& intestazione, const ValoriOperatore& v) {
  const EsitoSalvataggio esito = Scrivi(connessione, domanda, v, [&] {
    domanda.addNew();
    domanda.setValue(QStringLiteral("NumDoma"), intestazione.numDoma);
    domanda.setValue(QStringLiteral("Domanda"), intestazione.domanda);
    domanda.setValue(QStringLiteral("Prov"), intestazione.prov);
    ScriviBlocco(domanda, v);
    domanda.update();
  });
  // The look-up columns of the new row, as the query gives them.
  domanda.requery(true);
  return esito;
}
