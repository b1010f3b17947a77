#pragma once
// The first-year cost estimate of a course and its hours, as the course window shows them while the
// user types: three cost lines, their year total, its split into the items a) to e) by percentages
// with the rounding rest on b), and the hours frame.
//
// The window binds it this way. It holds the texts of every box and label of the estimate, named by
// Campo and indexed by year like the window's control arrays (frmAnno(0..2); only year 0 is live,
// the others keep their design texts). The change handler of a box calls Imposta with the box's
// new text; Imposta recomputes everything that depends on it, as the chain of change events would,
// and the window then writes every shown text back from Testo (with the widgets' signals blocked:
// the calculator has already run the chain). Loading a course is the same: AzzeraSpese, then one
// Imposta per stored value, then IniSpese. The cost boxes format themselves on focus with
// FormattaImportoInModifica and FormattaImporto, the percentage boxes with SvuotaSeZero and
// ZeroSeVuoto (importi.h); their keys go through KeyNumerico, the hour boxes' through KeyIntero.
// No text a user can type makes it fail, and nothing shows a box except IniSpese when its look-up
// fails.
#include <QString>
#include <array>
#include <functional>
#include <span>

enum class Campo {
  // One per year frame.
  Param202,     // txtParam202: "Spese Preparazione"
  Param2124,    // txtParam2124: "Gestione della ricerca" (hidden in the first year)
  Param221,     // txtParam221: "Formazione Specialistica", rate
  NumOre221,    // txtNumOre221: its hours
  NumAll221,    // txtNumAll221: its students, never written
  Tot215,       // lblTot215: its line total
  Param75,      // txtParam75: "Tutoring Individualizzato", rate
  NumOre75,     // txtNumOre75
  NumAll75,     // txtNumAll75
  Tot75,        // lblTot75
  TotAnno,      // lblTotAnno: the year total
  P70, P71, P72, P73, P74,  // txt70P .. txt74P: percentages of a) to e)
  I70, I71, I72, I73, I74,  // txt70 .. txt74: their amounts, written by the computation
  Tot,          // lblTot: the total that is split
  // One for the course: the hours frame "Annuale".
  TotIter,       // txtTotIter
  OreFormazione, // txtOreFormazione
  OreTutoring,   // txtOreTutoring
};

// The control's name in the window ("txtParam202", "lblTot", "txt71P").
const char* NomeControllo(Campo campo);

// The first-year estimate of a course that has no cost row yet, as a new course starts it: "0,00"
// in the cost boxes, "0" in the hours and the percentages, in the order they are written. These are
// the eleven boxes the cost row stores or, for txtParam2124, stands beside.
struct SpesaIniziale {
  Campo campo;
  const char* testo;
};
std::span<const SpesaIniziale> SpeseIniziali();

// What IniSpese leaves to the window to do with the cost tabs 2 to 4 and the frame frmAnno(0).
enum class SchedeSpese {
  Invariate,   // nothing: no course shown and none being entered
  Spente,      // tabs 2, 3, 4 off (no duration chosen)
  PrimoAnno,   // tabs 3, 4 off; tab 2 on and frmAnno(0) enabled
};

class PreventivoSpese {
 public:
  static constexpr int kAnni = 3;  // the year frames of the window

  // Every box and label with its design text.
  PreventivoSpese();

  const QString& Testo(Campo campo, int anno = 0) const;
  // A box took a new text (typed, loaded or written by the window): the change event. The hours
  // frame ignores anno. An amount box, a student box of tutoring or txtTotIter runs nothing.
  void Imposta(Campo campo, int anno, const QString& testo);
  // The text of cmbDurata, the course's duration in years ("" when none is chosen).
  void ImpostaDurata(const QString& durata) { durata_ = durata; }

  // Line totals, year total, the total to split and the split of year anno, each with what
  // follows it in the chain.
  void CalcolaTotFormazione(int anno);
  void CalcolaTotTutoring(int anno);
  void CalcolaTotAnno(int anno);
  void AggiornaTotPreventivo(int anno);
  void CalcolaImportiPercentuali(int anno);
  // Moves the rounding rest into b) for each year of the duration, among the year frames, whose
  // five percentages add up to 100. The caller that stores the estimate runs it first too.
  void ArrotondaSpese();
  void CalcolaTotOreIter();

  // Clears the estimate and the hours; the window disables FrmDurataAnnuale and frmAnno(0).
  void AzzeraSpese();
  // Makes the estimate available for the chosen duration; for a new course without a year-1 cost
  // row writes the zero defaults. nessunaSpesaAnno1 tells whether the shown course has no cost row
  // for year 1; it is asked only for a new course. When it fails (a database error), the box
  // "Errore in Corsi.IniSpese - ..." is shown and what was decided so far is returned.
  SchedeSpese IniSpese(bool nessunCorso, bool nuovoCorso, const std::function<bool()>& nessunaSpesaAnno1);

 private:
  QString& Rif(Campo campo, int anno);
  void TotaleRiga(Campo tariffa, Campo ore, Campo allievi, Campo totale, int anno);
  bool AnnoCompleto(int anno) const;

  static constexpr int kCampiAnno = static_cast<int>(Campo::TotIter);
  std::array<std::array<QString, kCampiAnno>, kAnni> anni_;
  std::array<QString, 3> ore_;
  QString durata_;
};

// The sending routine for the outside course system: it does nothing and leaves both texts as
// they are.
void InviaNebrix(QString& proxy, QString& porta);
