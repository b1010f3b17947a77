#pragma once
// Merged courses: rows with the number of a main course (Accorp "0") at the same site and another
// Accorp. They take the main course's ten cost parameters whenever it is saved from the window, and
// keep every other value of their own. No command creates one: the database holds them.
#include <QStringList>

struct ChiaveCorso;
namespace db {
class Connection;
}

// a11_ParamA1 .. b2_ParamB2: the parameters a merged course takes from its main course.
const QStringList& ParametriAccorpati();

// True when `principale` is a main course (Accorp "0") and a row of the operator at the site has its
// number and another Accorp, in any application (so a merged course of another application counts,
// and the copy then finds nothing to write). False at once for any other Accorp.
bool EsistonoAccorpati(db::Connection& c, const ChiaveCorso& principale);
// Gives the merged courses of the main course in its application the stored values of its ten
// parameters (Null as Null), in one transaction; returns how many were written.
int CopiaParametriAccorpati(db::Connection& c, const ChiaveCorso& principale);
