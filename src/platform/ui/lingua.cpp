#include "platform/ui/lingua.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {
namespace {

// Qt 6 asks for the kinds of file ("Folder", "Drive") under a name of its own that its Italian
// translations lack; they hold them as the file dialog's words.
class TipiDiFile : public QTranslator {
 public:
  TipiDiFile(const QTranslator& qtbase, QObject* parent) : QTranslator(parent), qtbase_(qtbase) {}
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
    return qtbase_.translate("QFileDialog", sourceText, disambiguation, n);
  }
  bool isEmpty() const override { return false; }

 private:
  const QTranslator& qtbase_;
};

}  // namespace

void UsaLinguaItaliana(QCoreApplication& app) {
  const QLocale italiano(QLocale::Italian, QLocale::Italy);
  QLocale::setDefault(italiano);
  auto* traduzioni = new QTranslator(&app);
  if (!traduzioni->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traduzioni;
    return;
  }
  app.installTranslator(traduzioni);
  app.installTranslator(new TipiDiFile(*traduzioni, traduzioni));
}

}  // namespace ui
