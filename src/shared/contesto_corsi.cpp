/*
 * Keeps the chosen site and course, and narrows the filters in steps from gFiltroOpe to site to
 * course. Each step combines the filter before it as it stands at the call, so the application is
 * set first, then the site, then the course.
 */
#include "shared/contesto_corsi.h"

#include "shared/contesto.h"

QString gSedeInteressata;
QString gDesSede;
db::Filter gFiltroSede = db::Filter::none();
db::Filter gFiltroSedeCorsiProp = db::Filter::none();
QString gCorso;
QString gAccorp;
QString gCorsoVai;
QString gAccorpVai;
db::Filter gFiltroCorso = db::Filter::none();
db::Filter gFiltroCorsoStampa = db::Filter::none();

void ImpostaSedeInteressata(const QString& codice, const QString& descrizione) {
  gSedeInteressata = codice;
  gDesSede = descrizione;
  bool numero = false;
  const qint64 sede = codice.trimmed().toLongLong(&numero);
  // A code such as "" or "12A" is no number and matches no rows.
  gFiltroSede = numero ? gFiltroOpe && db::eq(QStringLiteral("SedeInteressata"), sede) : db::Filter::none();
}

void ImpostaCorsoCorrente(const QString& corso, const QString& accorp) {
  gCorso = corso;
  gAccorp = accorp;
  gFiltroCorso = gFiltroSede && db::eq(QStringLiteral("Corso"), corso);
  gFiltroCorsoStampa = gFiltroCorso;
}

// "999" gives false and "1000" true.
bool SedeOccasionale(const QString& codice) { return codice.trimmed().size() > 3; }
