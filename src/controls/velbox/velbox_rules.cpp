#include "controls/velbox/velbox_rules.h"

#include "platform/ui/interaction.h"

namespace velbox {

namespace {
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isLetter(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }

// Characters of the Windows-1252 set outside Latin-1 (codes 0x80..0x9F).
bool inWindows1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
  static const char16_t extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                   0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                   0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  for (char16_t e : extra)
    if (e == c) return true;
  return false;
}
}  // namespace

int TastoSoloTesto(int keyAscii) { return (keyAscii >= '0' && keyAscii <= '9') ? 0 : keyAscii; }

int TastoSoloNumeri(int keyAscii) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return keyAscii;
  if (keyAscii != 13) ui::Beep();
  return 0;
}

int KeyMaiuscolo(int keyAscii) {
  if (keyAscii <= 0 || keyAscii > 0xFFFF) return keyAscii;
  const QChar c(static_cast<char16_t>(keyAscii));
  const QString upper = QString(c).toUpper();
  if (upper.size() != 1 || !inWindows1252(upper.at(0).unicode())) return keyAscii;  // no single capital
  return upper.at(0).unicode();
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
    if (!isLetter(c) && (letterOnly[i] || !isDigit(c))) return false;
  }
  return true;
}

}  // namespace velbox
