#pragma once
// What the fuzz targets share: a temporary program folder made once per process, the interaction
// service answering every box with its default, and (for the loaders) an empty database open on
// CorsiDB.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "platform/ui/interaction.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/schema_database.h"

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The program folder, gPathApp pointing at it; with database, VESTRAMIL.mdb made and open.
inline void installazione(bool database) {
  static int argc = 1;
  static char nome[] = "fuzz";
  static char* argv[] = {nome, nullptr};
  static QCoreApplication app(argc, argv);
  static QTemporaryDir cartella;
  qputenv("VESTRAMIL_HOME", QFile::encodeName(cartella.path()));
  ImpostaCartellaProgramma();
  auto servizio = std::make_unique<ui::ScriptedInteraction>();
  servizio->onUnexpected = [](const QString&) {};
  ui::setService(std::move(servizio));
  if (!database) return;
  gTipoInstallazione = QStringLiteral("Multiutenza");
  gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
  gPathDB = gPathApp + gNomeFileDB;
  CreaDatabaseVuoto(gPathDB, PasswordDB());
  CorsiDB.open(gPathDB, PasswordDB());
  RicollegaComandiDE();
}

// The scripted service keeps every call: forget them between inputs.
inline void dimenticaChiamate() { static_cast<ui::ScriptedInteraction&>(ui::service()).clear(); }

}  // namespace fuzz
