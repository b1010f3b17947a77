#pragma once
// The key of a course row: application, operator, site, number and merged-course code. The course
// rules take it from the current application, the chosen site and the labels lblCorso and
// lblAccorp of the window, so that tests can name any course directly.
#include <QString>

#include "platform/db/filter.h"

struct CourseValues;
namespace db {
class Recordset;
}

struct ChiaveCorso {
  int numDoma = 0;
  QString grupOpe;
  qint64 operatore = 0;
  qint64 sede = 0;
  QString corso;
  QString accorp;

  // A course of the chosen site: gNumDoma, gGrOpe, gOper, gSedeInteressata and the number and code.
  static ChiaveCorso DellaSede(const QString& corso, const QString& accorp);
  // The shown course: the chosen site's, with lblCorso and lblAccorp.
  static ChiaveCorso Mostrato(const CourseValues& valori);
  // The current row of a course list (QryCorsi or CorsiProp).
  static ChiaveCorso DellaRiga(const db::Recordset& rs);

  // Corso followed by Accorp: how the window compares courses.
  QString Testo() const { return corso + accorp; }

  // GrupOpe, Operatore and NumDoma: every course of the application.
  db::Filter Domanda() const;
  // And SedeInteressata.
  db::Filter Sede() const;
  // And Corso: the course's cost rows, partners and sub-items, main and merged courses alike.
  db::Filter Numero() const;
  // And Accorp: the course row itself.
  db::Filter Riga() const;
};
