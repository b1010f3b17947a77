#include "shell/funzioni_esterne.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "shared/form_helpers.h"

namespace {

QHash<QString, std::function<void()>>& Funzioni() {
  static QHash<QString, std::function<void()>> funzioni;
  return funzioni;
}

// "Funzione non ancora disponibile": stands for a window another part of the program will give.
class FunzioneNonDisponibile : public QDialog {
 public:
  explicit FunzioneNonDisponibile(const QString& nome) {
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Funzione non disponibile"));
    auto* v = new QVBoxLayout(this);
    auto* testo =
        ui::named<QLabel>(this, QStringLiteral("lblMessaggio"),
                          QStringLiteral("Funzione non ancora disponibile in questa versione del programma."));
    testo->setWordWrap(true);
    v->addWidget(testo);
    auto* ok = ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    v->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(360, 110);
    CentraForm(this);
  }
};

}  // namespace

void ImpostaFunzione(const QString& nome, std::function<void()> apri) {
  if (apri) Funzioni().insert(nome, std::move(apri));
  else Funzioni().remove(nome);
}

bool FunzioneDisponibile(const QString& nome) { return Funzioni().contains(nome); }

void ApriFunzione(const QString& nome) {
  const auto trovata = Funzioni().constFind(nome);
  if (trovata != Funzioni().constEnd()) {
    const std::function<void()> apri = *trovata;  // the opener may replace itself
    apri();
    return;
  }
  ui::service().resetCursor();
  FunzioneNonDisponibile finestra(nome);
  ui::service().showModal(finestra);
}
