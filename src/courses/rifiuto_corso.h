#pragma once
// A course value refused by the course rules: the message and box to show, the control to take the
// focus and the tab of SSTab1 to bring forward. The checks of a course and the readings of the
// values it stores report the first refusal so; MostraRifiuto shows it on the window.
#include <QString>
#include <exception>

#include "courses/preventivo_spese.h"
#include "platform/ui/interaction.h"

class OperazioniCorsi;

// The tabs of SSTab1 the rules bring forward.
enum SchedaCorso : int { kSchedaAzione = 0, kSchedaParametri = 1, kSchedaSpese = 2, kSchedaPartner = 10, kSchedaDelega = 11 };

struct Rifiuto {
  QString messaggio;
  int icona = ui::vbCritical;
  QString titolo = QStringLiteral("Verifica dati");
  QString fuoco;  // the control's name ("txtNumAll", "txt70P(0)"); "" when the focus stays
  int scheda = kSchedaAzione;
  bool operator==(const Rifiuto&) const = default;
};

// Thrown by the readings below and by a rule's checks; the rule catches it and returns the refusal.
struct CorsoRifiutato : std::exception {
  explicit CorsoRifiutato(Rifiuto r) : rifiuto(std::move(r)) {}
  const char* what() const noexcept override { return "course refused"; }
  Rifiuto rifiuto;
};

// "Il valore indicato per <name> non è valido.", for a value of the control that cannot be stored
// (no number, out of range, too long); focus on the control, its tab.
Rifiuto ValoreNonValido(const QString& controllo);
// The name of a first-year box of the estimate ("txtParam202(0)").
QString ControlloSpesa(Campo campo);

// Readings of a value to store or check; a text that is no number throws CorsoRifiutato with
// ValoreNonValido(controllo). Amounts are Italian numbers; whole numbers round a half to even.
double ImportoDi(const QString& testo, const QString& controllo);
qint32 InteroDi(const QString& testo, const QString& controllo);
// Hours as LeggiOre reads them; "13,5" or "1.000" is refused, never taken as 0 hours.
int OreDi(const QString& testo, const QString& controllo);
// Percentages as LeggiPercentuale reads them; "9,6" is refused, never rounded to 10.
int PercentualeDi(const QString& testo, const QString& controllo);

// Shows a refusal: the normal pointer, the box, then the focus, then the tab.
void MostraRifiuto(OperazioniCorsi& finestra, const Rifiuto& rifiuto);
