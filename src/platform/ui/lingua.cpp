#include "platform/ui/lingua.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void UsaLinguaItaliana(QCoreApplication& app) {
  const QLocale italiano(QLocale::Italian, QLocale::Italy);
  QLocale::setDefault(italiano);
  auto* traduzioni = new QTranslator(&app);
  if (traduzioni->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(traduzioni);
  else
    delete traduzioni;
}

}  // namespace ui
