#include "dataupdate/registro_file.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "dataupdate/avanzamento.h"
#include "platform/text/italian.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/rounding.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"
#include "shared/record_line.h"
#include "shared/text_helpers.h"

const QString kFileOper = QStringLiteral("oper.tx1");
const QString kFileCompo = QStringLiteral("compo.tx1");
const QString kFileSediOcc = QStringLiteral("sediocc.tx1");
const QString kFileSediUtil = QStringLiteral("sediutil.tx1");
const QString kFileCorsiPre = QStringLiteral("corsipre.tx1");
const QString kFilePercMod = QStringLiteral("percmod.tx1");
const QString kFileLogAggiornamento = QStringLiteral("AggiornaDB.LOG");
const QString kACapo = QStringLiteral("\n\r");

namespace {

IAvanzamentoCaricamento* gAvanzamento = nullptr;
CadenzaAvanzamento gCadenza;

[[noreturn]] void TipoErrato() { throw plat::RuntimeError(13, QStringLiteral("Type mismatch")); }

// Nearly every field is plain digits: read without the general number parser, to the same value.
bool SoloCifre(const QString& testo, double& valore) {
  const bool segno = testo.startsWith(u'-') || testo.startsWith(u'+');
  const qsizetype cifre = testo.size() - (segno ? 1 : 0);
  if (cifre < 1 || cifre > 15) return false;  // within 15 digits a double holds it exactly
  qint64 n = 0;
  for (qsizetype i = segno ? 1 : 0; i < testo.size(); ++i) {
    const char16_t c = testo.at(i).unicode();
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c - u'0');
  }
  valore = static_cast<double>(testo.startsWith(u'-') ? -n : n);
  return true;
}

}  // namespace

QString PercorsoProgramma(const QString& nome) { return txt::spellingToCreate(gPathApp + nome); }

void ArchiviaRegistro(const QString& cartella) {
  for (const QString& nome : {kFileOper, kFileCompo, kFileSediOcc, kFileSediUtil, kFileCorsiPre, kFilePercMod}) {
    const QString base = QFileInfo(nome).completeBaseName();
    SpostaFile(gPathApp + nome, gPathApp + cartella + "/" + base + ".car");
  }
}

LettoreRegistro::LettoreRegistro() = default;
LettoreRegistro::~LettoreRegistro() = default;

void LettoreRegistro::apri(const QString& percorso) {
  chiudi();
  const QString reale = txt::resolvePath(percorso);
  if (reale.isEmpty() || !QFileInfo(reale).isFile()) throw plat::RuntimeError(53, QStringLiteral("File not found"));
  auto file = std::make_unique<txt::LineReader>();
  if (!file->open(reale)) throw plat::RuntimeError(75, QStringLiteral("Path/File access error"));
  file_ = std::move(file);
}

bool LettoreRegistro::leggi() {
  if (!file_) throw plat::RuntimeError(52, QStringLiteral("Bad file name or number"));
  if (!file_->readLine(riga_)) return false;
  riga_ = TrimSpazi(riga_);
  SeparaCampi(riga_);
  return true;
}

void LettoreRegistro::chiudi() { file_.reset(); }

bool LettoreRegistro::aperto() const { return file_ != nullptr; }

QString CampoGrezzo(int slot) { return gCampi[slot]; }

QString CampoTesto(int slot, int n) { return TrimSpazi(TrimSpazi(gCampi[slot]).left(n)); }

qint64 CampoIntero(int slot, qint64 minimo, qint64 massimo) { return InteroDaTesto(gCampi[slot], minimo, massimo); }

qint64 InteroDaTesto(const QString& campo, qint64 minimo, qint64 massimo) {
  const QString testo = TrimSpazi(campo);
  double valore = 0;
  if (!SoloCifre(testo, valore) && (testo.isEmpty() || !txt::parseNumber(testo, valore))) TipoErrato();
  const double intero = txt::roundHalfEven(valore);
  if (intero < static_cast<double>(minimo) || intero > static_cast<double>(massimo))
    throw plat::RuntimeError(6, QStringLiteral("Overflow"));
  return static_cast<qint64>(intero);
}

QVariant CampoInteroONull(int slot, qint64 minimo, qint64 massimo) {
  if (gCampi[slot].isEmpty()) return QVariant();
  return CampoIntero(slot, minimo, massimo);
}

QString ParteCampo(int slot, int da, int n) { return TrimSpazi(TrimSpazi(gCampi[slot]).mid(da - 1, n)); }

QString CampoTelefono(int slotPrefisso, int slotNumero, int limite) {
  return UnisciPrefisso(TrimSpazi(gCampi[slotPrefisso]), TrimSpazi(gCampi[slotNumero]), limite);
}

qint64 NumeroIniziale(int slot) {
  static const QRegularExpression inizio(QStringLiteral("^[+-]?\\d+"));
  QString testo = gCampi[slot];
  testo.remove(QChar(' '));
  const QRegularExpressionMatch m = inizio.match(testo);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qint64 n = m.captured(0).left(10).toLongLong(&ok);
  return ok ? n : 0;
}

void AccodaLog(const QString& percorsoLog, const QString& riga) {
  txt::LineWriter log(txt::spellingToCreate(percorsoLog), txt::LineWriter::Append);
  if (!log.isOpen() || !log.writeLine(riga) || !log.close())
    throw plat::RuntimeError(75, QStringLiteral("Path/File access error"));
}

void ImpostaAvanzamentoRegistro(IAvanzamentoCaricamento* avanzamento) { gAvanzamento = avanzamento; }

IAvanzamentoCaricamento* AvanzamentoRegistro() { return gAvanzamento; }

void MostraFileTabella(const QString& percorso, const QString& tabella) {
  if (!gAvanzamento) return;
  gAvanzamento->impostaEtichetta(QStringLiteral("lblFile"), percorso);
  gAvanzamento->impostaEtichetta(QStringLiteral("lblTabe"), tabella);
  MostraConteggio(0, true);
}

void MostraConteggio(long conteggio, bool finale) {
  if (gAvanzamento && (gCadenza.dovuta() || finale))
    gAvanzamento->impostaEtichetta(QStringLiteral("lblNRec"), QString::number(conteggio));
}
