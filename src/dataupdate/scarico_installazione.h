#pragma once
// The two downloads of the installation: decoding tables and register of the chosen operators.
// They put files into the program folder only, and only under the names each download expects.
#include <QString>
#include <QStringList>

#include "platform/text/file_identity.h"

class CanaleServer;

// The most operators one download may ask for.
constexpr int kMaxOperatoriScarico = 150;

// The request body of both downloads: "g=A&c=123&g=C&c=45" from the list items, not URL-encoded.
QString ParametriInstallazione(const QStringList& voci);

// The names each download may write: the decoding-table download the decoding tables' files
// "<Table>.txt" and the flag files; the register download the six register files; the company
// download of the database update the company file Operatori.txt.
bool NomeAmmessoTabelle(const QString& nome);
bool NomeAmmessoRegistro(const QString& nome);
bool NomeAmmessoAziende(const QString& nome);

// Each download's reply put in place as the download does once the reply is whole (EstraiPacchetto
// with the download's names): the names written. The register's set is refused without its
// operator file (nothing written, an empty list), and takes away the older register files the reply
// did not bring; the company file brings the flag Aggiorna.tab with it when it holds a company, and
// a reply without it takes away an older one. plat::RuntimeError when the files cannot be put in
// place, PacchettoTroncato when the reply does not end as a package ends (the folder's files as
// they were, either way).
QStringList EstraiTabelle(QByteArray risposta);
QStringList EstraiRegistro(QByteArray risposta);
QStringList EstraiAziende(QByteArray risposta);
// Whether what EstraiAziende wrote brought companies to load: the flag came with them.
bool AziendeScaricate(const QStringList& scritti);
// The files EstraiAziende wrote, as they stand in the program folder now. The company command lets
// the folder's lock go while the user reads what the download brought: it then loads or discards
// them only where the folder still holds these very files.
txt::StandingFiles AziendeInCartella(const QStringList& scritti);
// Says that another run replaced or loaded the downloaded companies meanwhile; conseguenza tells
// what was therefore not done.
void AvvisoAziendeSostituite(const QString& conseguenza);
// The company file and its flag taken away, so that nothing loads them later, under the program
// folder's lock; where the folder no longer holds the files scaricate knew, it says so and removes
// nothing. plat::RuntimeError when the lock is not to be had (BloccoCartella), and 75 naming a
// file that cannot be removed (the flag first: a company file left without it loads nothing).
void ScartaAziendeScaricate(const txt::StandingFiles& scaricate);

// ScaricaTabelleDecodifica: on a good reply the package is unpacked into the program folder, and
// one that writes no file is said to be a failed transmission; otherwise the reply text is shown,
// also for a reply whose package does not end, reported as a reply cut short (12030).
// Other failures show their own box. Never throws.
void ScaricaTabelleDecodifica(CanaleServer& inet, const QStringList& voci);
// ScaricaAnagrafica: true when the reply's register files have been unpacked, among them an
// oper.tx1 of at least one line (the confirmation window follows); false after the failure's box,
// a reply whose package does not end failing as a reply cut short.
// An older oper.tx1 in the folder does not count.
bool ScaricaAnagrafica(CanaleServer& inet, const QStringList& voci);
