#pragma once
// What the course window gives the descriptive-text editor (FrmTesto) when it opens it; the editor
// hands back the confirmed text (FrmTesto::Confermato).
#include <QString>

inline const QString kModoLettura = QStringLiteral("READ");
inline const QString kModoScrittura = QStringLiteral("READWRITE");
constexpr int kCaratteriRiga = 70;

// Text the user tried to put into the box the editor opens on (a paste, an input method's
// commit): the editor puts it at the caret through its own rule, as pasted or as typed.
struct InserimentoTesto {
  QString testo;
  bool incollato = false;
};

struct ParametriTesto {
  // The text to edit (line breaks CR LF) and the caret, counted in that text.
  QString testo;
  int posizione = 0;
  // The caption shown under the text.
  QString titolo;
  // At most this many lines of 70 characters.
  int maxRighe = 0;
  // "READWRITE" (editable) or "READ" (view only).
  QString modo = kModoScrittura;
};
