#pragma once
// Page 04 of the application: the members of the temporary association (ATS), "_VESTRAMIL04.doc".
// The full print builds it after the operator page, only when the application has members, with
// the counter raised for it; a print of one course never does.
//
// The members (QryATSAtt of gNumDoma, through its named recordset, sorted "Capofila desc, GrupOpe,
// Operatore, Componente" as the ATS window lists them) fill the table from its first body row, the
// one with the bookmark "SezATS", one row each: "group - operator", the name, a mark for the lead
// member, a mark for a component given, the component's code. The page may run over several
// sheets: its footer numbers them from the counter on, and the counter ends on the number of its
// last sheet (4 and three sheets: 4, 5, 6, and the counter at 6).
//
// Errors, step by step, titled "Errore in fase di stampa": 91 and 462 set the session's stop flag
// and end the page without a box (the full print then stops); 3709 binds the recordset to CorsiDB
// again and runs the step again; 94 skips the step without a box; any other shows its box and the
// page goes on.
#include <QString>

class SessioneStampa;

void StampaATS(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
