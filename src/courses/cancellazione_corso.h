#pragma once
// Deleting a course: the rows of the database, and the course window's deletion of the shown
// course, which then shows a neighbouring course of the site or, when none is left, the empty
// window with the offer of a new course.
class OperazioniCorsi;
struct ChiaveCorso;
namespace db {
class Connection;
}

// Deletes the course row of the key (with tuttoIlNumero every row of the site with its number: the
// main course and its merged courses). When no row of the site keeps the number any more, its cost,
// partner and sub-item rows go too, and the check-box answers that no course of any application of
// the operator keeps: a course that later takes the number inherits nothing. One transaction.
void CancellaRigheCorso(db::Connection& c, const ChiaveCorso& chiave, bool tuttoIlNumero);

// Deletes the shown course (the current row of rsQryCorsi) and shows the next course of the list,
// or the previous one when it was the last. With no course left the window goes to its no-course
// state before the deletion, and afterwards asks " Nessun corso " / " Vuoi inserirne uno ? ", whose
// Yes presses Inserisci. An error shows "Errore in Corsi.CancellaCorso - ..." and ends the
// deletion; what was done stays done.
void CancellaCorso(OperazioniCorsi& finestra);

// The window's no-course state: NessunCorso, the fields cleared, the no-course buttons, the
// navigation off, the inputs disabled.
void StatoNessunCorso(OperazioniCorsi& finestra);
