#pragma once
// Where a decoding-table load shows its progress: the start-up window (labels lblTitolo, Label4,
// lblFile, lblTabe, lblNRec) or the main window's waiting label (lblAttesa). The loader decides the
// texts; the window sets the label of that name and repaints it at once.
#include <QElapsedTimer>
#include <QString>

class IAvanzamentoCaricamento {
 public:
  virtual ~IAvanzamentoCaricamento() = default;
  // Start-up variant only, before the first table: the window is shown.
  virtual void mostra() {}
  virtual void impostaEtichetta(const QString& etichetta, const QString& testo) = 0;
};

// Whether a running count is due on screen: the first time, then at most every few tens of
// milliseconds, so that no load waits on a repaint per row. A load shows its last count itself.
class CadenzaAvanzamento {
 public:
  static constexpr qint64 kIntervalloMs = 40;
  bool dovuta() {
    if (ultima_.isValid() && ultima_.elapsed() < kIntervalloMs) return false;
    ultima_.start();
    return true;
  }

 private:
  QElapsedTimer ultima_;
};
