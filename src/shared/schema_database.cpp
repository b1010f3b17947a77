/*
 * Builds an installation's database from the embedded SQL files and judges whether an open one
 * matches them. IstruzioniSchema is the single source: CreaDatabaseVuoto executes its statements,
 * TabelleSchema extracts the table names from them, and DifettoBaseDati looks those names up in
 * the catalog. A table added to the SQL is therefore also required of existing databases.
 */
#include "shared/schema_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/text/safe_file.h"

// Kept outside the unnamed namespace because Q_INIT_RESOURCE declares an external function and
// cannot be used inside one.
static void CaricaRisorseSchema() { Q_INIT_RESOURCE(schema); }

namespace {

// Splits SQL text at ";" outside quotes, dropping "--" comments.
QStringList SeparaIstruzioni(const QString& testo) {
  QStringList istruzioni;
  QString corrente;
  QChar apice;  // the open quote, or null outside quotes
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QChar c = testo[i];
    if (!apice.isNull()) {
      corrente += c;
      // A doubled quote closes and reopens at once: in 'a'';b' the ";" is still inside the text.
      if (c == apice) apice = QChar();
    } else if (c == u'\'' || c == u'"') {
      apice = c;
      corrente += c;
    } else if (c == u'-' && i + 1 < testo.size() && testo[i + 1] == u'-') {
      while (i < testo.size() && testo[i] != u'\n') ++i;
      // The inner loop stops on the line end and the outer one steps over it, so it is put back
      // here; otherwise "a--x" followed by "b" on the next line would join as "ab".
      corrente += u'\n';
    } else if (c == u';') {
      if (!corrente.trimmed().isEmpty()) istruzioni << corrente.trimmed();
      corrente.clear();
    } else {
      corrente += c;
    }
  }
  if (!corrente.trimmed().isEmpty()) istruzioni << corrente.trimmed();
  return istruzioni;
}

}  // namespace

QStringList IstruzioniSchema() {
  CaricaRisorseSchema();
  QStringList istruzioni;
  const QDir cartella(QStringLiteral(":/schema"));
  for (const QString& nome : cartella.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    QFile file(cartella.filePath(nome));
    if (!file.open(QIODevice::ReadOnly)) continue;
    istruzioni << SeparaIstruzioni(QString::fromUtf8(file.readAll()));
  }
  return istruzioni;
}

void CreaDatabaseVuoto(const QString& percorso, const QString& chiave) {
  // Stands before the try: when it refuses an existing file, the handler that deletes percorso
  // must not run.
  db::Connection::create(percorso, chiave);
  try {
    db::Connection connessione;
    connessione.open(percorso, chiave, db::OpenMode::Exclusive);
    {
      // One transaction covers the whole schema, and its block ends before the connection is
      // closed.
      db::Transaction transazione(connessione);
      for (const QString& istruzione : IstruzioniSchema()) connessione.execute(istruzione);
      transazione.commit();
    }
    connessione.close();
  } catch (...) {
    // A half-made database must not pass for an installation's database.
    txt::removeFile(percorso);
    throw;
  }
}

QStringList TabelleSchema() {
  // The anchor relies on SeparaIstruzioni having trimmed each statement; an opening quote or
  // bracket is skipped, so CREATE TABLE [Abc] gives Abc.
  static const QRegularExpression creaTabella(QStringLiteral("^CREATE\\s+TABLE\\s+[\"`\\[]?(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
  QStringList tabelle;
  for (const QString& istruzione : IstruzioniSchema()) {
    const QRegularExpressionMatch m = creaTabella.match(istruzione);
    if (m.hasMatch()) tabelle << m.captured(1);
  }
  return tabelle;
}

QString DifettoBaseDati(db::Connection& connessione) {
  // An empty file opens as an empty database and passes every check of the engine.
  if (QFileInfo(connessione.path()).size() == 0) return QStringLiteral("file vuoto");
  try {
    const QString verifica = connessione.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (verifica != QLatin1String("ok")) return verifica;
    const db::Catalog catalogo = connessione.catalog();
    // A view under a table's name counts as the table missing.
    for (const QString& tabella : TabelleSchema())
      if (!catalogo.exists(tabella) || catalogo.isView(tabella)) return QStringLiteral("manca la tabella ") + tabella;
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  }
  return QString();
}
