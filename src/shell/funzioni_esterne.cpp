/*
 * Shows a plain modal notice in place of a window that is not available. MostraNonDisponibile
 * builds the notice under the requested object name; StampaNonDisponibile answers a print request
 * through it and reports that nothing was printed.
 */
#include "shell/funzioni_esterne.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "shared/form_helpers.h"

namespace {

// "Funzione non ancora disponibile": stands for a window another part of the program will give.
class FunzioneNonDisponibile : public QDialog {
 public:
  explicit FunzioneNonDisponibile(const QString& nome) {
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Funzione non disponibile"));
    auto* v = new QVBoxLayout(this);
    auto* testo = new QLabel(QStringLiteral("Funzione non ancora disponibile in questa versione del programma."), this);
    testo->setObjectName(QStringLiteral("lblMessaggio"));
    testo->setWordWrap(true);
    v->addWidget(testo);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    v->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(360, 110);
    CentraForm(this);
  }
};

}  // namespace

void MostraNonDisponibile(const QString& nome) {
  // A caller may have set the wait cursor; the notice waits for a click, so the cursor is put back
  // first.
  ui::service().resetCursor();
  FunzioneNonDisponibile finestra(nome);
  ui::service().showModal(finestra);
}

bool StampaNonDisponibile::SelBozza(const QString&, QWidget*) {
  MostraNonDisponibile(QStringLiteral("SelBozza"));
  return false;
}
