#include "platform/ui/regola_tasti.h"

#include <QKeyEvent>

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

namespace ui {

namespace {

bool ACapo(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// One character as the platform typed it: a pair of surrogates is one character outside the code page.
qsizetype Lunghezza(const QString& testo, qsizetype i) {
  return testo[i].isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate() ? 2 : 1;
}

// What goes into the box for the character the rule answered with `risultato`.
QString Messo(QStringView carattere, int codice, int risultato) {
  if (risultato == codice) return carattere.toString();
  if (risultato == 13) return QStringLiteral("\r\n");
  return risultato <= 0xFF ? QString(txt::charFrom1252(static_cast<unsigned char>(risultato)))
                           : QString(QChar(char16_t(risultato)));
}

}  // namespace

int CodiceCarattere(QChar c) {
  const int b = txt::byteOf1252(c);
  return b < 0 ? '?' : b;
}

QString TestoDelTasto(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers();
  if ((m & Qt::MetaModifier) || ((m & Qt::ControlModifier) && !(m & Qt::AltModifier))) return {};
  const QString testo = e.text();
  for (qsizetype i = 0; i < testo.size(); i += Lunghezza(testo, i)) {
    const QChar c = testo[i];
    if (!c.isPrint() && !c.isHighSurrogate() && c.category() != QChar::Other_PrivateUse) return {};
    if (c.isHighSurrogate() && Lunghezza(testo, i) == 1) return {};
  }
  return testo;
}

std::unique_ptr<QKeyEvent> SenzaTesto(const QKeyEvent& e) {
  if (e.text().isEmpty() || !TestoDelTasto(e).isEmpty()) return nullptr;
  return std::make_unique<QKeyEvent>(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                                     e.nativeModifiers(), QString(), e.isAutoRepeat(), static_cast<quint16>(e.count()),
                                     e.device());
}

QString TestoBattuto(const QString& tasto, const RegolaTasto& regola, bool codicePagina) {
  QString preso;
  for (qsizetype i = 0, n = 0; i < tasto.size(); i += n) {
    n = Lunghezza(tasto, i);
    const QStringView carattere = QStringView(tasto).mid(i, n);
    const bool fuori = n > 1 || txt::byteOf1252(tasto[i]) < 0;
    const int codice = fuori ? '?' : CodiceCarattere(tasto[i]);
    const int risultato = regola ? regola(codice) : codice;
    if (risultato == 0) continue;
    if (fuori && codicePagina) {
      Beep();
      continue;
    }
    preso += Messo(carattere, codice, risultato);
  }
  return preso;
}

std::optional<QString> TestoIntero(const QString& arrivato, const RegolaTasto& regola, const Accoglienza& casella) {
  const int avvisi = AvvisiDati();
  // The rule's own message or beep is the refusal; a rule that refuses silently gets the box's beep.
  const auto rifiuta = [avvisi]() -> std::optional<QString> {
    if (AvvisiDati() == avvisi) Beep();
    return std::nullopt;
  };
  // What no rule may let in is refused before the rule sees any character: a rule may act on the
  // characters it is shown (a box it empties), and none of this text reaches the box.
  for (const QChar c : arrivato)
    if (ACapo(c) ? !casella.righe : c.category() == QChar::Other_Control) return rifiuta();
  QString preso;
  for (qsizetype i = 0, n = 0; i < arrivato.size(); i += n) {
    n = Lunghezza(arrivato, i);
    const QChar c = arrivato[i];
    const bool aCapo = ACapo(c);
    if (aCapo && c == QLatin1Char('\r') && i + 1 < arrivato.size() && arrivato[i + 1] == QLatin1Char('\n')) n = 2;
    const QStringView carattere = QStringView(arrivato).mid(i, n);
    const bool fuori = !aCapo && (n > 1 || txt::byteOf1252(c) < 0);
    const int codice = aCapo ? 13 : fuori ? '?' : CodiceCarattere(c);
    const int risultato = regola ? regola(codice) : codice;
    if (risultato == 0 || (fuori && casella.codicePagina)) return rifiuta();
    preso += aCapo && risultato == 13 ? QStringLiteral("\r\n") : Messo(carattere, codice, risultato);
  }
  if (casella.spazio && preso.size() > *casella.spazio) {
    if (casella.numero) return rifiuta();
    preso.truncate(std::max<qsizetype>(*casella.spazio, 0));
    if (preso.endsWith(QLatin1Char('\r'))) preso.chop(1);  // never half a line break
  }
  return preso;
}

}  // namespace ui
