/*
 * Turns the lines of a register file into column values. A LettoreRegistro is opened on a path,
 * and its leggi() without argument fills the global gCampi, which the field functions then read by
 * slot; a line's values must therefore be taken before the next read. Other functions here move or
 * remove the register files under gPathApp, append to a log and pass progress to the one display
 * held in gAvanzamento, which may be null.
 */
#include "dataupdate/registro_file.h"

#include <QFileInfo>

#include <sys/stat.h>

#include "dataupdate/avanzamento.h"
#include "platform/text/folder.h"
#include "platform/text/italian.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/rounding.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"
#include "shared/record_line.h"
#include "shared/text_helpers.h"

const QString kFileLogAggiornamento = QStringLiteral("AggiornaDB.LOG");
const QString kACapo = QStringLiteral("\n\r");

namespace {

IAvanzamentoCaricamento* gAvanzamento = nullptr;
CadenzaAvanzamento gCadenza;

[[noreturn]] void TipoErrato() { throw plat::RuntimeError(plat::ErrorKind::TypeMismatch); }

// Nearly every field is plain digits: read without the general number parser, to the same value.
bool LeggiCifre(QStringView testo, qint64& valore) {
  const bool segno = testo.startsWith(u'-') || testo.startsWith(u'+');
  const qsizetype cifre = testo.size() - (segno ? 1 : 0);
  // False is no error here: for a lone sign (0 digits) or a number of 16 digits InteroDaTesto goes
  // on to the general parser.
  if (cifre < 1 || cifre > 15) return false;  // within 15 digits a double holds it exactly
  qint64 n = 0;
  for (qsizetype i = segno ? 1 : 0; i < testo.size(); ++i) {
    const char16_t c = testo.at(i).unicode();
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c - u'0');
  }
  valore = testo.startsWith(u'-') ? -n : n;
  return true;
}

// A piece of a field as text (QString or QVariant): the field itself when it is the whole of it, so
// no copy is made.
template <class Testo>
Testo Pezzo(const QString& campo, QStringView pezzo) {
  if (pezzo.isNull()) return Testo(QString());
  // Equal length stands for equal text, so pezzo must be a view into campo itself. From " AB " the
  // piece "AB" is 2 characters of 4 and is copied.
  return pezzo.size() == campo.size() ? Testo(campo) : Testo(pezzo.toString());
}

// Trimmed, cut to n, trimmed again.
QStringView VistaTesto(const QString& campo, int n) { return VistaSenzaSpazi(VistaSenzaSpazi(campo).left(n)); }

}  // namespace

QString PercorsoProgramma(const QString& nome) { return txt::spellingToCreate(gPathApp + nome); }

void ArchiviaRegistro(const QString& cartella) {
  for (const QString& nome : FileRegistro()) {
    // Only the last suffix is dropped: with cartella "CAR", oper.tx1 becomes CAR/oper.car.
    const QString base = QFileInfo(nome).completeBaseName();
    SpostaFile(gPathApp + nome, gPathApp + cartella + "/" + base + ".car");
  }
}

QString CancellaFileTx1() {
  const txt::Folder cartella = txt::Folder::open(gPathApp);
  QString rimasto;
  for (const QString& nome : cartella.names().value_or(QStringList())) {
    struct stat st;
    if (!nome.endsWith(QLatin1String(".tx1"), Qt::CaseInsensitive) || !cartella.statAt(nome, st) || S_ISDIR(st.st_mode))
      continue;
    // A file that cannot be removed does not end the loop; the remaining ones are still tried.
    if (!cartella.remove(nome) && rimasto.isEmpty()) rimasto = cartella.pathOf(nome);
  }
  return rimasto;
}

LettoreRegistro::LettoreRegistro() = default;
// Defined here because the header only declares LineReader, and unique_ptr needs the complete type
// to delete it.
LettoreRegistro::~LettoreRegistro() = default;

void LettoreRegistro::apri(const QString& percorso) {
  // The old file is let go first and file_ is set only after a successful open, so a failed apri
  // leaves the reader closed.
  chiudi();
  const QString reale = txt::resolvePath(percorso);
  if (reale.isEmpty() || !QFileInfo(reale).isFile()) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  auto file = std::make_unique<txt::LineReader>();
  if (!file->open(reale)) file->throwOpenError();
  file_ = std::move(file);
}

bool LettoreRegistro::leggi() { return leggi(gCampi); }

bool LettoreRegistro::leggi(Campi& campi) {
  // Reading without an open file throws, so it cannot be mistaken for the false that means end of
  // file.
  if (!file_) throw plat::RuntimeError(plat::ErrorKind::BadFileName);
  if (!file_->readLine(riga_)) return false;
  // riga_ is set before the split, so riga() still gives the trimmed line when SeparaCampi throws.
  riga_ = TrimSpazi(riga_);
  SeparaCampi(riga_, campi);
  return true;
}

void LettoreRegistro::chiudi() { file_.reset(); }

bool LettoreRegistro::aperto() const { return file_ != nullptr; }

QString CampoGrezzo(int slot) { return gCampi[slot]; }

QString CampoTesto(int slot, int n) { return Pezzo<QString>(gCampi[slot], VistaTesto(gCampi[slot], n)); }

QVariant ValoreTesto(int slot, int n) { return Pezzo<QVariant>(gCampi[slot], VistaTesto(gCampi[slot], n)); }

qint64 CampoIntero(int slot, qint64 minimo, qint64 massimo) { return InteroDaTesto(gCampi[slot], minimo, massimo); }

qint64 InteroDaTesto(const QString& campo, qint64 minimo, qint64 massimo) {
  const QStringView testo = VistaSenzaSpazi(campo);
  qint64 cifre = 0;
  double intero = 0;
  if (LeggiCifre(testo, cifre)) {
    intero = static_cast<double>(cifre);  // whole already
  } else {
    double valore = 0;
    if (testo.isEmpty() || !txt::parseNumber(testo.toString(), valore)) TipoErrato();
    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and the range is checked on the
    // rounded value: with maximum 32767, 32767.4 passes and 32767.5 becomes 32768 and overflows.
    intero = txt::roundHalfEven(valore);
  }
  if (intero < static_cast<double>(minimo) || intero > static_cast<double>(massimo))
    throw plat::RuntimeError(plat::ErrorKind::Overflow);
  return static_cast<qint64>(intero);
}

QVariant CampoInteroONull(int slot, qint64 minimo, qint64 massimo) {
  // The field is tested untrimmed: one made of blanks only is not Null but reaches CampoIntero,
  // which throws TypeMismatch.
  if (gCampi[slot].isEmpty()) return QVariant();
  return CampoIntero(slot, minimo, massimo);
}

QString ParteCampo(int slot, int da, int n) {
  const QString& campo = gCampi[slot];
  // The second trim can shorten the piece below n: " AB CD " with da 3 and n 2 is first "AB CD",
  // then " C", and yields "C".
  return Pezzo<QString>(campo, VistaSenzaSpazi(VistaSenzaSpazi(campo).mid(da - 1, n)));
}

QString CampoTelefono(int slotPrefisso, int slotNumero, int limite) {
  return UnisciPrefisso(TrimSpazi(gCampi[slotPrefisso]), TrimSpazi(gCampi[slotNumero]), limite);
}

qint64 NumeroIniziale(int slot) {
  // Blanks left out: a sign and digits, of which the first ten characters count.
  qint64 n = 0;
  bool negativo = false;
  int letti = 0, cifre = 0;
  for (const QChar c : gCampi[slot]) {
    if (c == u' ') continue;
    if (letti == 0 && (c == u'+' || c == u'-')) {
      negativo = c == u'-';
      letti = 1;
      continue;
    }
    if (c < u'0' || c > u'9') break;
    // A sign uses one of the ten places: "-12345678901" gives -123456789, while "12345678901"
    // gives 1234567890. Further digits are passed over, which keeps n well within qint64.
    if (letti < 10) {
      n = n * 10 + (c.unicode() - u'0');
      ++letti;
    }
    ++cifre;
  }
  if (cifre == 0) return 0;
  return negativo ? -n : n;
}

void AccodaLog(const QString& percorsoLog, const QString& riga) {
  const QString percorso = txt::spellingToCreate(percorsoLog);
  txt::LineWriter log(percorso, txt::LineWriter::Append);
  // A link or a file of another link at the log's name is refused as such.
  if (!log.isOpen() && log.openError() == txt::WriteError::Link)
    throw plat::RuntimeError(plat::ErrorKind::PermissionDenied, percorso);
  // The result of close() counts too, so a failure that shows only on closing is also reported.
  if (!log.isOpen() || !log.writeLine(riga) || !log.close())
    throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, percorso);
}

// Only the pointer is kept: the caller must put back the previous display, or null, before this
// one is destroyed, as InstallaBaseDati does on leaving.
void ImpostaAvanzamentoRegistro(IAvanzamentoCaricamento* avanzamento) { gAvanzamento = avanzamento; }

IAvanzamentoCaricamento* AvanzamentoRegistro() { return gAvanzamento; }

void MostraFileTabella(const QString& percorso, const QString& tabella) {
  if (!gAvanzamento) return;
  gAvanzamento->impostaEtichetta(QStringLiteral("lblFile"), percorso);
  gAvanzamento->impostaEtichetta(QStringLiteral("lblTabe"), tabella);
  // Passed as final so that the 0 replaces the previous table's count at once, whatever the
  // cadence says.
  MostraConteggio(0, true);
}

void MostraConteggio(long conteggio, bool finale) {
  if (gAvanzamento && (gCadenza.dovuta() || finale))
    gAvanzamento->impostaEtichetta(QStringLiteral("lblNRec"), QString::number(conteggio));
}
