#pragma once
// One-off repairs of an installed database, offered by the start-up window; nothing calls them on
// the ordinary paths.

// Reopens the database exclusively; on failure shows why and ends the program.
void RiapriEsclusiva();
// Copies each course's qualification description from Qualifi into CorsiProp.DesQualif.
// A failing step is retried after its message, at most kTentativiDesQualifi times in all.
constexpr int kTentativiDesQualifi = 3;
void DesQualifi();
// Certif reduced to the one entry 2 "Frequenza con profitto", every course pointed at it.
// In one transaction: on failure nothing changes.
void CorreggiCertificazione();
void Z_novita_della_versione();
bool AggiornaQryCorsiPropSpese();
