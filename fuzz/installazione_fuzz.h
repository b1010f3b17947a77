#pragma once
// What the fuzz targets share. LLVMFuzzerInitialize makes the installation once per process: the
// test installation's program folder (tests/support/installazione.h) and, for the loaders, its
// database filled once. Before each input nuovoInput() brings back what the set-up left: the
// program state of a fresh start, the folder without what an earlier input put there, the
// database's file as it was and CorsiDB open on it. impronte() digests every table, so that a
// target shows that a refused file changed nothing; verifica() aborts, so that the fuzzer keeps
// the input that broke the rule.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

QByteArray bytes(const uint8_t* data, size_t size);

enum class BaseDati {
  Nessuna,      // no database
  Decodifiche,  // the test installation's decoding tables
  Registro,     // those, its register and its application 1 (operator A/123, province 001), printed
                // in final form: that operator, its component 1 and occasional site 1000 are blocked
};

// Once per process, from LLVMFuzzerInitialize; preparazione adds what the target's inputs find in
// the program folder besides. With a database, chiaveRapida() first.
void installazione(BaseDati base, const std::function<void()>& preparazione = {});

// Databases made in this process derive their key in one round: the set-up, and an input that
// opens the database afresh (after a restore puts another file in its place), would spend most of
// their time there. Not for a target fed databases made elsewhere.
void chiaveRapida();

// Before each input. With rispondiSi a Yes/No box is answered Yes; every other box, and a Yes/No
// box without it, gets the most cautious button of its set.
void nuovoInput(bool rispondiSi = false);

// A file of the program folder.
QString percorso(const QString& nome);
void scrivi(const QString& nome, const QByteArray& bytes);
QByteArray leggi(const QString& percorsoFile);

// One digest per table of the database on disk, of its rows in their order as the database holds
// them. The action is over: CorsiDB must be outside any transaction, and is closed when it holds
// the database exclusively.
using Impronte = QMap<QString, QByteArray>;
Impronte impronte();
// One digest per named SELECT (a fixed text), of the rows it gives, read as impronte() reads them.
Impronte impronteRighe(const QMap<QString, QString>& selezioni);
// As every input finds them.
const Impronte& impronteIniziali();
// The tables whose digests differ.
QStringList cambiate(const Impronte& prima, const Impronte& dopo);

// Aborts, naming what failed, unless condizione holds.
void verifica(bool condizione, const char* cosa);

}  // namespace fuzz
