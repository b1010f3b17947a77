/*
 * Writes the parts of a new application that come from data already in the database. The
 * operator's register row is copied into the application by column position, inside the
 * transaction that creates the application, so both are kept or neither is. The list of sites is
 * filled separately by two INSERT ... SELECT statements, which take the current application, the
 * province and the operator filter from globals. Column order matters throughout, because values
 * are matched by place and not by name.
 */
#include "shell/domande_regole.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"

namespace {
// Column names cannot be bound as parameters, so they are quoted into the SQL text with inner
// quotes doubled: a"b becomes "a""b".
QString Quota(const QString& nome) { return QLatin1Char('"') + QString(nome).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"'); }
}  // namespace

void CopiaBloccoOperatore(db::Connection& connessione, int numDoma, const QString& gruppo, qint64 operatore) {
  const QList<db::ColumnInfo> registro = connessione.columnsOf(QStringLiteral("CorsiOper"));
  const QList<db::ColumnInfo> domande = connessione.columnsOf(QStringLiteral("Installazione"));
  // With 10 register columns, i below runs from 2 to 9 and writes to indexes 5 to 12, so
  // Installazione needs at least 13. Fewer than three register columns would leave the SET list
  // empty.
  if (registro.size() < 3 || domande.size() < registro.size() + 3)
    throw db::Error(db::ErrorKind::Other, QStringLiteral("Le colonne di Installazione non corrispondono a quelle di CorsiOper."), 0);
  db::Recordset rs(&connessione);
  rs.open(QStringLiteral("SELECT * FROM CorsiOper WHERE GrupOpe = ? AND Operatore = ?"), {gruppo, operatore});
  if (rs.eof()) throw db::Error(db::ErrorKind::NoCurrentRow);
  QStringList assegnazioni;
  QVariantList valori;
  for (int i = 2; i < registro.size(); ++i) {
    assegnazioni << Quota(domande[i + 3].name) + QStringLiteral(" = ?");
    valori << rs.value(i);
  }
  rs.close();
  // Goes last because its placeholder, in the WHERE clause, follows those of the SET list.
  valori << numDoma;
  const int righe = connessione.execute(QStringLiteral("UPDATE Installazione SET ") + assegnazioni.join(QStringLiteral(", ")) +
                                            QStringLiteral(" WHERE NumDoma = ?"),
                                        valori);
  if (righe != 1) throw db::Error(db::ErrorKind::RowChanged);
}

QList<int> ArchivioConBloccoOperatore::Progressivi(const QString& gruppo, const QString& operatore) {
  return ArchivioDomandeDatabase().Progressivi(gruppo, operatore);
}

void ArchivioConBloccoOperatore::Aggiungi(const QString& gruppo, const QString& operatore, int numDoma, int domanda) {
  try {
    // Declared inside the try, so an exception destroys it, and rolls back, before the catch block
    // runs.
    db::Transaction transazione(CorsiDB);
    ArchivioDomandeDatabase().Aggiungi(gruppo, operatore, numDoma, domanda);
    CopiaBloccoOperatore(CorsiDB, numDoma, gruppo, operatore.toLongLong());
    transazione.commit();
  } catch (...) {
    // The recordset may still show the row the rollback took away.
    DE.rs(u"Installazione").close();
    throw;
  }
}

void CompilaU_SediInteressate() {
  const QString colonne = QStringLiteral(
      "INSERT INTO CorsiSediInteressate (NumDoma, SedeInteressata, GrupOpe, Operatore, TipoCompo, Denominazione, "
      "CodComune, Cap, CodBacino, Indirizzo, Pref, Tel, PrefFax, Fax, StatoEstero, CittaEstero, Email, Riferimento) ");
  // The site views repeat each site once per application of the operator: the application filter
  // keeps one row per site.
  QVariantList parametri;
  // toSql returns the condition's text and puts its values into parametri, so it must run before
  // the two value lists are built.
  QString filtro = gFiltroOpe.toSql(parametri);
  // Values follow the placeholders from left to right: the application number in the SELECT, the
  // filter's values, then the province.
  QVariantList componenti = {gNumDoma};
  componenti << parametri << gProv;
  QVariantList sediOcc = {gNumDoma};
  sediOcc << parametri << gProv;
  // The parentheses around the first statement's province test keep the operator filter in force
  // for 'SL' rows, which are taken from any province; without them AND would bind tighter than OR.
  const QList<QPair<QString, QVariantList>> istruzioni = {
      {colonne + QStringLiteral("SELECT ?, Componente, GrupOpe, Operatore, TipoCompo, \"CorsiCompo.Denominazione\", "
                                "CodComune, Cap, CodBacino, Indirizzo, Pref, Tel, PrefFax, Fax, StatoEstero, CittaEstero, "
                                "Email, Riferimento FROM QryCompo WHERE ") +
           filtro + QStringLiteral(" AND (Prov = ? OR TipoCompo = 'SL')"),
       componenti},
      {colonne + QStringLiteral("SELECT ?, \"CorsiSediOccUtil.SedeOcc\", GrupOpe, Operatore, TipoCompo, "
                                "\"CorsiSediOcc.Denominazione\", CodComune, Cap, CodBacino, Indirizzo, Pref, Tel, PrefFax, "
                                "Fax, '', '', Email, Riferimento FROM QrySediOccUtil WHERE ") +
           filtro + QStringLiteral(" AND PROV = ?"),
       sediOcc},
  };
  // Retry repeats only the statement that failed; the rows of an earlier one stay and are not
  // inserted again.
  for (const auto& [sql, valori] : istruzioni) {
    for (;;) {
      try {
        CorsiDB.execute(sql, valori);
        break;
      } catch (const plat::RuntimeError& e) {
        if (e.number() == db::kErrGenericFailure) break;  // a site already listed
        const int risposta = ui::MsgBox(QStringLiteral("Errore in CompilaU_SediInteressate ") + QString::number(e.number()) +
                                            QLatin1Char('\n') + e.description() + QStringLiteral("\n\n") +
                                            QStringLiteral("Si è verificato un errore imprevisto,") +
                                            QStringLiteral("scegliere riprova per ritentare l'operazione."),
                                        ui::vbRetryCancel | ui::vbExclamation);
        if (risposta != ui::vbRetry) ui::EndProgram();
      }
    }
  }
}
