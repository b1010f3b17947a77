#pragma once
// The start-up window Avvio: its load runs the start-up sequence. It shows itself only as the
// progress panel of the table loads and of the first installation.
#include <QDialog>
#include <memory>

#include "dataupdate/avanzamento.h"

class QMainWindow;
class SplashScreen;

// What the start-up opens of the main-window subsystem above it, which supplies it.
class AperturaShell {
 public:
  virtual ~AperturaShell() = default;
  // The main window's load, once per run (it makes the SERVER/CLIENT check).
  virtual void CaricaMain() = 0;
  // The MDI backdrop, shown modeless at the end of the start.
  virtual void ApriSfondo() = 0;
};

class Avvio : public QDialog, public IAvanzamentoCaricamento {
  Q_OBJECT
 public:
  // Without a shell (tests of the start-up), the load is the SERVER/CLIENT check alone and the
  // start ends on a plain backdrop named MDI_Main.
  explicit Avvio(AperturaShell* shell = nullptr, QWidget* parent = nullptr);
  ~Avvio() override;

  // The start-up sequence; returns once the backdrop is shown. Ends the program (ui::ProgramEnd)
  // where a step cannot go on.
  void Form_Load();
  bool splashMostrato() const { return splashMostrato_; }

  // Progress of the loaders.
  void mostra() override;
  void impostaEtichetta(const QString& etichetta, const QString& testo) override;

 private:
  void ChiudiSplash();
  AperturaShell* shell_;
  std::unique_ptr<SplashScreen> splash_;
  bool splashMostrato_ = false;
};

// The plain backdrop of a start without a shell (null when none was opened).
QMainWindow* SfondoProvvisorio();
