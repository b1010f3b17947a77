#include "platform/ui/regola_tasti.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

namespace ui {

namespace {

bool ACapo(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// One character as the platform typed it: a pair of surrogates is one character outside the code page.
qsizetype Carattere(QStringView testo, qsizetype i) {
  return testo[i].isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate() ? 2 : 1;
}
// The same, and CR LF is one line break.
qsizetype Passo(QStringView testo, qsizetype i) {
  return testo[i] == QLatin1Char('\r') && i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n') ? 2
                                                                                                  : Carattere(testo, i);
}

bool Fuori(QStringView carattere) { return carattere.size() > 1 || txt::byteOf1252(carattere[0]) < 0; }

// What goes into the box for the character the rule answered with `risultato`.
QString Messo(QStringView carattere, int codice, int risultato) {
  if (risultato == codice) return carattere.toString();
  if (risultato == 13) return QStringLiteral("\r\n");
  return risultato <= 0xFF ? QString(txt::charFrom1252(static_cast<unsigned char>(risultato)))
                           : QString(QChar(char16_t(risultato)));
}

// The text less the line end that ends a copied cell.
QStringView SenzaFineCella(QStringView testo) {
  if (testo.endsWith(u"\r\n")) return testo.chopped(2);
  return testo.endsWith(u'\n') ? testo.chopped(1) : testo;
}

// A number less the blanks and line breaks around it.
QStringView Nudo(QStringView testo) {
  const auto vuoto = [](QChar c) { return c == QLatin1Char(' ') || ACapo(c); };
  while (!testo.isEmpty() && vuoto(testo.front())) testo = testo.sliced(1);
  while (!testo.isEmpty() && vuoto(testo.back())) testo.chop(1);
  return testo;
}

// How much of the text fits the room, each line break counted as the CR LF it becomes in a box of
// several lines: never half a character or half a line break.
qsizetype Entra(QStringView testo, qsizetype spazio, bool righe) {
  qsizetype usato = 0, i = 0;
  while (i < testo.size()) {
    const qsizetype n = Passo(testo, i);
    const qsizetype messo = righe && ACapo(testo[i]) ? 2 : n;
    if (usato + messo > spazio) break;
    usato += messo;
    i += n;
  }
  return i;
}

}  // namespace

int CodiceCarattere(QChar c) {
  const int b = txt::byteOf1252(c);
  return b < 0 ? '?' : b;
}

bool Scrivibile(QStringView carattere) {
  char32_t u = 0;
  if (carattere.size() == 1 && !carattere[0].isSurrogate())
    u = carattere[0].unicode();
  else if (carattere.size() == 2 && carattere[0].isHighSurrogate() && carattere[1].isLowSurrogate())
    u = QChar::surrogateToUcs4(carattere[0], carattere[1]);
  else
    return false;
  return QChar::isPrint(u) || QChar::category(u) == QChar::Other_PrivateUse;
}

QString TestoDelTasto(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers();
  if ((m & Qt::MetaModifier) || ((m & Qt::ControlModifier) && !(m & Qt::AltModifier))) return {};
  // Each character is a key of its own: one that makes no character types nothing.
  const QString testo = e.text();
  QString battuto;
  for (qsizetype i = 0, n = 0; i < testo.size(); i += n) {
    n = Carattere(testo, i);
    const QStringView carattere = QStringView(testo).mid(i, n);
    if (Scrivibile(carattere)) battuto += carattere;
  }
  return battuto;
}

std::unique_ptr<QKeyEvent> ComeScrive(const QKeyEvent& e) {
  const QString battuto = TestoDelTasto(e);
  if (battuto == e.text()) return nullptr;
  return std::make_unique<QKeyEvent>(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                                     e.nativeModifiers(), battuto, e.isAutoRepeat(), static_cast<quint16>(e.count()),
                                     e.device());
}

std::unique_ptr<QKeyEvent> SenzaTesto(const QKeyEvent& e) {
  if (e.text().isEmpty() || !TestoDelTasto(e).isEmpty()) return nullptr;
  return ComeScrive(e);
}

QString TestoBattuto(const QString& tasto, const RegolaTasto& regola, bool codicePagina) {
  QString preso;
  for (qsizetype i = 0, n = 0; i < tasto.size(); i += n) {
    n = Carattere(tasto, i);
    const QStringView carattere = QStringView(tasto).mid(i, n);
    const bool fuori = Fuori(carattere);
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
  // The rule's own message or beep is the refusal; else the number box's, else the box's beep.
  const auto rifiutaCon = [&](const std::function<void()>& risposta) -> std::optional<QString> {
    if (AvvisiDati() == avvisi) {
      if (risposta) risposta();
      else Beep();
    }
    return std::nullopt;
  };
  const auto rifiuta = [&] { return rifiutaCon(casella.numero ? casella.numero->rifiuto : nullptr); };
  QStringView testo(arrivato);
  if (!casella.righe) testo = SenzaFineCella(testo);
  if (testo.isEmpty()) return std::nullopt;  // nothing to paste changes nothing
  QString letto;
  if (casella.numero) {
    testo = Nudo(testo);
    if (testo.isEmpty()) return rifiuta();
    if (casella.numero->lettura && !casella.resto) {
      const std::optional<QString> numero = casella.numero->lettura(testo.toString());
      if (!numero) return rifiuta();
      letto = *numero;
      testo = letto;
    }
  } else if (casella.spazio) {
    // Typing stops at the limit: what lies past it is never judged.
    testo = testo.first(Entra(testo, std::max<qsizetype>(*casella.spazio, 0), casella.righe));
    if (testo.isEmpty()) return std::nullopt;
  }
  // What no rule may let in is refused before the rule sees any character: a rule may act on the
  // characters it is shown (a box it empties), and none of this text reaches the box.
  for (qsizetype i = 0, n = 0; i < testo.size(); i += n) {
    n = Passo(testo, i);
    const QStringView carattere = testo.mid(i, n);
    if (ACapo(testo[i]) ? !casella.righe : !Scrivibile(carattere) || (casella.codicePagina && Fuori(carattere)))
      return rifiuta();
  }
  QString preso;
  for (qsizetype i = 0, n = 0; i < testo.size(); i += n) {
    n = Passo(testo, i);
    const QStringView carattere = testo.mid(i, n);
    const bool aCapo = ACapo(testo[i]);
    const int codice = aCapo ? 13 : Fuori(carattere) ? '?' : CodiceCarattere(testo[i]);
    const int risultato = regola ? regola(codice) : codice;
    if (risultato == 0) return rifiuta();
    preso += aCapo && risultato == 13 ? QStringLiteral("\r\n") : Messo(carattere, codice, risultato);
  }
  // Every character is one the box takes: what does not fit is a number too long, however it reads.
  if (casella.numero && casella.spazio && preso.size() > *casella.spazio) return rifiutaCon(casella.numero->troppoLungo);
  return preso;
}

}  // namespace ui
