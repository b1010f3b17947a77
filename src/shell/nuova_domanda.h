#pragma once
// The application-number window as the choosers open it, for the operator they made current.
#include <optional>

class QWidget;

// gNumRegOttenuto cleared, then FrmnReg shown modally over the database's store that copies the
// operator block with the new row (ArchivioConBloccoOperatore) and the e-mail prompt
// frmMailAggInst. The number obtained, or nothing.
std::optional<int> NuovoNumeroDomanda(QWidget* parent);
