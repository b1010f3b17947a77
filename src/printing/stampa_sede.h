#pragma once
// Page 05 of the application: one site at which courses take place, "_VESTRAMIL05.doc". The site
// loops of the full print build it before each site's course pages, with the counter raised for it.
//
// tipoSede "Componente" (kSedeComponente): the operator's component `sede`, read from QryCompo
// (gGrOpe, gOper, the component and the application's NumDoma, since the view repeats a component
// once per application of the operator), which the page leaves closed and without filter. Any
// other kind: the occasional site on which the named recordset QryStSediOcc stands; the page
// neither reopens nor moves it, and `sede` is not used.
//
// "<n1>" the site's code, "<ck1>" to "<ck4>" its kind (SL, UL, UO, SA), "<n2>" to "<n10>" its
// name, municipality, municipality code, postcode, address, phone, fax, e-mail and reference
// person, all bold. A Null prints as the empty text.
//
// Errors, step by step: 91 and 462 end the page without a box; 94 skips the step without a box;
// any other shows "Errore in fase di compilazione file di stampa" and the page goes on (a
// component QryCompo does not hold shows one box per placeholder).
#include <QString>

class SessioneStampa;

inline const QString kSedeComponente = QStringLiteral("Componente");
inline const QString kSedeOccasionale = QStringLiteral("Sedi Occ");

void StampaSede(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma, const QString& tipoSede,
                qint64 sede);
