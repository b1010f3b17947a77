#pragma once
// How the cost estimate of a course reads the texts of its boxes and writes its figures, always in
// Italian (decimal comma, thousands point) whatever the machine's settings.
#include <QString>
#include <optional>

// The amount reading: an Italian number, blanks and line breaks around it allowed ("1.234,50\r\n").
// A lone comma reads as 0, so that a box where only the comma has been typed so far counts as
// nothing instead of failing. False when the text is no number (the empty text included).
bool LeggiImporto(const QString& testo, double& valore);
// The guarded amount reading: a text that is no number counts as 0.
double ImportoOZero(const QString& testo);
// The guarded whole-number reading: the amount reading rounded to a whole number, a half going to
// the even neighbour (12,5 gives 12, 13,5 gives 14); a text that is no number counts as 0.
double InteroOZero(const QString& testo);
// The whole-number reading of a value to store: the amount reading rounded to a whole number, a half
// going to the even neighbour. False when the text is no number or the result is beyond 32 bits.
bool LeggiIntero(const QString& testo, qint32& valore);
// Hours are whole: the digits of the box, blanks and line breaks around them allowed; an empty box
// is 0 hours. False for anything else ("13,5", "1.000", "12a", more than nine digits), which the
// checks refuse, so the hours stored and checked are those the estimate counted.
bool LeggiOre(const QString& testo, int& ore);
// The estimate's reading of the hours (line total, changes): anything else counts as 0 hours.
int OreIntere(const QString& testo);
// Percentages are whole too, read as the hours are: "9,6" is refused where it is checked or stored,
// and counts as 0 in the split and its rounding rest, so the window never shows a share that the
// checks and the row would take as another number.
bool LeggiPercentuale(const QString& testo, int& percentuale);
int PercentualeIntera(const QString& testo);

// The amount format "#,##0.00": 1234.5 gives "1.234,50", 0 gives "0,00" (a half away from zero).
QString TestoImporto(double valore);
// The editing format "###0.00": 1234.5 gives "1234,50".
QString TestoImportoInModifica(double valore);
// Hours and other counts as plain numbers: no thousands points, decimals only where there are some.
QString TestoNumero(double valore);

// An amount that arrives whole in a cost box (pasted, dropped), blanks and line breaks around it
// gone: digits with thousands points between groups of three and a decimal comma ("1.234,50",
// "40.000,00", "1234,5"), as the clerk would type it into the entered box: without its points and
// with nothing added ("1234,50", "40000,00", "1234,5"), so that the box's limit counts it as it
// counts typing, however many digits. None for any other text: a sign or an exponent, which no
// key types; a point that parts no thousands ("1.5", "12.34", "0.500"), which would read as
// another amount.
std::optional<QString> ImportoIncollato(const QString& testo);

// Entering a cost box: "1.234,50" becomes "1234,50"; a text that is no number stays as it is.
// The window then selects the whole text.
QString FormattaImportoInModifica(const QString& testo);
// Leaving a cost box: "1234,5" becomes "1.234,50" and an empty text "0,00"; a text that is no
// number ("1,000,50" pasted) stays as it is, for the checks to refuse, never a silent 0,00.
QString FormattaImporto(const QString& testo);
// Entering a percentage box or the total hours: a text that reads as 0 is emptied, any other text
// stays. Leaving it: an empty text becomes "0".
QString SvuotaSeZero(const QString& testo);
QString ZeroSeVuoto(const QString& testo);
