#pragma once
// Installing and refreshing the decoding tables from their text files "<Table>.txt" in the program
// folder, asked for by the flag file installa.tab (replace each table) or aggiorna.tab (merge by
// primary key). The whole set loads in one transaction: the flag is removed and the files move to
// CAR only after the commit, so a kill leaves every table as it was and the next start loads the
// set again. A failure rolls the whole set back. When a file is at fault (a bad row, an empty file
// the user gives up on) the flag goes, so the set is not taken up again; when the disk or the
// database failed (a full disk) the flag stays, so the next start takes the set up again.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "dataupdate/avanzamento.h"
#include "dataupdate/flag_tabelle.h"
#include "platform/text/file_identity.h"

// The start-up window's loader, or the database update's (lblAttesa; every value cut to 500
// characters; the column LOGO passed over).
enum class VarianteCaricamento { Avvio, Aggiornamento };

// True = install, False = update. Set by each walk from its flag file; a table file's header may
// change it for the following files.
extern bool gModoInstallazione;

// What a caller holding what other runs wait for (the database opened exclusively) does around a
// question of the load: prima lets it go, dopo takes it back after a Yes (or ends the program).
struct IntornoDomanda {
  std::function<void()> prima;
  std::function<void()> dopo;
};

// The flag files, the catalog walk in descending order of table name, the move of each loaded
// file to the folder CAR, under the program folder's lock (its boxes shown after). Does nothing
// without a flag file. With attesi (files a download of the caller's put in place), loads nothing
// and returns false when the folder no longer holds them.
bool CaricaTabelleDecodifica(VarianteCaricamento variante, IAvanzamentoCaricamento& avanzamento,
                             const txt::StandingFiles* attesi = nullptr, const IntornoDomanda& intorno = {});

// One file of a set: its path, its table, the table's column count and its key list (chiavi below).
struct TabellaDaCaricare {
  QString file;
  QString tabella;
  int numCampi = 0;
  QStringList chiavi;
};

// An empty file of a set, met before anything of the set was written: its path as the set names it
// and as found, and the set's flag as it stood, so that giving up removes the flag only where it is
// still that one.
struct FileVuoto {
  QString mostrato;
  QString reale;
  FlagTabelle flag;
  txt::StandingFiles statoFlag;
};

// Loads the files of the set, in order, in one transaction; a file the set has already loaded is
// passed over, and so is an empty file among passati (found paths). An empty file not among them
// stops the load before anything is written and is returned, for the user's answer. After the
// commit the flag is removed and every file loaded or passed over as empty moves to CAR under its
// table's name. On any failure the set is rolled back before the error goes on; the flag is removed
// unless the failure was the disk's or the database's.
std::optional<FileVuoto> CaricaInsiemeTabelle(FlagTabelle& flag, VarianteCaricamento variante,
                                              IAvanzamentoCaricamento& avanzamento,
                                              const QList<TabellaDaCaricare>& insieme,
                                              const QStringList& passati = {});

// Runs carica until it meets no empty file, asking the user between two runs whether to go on
// without each ("ATTENZIONE: il file ... è vuoto."): Yes passes over it in the next run; No removes
// the flag (under the program folder's lock, where it is still the one that stood), closes the
// database and ends the program. Each question stands within intorno.
void CaricaChiedendoDeiVuoti(const std::function<std::optional<FileVuoto>(const QStringList& passati)>& carica,
                             const IntornoDomanda& intorno = {});

// Loads one table file; an empty one is passed over (the user has been asked). chiavi: for each
// primary-key column in key order, its name followed by "='" (text column) or "=" (other). Every
// error shows its message and ends the program (ui::ProgramEnd) after the table's transaction has
// been rolled back; before that, *guastoArchivio (when given) tells whether the error was the
// disk's or the database's rather than the file's.
void CaricaTabellaDaFile(VarianteCaricamento variante, IAvanzamentoCaricamento& avanzamento,
                         const QString& percorsoFile, const QString& nomeTabella, int numCampi,
                         const QStringList& chiavi, bool* guastoArchivio = nullptr);

// "STR" when the column has a text type, "" otherwise or when the table or column is missing.
QString TipoCampoTesto(const QString& nomeTabella, const QString& nomeCampo);

// The load of a fixed list of 32 table files instead of the catalog walk (start-up variant), under
// the program folder's lock as the walk.
void CaricaTabelleFisse(IAvanzamentoCaricamento& avanzamento);
