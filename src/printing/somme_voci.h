#pragma once
// Amount of one cost item of a course at a site, summed over the main course and its merged
// courses: the product of three numeric columns of CorsiProp. A row with a Null in any of the
// three columns adds nothing.
#include <QString>

#include "platform/db/filter.h"

// filtro: the site filter of the course window; corso: the course number ("0001").
double CalcolaImportoA11(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA12(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA21(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA22(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA31(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA32(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA41(const db::Filter& filtro, const QString& corso);
double CalcolaImportoA42(const db::Filter& filtro, const QString& corso);
double CalcolaImportoB1(const db::Filter& filtro, const QString& corso);
double CalcolaImportoB2(const db::Filter& filtro, const QString& corso);
