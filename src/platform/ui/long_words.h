#pragma once
// Text wrapped at its words keeps every character in view only while no word is wider than its
// room: a longer word (an address, a path) gets places where it may break.
#include <QString>

class QFontMetricsF;
class QWidget;

namespace ui {

// The text with an invisible break inside each word wider than `width`, wherever the word reaches
// that width: no piece between breaks or blanks is wider.
QString breakLongWords(const QString& text, const QFontMetricsF& metrics, qreal width);
// The text as it was before breakLongWords.
QString withoutBreaks(const QString& text);

// While `owner` lives, text copied from it to the clipboard (a box's text selected and copied)
// loses the breaks breakLongWords put in: an address pasted elsewhere is the address.
void keepCopiesWhole(QWidget& owner);

}  // namespace ui
