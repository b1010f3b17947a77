/*
 * Filters single key codes and checks or rewrites whole texts, without keeping any state. A key
 * routine returns the code to use, with 0 meaning that the key is dropped; the text routines leave
 * their argument unchanged.
 */
#include "controls/velbox/velbox_rules.h"

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

namespace velbox {

namespace {
// Plain ASCII ranges: digits of other scripts, accented letters and lower case do not count.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isLetter(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
}  // namespace

int TastoSoloTesto(int keyAscii) { return (keyAscii >= '0' && keyAscii <= '9') ? 0 : keyAscii; }

int TastoSoloNumeri(int keyAscii) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return keyAscii;
  if (keyAscii != 13) ui::Beep();
  return 0;
}

int KeyMaiuscolo(int keyAscii) {
  // Codes outside one byte must not reach the cast below, which would turn 0x141 into 0x41, "A".
  if (keyAscii <= 0 || keyAscii > 0xFF) return keyAscii;
  const QString upper = QString(txt::charFrom1252(static_cast<unsigned char>(keyAscii))).toUpper();
  if (upper.size() != 1) return keyAscii;  // no single capital ("ß")
  const int code = txt::byteOf1252(upper.at(0));
  // Some capitals lie outside the set: "µ" becomes the Greek capital Mu, so its own code is kept,
  // while "è" (0xE8) gives 0xC8.
  return code < 0 ? keyAscii : code;
}

QString SostituisciTesto(const QString& text, const QString& find, const QString& replacement) {
  if (find.isEmpty() || !text.contains(find, Qt::CaseSensitive)) return text;
  QString out = text;
  return out.replace(find, replacement, Qt::CaseSensitive);
}

bool VerificaCodiceFiscale(const QString& text) {
  if (text.size() == 11) {
    for (QChar c : text)
      if (!isDigit(c)) return false;
    return true;
  }
  if (text.size() != 16) return false;
  // Positions (from 0) that must hold a letter; the others may hold a digit or a letter.
  static const bool letterOnly[16] = {true, true, true, true, true, true, false, false,
                                      true, false, false, true, false, false, false, true};
  for (int i = 0; i < 16; ++i) {
    const QChar c = text.at(i);
    // A letter passes in every position, a digit only where letterOnly is false: a digit at 6 is
    // accepted, at 8 refused.
    if (!isLetter(c) && (letterOnly[i] || !isDigit(c))) return false;
  }
  return true;
}

}  // namespace velbox
