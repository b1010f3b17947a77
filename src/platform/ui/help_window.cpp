/*
 * Shows a help file in a text browser and moves it to a numbered topic. showTopic() loads the file
 * if its path changed, looks for the topic's name among anchors(), then scrolls there or to the
 * start.
 */
#include "platform/ui/help_window.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/named_widget.h"

namespace ui {

QString helpAnchor(int contextId) { return QStringLiteral("ctx%1").arg(contextId); }

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAiuto"));
  setWindowTitle(QStringLiteral("Aiuto - VESTRAMIL"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = named<QTextBrowser>(this, QStringLiteral("txtAiuto"));
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(true);
  layout->addWidget(browser_);
  resize(640, 560);
}

QStringList HelpWindow::anchors() const {
  QStringList out;
  // Anchor names are kept in the character format of text fragments, so every fragment of every
  // block is visited; a name spanning several fragments is listed more than once.
  for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) out << it.fragment().charFormat().anchorNames();
  return out;
}

bool HelpWindow::showTopic(const QString& helpFile, int contextId) {
  // Made absolute so that a relative and a full spelling of one path compare equal below.
  const QString path = QFileInfo(helpFile).absoluteFilePath();
  if (path != file_) {
    browser_->setSource(QUrl::fromLocalFile(path));
    file_ = path;
  }
  context_ = contextId;
  const QString anchor = helpAnchor(contextId);
  // Checked beforehand because scrollToAnchor() does not report a missing anchor.
  const bool found = anchors().contains(anchor);
  if (found)
    browser_->scrollToAnchor(anchor);
  else
    browser_->moveCursor(QTextCursor::Start);
  return found;
}

}  // namespace ui
