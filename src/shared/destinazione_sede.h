#pragma once
// The hand-over of the site pickers. Before SelComp opens, its caller sets the window it goes on to
// ("frmCorsi", "frmHandi") and the window that opened it ("Main", "frmComposizioneATS"); the pickers
// leave their choice here for the windows that come after them (the chosen site: contesto_corsi.h).
#include <QString>

extern QString gFormDestinazione;
extern QString gChiamante;

// The ATS member whose accredited component is chosen, and the answer: the component's code, "0"
// for a member without one, "" when nothing was chosen.
extern QString gGrupOpeATS;
extern QString gOperatoreATS;
extern QString gComponenteATS;

// The responsible component of courses moved to an occasional site, and whether one was confirmed.
extern QString gCompoResp;
extern bool gCompoRespScelto;

// The site editor's jump: the chosen site's code and whether it is an occasional site, set by the
// editor from its jump list's answer (the code of the site shown when the list was cancelled).
extern QString gSedeVai;
extern bool gSedeVaiOcc;

// The handicap-sheet list: the sheet to offer first, and the sheet chosen ("" when none).
extern QString gSchedaHandi;
extern QString gSchedaHandiScelta;
