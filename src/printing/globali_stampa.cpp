/*
 * Holds the shared print settings; both site filters start matching no row.
 */
#include "printing/globali_stampa.h"

QString gModoStampa;
QString gTipoStampa;
int gIntervalloStampa = 0;
QString gTipoSedeStampa;
db::Filter gFiltroSedeStampa = db::Filter::none();
db::Filter gFiltroSedeOccStampa = db::Filter::none();
bool gOriginaleStampato = false;
