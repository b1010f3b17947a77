#pragma once
// The check that every company asked for arrived with the company download.
#include <QStringList>

// After a company download: when Operatori.txt (its lines after the first) holds a different
// number of companies than richieste (VoceOperatore items, as FrmScaricoAziende lists them), logs
// the requested companies that did not arrive in Scarico.log and shows it, after the caller's
// ConBloccoCartella when it runs inside one.
void ControllaScarico(const QStringList& richieste);
