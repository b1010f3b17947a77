#include "shared/pacchetto_testo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"
#include "shared/text_helpers.h"

namespace {

// A file of the program folder, matched without regard to letter case.
QString FileProgramma(const QString& nome) {
  const QString trovato = txt::resolvePath(gPathApp + nome);
  return trovato.isEmpty() ? gPathApp + nome : trovato;
}

QByteArrayView TrimBlank(QByteArrayView s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.sliced(a, b - a);
}

// The kinds of line of a text package: a blank line or EOF closes the current file, a line without
// a leading # names the next one, the others are its content.
enum class Riga { Chiusura, Nome, Contenuto };

// The one reader of a package's lines: what the download's filter lets through and what the
// unpacker writes are the same lines, whatever their ends (CR LF, LF, a lone CR).
template <typename Azione>
void PerRiga(QByteArrayView pacchetto, Azione azione) {
  qsizetype pos = 0;
  QByteArrayView riga;
  while (txt::nextRawLine(pacchetto, pos, riga)) {
    const QByteArrayView pulita = TrimBlank(riga);
    if (pulita.isEmpty() || pulita == "EOF")
      azione(Riga::Chiusura, riga);
    else
      azione(riga[0] == '#' ? Riga::Contenuto : Riga::Nome, riga);
  }
}

// Lines, each followed by CR LF, into a file being written; gathered a piece at a time so that
// neither memory nor the number of writes grows with the lines.
class Righe {
 public:
  explicit Righe(txt::FileReplacer& file) : file_(&file) {}
  void aggiungi(QByteArrayView riga) {
    ++righe_;
    buffer_.append(riga).append("\r\n", 2);
    if (buffer_.size() >= kPezzo) svuota();
  }
  void svuota() {
    if (!buffer_.isEmpty() && !file_->write(buffer_)) ErroreScrittura(file_->error(), file_->path());
    buffer_.resize(0);
  }
  qint64 righe() const { return righe_; }
  void riparti() {
    righe_ = 0;
    buffer_.resize(0);
    if (!file_->restart()) ErroreScrittura(file_->error(), file_->path());
  }

 private:
  static constexpr qsizetype kPezzo = 64 * 1024;
  txt::FileReplacer* file_;
  QByteArray buffer_;
  qint64 righe_ = 0;
};

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = {"oper.tx1",     "compo.tx1",   "sediocc.tx1", "sediutil.tx1",
                                    "corsipre.tx1", "percmod.tx1", "installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
}

QStringList EstraiFileDaPacchetto(const QString& nomeFile, const SetCompleto& completo) {
  QFile pacchetto(FileProgramma(nomeFile));
  if (!pacchetto.open(QIODevice::ReadOnly)) return {};
  // Read in place: a large package is neither copied nor held twice.
  const uchar* mappa = pacchetto.size() > 0 ? pacchetto.map(0, pacchetto.size()) : nullptr;
  const QByteArray letti = mappa ? QByteArray() : pacchetto.readAll();
  const QByteArrayView righe = mappa ? QByteArrayView(mappa, pacchetto.size()) : QByteArrayView(letti);
  // Each member is written beside its name as its lines come; a name met again starts its file
  // anew. None takes its name before all are whole (a full disk leaves none of them).
  txt::FileSetReplacer uscite;
  std::vector<Righe> membri;
  Righe* corrente = nullptr;
  PerRiga(righe, [&](Riga tipo, QByteArrayView riga) {
    if (tipo == Riga::Contenuto) {
      if (corrente) corrente->aggiungi(riga);
      return;
    }
    corrente = nullptr;
    if (tipo == Riga::Chiusura) return;
    const QString nome = txt::decode1252(riga);
    if (!NomeFilePacchettoAmmesso(nome)) return;
    const QString percorso = txt::spellingToCreate(gPathApp + nome);
    for (size_t i = 0; i < membri.size() && !corrente; ++i)
      if (uscite.file(i).path().compare(percorso, Qt::CaseInsensitive) == 0) {
        corrente = &membri[i];
        corrente->riparti();
      }
    if (corrente) return;
    txt::FileReplacer& file = uscite.add(percorso);
    if (!file.open()) ErroreScrittura(file.error(), percorso);
    membri.emplace_back(file);
    corrente = &membri.back();
  });
  QStringList scritti;
  QList<qint64> righeMembri;
  for (Righe& m : membri) m.svuota();
  for (size_t i = 0; i < membri.size(); ++i) {
    scritti << QFileInfo(uscite.file(i).path()).fileName();
    righeMembri << membri[i].righe();
  }
  // An incomplete set leaves every file as it was: its members go with the set.
  if (completo && !completo(scritti, righeMembri)) return {};
  if (!uscite.commit()) ErroreScrittura(uscite.error(), uscite.failedPath());
  return scritti;
}

QStringList EstraiPacchetto(const QString& nomeFile, QByteArray risposta,
                            const std::function<bool(const QString&)>& ammesso, const SetCompleto& completo) {
  {
    txt::FileReplacer file(txt::spellingToCreate(gPathApp + nomeFile));
    if (!file.open()) ErroreScrittura(file.error(), file.path());
    Righe righe(file);
    bool scarta = false;
    PerRiga(risposta, [&](Riga tipo, QByteArrayView riga) {
      if (tipo == Riga::Chiusura) scarta = false;
      if (tipo == Riga::Nome) scarta = !ammesso(txt::decode1252(riga));
      if (!scarta) righe.aggiungi(riga);
    });
    righe.svuota();
    if (!file.commit()) ErroreScrittura(file.error(), file.path());
  }
  risposta = QByteArray();  // the package file holds what is still needed
  QStringList scritti;
  try {
    scritti = EstraiFileDaPacchetto(nomeFile, completo);
  } catch (...) {
    QFile::remove(FileProgramma(nomeFile));
    throw;
  }
  QFile::remove(FileProgramma(nomeFile));
  return scritti;
}

QString VoceOperatore(const QString& gruppo, const QString& codice) {
  return gruppo + QStringLiteral("      - ") + AllungaStringa(codice, 5);
}

QString LeggiFileTesto(const QString& nomeFile) {
  QFile f(FileProgramma(nomeFile));
  if (!f.open(QIODevice::ReadOnly)) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  QString corpo = nomeFile + '\n';
  for (const QByteArray& riga : txt::splitRawLines(f.readAll())) corpo += txt::decode1252(riga) + '\n';
  return corpo;
}
