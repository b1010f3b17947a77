#pragma once
// Pieces shared by the final-print and send windows: a picture button with the label beside it
// that acts as the button, and the frame of the selected operator.
#include <QString>
#include <functional>

class QGroupBox;
class QWidget;
namespace ui {
class ClickLabel;
class PictureButton;
}  // namespace ui

// The button `nome` with its pictures (the disabled one by default `immagine` + "D") and its twin
// label `etichetta`; both run azione, the label only while the button is enabled. The label is
// Tahoma 9 in colore (blue unless the window's design says otherwise).
ui::PictureButton* PulsanteConEtichetta(QWidget* finestra, const QString& nome, const QString& immagine,
                                        const QString& etichetta, const QString& testo,
                                        const std::function<void()>& azione, const QString& disabilitata = QString());

// " Operatore selezionato": the current operator's group, code and name.
QGroupBox* RiquadroOperatore(QWidget* finestra);
