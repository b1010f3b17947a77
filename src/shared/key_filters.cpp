/*
 * Judges one key code at a time and returns the code to keep. The two numeric filters send what
 * they don't accept to one function, which warns where needed and returns 0.
 */
#include "shared/key_filters.h"

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

QString TestoTasto(int codice) {
  if (codice <= 0 || codice > 255) return QString();
  return QString(txt::charFrom1252(static_cast<unsigned char>(codice)));
}

int KeyMaiuscolo(int keyAscii) {
  // Codes with no character pass unchanged; 0 stays 0, so a key already dropped stays dropped.
  if (keyAscii <= 0 || keyAscii > 255) return keyAscii;
  const QString upper = TestoTasto(keyAscii).toUpper();
  // Letters whose capital is no single character of the code page ("ß") stay as typed.
  if (upper.size() != 1) return keyAscii;
  // "à" (224) comes back as "À" (192); "µ" (181) has a capital outside the code page, so it stays
  // 181.
  const int b = txt::byteOf1252(upper[0]);
  return b < 0 ? keyAscii : b;
}

namespace {

int TastoNonNumerico(int keyAscii) {
  // 0: a key an earlier filter already dropped.
  if (keyAscii != 13 && keyAscii != 0) AvvisoNonNumerico();
  return 0;
}

}  // namespace

void AvvisoNonNumerico() {
  ui::Beep();
  ui::MsgBox(QStringLiteral("Carattere non numerico"), ui::vbInformation, QStringLiteral("Campo Numerico"));
}

void AvvisoTroppoLungo() {
  ui::Beep();
  ui::MsgBox(QStringLiteral("Numero troppo lungo"), ui::vbInformation, QStringLiteral("Campo Numerico"));
}

int KeyNumerico(int keyAscii) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == ',' || keyAscii == 8) return keyAscii;
  if (keyAscii == '.') return ',';
  return TastoNonNumerico(keyAscii);
}

int KeyIntero(int keyAscii) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return keyAscii;
  return TastoNonNumerico(keyAscii);
}
