#pragma once
// Loading a stored course into the course window: the reverse of the course record.
class OperazioniCorsi;

// Shows the current row of rsQryCorsi (the course list of the chosen site, filtered with
// gFiltroSede) in the window: gCorso, gAccorp, gFiltroCorso and gFiltroCorsoStampa name it; the
// lists take their entries by the rebuilt texts in the order of the action cascade (each selection
// refills the lists below it); when CorsoSalvato, the year-1 cost row fills the estimate (amounts
// "##,##0.00"; a course without the row shows it empty, and its next save stores it); then the
// questionnaire answers (CaricaChk), the check boxes, the options, the partner and sub-item grids,
// the delegation texts, IniSpese and, unless the application is printed, BloccaComboAzione. The
// catalogue lists, txtParam2124 and the later years keep what they show. A text column holding Null
// shows as "". Any error of a step (a stored code missing from its list, a recipient missing from
// Destin) goes to the course-anomaly box titled "AggControl", whose Yes deletes the course rows of
// the shown number and whose Retry runs the step again.
void AggControl(OperazioniCorsi& finestra);
