// Demo: a window of picture buttons with twin labels and the hover effect, a look-up list whose
// selections (by the user or from code) run its click handling, and the help window.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/runtime_error.h"
#include "platform/ui/click_label.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/qt_interaction.h"
#include "shared/aiuto.h"
#include "shared/evidenzia.h"
#include "shared/globals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::setService(std::make_unique<ui::QtInteraction>());
  gFileHelp = QStringLiteral(VESTRAMIL_SOURCE_DIR) + "/resources/help/VESTRAMIL.html";
  LeggiOpzioniEvidenzia();
  AttivaTastoAiuto();

  // Lives on the stack and, declared after app, is destroyed before it. The widgets and layouts
  // created with new below end up under this dialog, which deletes them.
  QDialog finestra;
  finestra.setObjectName("frmDemo");
  finestra.setWindowTitle("VESTRAMIL - finestra di prova");
  ImpostaContestoAiuto(&finestra, 20000);
  auto* griglia = new QGridLayout(&finestra);
  auto* menu = new QGridLayout;
  menu->setColumnStretch(1, 1);
  griglia->addLayout(menu, 0, 0, 1, 2);

  struct Voce { const char* pulsante; const char* immagine; const char* etichetta; const char* testo; };
  // The order matters: the connections below pick buttons by position, 0 for Salva up to 4 for
  // Esci. A new entry in the middle would shift their actions.
  const Voce voci[] = {{"cmdSalva", "imgSalva", "lblSalva", "Salva"},
                       {"cmdStampa", "imgStampa", "lblStampa", "Stampa bozza"},
                       {"cmdInvia", "imgSend", "lblInvia", "Invia alla Regione"},
                       {"cmdAiuto", "imgHelp", "lblAiuto", "Aiuto (tasto F1)"},
                       {"cmdEsci", "imgExit", "lblEsci", "Esci"}};
  int riga = 0;
  QList<ui::PictureButton*> pulsanti;
  QGridLayout* elenco = menu;
  for (const Voce& v : voci) {
    auto* pulsante = new ui::PictureButton(v.pulsante, v.immagine, &finestra);
    auto* etichetta = new ui::ClickLabel(v.etichetta, v.testo, &finestra);
    ui::setLabelColor(etichetta, ui::kLabelNormal);
    pulsante->setTwinLabel(etichetta);
    // QToolButton::click does nothing on a disabled button, so while Invia is disabled its label
    // is inert too, without a check of its own.
    QObject::connect(etichetta, &ui::ClickLabel::clicked, pulsante, &QToolButton::click);
    elenco->addWidget(pulsante, riga, 0);
    elenco->addWidget(etichetta, riga, 1);
    pulsanti << pulsante;
    ++riga;
  }
  QObject::connect(pulsanti[0], &QToolButton::clicked, [] { ui::MsgBox("Dati salvati.", ui::vbInformation, "Salva"); });
  QObject::connect(pulsanti[1], &QToolButton::clicked, [] {
    // The No button is the default, so Enter does not confirm the print.
    ui::MsgBox("Stampare la bozza?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, "Stampa Bozza");
  });
  QObject::connect(pulsanti[3], &QToolButton::clicked, [] { MostraAiuto(20000); });
  QObject::connect(pulsanti[4], &QToolButton::clicked, &finestra, &QDialog::accept);

  // The loop left riga at 5, counting rows inside menu. The outer grid starts again at 1 because
  // its row 0 holds menu.
  riga = 1;
  auto* abilita = new QCheckBox("Invio disponibile", &finestra);
  abilita->setChecked(true);
  QObject::connect(abilita, &QCheckBox::toggled, pulsanti[2], &QWidget::setEnabled);
  griglia->addWidget(abilita, riga++, 0, 1, 2);

  auto* opzioni = new QLabel("Evidenzia: ", &finestra);
  griglia->addWidget(opzioni, riga, 0);
  auto* riquadro = new QWidget(&finestra);
  auto* righe = new QHBoxLayout(riquadro);
  // Each box is paired with the address of a global flag, so toggling it changes the option
  // itself, not a copy.
  for (auto [testo, flag] : {std::pair{"Cambia colore", &gOptCambia}, std::pair{"Aumenta dimensione", &gOptAumenta},
                             std::pair{"Sottolinea", &gOptSottolinea}}) {
    auto* c = new QCheckBox(testo, riquadro);
    c->setChecked(*flag);
    // The init-capture copies the pointer; before C++20 a structured binding cannot be captured by
    // its plain name.
    QObject::connect(c, &QCheckBox::toggled, [flag = flag](bool on) { *flag = on; });
    righe->addWidget(c);
  }
  griglia->addWidget(riquadro, riga++, 1);

  auto* lista = new ui::LookupCombo("cmbAsse", &finestra);
  for (const char* voce : {"", "A  Adattabilità", "B  Occupabilità", "C  Capitale umano"}) lista->addEntry(voce);
  auto* scelta = new QLabel("(nessuna scelta)", &finestra);
  scelta->setObjectName("Label2");
  QObject::connect(lista, &ui::LookupCombo::clicked, [=] { scelta->setText("Click: " + lista->text()); });
  auto* daCodice = new QPushButton("Seleziona \"C  Capitale umano\" da codice", &finestra);
  // The text repeats an entry of the list above exactly, with its two spaces.
  QObject::connect(daCodice, &QPushButton::clicked, [=] { lista->setText("C  Capitale umano"); });
  auto* sbagliata = new QPushButton("Seleziona un testo assente", &finestra);
  QObject::connect(sbagliata, &QPushButton::clicked, [=] {
    // Caught inside the slot, because Qt does not support exceptions that leave a slot and pass
    // through its event loop.
    try {
      lista->setText("D  Inesistente");
    } catch (const plat::RuntimeError& e) {
      ui::MsgBox(QString("Errore %1 - %2").arg(e.number()).arg(e.description()), ui::vbCritical, "cmbAsse");
    }
  });
  griglia->addWidget(lista, riga, 0);
  griglia->addWidget(scelta, riga++, 1);
  griglia->addWidget(daCodice, riga, 0);
  griglia->addWidget(sbagliata, riga++, 1);

  AttivaEvidenzia(&finestra);
  // "--grab file.png": draws the window into a picture and leaves (no display needed).
  const QStringList argomenti = app.arguments();
  // Three arguments are the program name, the option and the file. Qt has already removed the
  // options it handles itself, such as -platform.
  if (argomenti.size() == 3 && argomenti[1] == "--grab") {
    // The window is never shown on this path, so it is sized to its layout here before being
    // drawn.
    finestra.adjustSize();
    // Highlights one label from code, since no mouse is there to hover over it.
    EvidenziaEtichetta("lblStampa", &finestra, nullptr);
    return finestra.grab().save(argomenti[2]) ? 0 : 1;
  }
  // QDialog's codes for accepted (1) and rejected (0) both pass, so leaving with Esci or closing
  // the window exits with 0; only a negative result gives 1.
  return ui::service().showModal(finestra) >= 0 ? 0 : 1;
}
