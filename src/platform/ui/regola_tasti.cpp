#include "platform/ui/regola_tasti.h"

#include "platform/text/cp1252.h"

namespace ui {

int CodiceCarattere(QChar c) {
  const int b = txt::byteOf1252(c);
  return b < 0 ? '?' : b;
}

QString TestoDigitato(const QString& inserito, const RegolaTasto& regola, bool* rifiutato) {
  if (rifiutato) *rifiutato = false;
  QString tenuto;
  for (qsizetype i = 0; i < inserito.size(); ++i) {
    const QChar c = inserito[i];
    const bool aCapo = c == QLatin1Char('\r') || c == QLatin1Char('\n');
    const int codice = aCapo ? 13 : CodiceCarattere(c);
    const int risultato = regola(codice);
    if (risultato == 0) {
      if (rifiutato) *rifiutato = true;
      break;
    }
    if (aCapo && c == QLatin1Char('\r') && i + 1 < inserito.size() && inserito[i + 1] == QLatin1Char('\n')) ++i;
    if (risultato == codice)
      tenuto += aCapo ? QStringLiteral("\r\n") : QString(c);
    else if (risultato == 13)
      tenuto += QStringLiteral("\r\n");
    else
      tenuto += risultato <= 0xFF ? txt::charFrom1252(static_cast<unsigned char>(risultato)) : QChar(char16_t(risultato));
  }
  return tenuto;
}

}  // namespace ui
