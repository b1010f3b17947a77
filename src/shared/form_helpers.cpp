/*
 * Fills, centres and checks controls, and puts insertion rules on text boxes through the ui
 * functions. A plain key filter is wrapped as a rule that ignores the box's text, then takes the
 * number or the text route depending on which filter it is.
 */
#include "shared/form_helpers.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "platform/ui/interaction.h"
#include "shared/key_filters.h"

void ImpostaCasella(QLineEdit* casella, const QString& testo) { ui::ScriviCasella(casella, testo); }

void CentraForm(QWidget* finestra) {
  if (!finestra) return;
  QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
  if (!schermo) return;
  // A window its code never sized takes its layout's size only when first shown: centre that size.
  if (!finestra->testAttribute(Qt::WA_Resized) && finestra->layout()) finestra->adjustSize();
  const QRect area = schermo->geometry();
  const QSize dim = finestra->frameGeometry().size();
  // The area's origin matters on a second screen: with x 1920 and width 1280, a frame 800 wide
  // goes to 1920 + 240 = 2160.
  finestra->move(area.x() + (area.width() - dim.width()) / 2, area.y() + (area.height() - dim.height()) / 2);
}

bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio) {
  if (!controllo) return true;
  // Qt's boxes name the property "text", the program's own controls "Text".
  QVariant testo = controllo->property("text");
  if (!testo.isValid()) testo = controllo->property("Text");
  // A control with neither property gives an invalid variant, whose text is empty, so it fails the
  // check.
  if (!testo.toString().isEmpty()) return true;
  ui::service().resetCursor();
  ui::MsgBox(messaggio, ui::vbCritical, QStringLiteral("Verifica dati"));
  ui::service().setFocus(controllo);
  return false;
}

void FiltraCasella(QLineEdit* casella, ui::RegolaInserimento regola) { ui::RegolaCasella(casella, std::move(regola)); }

void FiltraNumero(QLineEdit* casella, ui::RegolaInserimento regola, ui::LetturaNumero lettura) {
  ui::RegolaCasella(casella, std::move(regola), ui::Numero{std::move(lettura), AvvisoNonNumerico, AvvisoTroppoLungo});
}

void FiltraCasella(QLineEdit* casella, int (*filtro)(int)) {
  ui::RegolaInserimento regola = [filtro](const QString&) { return ui::RegolaTasto(filtro); };
  // The filter is recognised by its address: another numeric filter must be named here to get the
  // number box's handling.
  if (filtro == KeyNumerico || filtro == KeyIntero) FiltraNumero(casella, std::move(regola));
  else FiltraCasella(casella, std::move(regola));
}

bool EntraOEsce(const QFocusEvent& evento) {
  return evento.reason() != Qt::ActiveWindowFocusReason && evento.reason() != Qt::PopupFocusReason;
}
