/*
 * Passes the application's print runs and the stored outputs to MostraStampa.
 */
#include "courses/finestra/stampa_corso.h"

#include "printing/corse_stampa.h"
#include "printing/view_stam.h"

void FinestraStampaCorso::MostraViewStam() { MostraStampa(CorseDomanda(), uscite_); }
