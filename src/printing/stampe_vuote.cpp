/*
 * Empty bodies; FunzioneVuota answers with an invalid QVariant, the others nothing.
 */
#include "printing/stampe_vuote.h"

void StampaHandi(SessioneStampa&, const QString&, const QVariant&) {}
void ProceduraVuota1(SessioneStampa&) {}
void ProceduraVuota2(SessioneStampa&) {}
QVariant FunzioneVuota(SessioneStampa&) { return QVariant(); }
