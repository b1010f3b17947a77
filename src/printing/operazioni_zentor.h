#pragma once
// Operations on an open page that the pages of the "Zentor" templates use (no print run reaches
// them): the heading, a text typed into consecutive table cells, and the end of a page that is
// kept for the end of the run.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/doc/page_document.h"

class PassiPagina;
class SessioneStampa;

// Fills the heading of the open page: "<Intestazione>" the region's heading (gIntestazioneRegione),
// "<NumDoma>" nDoma trimmed, "<Data>" the run's date, "<TIPOSTAMPA>" the print type in bold, "<n1>"
// the caller's value; then the footer "(counter)". A placeholder the template lacks is passed over.
void CompilaIntestazione(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma,
                         const QString& valore);

// The text cut into lines of at most `lunghezza` characters: a line ends at each line break (CR LF,
// CR or LF; one at the very end adds no line) and, within a paragraph, at the last blank that
// keeps it within the length; the blanks at the cut are dropped and a word longer than the length
// is cut where the length ends. An empty paragraph is an empty line; an empty text has no line. A
// length below 1 cuts at line breaks only.
QStringList TagliaInRighe(const QString& testo, int lunghezza);

// Goes to the bookmark and types the lines of TagliaInRighe(testo, lunghezza), at most maxRighe of
// them: the first where the bookmark stands, each further one in the next cell of the table (a
// new row after the last). Returns the number of lines written. 5101 without the bookmark, 4605
// when a further line finds no table.
int ScriviTestoInCelle(SessioneStampa& sessione, const QString& segnalibro, const QString& testo, int lunghezza,
                       int maxRighe);

// Table cells typed one after the other from a bookmark: the first where the bookmark stands,
// each further one the next cell of the table (a new row after the last), its content replaced.
class CelleDaSegnalibro {
 public:
  // Goes to the bookmark: 5101 without it.
  CelleDaSegnalibro(doc::PageDocument& pagina, const QString& segnalibro);
  // The page with its cursor in the next cell, to type there; 4605 outside a table.
  doc::PageDocument& prossima();

 private:
  doc::PageDocument& pagina_;
  bool prima_ = true;
};

// The last steps of a "Zentor" page: its bookmarks removed, the page kept under the counter's
// number for StampaPagineSalvate, and closed. The counter stays as it is.
void ConservaPagina(PassiPagina& passi, SessioneStampa& sessione);

// Three numbers multiplied, the way a cost item's amount is made; 0 when one is no number.
double ProdottoVoce(const QVariant& a, const QVariant& b, const QVariant& c);
