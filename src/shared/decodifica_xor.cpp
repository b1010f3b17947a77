/*
 * Combines each character's code page byte with one key; a character without such a byte is
 * treated as '?'.
 */
#include "shared/decodifica_xor.h"

#include "platform/text/cp1252.h"

QString DecodificaXor(const QString& testo, quint8 chiave) {
  QString risultato;
  risultato.reserve(testo.size());
  for (QChar c : testo) {
    const int codice = txt::byteOf1252(c);
    risultato += txt::charFrom1252(static_cast<unsigned char>((codice < 0 ? '?' : codice) ^ chiave));
  }
  return risultato;
}
