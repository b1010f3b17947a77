#pragma once
// What the user reads of a shown window's label: the whole text, or a test failure that says which
// line is cut.
class QComboBox;
class QLabel;
class QMessageBox;
class QWidget;

namespace test {

// The label's text laid out as the label lays it out (its font, its width, wrapped at word
// boundaries when it wraps) fits its contents: no line wider, no more lines than its height holds;
// and the label lies inside `finestra`. Both shown.
void TestoIntero(const QLabel& etichetta, const QWidget& finestra);

// The same for the text of a message box.
void TestoIntero(const QMessageBox& box);

// The list a drop-down box opens, as the user sees it: opened (showPopup), in the box's font, no
// item cut (each item's text as wide as that font draws it fits the list's inside, nothing elided),
// the list inside the screen. Closed again afterwards.
void VociIntere(QComboBox& lista);

}  // namespace test
