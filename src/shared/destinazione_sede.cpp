#include "shared/destinazione_sede.h"

QString gFormDestinazione;
QString gChiamante;
