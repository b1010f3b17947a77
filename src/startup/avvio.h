#pragma once
// The start-up window Avvio: its load runs the start-up sequence. It shows itself only as the
// progress panel of the table loads and of the first installation.
#include <QDialog>
#include <functional>
#include <memory>

#include "startup/avanzamento.h"

class QLabel;
class QMainWindow;
class SplashScreen;

class Avvio : public QDialog, public IAvanzamentoCaricamento {
  Q_OBJECT
 public:
  explicit Avvio(QWidget* parent = nullptr);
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
  QLabel *lblTitolo_, *Label4_, *lblFile_, *lblTabe_, *lblNRec_;
  std::unique_ptr<SplashScreen> splash_;
  bool splashMostrato_ = false;
};

// Opens the MDI backdrop (modeless) at the end of the start; the main-window subsystem installs
// its own. Without one, a plain backdrop named MDI_Main is shown.
void ImpostaAperturaSfondo(std::function<void()> apri);
// The plain backdrop shown until then (null when none was opened).
QMainWindow* SfondoProvvisorio();
