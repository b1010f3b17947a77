/*
 * A dialog holding one read-only text view, filled by load() from a file read whole and decoded
 * from Windows-1252. Reading comes before any change to the widgets, so a load that throws leaves
 * the previous text and title standing.
 */
#include "platform/ui/text_viewer.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/safe_read.h"
#include "platform/ui/named_widget.h"

namespace ui {

TextViewer::TextViewer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VisualizzaTesto"));
  auto* layout = new QVBoxLayout(this);
  view_ = named<QPlainTextEdit>(this, QStringLiteral("txtTesto"));
  view_->setReadOnly(true);
  // Unwrapped lines in a fixed-width font keep columns aligned.
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(view_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdChiudi"));
  // The Close button has the reject role, so clicking it emits rejected and not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(760, 520);
}

void TextViewer::load(const QString& path, const QString& title) {
  // Never through a link nor a file of another link at the log's name.
  txt::ReadError why = txt::ReadError::None;
  const std::optional<QByteArray> bytes = txt::readWhole(path, &why);
  // A missing file has its own error kind; other read failures are mapped from why and carry the
  // path.
  if (!bytes && why == txt::ReadError::Missing) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  if (!bytes) throw plat::RuntimeError(txt::errorKindOf(why), path);
  QString text = txt::decode1252(*bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  view_->setPlainText(text);
  // Without a title, the file name alone is used: logs/run.txt gives run.txt.
  setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
}

QString TextViewer::text() const { return view_->toPlainText(); }

}  // namespace ui
