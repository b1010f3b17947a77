/*
 * Judges the form of an e-mail address in two ways: as a yes or no, with an optional message box,
 * and as the text of the first broken rule. Both rely on regoleComuni; ControllaIndirizzoEMail
 * first adds its own tests on single characters. ControllaEMail also leaves its answer in
 * gEMailValida.
 */
#include "shared/email_check.h"

#include <QVariant>
#include <QWidget>

#include "platform/ui/interaction.h"

bool gEMailValida = false;

namespace {

// Rules shared by both checks: one "@", not first, then a "." neither right after it nor last.
enum class Esito { Ok, SenzaChiocciola, SenzaPunto, PuntoUltimo, ChiocciolaPrima, DueChiocciole };

Esito regoleComuni(const QString& s) {
  const qsizetype at = s.indexOf('@');
  if (at < 0) return Esito::SenzaChiocciola;
  const qsizetype punto = s.indexOf('.', at + 1);
  if (punto < 0 || punto == at + 1) return Esito::SenzaPunto;
  if (punto == s.size() - 1) return Esito::PuntoUltimo;
  if (at == 0) return Esito::ChiocciolaPrima;
  if (s.indexOf('@', at + 1) >= 0) return Esito::DueChiocciole;
  return Esito::Ok;
}

}  // namespace

bool EMailAccettabile(const QString& indirizzo) {
  if (regoleComuni(indirizzo) != Esito::Ok) return false;
  // Refuses a text that still begins with the 16 characters of the caption, in any letter case,
  // even when the rest has the form of an address.
  return indirizzo.left(16).toUpper() != QLatin1String("INDIRIZZO E-MAIL");
}

bool ControllaEMail(QWidget* casella) {
  // A null box counts as an empty text: it is refused with the message, and no focus is moved.
  const QString testo = casella ? casella->property("text").toString() : QString();
  gEMailValida = EMailAccettabile(testo);
  if (!gEMailValida) {
    ui::MsgBox(QStringLiteral("E' indispensabile indicare un 'indirizzo e-mail valido."),
               ui::vbInformation + ui::vbOKOnly, QStringLiteral("Indirizzo e-mail"));
    if (casella) ui::service().setFocus(casella);
  }
  return gEMailValida;
}

QString ControllaIndirizzoEMail(const QString& s) {
  if (s.contains(','))
    return QStringLiteral("L'indirizzo e-mail non può contenere virgole.");
  if (s.contains(' '))
    return QStringLiteral("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine o internamente.");
  if (s.contains('/'))
    return QStringLiteral("L'indirizzo e-mail non può contenere il carattere '/'.");
  if (s.contains(QLatin1String("..")))
    return QStringLiteral("L'indirizzo e-mail non può contenere punti consecutivi.");
  const Esito e = regoleComuni(s);
  switch (e) {
    case Esito::SenzaChiocciola:
      return QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'.");
    case Esito::SenzaPunto:
      return QStringLiteral(
          "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'");
    case Esito::PuntoUltimo:
      return QStringLiteral("Dopo l'ultimo '.' deve essere specificato il provider (es. 'it', 'com', ecc.)");
    default:
      break;
  }
  if (e == Esito::ChiocciolaPrima || s.startsWith('.'))
    return QStringLiteral(
        "L'indirizzo e-mail deve iniziare con il proprio user-name (es. 'mario.rossi', 'mrossi', ecc.)");
  if (e == Esito::DueChiocciole)
    return QStringLiteral("L'indirizzo e-mail non può contenere più di 1 carattere '@'.");
  return QString();
}
