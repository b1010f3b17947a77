#pragma once
// The program's one database connection CorsiDB and the data environment DE with its 74 named
// commands, one per table or stored query, each with its recordset "rs" + name; CmdQuery for
// ad-hoc SQL; the shared work recordset gRsComune.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

extern db::Connection CorsiDB;
extern db::Recordset gRsComune;

// One named command: its name, its source (the table or query; "" for CmdQuery) and its recordset.
struct ComandoDE {
  QString nome;
  QString sorgente;
  db::Recordset rs;
  explicit ComandoDE(const QString& n, const QString& s) : nome(n), sorgente(s) { rs.setSource(s); }
};

class DataEnvironment {
 public:
  DataEnvironment();
  // Commands numbered from 1, in the order of the list.
  int count() const { return static_cast<int>(comandi_.size()); }
  ComandoDE& comando(int numero);
  // By command name, with or without the "rs" prefix, or by table name; case-insensitive.
  // Throws db::Error(NoSuchField, 3265) for an unknown name.
  ComandoDE& comando(QStringView nome);
  db::Recordset& rs(QStringView nome) { return comando(nome).rs; }
  db::Recordset& rsCmdQuery() { return rs(u"CmdQuery"); }
  bool esiste(QStringView nome) const;
  QStringList nomi() const;

 private:
  int indice(QStringView nome) const;
  std::vector<std::unique_ptr<ComandoDE>> comandi_;
};

extern DataEnvironment DE;

// True for the name of a decoding table (the read-only reference data loaded from table files),
// in any letter case.
bool TabellaDiDecodifica(QStringView nome);

// The installation's usual opening: exclusive when gTipoInstallazione is exactly "StandAlone",
// shared otherwise.
db::OpenMode ModoUsuale();
// The usual opening (ModoUsuale) on gPathDB with the installation's password; then
// RicollegaComandiDE. Errors (db::Error) reach the caller.
void ApriConnessione();
// Closes CorsiDB and opens it exclusively, then RicollegaComandiDE. Errors reach the caller.
void ApriConnessioneEsclusiva();
// Closes CorsiDB and opens it exclusively, then RicollegaComandiDE. False on any error, the
// connection closed; with mostraErrore the error box first.
bool ApriDBEsclusivo(bool mostraErrore);
// Binds every command's recordset, then gRsComune, to CorsiDB; a closed one also drops the filter
// and sort it kept, so that after a restore or a reopening it opens on every row.
void RicollegaComandiDE();
