#pragma once
// The frame of the transmission file: the context every record shares, the record line, the rules
// that turn stored values into fields, the error box of the writers, and the whole file written
// in record order over any device (a QFile for CreaFile, a buffer in tests).
//
// Lines are Windows-1252, each ended by CR LF. Every field is made safe as CampoSicuro says, so no
// stored text can split a field or a record; a text with a character 1252 lacks stops the file
// (TestoNonTrasmissibile), so that the file never carries a "?" the user did not write.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/runtime_error.h"
#include "transmission/testo_non_trasmissibile.h"

class QIODevice;
namespace db {
class Connection;
class RowReader;
}  // namespace db

// Set once per creation, before the first record; only read afterwards.
struct ContestoFile {
  QString CodiceFisso;  // "85"
  QString AnnoBase;     // "2012"
  QString DataFile;     // the creation's date as yyyymmdd, the same on every record
  static ContestoFile Del(const QDate& oggi);
};

// A record line as it goes into the file: its fields appended one by one straight in Windows-1252,
// each made safe as CampoSicuro makes it, so that no value becomes a text of its own on the way.
// A column is written as Campo writes its value, an amount as Importo and CampoImporto. A text
// with a character 1252 lacks is TestoNonTrasmissibile.
class RigaFile {
 public:
  // An empty line.
  void inizia();
  // The next field begins; what follows is appended to it.
  RigaFile& campo();
  // A text that is no column names what it is, for the user should the file not carry it.
  RigaFile& testo(QStringView testo, QStringView nome = {});
  RigaFile& numero(qint64 numero);
  // The column of the reader's current row, as stored.
  RigaFile& colonna(const db::RowReader& r, int indice);
  RigaFile& importo(double valore);
  // The column as an amount; "" for Null.
  RigaFile& importo(const db::RowReader& r, int indice);
  // The line closed and ended by CR LF.
  const QByteArray& fine();

 private:
  void carattere(char16_t c);
  void byte(char b);
  void cifre(const char* testo, qsizetype n);
  void utf8(QByteArrayView testo);
  void chiudiCampo();
  // The line's first field, its record letter.
  QString record() const;

  QByteArray riga_;
  bool campoAperto_ = false;
  bool crSospeso_ = false;  // a CR waiting to see whether a LF follows
};

// What one creation writes with: the open device, the database, the context and the sender's
// address that record A carries.
class ScritturaTrasmissione {
 public:
  ScritturaTrasmissione(QIODevice& uscita, db::Connection& db, ContestoFile contesto, QString email);

  db::Connection& db() const { return db_; }
  const ContestoFile& contesto() const { return contesto_; }
  const QString& email() const { return email_; }

  // An empty line, built field by field; ChiudiRiga writes it (plat::RuntimeError 75 when the
  // device refuses it).
  RigaFile& NuovaRiga();
  void ChiudiRiga();
  // A record: the letter, NumDoma, CodiceFisso and the year (AnnoBase unless given) begin it;
  // ChiudiRecord adds DataFile and writes it.
  RigaFile& NuovoRecord(QStringView lettera, int numDoma, QStringView anno = {});
  void ChiudiRecord();

 private:
  QIODevice& uscita_;
  db::Connection& db_;
  ContestoFile contesto_;
  QString email_;
  RigaFile riga_;
};

// --- values into fields ---

// A column as stored: "" for Null, whole numbers in plain digits, texts unchanged.
QString Campo(const QVariant& valore);
// An amount: at least one digit, a point and two decimals rounded half away from zero, no
// grouping ("1234.50", "0.13", "-12.50"); "" for Null.
QString CampoImporto(const QVariant& valore);
QString Importo(double valore);
// "S" or "N".
QString CampoSN(bool valore);
// The text with its first comma turned into a point.
QString VirgolaInPunto(const QString& testo);
// What the file can carry: each CR LF pair becomes one blank, a lone CR or LF a blank, "#"
// becomes "SHARP". Valid data comes back unchanged.
QString CampoSicuro(const QString& testo);

// A value the writer cannot do without (Null gives error 94).
QVariant Richiesto(const QVariant& valore);

// The operator code as the number the readers compare with (error 13 when it is none).
qint64 NumeroOperatore(const QString& operatore);

// --- reading and the error boxes ---

// Runs the query (values bound) and calls riga for each row as it is read, in the query's order;
// returns the number of rows.
int PerOgniRiga(db::Connection& db, const QString& sql, const QVariantList& parametri,
                const std::function<void(const db::RowReader&)>& riga);

// Columns of a selection named once: found by name at its first row (a column the selection lacks
// fails there, as reading it by name does), then read by position. One selection per instance.
class ColonneRecord {
 public:
  ColonneRecord(std::initializer_list<const char*> nomi);
  int operator()(const db::RowReader& r, int k) const;
  // Each column as a field, in order.
  void scrivi(RigaFile& riga, const db::RowReader& r) const;

 private:
  QStringList nomi_;
  mutable std::vector<int> indici_;
};
// Runs a writer's body; a run-time error shows the module's error box titled with the
// procedure's name, a text the file cannot carry its "ANOMALIA" box, and either gives false.
bool EseguiScrittore(const QString& procedura, const std::function<bool()>& corpo);


// "Creazione file di trasmissione - " + the procedure's name.
QString TitoloCreazione(const QString& procedura);
// The module's error box: critical icon, OK, the error's number and text, then the line that
// names the creation.
void MsgErroreCreazione(const QString& procedura, const plat::RuntimeError& errore);
void MsgErroreCreazione(const QString& procedura, int numero, const QString& descrizione);
// A writer's own "ANOMALIA" box (critical icon, OK).
void MsgAnomalia(const QString& procedura, const QString& testo);

// --- the whole file ---

// The application a file is written for, as CreaFile receives it.
struct DomandaFile {
  int NumDoma = 0;
  QString GrupOpe;
  QString Operatore;
};

// Writes records Z, A, B, C, E, F, I, P, Q, T, L, M and the trailer line to uscita; a writer runs
// only when every one before it succeeded. On a failure the failing writer has shown its box and
// this shows the box of Nomina_e_Crea; false. Lines already written stay: the caller discards
// them.
bool ScriviFileTrasmissione(ScritturaTrasmissione& s, const DomandaFile& domanda);
