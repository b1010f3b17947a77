#pragma once
// Set before the site picker SelComp opens: the window it goes on to ("frmCorsi", "frmHandi") and
// the window that opened it ("Main").
#include <QString>

extern QString gFormDestinazione;
extern QString gChiamante;
