/*
 * Answers the windows' questions from the course database and writes one list to a text file. The
 * hours sum and the list work on the current application, held in gFiltroOpe and gNumDoma, so
 * these must be set before the call. The province lookup and the row check catch run-time errors,
 * show them in a box and return an empty or false result, which the caller can't tell from "not
 * found". The other two let errors reach the caller.
 */
#include "shared/interrogazioni.h"

#include <QFile>

#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/value_helpers.h"
#include "shared/vis_log.h"

namespace {

void MostraErrore(const QString& procedura, const plat::RuntimeError& e) {
  ui::MsgBox(procedura + QStringLiteral(" - ") + QString::number(e.number()) + QStringLiteral(" - ") +
                 e.description(),
             ui::vbCritical, QStringLiteral("Errore"));
}

// A column name the caller passes: only a column of the table itself may enter the SQL text.
QString ColonnaDi(const QString& tabella, const QString& colonna) {
  // The name returned is the catalogue's spelling, not the caller's text, because a column name
  // can't be bound as a parameter and has to stand in the SQL itself.
  for (const db::ColumnInfo& c : CorsiDB.columnsOf(tabella))
    if (c.name.compare(colonna, Qt::CaseInsensitive) == 0) return c.name;
  throw db::Error(db::ErrorKind::NoSuchField, colonna);
}

// Gives the comparison value the type its text suggests: " 12 " becomes the integer 12, while
// "12A" and "" stay text exactly as given.
QVariant Codice(const QString& testo) {
  bool ok = false;
  const qlonglong n = testo.trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : QVariant(testo);
}

}  // namespace

qint64 SommaOreComponente(const QString& componente, const QString& colonna) {
  const QString c = ColonnaDi(QStringLiteral("CorsiCompoOre"), colonna);
  QVariantList params;
  const db::Filter f = gFiltroOpe && db::eq(QStringLiteral("Componente"), Codice(componente));
  // SUM over no rows is NULL in SQL, and COALESCE turns it into 0. The filter's values go into
  // params here, so this must come before the query runs.
  const QString sql = QStringLiteral("SELECT COALESCE(SUM(\"%1\"), 0) FROM CorsiCompoOre WHERE ").arg(c) +
                      f.toSql(params);
  const QVariant v = CorsiDB.scalar(sql, params);
  return v.isNull() ? 0 : v.toLongLong();
}

QString RecuperaCompoProv(const QString& grupOpe, qint64 operatore, qint64 codice) {
  QString risultato;
  // Code 999 is looked up as a Componente in QryCompo, code 1000 as a SedeOcc in QrySediOccUtil.
  const bool occasionale = codice >= 1000;
  db::Recordset& rs = DE.rs(occasionale ? u"QrySediOccUtil" : u"QryCompo");
  try {
    // The recordset belongs to DE and outlives this call. An error skips the clean-up at the end,
    // so it may still be open or filtered from an earlier use.
    if (rs.isOpen()) rs.close();
    rs.clearFilter();
    rs.open();
    const db::Filter sede = occasionale ? db::eq(QStringLiteral("CorsiSediOcc.SedeOcc"), codice)
                                        : db::eq(QStringLiteral("Componente"), codice);
    rs.setFilter(FiltroOperatore(grupOpe, operatore) && sede);
    if (!rs.eof()) risultato = NonNull_Str(rs.value(u"SigProv"));
    rs.clearFilter();
    rs.close();
  } catch (const plat::RuntimeError& e) {
    MostraErrore(QStringLiteral("RecuperaCompoProv"), e);
  }
  return risultato;
}

bool EsistonoRecord(const QString& sorgente, const db::Filter& filtro) {
  try {
    // Only a table or stored query of the database is opened by name.
    if (!CorsiDB.catalog().exists(sorgente))
      throw db::Error(db::ErrorKind::Other, QStringLiteral("Tabella o query inesistente: ") + sorgente, 1);
    db::Recordset rs(&CorsiDB);
    rs.open(sorgente);
    rs.setFilter(filtro);
    // One row that passes the filter is enough; none is read.
    const bool trovato = !rs.eof();
    rs.close();
    return trovato;
  } catch (const plat::RuntimeError& e) {
    MostraErrore(QStringLiteral("EsistonoRecord"), e);
  }
  return false;
}

QString StampaElencoPriorita() {
  const QString nome = gPathApp + QStringLiteral("ElencoPrioritaDomanda") + QString::number(gNumDoma) +
                       QStringLiteral(".txt");
  const QString esistente = txt::resolvePath(nome);
  // The old list goes before the new name is chosen, since spellingToCreate would otherwise keep
  // the spelling of an existing case variant.
  if (!esistente.isEmpty()) txt::removeFile(esistente);
  const QString percorso = txt::spellingToCreate(nome);
  txt::LineWriter out;
  if (!out.open(percorso, txt::LineWriter::Truncate))
    throw plat::RuntimeError(
        out.openError() == txt::WriteError::Link ? plat::ErrorKind::PermissionDenied : plat::ErrorKind::PathFileAccess,
        percorso);
  out.writeLine(QStringLiteral("Corso - accorpamento - (priorità) - Sede - denominazione"));
  out.writeLine(QString());
  db::Recordset rs(&CorsiDB);
  rs.open(QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma = ? ORDER BY Priorita"), {gNumDoma});
  for (; !rs.eof(); rs.moveNext()) {
    out.writeLine(NonNull_Str(rs.value(u"Corso")) + QStringLiteral(" ") + NonNull_Str(rs.value(u"Accorp")) +
                  QStringLiteral("  (P. ") + NonNull_Str(rs.value(u"Priorita")) + QStringLiteral(" ) ") +
                  QStringLiteral(" - ") + NonNull_Str(rs.value(u"SedeInteressata")) + QStringLiteral(" - ") +
                  NonNull_Str(rs.value(u"DesQualif")));
  }
  rs.close();
  // Closed first, so that VisLog is given a finished file.
  out.close();
  VisLog(percorso);
  return percorso;
}
