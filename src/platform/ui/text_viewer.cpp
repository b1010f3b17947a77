#include "platform/ui/text_viewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/runtime_error.h"

namespace ui {

QString decodeAnsi(const QByteArray& bytes) {
  // 0x80-0x9F differ from Latin-1; 0 marks the five codes Windows-1252 leaves undefined.
  static const char16_t high[32] = {
      0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0)
      out += QChar(high[b - 0x80] ? high[b - 0x80] : char16_t(b));
    else
      out += QChar(char16_t(b));
  }
  return out;
}

TextViewer::TextViewer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VisualizzaTesto"));
  auto* layout = new QVBoxLayout(this);
  view_ = new QPlainTextEdit(this);
  view_->setObjectName(QStringLiteral("txtTesto"));
  view_->setReadOnly(true);
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(view_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdChiudi"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(760, 520);
}

void TextViewer::load(const QString& path, const QString& title) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw plat::RuntimeError(53, QStringLiteral("File not found"));
  QString text = decodeAnsi(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  view_->setPlainText(text);
  setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
}

QString TextViewer::text() const { return view_->toPlainText(); }

}  // namespace ui
