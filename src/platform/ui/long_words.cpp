#include "platform/ui/long_words.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace ui {
namespace {

// A zero-width space, after a zero-width non-joiner: the space alone does not part two letters the
// font joins into one glyph ("fi"), and a line cannot break inside a glyph.
const QString kBreak = QStringLiteral("\u200C\u200B");

bool endsWord(QChar c) { return c.isSpace() || c == kBreak.back(); }

// The word cut into pieces no wider than `width`, whole characters each, at least one a piece.
QString brokenWord(const QString& word, const QFontMetricsF& metrics, qreal width) {
  QString out, piece;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
  for (int start = 0, end = characters.toNextBoundary(); end > 0; start = end, end = characters.toNextBoundary()) {
    const QString character = word.mid(start, end - start);
    if (!piece.isEmpty() && metrics.horizontalAdvance(piece + character) > width) {
      out += piece + kBreak;
      piece.clear();
    }
    piece += character;
  }
  return out + piece;
}

}  // namespace

QString breakLongWords(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QString out;
  for (int i = 0; i < text.size();) {
    int end = i;
    while (end < text.size() && !endsWord(text[end])) ++end;
    if (end == i) {
      out += text[i++];
      continue;
    }
    const QString word = text.mid(i, end - i);
    out += metrics.horizontalAdvance(word) > width ? brokenWord(word, metrics, width) : word;
    i = end;
  }
  return out;
}

QString withoutBreaks(const QString& text) { return QString(text).remove(kBreak); }

void keepCopiesWhole(QWidget& owner) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  QObject::connect(clipboard, &QClipboard::changed, &owner, [clipboard, &owner](QClipboard::Mode mode) {
    // Only a copy made in the window: asking another program for its text may keep this one waiting.
    if (!owner.isActiveWindow()) return;
    const QString copied = clipboard->text(mode);
    if (copied.contains(kBreak)) clipboard->setText(withoutBreaks(copied), mode);
  });
}

}  // namespace ui
