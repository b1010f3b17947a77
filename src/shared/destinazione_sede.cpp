/*
 * Defines the shared variables through which windows pass choices; all start empty or false.
 */
#include "shared/destinazione_sede.h"

QString gFormDestinazione;
QString gChiamante;

QString gGrupOpeATS;
QString gOperatoreATS;
QString gComponenteATS;

QString gCompoResp;
bool gCompoRespScelto = false;

QString gSedeVai;
bool gSedeVaiOcc = false;

QString gSchedaHandi;
QString gSchedaHandiScelta;
