#include "printing/globali_stampa.h"

QString gTipoStampa;
int gIntervalloStampa = 0;
