#pragma once
// The main window Main: the hub of the program. Picture buttons with their twin labels open every
// function; the caption says SERVER or CLIENT; a status bar shows the current operator; a clock,
// a pop-up calendar and four logo links; the waiting panel of the database update. Its first
// activation makes the user choose the application; closing it makes the exit copy and ends.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/filter.h"
#include "shell/aggiorna_base_dati_cmd.h"
#include "transmission/canale_server.h"

class QCalendarWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
namespace ui {
class ClickLabel;
class PictureButton;
}

class Main : public QDialog, public MainAggiornamento {
  Q_OBJECT
 public:
  static constexpr int kContestoAiuto = 20000;
  static const QString kCaptionProgetto;  // "Ardentia  (VESTRAMIL) - Ver. "

  explicit Main(QWidget* parent = nullptr);
  ~Main() override;

  // Load processing: pictures, caption with the version, calendar, hover options, then the
  // SERVER/CLIENT check (which ends the program on any other value).
  void Form_Load();
  // Every activation; the first runs the selection loop until an application is current.
  void Form_Activate();
  // The orderly exit: connection closed, exit copy, settings released, the program ends.
  void Form_Unload();
  bool primaAttivazione() const { return primaAttivazione_; }

  // Buttons (their twin labels do the same).
  void cmdConfi_Click();
  void cmdOpe_Click();
  void cmdRiepDoma_Click();
  void cmdCompon_Click();
  void cmdCorsi_Click();
  void cmdInvia1_Click();
  void cmdRiass_Click();
  void cmdAggInst_Click();
  void cmdMailHelp_Click();
  void cmdOpzioni_Click();
  void cmdHelp_Click();
  void cmdBackup_Click();
  void cmdEsci_Click();
  void cmdSelDoma_Click();
  void cmdHandi_Click();

  void lblCalendario_Click();
  void Timer_Timer();
  void ApriCollegamento(const QString& nome, const QString& indirizzo);
  // Fills the status bar from the current application.
  void AggiornaBarraStato();

  // The hover effect of this window (label name; "XX" resets every label).
  void EvidenziaVoce(const QString& nomeEtichetta);

  // The waiting panel of the database update, and its transfer.
  QWidget* pnlAttesa() const { return pnlAttesa_; }
  QLabel* lblAttesa() const { return lblAttesa_; }
  CanaleServer& Inet() override { return inet_; }
  QString& testoRicevuto() { return testoRicevuto_; }
  void cmdAnnullaAgg_Click();
  // Progress of the table loads on lblAttesa; the update command's view of the window.
  void impostaEtichetta(const QString& etichetta, const QString& testo) override;
  QString caption() const override { return windowTitle(); }
  void mostraAttesa(const QString& testo) override;
  void nascondiAttesa() override;
  void ridisegna() override { repaint(); }

  // Procedures of the window that no control calls.
  void MostraSedi();
  void EvidenziaRiepilogo();
  void RipristinaVoci();
  int ContaCorsiAzienda(const QString& grupOpe, qint64 operatore, const QString& grupOpeAzienda, qint64 operatoreAzienda);
  bool AziendaNeiCorsi(const QString& grupOpe, qint64 operatore, const QString& grupOpeAzienda, qint64 operatoreAzienda);
  bool OperatoreATI();
  int ContaCorsiFiltro(const db::Filter& filtro);
  bool NessunComponente();

  // The four logo pages: (label, name passed, settings key, address).
  struct Collegamento {
    QString etichetta, nome, chiave, indirizzo;
  };
  static QList<Collegamento> Collegamenti();

  // The label names of the hover effect, by button.
  static QString EtichettaDi(const QString& nomePulsante);

 protected:
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  void Costruisci();
  QLabel* Banner();
  QHBoxLayout* RigaOrologio();
  QFrame* TestiFissi();
  QGridLayout* GrigliaPulsanti();
  void PannelliAttesa();
  QFrame* BarraStato();
  void Calendario();
  ui::PictureButton* Pulsante(const QString& nome, const QString& etichetta, const QString& testo,
                              void (Main::*azione)());
  bool RichiedeDomanda(bool messaggioProvincia);
  void CicloSelezione();

  std::vector<ui::PictureButton*> pulsanti_;  // in the order of the button table
  ui::PictureButton* cmdAggInst_ = nullptr;
  ui::PictureButton* cmdRiass_ = nullptr;
  QLabel* lblOpzioni_ = nullptr;
  QTimer* timer_;
  QLabel* lblNow_;
  ui::ClickLabel* lblCalendario_;
  QCalendarWidget* calendario_;
  QWidget* pnlAttesa_;
  QLabel* lblAttesa_;
  QWidget* panelAttesa_;
  QWidget* shape_;  // the waiting panels stand over it
  QLabel* lblGrOpe_;
  QLabel* lblCompo_;
  QLabel* lblDenOper_;
  bool primaAttivazione_ = false;
  bool inSelezione_ = false;
  bool caricata_ = false;
  bool uscita_ = false;
  bool calendarioAperto_ = false;
  CanaleServer inet_{StileErrore::FrmInet, NomeServerUpload};
  QString testoRicevuto_;
};

// The one main window: created and loaded on first use (the start-up's initialisation loads it).
Main& FinestraMain();
bool MainCaricata();
// Forgets the window (tests).
void DistruggiMain();
// How the orderly exit ends the program (tests replace it); by default the event loop quits.
void ImpostaFineProgramma(std::function<void()> fine);
