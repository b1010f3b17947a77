#pragma once
// "Impostazione Proxy": keeps the user's proxy choice (address and port, or the system's settings)
// and tells how the computer reaches the Internet.
#include <QDialog>

class QLineEdit;
class QRadioButton;
class QToolButton;

class FrmProxy : public QDialog {
  Q_OBJECT
 public:
  // Connection flags of the connected-state query.
  enum : long { kModem = 1, kLan = 2, kProxy = 4 };

  explicit FrmProxy(bool avvioInCorso = false, QWidget* parent = nullptr);
  // Whether the connection flags share a bit with flag.
  bool ControllaStato(long flag) const;

 protected:
  // The machine's connection flags; tests replace it.
  virtual long StatoConnessione() const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void optProxyClick(int index);
  void Salva();
  void Controlla();
  void Immagini(int ann, int ok);

  QRadioButton* opt_[2];
  QLineEdit* txtproxy_;
  QLineEdit* txtPorta_;
  QToolButton* imgOk_;
  QToolButton* imgAnn_;
};
