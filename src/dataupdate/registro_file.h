#pragma once
// What every register loader shares: the file set and where it lies, reading a register file line
// by line into gCampi, building column values from the fields, the failure texts, the update log,
// the archive folders CAR and BAD, and the progress labels of the installation.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/runtime_error.h"
#include "shared/errore_imprevisto.h"  // TestoErrore, the first line of the failure texts
#include "shared/file_helpers.h"       // EsisteFile
#include "shared/file_registro.h"      // the register files' names
#include "shared/record_line.h"

class IAvanzamentoCaricamento;
namespace txt {
class LineReader;
}

extern const QString kFileLogAggiornamento;  // "AggiornaDB.LOG"

// gPathApp + nome: the file spelt as it is on disk when a case variant exists.
QString PercorsoProgramma(const QString& nome);
// Moves each of the six register files present in the program folder to cartella ("CAR" or
// "BAD") as <name>.car, in the order oper, compo, sediocc, sediutil, corsipre, percmod.
void ArchiviaRegistro(const QString& cartella);
// Removes every downloaded register file ("*.tx1", in any case) of the program folder, through the
// folder's descriptor; the path of the first that stays, "" when none does.
QString CancellaFileTx1();

// One register file read line by line: each line is trimmed of blanks and split into gCampi.
class LettoreRegistro {
 public:
  LettoreRegistro();
  ~LettoreRegistro();
  // plat::RuntimeError 53 when the file is missing, 75 when it cannot be read.
  void apri(const QString& percorso);
  // The next line into gCampi; false at the end of the file. SeparaCampi's errors are thrown after
  // the line is read and split as far as it goes.
  bool leggi();
  // The same into campi, for a reader that is not a loader.
  bool leggi(Campi& campi);
  void chiudi();
  bool aperto() const;
  const QString& riga() const { return riga_; }

 private:
  std::unique_ptr<txt::LineReader> file_;
  QString riga_;
};

// Values of the current line's fields (gCampi).
// Text column of n characters: trimmed first, then cut to n, then trimmed again.
QString CampoTesto(int slot, int n);
// The same as a column's value.
QVariant ValoreTesto(int slot, int n);
// The field exactly as split.
QString CampoGrezzo(int slot);
// A whole number in [minimo, massimo]: error 13 when the field is empty or no number, 6 when out
// of range.
qint64 CampoIntero(int slot, qint64 minimo = -2147483648LL, qint64 massimo = 2147483647LL);
constexpr qint64 kMin16 = -32768, kMax16 = 32767;
// The same rule for a text: blanks around are ignored.
qint64 InteroDaTesto(const QString& testo, qint64 minimo = -2147483648LL, qint64 massimo = 2147483647LL);
// Null for an empty field, else CampoIntero.
QVariant CampoInteroONull(int slot, qint64 minimo = -2147483648LL, qint64 massimo = 2147483647LL);
// Characters da..da+n-1 (from 1) of the trimmed field, trimmed; "" beyond its end.
QString ParteCampo(int slot, int da, int n);
// Telephone or fax: prefix and number trimmed and joined by UnisciPrefisso within limite.
QString CampoTelefono(int slotPrefisso, int slotNumero, int limite);
// The number a field begins with, blanks ignored; 0 when it does not begin with one.
qint64 NumeroIniziale(int slot);

// Line break inside the loaders' message boxes: a line feed, then a carriage return.
extern const QString kACapo;

// Appends one line (CR LF) to the update log, creating it when missing.
void AccodaLog(const QString& percorsoLog, const QString& riga);

// The progress labels of the installation (lblFile, lblTabe, lblNRec of the start-up window, as
// InstallaBaseDati is given it); without one, the loaders show nothing.
void ImpostaAvanzamentoRegistro(IAvanzamentoCaricamento* avanzamento);
IAvanzamentoCaricamento* AvanzamentoRegistro();
// The file and the table, with the count 0.
void MostraFileTabella(const QString& percorso, const QString& tabella);
// The running count, when due (CadenzaAvanzamento); finale shows it in any case: a load ends
// with its last count on screen.
void MostraConteggio(long conteggio, bool finale = false);

// Operator type codes have two or three characters (the decoding table TipoOper): kept whole.
constexpr int kLunghezzaTipoOper = 3;

// Attempts of a failing step of the use-file loaders under DEBUG before the error path is taken.
constexpr int kTentativiDebug = 3;
