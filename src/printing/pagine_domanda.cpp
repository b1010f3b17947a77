/*
 * Gives the application pages today's date as text, their three heading placeholders, and a strict
 * reading of values that may not be Null.
 */
#include "printing/pagine_domanda.h"

#include <QDate>

#include "platform/text/italian.h"
#include "platform/text/variant.h"
#include "printing/errori_stampa.h"
#include "printing/passi_pagina.h"
#include "printing/sessione_stampa.h"

QString DataStampa() { return txt::formatDate(QDate::currentDate()); }

void CompilaTestata(PassiPagina& passi, SessioneStampa& sessione, const QString& tipoStampa,
                    const QString& nDoma, bool tipoInGrassetto) {
  // Three separate steps: an error that is shown or skipped at one placeholder still lets the
  // following ones be filled.
  passi.passo([&] { sessione.SostituisciSegnaposto(nDoma, QStringLiteral("<NumDoma>"), false); });
  passi.passo([&] { sessione.SostituisciSegnaposto(DataStampa(), QStringLiteral("<Data>"), false); });
  passi.passo([&] { sessione.SostituisciSegnaposto(tipoStampa, QStringLiteral("<NomStampa>"), tipoInGrassetto); });
}

QString TestoRichiesto(const QVariant& valore) {
  // Under RegolaCompilazione this error abandons the rest of the step without a box.
  if (txt::isNull(valore) || !valore.isValid())
    throw plat::RuntimeError(kErrUsoNull, QStringLiteral("Utilizzo non valido di Null"));
  return ValoreTesto(valore);
}
