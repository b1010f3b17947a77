#pragma once
// The rows of the site pickers and the look-ups behind them, over the database and plain values.
// Every row carries its site's code: a choice is read from the code, never from the row text, so
// a code wider than its cell neither breaks the layout nor names another site.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/filter.h"

namespace db {
class Connection;
}

struct VoceSede {
  qint64 codice = 0;
  QString testo;
  bool operator==(const VoceSede&) const = default;
};

// Site picker. Code cell of 5, " - ", name cell of 21 (the first 20 characters, then "." when
// the name was longer or a blank), " - ", the type, " - ", the whole address; Null reads as "".
QString RigaComponente(const QVariant& codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo);
// Code cell of 5, " - ", name cell of 21, " - ", address cell of 21, "   (SEDE OCCASIONALE)".
QString RigaSedeOccasionale(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo);
// ATS member's component: the code, " - ", the first 35 characters of the name.
QString RigaComponenteATS(const QVariant& codice, const QVariant& nome);
// Responsible component: the code right-aligned to 3, " - ", the first 35 characters of the name,
// " - ", the type, " - ", the whole address.
QString RigaCompoRes(const QVariant& codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo);

// The operator's components, then its occasional sites, each once and in code order. A site whose
// municipality is unknown is listed too.
QList<VoceSede> SediOperatore(db::Connection& db, const QString& gruppo, qint64 operatore);
// The site to offer first: the first component of the operator that has courses, else the first
// such occasional site, in the order of the views of sites with courses; none when no site has.
std::optional<qint64> SedeConCorsi(db::Connection& db, const QString& gruppo, qint64 operatore);
// True when a course under the filter has a handicap sheet.
bool HaCorsi(db::Connection& db, const db::Filter& filtro);

// The accredited components of an ATS member in the company register's copy, in code order.
QList<VoceSede> ComponentiATS(db::Connection& db, const QString& gruppo, qint64 operatore);
// True when the application already holds that member with that component (0: without one).
bool ComponenteATSPresente(db::Connection& db, int numDoma, const QString& gruppo, qint64 operatore,
                           qint64 componente);

// The operator's components whose municipality is known, in code order.
QList<VoceSede> ComponentiResponsabili(db::Connection& db, const QString& gruppo, qint64 operatore);
