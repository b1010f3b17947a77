#pragma once
// The install load shared by the operator and component files: each line gives one row of the
// register table and one of its twin (Operatori, Componenti).
#include <QString>
#include <functional>

#include "platform/db/table_writer.h"

using ScritturaRiga = std::function<void(db::TableWriter&)>;

// Loads `percorso` into `tabella` and `gemella` (named commands) in one transaction. A failure ends
// the installation with `testoCaricamento`; a file without rows ends it with the message naming
// `voce` ("OPERATORE", "COMPONENTE").
void CaricaCoppiaInstallazione(const QString& percorso, const QString& tabella, const QString& gemella,
                               const ScritturaRiga& scrivi, const ScritturaRiga& scriviGemella,
                               const QString& testoCaricamento, const QString& voce);
