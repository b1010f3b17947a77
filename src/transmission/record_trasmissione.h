#pragma once
// The record writers of the transmission file, called in this order by ScriviFileTrasmissione.
// Each writes its lines through s and returns true when they are written; on failure it has shown
// its own box ("ANOMALIA" text or the module's error box titled with its name).
//
// Group and operator select the operator's rows (the group as text, the operator as a number);
// the readers of sites, laboratories, hours and courses also keep to the application's own rows.
#include <QString>

class ScritturaTrasmissione;

// Header: "Z", the kind of attachment, the codes, the arguments unchanged, NumDoma, the date.
bool ScriviRec_Z(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);

// Operator (Installazione row of NumDoma) and its legal seat (QrySedLeg).
bool ScriviRec_A(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);
bool ScriviRec_B(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);

// Sites: components holding courses, occasional sites holding courses, responsible components
// holding none; laboratories and hours of the components.
bool ScriviRec_C(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);
bool ScriviRec_L(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);
bool ScriviRec_M(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);

// One line per cost row (course year): the course (E) and its cost estimate (F).
bool ScriviRec_E(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);
bool ScriviRec_F(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore);

// Delegations, partners, ticked expense sub-items, members of the association: no line when
// there is no row.
bool ScriviRec_I(ScritturaTrasmissione& s, int NumDoma);
bool ScriviRec_P(ScritturaTrasmissione& s, int NumDoma);
bool ScriviRec_Q(ScritturaTrasmissione& s, int NumDoma);
bool ScriviRec_T(ScritturaTrasmissione& s, int NumDoma);
