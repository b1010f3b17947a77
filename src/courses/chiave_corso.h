#pragma once
// The key of a course row: application, operator, site, number and merged-course code. The course
// rules take it from the current application, the chosen site and the labels lblCorso and
// lblAccorp of the window, so that tests can name any course directly.
#include <QString>

#include "platform/db/filter.h"

struct CourseValues;

struct ChiaveCorso {
  int numDoma = 0;
  QString grupOpe;
  qint64 operatore = 0;
  qint64 sede = 0;
  QString corso;
  QString accorp;

  // The shown course: gNumDoma, gGrOpe, gOper, gSedeInteressata, lblCorso, lblAccorp.
  static ChiaveCorso Mostrato(const CourseValues& valori);

  // GrupOpe, Operatore and NumDoma: every course of the application.
  db::Filter Domanda() const;
  // And SedeInteressata.
  db::Filter Sede() const;
  // And Corso: the course's cost rows, partners and sub-items, main and merged courses alike.
  db::Filter Numero() const;
  // And Accorp: the course row itself.
  db::Filter Riga() const;
};
