#include "shared/pacchetto_testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/text/file_set.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"
#include "platform/ui/interaction.h"
#include "shared/blocco_cartella.h"
#include "shared/file_helpers.h"
#include "shared/file_registro.h"
#include "shared/globals.h"
#include "shared/text_helpers.h"

const QString kPacchettoTabelle = QStringLiteral("$tmpDenOp.txt");
const QString kPacchettoRegistro = QStringLiteral("$tmpDenOp.tx1");
const QString kPacchettoAziende = QStringLiteral("$tmpFiles.tx1");

namespace {

// A file of the program folder, matched without regard to letter case.
QString FileProgramma(const QString& nome) {
  const QString trovato = txt::resolvePath(gPathApp + nome);
  return trovato.isEmpty() ? gPathApp + nome : trovato;
}

// The kinds of line of a text package: a blank line or EOF closes the current file, a line without
// a leading # names the next one, the others are its content.
enum class Riga { Chiusura, Nome, Contenuto };

// The one reader of a package's lines: what the download's filter lets through and what the
// unpacker writes are the same lines, whatever their ends (CR LF, LF, a lone CR). Each line comes
// without its end and, for a writer that takes the bytes as they stand, with it (intera).
template <typename Azione>
void PerRiga(QByteArrayView pacchetto, Azione azione) {
  qsizetype pos = 0;
  QByteArrayView riga;
  for (qsizetype inizio = 0; txt::nextRawLine(pacchetto, pos, riga); inizio = pos) {
    const QByteArrayView intera = pacchetto.sliced(inizio, pos - inizio);
    // A line that begins with # is neither blank nor EOF.
    if (!riga.isEmpty() && riga[0] == '#') {
      azione(Riga::Contenuto, riga, intera);
      continue;
    }
    const QByteArrayView pulita = VistaSenzaSpazi(riga);
    azione(pulita.isEmpty() || pulita == "EOF" ? Riga::Chiusura : Riga::Nome, riga, intera);
  }
}

// Whether a package ends as a package ends, its lines given one by one: its last line that is not
// blank is "EOF", closing the last file it names, and the package ends at a line end. A reply cut
// at any line end but right after an "EOF" line is not whole.
class FinePacchetto {
 public:
  void riga(Riga tipo, QByteArrayView riga) {
    if (tipo != Riga::Chiusura) eof_ = false;
    else if (!VistaSenzaSpazi(riga).isEmpty()) eof_ = true;
  }
  bool intero(QByteArrayView pacchetto) const {
    return eof_ && (pacchetto.endsWith('\n') || pacchetto.endsWith('\r'));
  }

 private:
  bool eof_ = false;
};

// Lines, each followed by CR LF, into a file being written. Lines that already stand so in the
// source, one right after the other (a member's lines in a reply whose lines end in CR LF), are
// written from there as one stretch; any other line goes through a piece that holds a copy. Neither
// memory nor the number of writes grows with the lines. The source stays until svuota().
template <typename File>
class Righe {
 public:
  explicit Righe(File& file) : file_(&file) {}
  void aggiungi(QByteArrayView riga, QByteArrayView intera) {
    ++righe_;
    const qsizetype n = riga.size();
    if (intera.size() == n + 2 && intera[n] == '\r' && intera[n + 1] == '\n') {
      if (!pezzo_.isEmpty()) svuotaPezzo();
      if (tratto_.data() + tratto_.size() == intera.data()) {
        tratto_ = QByteArrayView(tratto_.data(), tratto_.size() + intera.size());
      } else {
        scriviTratto();
        tratto_ = intera;
      }
      if (tratto_.size() >= kTratto) scriviTratto();
      return;
    }
    if (!tratto_.isEmpty()) scriviTratto();
    pezzo_.append(riga).append("\r\n", 2);
    if (pezzo_.size() >= kPezzo) svuotaPezzo();
  }
  void svuota() {
    scriviTratto();
    svuotaPezzo();
  }
  qint64 righe() const { return righe_; }
  void riparti() {
    righe_ = 0;
    tratto_ = {};
    pezzo_.resize(0);
    if (!file_->restart()) ErroreScrittura(file_->error(), file_->path());
  }

 private:
  static constexpr qsizetype kPezzo = 64 * 1024;
  // A stretch is written while the pass has its bytes at hand: the reply comes from memory once.
  static constexpr qsizetype kTratto = 256 * 1024;
  void scrivi(QByteArrayView byte) {
    if (!byte.isEmpty() && !file_->write(QByteArray::fromRawData(byte.data(), byte.size())))
      ErroreScrittura(file_->error(), file_->path());
  }
  void scriviTratto() {
    scrivi(tratto_);
    tratto_ = {};
  }
  void svuotaPezzo() {
    if (pezzo_.isEmpty()) return;
    scrivi(pezzo_);
    pezzo_.resize(0);
  }
  File* file_;
  QByteArrayView tratto_;  // lines of the source not written yet, as they stand there
  QByteArray pezzo_;       // copies of lines not written yet
  qint64 righe_ = 0;
};
using Membro = Righe<txt::FileReplacer>;

// Where nome stands in nomi, letter case aside; -1 when it does not.
qsizetype Posizione(const QStringList& nomi, const QString& nome) {
  for (qsizetype i = 0; i < nomi.size(); ++i)
    if (nomi[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The set being unpacked, as the download's rule sees it.
class Insieme : public InsiemeScaricato {
 public:
  Insieme(txt::FileSetReplacer& uscite, const QStringList& scritti, const std::vector<Membro>& membri)
      : uscite_(uscite), scritti_(scritti), membri_(membri) {}
  QStringList scritti() const override { return scritti_; }
  bool apriContenuto(const QString& nome, txt::LineReader& lettore) const override {
    const qsizetype i = Posizione(scritti_, nome);
    if (i < 0) return false;
    const txt::FileReplacer& file = uscite_.file(size_t(i));
    lettore.openAt(file.temporaryFolder(), file.temporaryName());
    return true;
  }
  qint64 righe(const QString& nome) const override {
    const qsizetype i = Posizione(scritti_, nome);
    return i < 0 ? 0 : membri_[size_t(i)].righe();
  }
  void aggiungi(const QString& nome, const QByteArray& byte) override {
    const QString percorso = txt::spellingToCreate(gPathApp + nome);
    txt::FileReplacer& file = uscite_.add(QFileInfo(percorso).fileName());
    if (!file.open() || !file.write(byte)) ErroreScrittura(file.error(), percorso);
    aggiunti_ << QFileInfo(percorso).fileName();
  }
  void togli(const QString& nome) override {
    const QStringList portati = scritti_ + aggiunti_;
    const qsizetype portato = Posizione(portati, nome);
    for (const QString& variante : txt::caseVariants(gPathApp, nome)) {
      if (portato >= 0 && variante == portati[portato]) continue;
      struct stat st;
      // Only a file goes: a folder or a link under the name stays as it is.
      if (::lstat(QFile::encodeName(gPathApp + variante).constData(), &st) == 0 && S_ISREG(st.st_mode))
        uscite_.remove(variante);
    }
  }
  const QStringList& aggiunti() const { return aggiunti_; }

 private:
  txt::FileSetReplacer& uscite_;
  QStringList scritti_;
  const std::vector<Membro>& membri_;
  QStringList aggiunti_;
};

// The members of a package, each written as its lines come where the set keeps it until all are
// whole; a name met again starts its file anew. None takes its name before all are whole (a full
// disk leaves none of them).
class Spacchettatore {
 public:
  Spacchettatore() : uscite_(gPathApp) {}
  void riga(Riga tipo, QByteArrayView riga, QByteArrayView intera) {
    if (tipo == Riga::Contenuto) {
      if (corrente_) corrente_->aggiungi(riga, intera);
      return;
    }
    corrente_ = nullptr;
    if (tipo == Riga::Chiusura) return;
    const QString nome = txt::decode1252(riga);
    if (!NomeFilePacchettoAmmesso(nome)) return;
    const QString percorso = txt::spellingToCreate(gPathApp + nome);
    const QString comeSta = QFileInfo(percorso).fileName();
    const qsizetype gia = Posizione(scritti_, comeSta);
    if (gia >= 0) {
      corrente_ = &membri_[size_t(gia)];
      corrente_->riparti();
      return;
    }
    txt::FileReplacer& file = uscite_.add(comeSta);
    if (!file.open()) ErroreScrittura(file.error(), percorso);
    membri_.emplace_back(file);
    scritti_ << comeSta;
    corrente_ = &membri_.back();
  }
  // Whether a file was written.
  bool vuoto() const { return scritti_.isEmpty(); }
  // Every line written: the package's lines may go.
  void chiudi() {
    for (Membro& m : membri_) m.svuota();
    corrente_ = nullptr;
  }
  // The download's rule, then the set put in place: the names written, as they stand in the folder,
  // then those the rule added; nothing when the rule refused the set.
  QStringList metti(const RegolaInsieme& regola) {
    // A set the rule refuses is put in place not at all, its members go with it.
    Insieme insieme(uscite_, scritti_, membri_);
    if (regola && !regola(insieme)) return {};
    if (!uscite_.commit()) ErroreScrittura(uscite_.error(), uscite_.failedPath());
    // The set stands, whatever the disk said after: a failed download it is not.
    if (!uscite_.unflushed().isEmpty())
      ui::MsgBox(QStringLiteral("I file scaricati sono stati messi al loro posto, ma il disco non ha confermato la "
                                "scrittura di ") +
                     uscite_.unflushed() +
                     QStringLiteral(".\nI file precedenti saranno rimossi al prossimo avvio del programma."),
                 ui::vbExclamation, QStringLiteral("Scarico dati"));
    return scritti_ + insieme.aggiunti();
  }

 private:
  txt::FileSetReplacer uscite_;
  std::vector<Membro> membri_;
  QStringList scritti_;
  Membro* corrente_ = nullptr;
};

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = FileRegistro() + QStringList{"installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
}

QStringList EstraiFileDaPacchetto(const QString& nomeFile, const RegolaInsieme& regola) {
  const QString percorso = FileProgramma(nomeFile);
  // Read, not mapped: a file another process cuts short meanwhile reads shorter, never faults the
  // program's memory; a read that fails is said, and so is a link or a file of another link at its
  // name, which is not read.
  txt::ReadError perche = txt::ReadError::None;
  const std::optional<QByteArray> letto = txt::readWhole(percorso, &perche);
  if (!letto && perche == txt::ReadError::Missing) return {};
  if (!letto) throw plat::RuntimeError(txt::errorKindOf(perche), percorso);
  const QByteArray& righe = *letto;
  Spacchettatore membri;
  PerRiga(righe, [&](Riga tipo, QByteArrayView riga, QByteArrayView intera) { membri.riga(tipo, riga, intera); });
  membri.chiudi();
  return membri.metti(regola);
}

namespace {

// EstraiPacchetto's work, under the program folder's lock.
QStringList EstraiSottoBlocco(const QString& nomeFile, QByteArray& risposta,
                              const std::function<bool(const QString&)>& ammesso, const RegolaInsieme& regola) {
  RiprendiScarichiInterrotti();
  // The lines the filter lets through go, as the reader gives them, to the package file and to the
  // members at once: the members are those the package file would unpack.
  txt::ScratchFile file(txt::spellingToCreate(gPathApp + nomeFile));
  Spacchettatore membri;
  FinePacchetto fine;
  try {
    if (!file.open()) ErroreScrittura(file.error(), file.path());
    Righe<txt::ScratchFile> pacchetto(file);
    bool scarta = false;
    PerRiga(risposta, [&](Riga tipo, QByteArrayView riga, QByteArrayView intera) {
      fine.riga(tipo, riga);
      if (tipo == Riga::Chiusura) scarta = false;
      if (tipo == Riga::Nome) scarta = !ammesso(txt::decode1252(riga));
      if (scarta) return;
      pacchetto.aggiungi(riga, intera);
      membri.riga(tipo, riga, intera);
    });
    pacchetto.svuota();
    membri.chiudi();
    if (!file.close()) ErroreScrittura(file.error(), file.path());
  } catch (...) {
    file.remove();
    throw;
  }
  // The package file, unpacked, protects nothing and is not flushed: it goes before any member
  // takes its name, so that no name changes while a file written in the folder is not on the disk.
  // A run stopped before leaves it to the start's removal of leftovers.
  file.remove();
  // A reply cut short places nothing: its members go with the set that is not put in place.
  if (!membri.vuoto() && !fine.intero(risposta)) throw PacchettoTroncato();
  risposta = QByteArray();
  return membri.metti(regola);
}

}  // namespace

QStringList EstraiPacchetto(const QString& nomeFile, QByteArray risposta,
                            const std::function<bool(const QString&)>& ammesso, const RegolaInsieme& regola) {
  // One download at a time in the folder, from the look to the package file's removal; what it
  // says is shown after.
  return ConBloccoCartella([&] { return EstraiSottoBlocco(nomeFile, risposta, ammesso, regola); });
}

void RiprendiScarichiInterrotti() {
  const BloccoCartella blocco;
  QString guasto;
  if (!txt::recoverReplacements(gPathApp, &guasto)) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, guasto);
}

QStringList ResiduiScarichi() {
  QStringList residui;
  for (const QString& nome : {kPacchettoTabelle, kPacchettoRegistro, kPacchettoAziende}) {
    const QString trovato = txt::resolvePath(gPathApp + nome);
    if (!trovato.isEmpty()) residui << trovato;
  }
  const QDir cartella(gPathApp);
  for (const QString& vecchio : cartella.entryList({QStringLiteral("*.old")}, QDir::Files | QDir::Hidden)) {
    struct stat a, b;
    const QString nome = vecchio.chopped(4);
    if (!NomeFilePacchettoAmmesso(nome) || ::lstat(QFile::encodeName(cartella.filePath(vecchio)).constData(), &a) ||
        ::lstat(QFile::encodeName(cartella.filePath(nome)).constData(), &b))
      continue;
    if (S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino) residui << cartella.filePath(vecchio);
  }
  return residui;
}

QString VoceOperatore(const QString& gruppo, const QString& codice) {
  return gruppo + QStringLiteral("      - ") + AllungaStringa(codice, 5);
}

QString LeggiFileTesto(const QString& nomeFile) {
  // What is sent is the folder's file itself, never what a link or a second link at its name reaches.
  const QString percorso = FileProgramma(nomeFile);
  txt::ReadError perche = txt::ReadError::None;
  const std::optional<QByteArray> letto = txt::readWhole(percorso, &perche);
  if (!letto) throw plat::RuntimeError(txt::errorKindOf(perche), percorso);
  QString corpo = nomeFile + '\n';
  for (const QByteArray& riga : txt::splitRawLines(*letto)) corpo += txt::decode1252(riga) + '\n';
  return corpo;
}
