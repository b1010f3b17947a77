#include "platform/ui/qt_interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

#include "platform/ui/file_dialog.h"
#include "platform/ui/help_window.h"
#include "platform/ui/long_words.h"
#include "platform/ui/prompt_return.h"
#include "platform/ui/regola_casella.h"
#include "platform/ui/text_viewer.h"

namespace ui {

// The program's title, shown by a box or input box that gives no title of its own.
const QString kProgramTitle = QStringLiteral("Ardentia");
namespace {

const char* const kAnswerProperty = "vbAnswer";

struct ButtonDef {
  QMessageBox::StandardButton button;
  int answer;
  const char* caption;
};

std::vector<ButtonDef> buttonsOf(int flags) {
  switch (flags & kButtonMask) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK, "OK"}, {QMessageBox::Cancel, vbCancel, "Annulla"}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort, "Interrompi"}, {QMessageBox::Retry, vbRetry, "Riprova"},
              {QMessageBox::Ignore, vbIgnore, "Ignora"}};
    case vbYesNoCancel:
      return {{QMessageBox::Yes, vbYes, "Sì"}, {QMessageBox::No, vbNo, "No"}, {QMessageBox::Cancel, vbCancel, "Annulla"}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes, "Sì"}, {QMessageBox::No, vbNo, "No"}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry, "Riprova"}, {QMessageBox::Cancel, vbCancel, "Annulla"}};
    default: return {{QMessageBox::Ok, vbOK, "OK"}};
  }
}

QMessageBox::Icon iconOf(int flags) {
  switch (flags & kIconMask) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int defaultPosition(int flags) {
  switch (flags & kDefaultMask) {
    case vbDefaultButton2: return 1;
    case vbDefaultButton3: return 2;
    default: return 0;
  }
}

// A box takes the style sheets of the window it opens over (a splash's white labels): its text and
// background keep the program's own colours.
const QString kOwnColours = QStringLiteral(
    "QMessageBox, QInputDialog { background-color: palette(window); } "
    "QLabel { color: palette(window-text); background-color: transparent; }");

// Qt sizes a box for its text up to a width of its own, and a word wider than that (an address)
// runs past the box's edge: shown, the box breaks such words where its text's room ends.
class WholeTextBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    auto* testo = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!testo) return;
    const QMargins bordi = layout()->contentsMargins() + contentsMargins();
    const int posto = width() - bordi.right() - testo->x() - (testo->width() - testo->contentsRect().width()) -
                      2 * testo->margin();
    const QString spezzato = breakLongWords(testo->text(), QFontMetricsF(testo->font(), testo), posto);
    if (spezzato != testo->text()) setText(spezzato);
  }
};

// Qt tells the terminal when no program opens an address, repeating it whole (in a support request
// with the user's e-mail): the program's own box is the report, so that line goes nowhere.
QString gIndirizzoTaciuto;
QtMessageHandler gAltriMessaggi = nullptr;

void taciIndirizzo(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
  if (!testo.contains(gIndirizzoTaciuto)) gAltriMessaggi(tipo, contesto, testo);
}

bool apriSenzaEco(const QUrl& url) {
  gIndirizzoTaciuto = url.toString();
  gAltriMessaggi = qInstallMessageHandler(taciIndirizzo);
  const bool aperto = QDesktopServices::openUrl(url);
  qInstallMessageHandler(gAltriMessaggi);
  return aperto;
}

QWidget* activeParent() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  return w;
}

}  // namespace

QtInteraction::QtInteraction() : urlOpener(apriSenzaEco) {}

QtInteraction::~QtInteraction() {
  resetCursor();
  delete help_.data();
}

std::unique_ptr<QMessageBox> QtInteraction::buildMessageBox(const QString& text, int flags, const QString& title) {
  std::unique_ptr<QMessageBox> box = std::make_unique<WholeTextBox>(activeParent());
  box->setObjectName(QStringLiteral("MsgBox"));
  keepCopiesWhole(*box);
  box->setWindowTitle(title.isEmpty() ? kProgramTitle : title);
  box->setText(text);
  box->setTextFormat(Qt::PlainText);
  box->setStyleSheet(kOwnColours);
  box->setIcon(iconOf(flags));
  const std::vector<ButtonDef> defs = buttonsOf(flags);
  QList<QAbstractButton*> made;
  for (const ButtonDef& def : defs) {
    QAbstractButton* b = box->addButton(def.button);
    b->setText(QString::fromUtf8(def.caption));
    b->setProperty(kAnswerProperty, def.answer);
    made << b;
  }
  const int position = defaultPosition(flags);
  auto* def = qobject_cast<QPushButton*>(made.value(position < made.size() ? position : 0));
  box->setDefaultButton(def);
  // Escape answers as the platform's box does: Cancel where there is one, OK on a lone OK, else nothing.
  for (const ButtonDef& def : defs)
    if (def.answer == vbCancel || defs.size() == 1) box->setEscapeButton(box->button(def.button));
  // Wide enough for its whole title, as a window manager draws it, up to the screen. The box sizes
  // itself from its layout when shown, measuring the text's own lines to widen or wrap them: the
  // room goes to the row of buttons, which spans the box, and the text keeps its own measure.
  if (auto* pulsanti = box->findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"))) {
    box->ensurePolished();
    const QMargins bordi = box->layout()->contentsMargins() + box->contentsMargins();
    const int schermo = box->screen()->availableGeometry().width();
    pulsanti->setMinimumWidth(qMax(0, qMin(titleRoom(box->windowTitle()), schermo) - bordi.left() - bordi.right()));
  }
  return box;
}

int QtInteraction::titleRoom(const QString& title) {
  // Title bars use a bold face, often a little larger than the text's, with the window's icon at
  // the left and up to three buttons at the right.
  QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
  carattere.setBold(true);
  carattere.setPointSizeF(carattere.pointSizeF() * 1.15);
  return QFontMetrics(carattere).horizontalAdvance(title) + 140;
}

int QtInteraction::answerOf(const QMessageBox& box) {
  QAbstractButton* clicked = box.clickedButton();
  if (!clicked) return vbCancel;
  return clicked->property(kAnswerProperty).toInt();
}

int QtInteraction::messageBox(const QString& text, int flags, const QString& title) {
  const PromptReturn ritorno;
  std::unique_ptr<QMessageBox> box = buildMessageBox(text, flags, title);
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  box->exec();
  QGuiApplication::restoreOverrideCursor();
  releaseHelp();  // F1 on the box opened it over the box
  // Closed without a button (no escape button on Yes/No): the last button's answer.
  return box->clickedButton() ? answerOf(*box) : buttonsOf(flags).back().answer;
}

QString QtInteraction::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  const PromptReturn ritorno;
  QInputDialog dialog(activeParent());
  dialog.setObjectName(QStringLiteral("InputBox"));
  dialog.setStyleSheet(kOwnColours);
  dialog.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
  dialog.setLabelText(prompt);
  // The buttons' texts build the dialog's layout, whose margins the sizing below takes.
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Annulla"));
  // Its one-line box, as every one-line box of the program: no control character, no line break.
  GuardaCasella(dialog.findChild<QLineEdit*>());
  // As a message box: the prompt's lines whole up to half the screen, longer ones wrapped at their
  // words, a longer word widening the box up to the screen and broken past it, and the box wide
  // enough for its whole title. The box takes its size from its layout, so the room goes to the
  // prompt, which spans the box.
  if (auto* testo = dialog.findChild<QLabel*>()) {
    // The prompt as written: no "&" taken for a shortcut key of the text box, no "<" for markup.
    testo->setBuddy(nullptr);
    testo->setTextFormat(Qt::PlainText);
    testo->setWordWrap(true);
    dialog.ensurePolished();
    const QMargins bordi = dialog.layout()->contentsMargins() + dialog.contentsMargins();
    const int schermo = dialog.screen()->availableGeometry().width();
    int riga = 0;
    for (const QString& r : prompt.split(QLatin1Char('\n'))) riga = qMax(riga, testo->fontMetrics().horizontalAdvance(r));
    const int parola = testo->minimumSizeHint().width();
    const int titolo = titleRoom(dialog.windowTitle()) - bordi.left() - bordi.right();
    const int larghezza = qMin(std::max({qMin(riga, schermo / 2), parola, titolo}), schermo - bordi.left() - bordi.right());
    testo->setText(breakLongWords(prompt, QFontMetricsF(testo->font(), testo), larghezza));
    testo->setMinimumWidth(larghezza);
  }
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.textValue();
}

QString QtInteraction::qtFilter(const QString& filter) {
  if (!filter.contains(QLatin1Char('|'))) return filter;
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the last parentheses of the description: keep them there.
    static const QRegularExpression inParens(QStringLiteral("\\([^)]*\\)\\s*$"));
    description.remove(inParens);
    out << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns.simplified());
  }
  return out.join(QStringLiteral(";;"));
}

namespace {
QString runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  const PromptReturn ritorno;
  FileDialog dialog(activeParent(), request.title);
  dialog.setObjectName(QStringLiteral("cmnDialog"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QtInteraction::qtFilter(request.filter));
  if (!request.initialDir.isEmpty()) dialog.setDirectory(request.initialDir);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}
}  // namespace

QString QtInteraction::openFileName(const FileDialogRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtInteraction::saveFileName(const FileDialogRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptSave);
}

int QtInteraction::showModal(QDialog& dialog) {
  // Help already open (the first installation's topic) stays beside the new window, which comes on
  // top: the window blocks only the one it stands on, so the help keeps taking input.
  if (help_ && help_->isVisible() && !help_->isModal() && dialog.parentWidget())
    dialog.setWindowModality(Qt::WindowModal);
  const int result = dialog.exec();
  releaseHelp();
  return result;
}

void QtInteraction::releaseHelp() {
  // The window underneath is the one the user goes back to: the help stays where it is, and only
  // stops blocking the program once nothing it was modal over is left.
  if (!help_ || !help_->isVisible() || !help_->isModal() || helpModality() != Qt::NonModal) return;
  help_->hide();  // a shown window takes a new modality only when it is shown again
  help_->setWindowModality(Qt::NonModal);
  help_->setAttribute(Qt::WA_ShowWithoutActivating, true);
  help_->show();
  help_->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

Qt::WindowModality QtInteraction::helpModality() const {
  // A window that blocks the whole program blocks the help too, unless the help is the later modal
  // window; windows that block only their own parents leave it free.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != help_ && w->isVisible() && w->windowModality() == Qt::ApplicationModal) return Qt::ApplicationModal;
  return Qt::NonModal;
}

void QtInteraction::showModeless(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

void QtInteraction::beep() { QApplication::beep(); }

void QtInteraction::setFocus(QWidget* widget) {
  if (widget && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
}

void QtInteraction::setWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitDepth_;
  } else if (waitDepth_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --waitDepth_;
  }
}

void QtInteraction::resetCursor() {
  for (; waitDepth_ > 0; --waitDepth_) QGuiApplication::restoreOverrideCursor();
}

void QtInteraction::showProgress(const QString& text) {
  if (text.isEmpty()) {
    progress_.reset();
    return;
  }
  if (!progress_) {
    progress_ = std::make_unique<QLabel>();
    progress_->setObjectName(QStringLiteral("avvisoAttesa"));
    progress_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    progress_->setFrameStyle(QFrame::Box | QFrame::Plain);
    progress_->setMargin(16);
    progress_->setWordWrap(true);
  }
  progress_->setText(text);
  progress_->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    progress_->move(screen->availableGeometry().center() - progress_->rect().center());
  progress_->show();
  progress_->repaint();
}

QUrl QtInteraction::toUrl(const QString& address) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(address).hasMatch()) return QUrl(address);
  if (address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) return QUrl(QStringLiteral("http://") + address);
  return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
}

bool QtInteraction::openUrl(const QString& address) {
  if (address.trimmed().isEmpty()) return false;
  const QUrl url = toUrl(address.trimmed());
  return url.isValid() && urlOpener && urlOpener(url);
}

void QtInteraction::showTextFile(const QString& path, const QString& title) {
  TextViewer viewer(activeParent());
  viewer.load(path, title);
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  viewer.exec();
  QGuiApplication::restoreOverrideCursor();
}

HelpWindow* QtInteraction::helpWindow() const { return help_.data(); }

void QtInteraction::showHelp(const QString& helpFile, int contextId) {
  if (!help_) help_ = new HelpWindow(nullptr);
  help_->showTopic(helpFile, contextId);
  // Asked for, the help comes in front and takes the keyboard, over a modal window too.
  const Qt::WindowModality wanted = helpModality();
  if (help_->windowModality() != wanted) {
    help_->hide();
    help_->setWindowModality(wanted);
  }
  showModeless(*help_);
}

}  // namespace ui
