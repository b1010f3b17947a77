#pragma once
// Members of the print window that hold no code: they print nothing, change nothing and answer
// nothing. Kept so that the window offers what it always offered; no run calls them.
#include <QString>
#include <QVariant>

class SessioneStampa;

// The handicap sheets of a site's courses (ExtCompoResp: the responsible component of an
// occasional site, none for a component).
void StampaHandi(SessioneStampa& sessione, const QString& extSede, const QVariant& extCompoResp = QVariant());
void ProceduraVuota1(SessioneStampa& sessione);
void ProceduraVuota2(SessioneStampa& sessione);
// An empty value.
QVariant FunzioneVuota(SessioneStampa& sessione);
