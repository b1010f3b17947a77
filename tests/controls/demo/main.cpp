// Both text-box controls in one window: a validating box of each input type, a multi-line one,
// and the two shadowed boxes of the partner sheet (name and fiscal code, upper-cased by the host).
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>

#include "controls/dunbox/dunbox.h"
#include "controls/velbox/velbox.h"
#include "platform/ui/interaction.h"

namespace {

// Shows the controls' messages for real; the rest of the service is not needed here.
class DemoInteraction : public ui::InteractionService {
 public:
  // The flags carry buttons and icon in one number, so the mask isolates the icon: vbYesNo +
  // vbCritical shows the critical icon. The requested buttons are ignored; there is only OK, and
  // vbOK is returned however the box is closed. An icon other than critical or information is left
  // out.
  int messageBox(const QString& text, int flags, const QString& title) override {
    const int icon = flags & ui::kIconMask;
    QMessageBox box(icon == ui::vbCritical ? QMessageBox::Critical
                    : icon == ui::vbInformation ? QMessageBox::Information
                                                 : QMessageBox::NoIcon,
                    title.isEmpty() ? QStringLiteral("VESTRAMIL") : title, text, QMessageBox::Ok);
    box.exec();
    return ui::vbOK;
  }
  // This and the two file dialogs answer at once with a null string and show nothing.
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString openFileName(const ui::FileDialogRequest&) override { return {}; }
  QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
  int showModal(QDialog& dialog) override { return dialog.exec(); }
  void showModeless(QWidget& window) override { window.show(); }
  void beep() override { QApplication::beep(); }
  // A null widget is accepted and leaves the focus where it is.
  void setFocus(QWidget* widget) override {
    if (widget) widget->setFocus();
  }
  void setWaitCursor(bool) override {}
  void resetCursor() override {}
  void showProgress(const QString&) override {}
  bool openUrl(const QString&) override { return false; }
  void showTextFile(const QString&, const QString&) override {}
  void showHelp(const QString&, int) override {}
};

// InitProperties comes first, as for a newly placed control, so that it cannot overwrite the
// settings that follow.
Velbox* makeVelbox(QWidget* parent, qint16 tipo, qint16 limit, bool multi = false) {
  auto* v = new Velbox(parent);
  v->InitProperties();
  v->setText(QString());
  v->setTipoInserimento(tipo);
  v->setMaxLength(limit);
  v->setMultiLinea(multi);
  v->setBackColor(controls::kWhite);
  // Sizes are in twips, 15 to the pixel at 96 dpi: 3600 by 390 is 240 by 26 pixels, and the
  // multi-line height of 1200 is 80. Taking the result as the minimum keeps the form layout from
  // squeezing the box.
  v->resizeTwips(3600, multi ? 1200 : 390);
  v->setMinimumSize(v->size());
  return v;
}

Dunbox* makeDunbox(QWidget* parent, qint16 limit) {
  auto* d = new Dunbox(parent);
  d->setMaxLength(limit);
  d->setFontBold(true);
  d->resizeTwips(3600, 390);
  d->setMinimumSize(d->size());
  // The key arrives by reference, so the handler changes what is inserted by writing to it: 97
  // ("a") becomes 65 ("A"), while a digit stays as it is.
  QObject::connect(d, &Dunbox::KeyPress,
                   [](qint16& key) { key = static_cast<qint16>(QChar(key).toUpper().unicode()); });
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Installed before any box is created, so that the controls find a service from their first
  // message or beep.
  ui::setService(std::make_unique<DemoInteraction>());
  QWidget window;
  window.setWindowTitle(QStringLiteral("Velbox e Dunbox"));
  auto* form = new QFormLayout(&window);
  // The number that opens each of the first five labels is the input type passed to the box; the
  // multi-line one uses type 1 with a limit of 200.
  form->addRow(QStringLiteral("0 - Nessuna formattazione"), makeVelbox(&window, 0, 30));
  form->addRow(QStringLiteral("1 - Maiuscolo"), makeVelbox(&window, 1, 30));
  form->addRow(QStringLiteral("2 - Solo testo"), makeVelbox(&window, 2, 30));
  form->addRow(QStringLiteral("3 - Codice Fiscale/Partita IVA"), makeVelbox(&window, 3, 16));
  form->addRow(QStringLiteral("4 - Solo numeri (max 5)"), makeVelbox(&window, 4, 5));
  form->addRow(QStringLiteral("Multilinea"), makeVelbox(&window, 1, 200, true));
  form->addRow(QStringLiteral("Dunbox: denominazione"), makeDunbox(&window, 50));
  form->addRow(QStringLiteral("Dunbox: codice fiscale"), makeDunbox(&window, 16));
  auto* log = new QLabel(&window);
  form->addRow(QStringLiteral("Ultimo evento"), log);
  // Has to follow the rows above, since findChildren sees only boxes that already exist. Text is
  // read through the property system, so one handler serves every box found without knowing its
  // concrete class.
  for (auto* v : window.findChildren<controls::ShadowedBox*>())
    QObject::connect(v, &controls::ShadowedBox::Change, log, [log, v] {
      log->setText(QStringLiteral("Change: ") + v->property("Text").toString());
    });
  window.show();
  return app.exec();
}
