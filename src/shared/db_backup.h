#pragma once
// The safety copy "<database>_BAK" taken around bulk loads, and its restore.
#include <QString>
#include <QStringList>
#include <functional>

// How the two procedures below open the database again, exclusively with esclusivo: the caller
// passes the start-up's (Inizializza, which reads the settings again); tests pass their own.
// Without one, ApriConnessione (or the exclusive opening) is used.
using RiaperturaDB = std::function<void(bool esclusivo)>;

// A byte copy of percorsoDB to percorsoDB + "_BAK" (mode 0660 with the folder's group, never
// through a link), made while no connection is open and the exclusive lock is held; an earlier
// copy is replaced only once the new one is whole. Reopens through riapertura. On failure:
// message, the connection opened again as it was, False.
bool Crea_DB_Backup(const QString& percorsoDB, bool esclusivo = false, const RiaperturaDB& riapertura = {});
// Puts percorsoDB + "_BAK" back in place of percorsoDB with one atomic rename (nothing is
// deleted first; a missing copy fails with its message); the database takes mode 0660. Reopens through riapertura.
bool Ripristina_DB_Backup(const QString& percorsoDB, bool esclusivo = false, const RiaperturaDB& riapertura = {});

// Removes what a run stopped half way left behind, while no connection, in this process or
// another, has the database open (false, nothing removed, when one has): the safety copy
// percorsoDB + "_BAK" and its temporary file (the loads it guarded run in transactions, so the
// database is whole without it), a restore's extraction folders ("DBUnzip-" and six letters or
// digits) beside the database, every "*.tmp" file of cartelleProprie (the program's own folders),
// the archives' temporary files ("<name>.zip.XXXXXX.tmp") of cartelleArchivi (folders named by the
// settings) and the files fileResidui names (a download's package files). Each folder is reached
// without following a link (txt::Folder) and every entry removed as itself, never a folder but an
// extraction folder; only what the account running it owns, but the package files.
bool RimuoviResiduiInterrotti(const QString& percorsoDB, const QStringList& cartelleProprie,
                              const QStringList& cartelleArchivi, const QStringList& fileResidui = {});
