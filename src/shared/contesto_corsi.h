#pragma once
// The chosen site and the shown course. The site picker makes a site current before it opens the
// course window; the course window makes a course current whenever it shows one. The course
// rules, the print of one course and the partner sheet read them.
#include <QString>

#include "platform/db/filter.h"

// Code of the chosen site as text: a component below 1000, an occasional site from 1000 on.
extern QString gSedeInteressata;
// The rest of the site picker's entry: name, type or address, "(SEDE OCCASIONALE)".
extern QString gDesSede;
// gFiltroOpe AND SedeInteressata = the chosen site.
extern db::Filter gFiltroSede;
// gFiltroCorsiProp AND SedeInteressata = the chosen site: the operator's courses there, whatever
// the application. The site picker sets it.
extern db::Filter gFiltroSedeCorsiProp;

// Corso and Accorp of the shown course; "" while none is shown.
extern QString gCorso;
extern QString gAccorp;
// The course the course window's Vai goes to: Corso and Accorp of the course chosen in the course
// list (EleCorsi), the shown course when the list was cancelled. Set by Vai from the list's answer.
extern QString gCorsoVai;
extern QString gAccorpVai;
// gFiltroSede AND Corso = gCorso: the course's cost rows, partners and sub-items, main and merged
// courses alike (no Accorp).
extern db::Filter gFiltroCorso;
// The same condition, read by the print of one course.
extern db::Filter gFiltroCorsoStampa;

// Makes a site current: gSedeInteressata, gDesSede and gFiltroSede (on the current application).
void ImpostaSedeInteressata(const QString& codice, const QString& descrizione);
// Makes a course current: gCorso, gAccorp, gFiltroCorso and gFiltroCorsoStampa.
void ImpostaCorsoCorrente(const QString& corso, const QString& accorp);
// A site code of more than three characters is an occasional site.
bool SedeOccasionale(const QString& codice);
