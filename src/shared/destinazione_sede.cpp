#include "shared/destinazione_sede.h"

QString gFormDestinazione;
QString gChiamante;

QString gSedeInteressata;
QString gDesSede;
db::Filter gFiltroSede = db::Filter::none();
db::Filter gFiltroSedeCorsiProp = db::Filter::none();

QString gGrupOpeATS;
QString gOperatoreATS;
QString gComponenteATS;

QString gCompoResp;
bool gCompoRespScelto = false;
