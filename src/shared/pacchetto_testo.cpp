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
#include "platform/ui/interaction.h"
#include "shared/blocco_scarichi.h"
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

// Where nome stands in nomi, letter case aside; -1 when it does not.
qsizetype Posizione(const QStringList& nomi, const QString& nome) {
  for (qsizetype i = 0; i < nomi.size(); ++i)
    if (nomi[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The set being unpacked, as the download's rule sees it.
class Insieme : public InsiemeScaricato {
 public:
  Insieme(txt::FileSetReplacer& uscite, const QStringList& scritti, const std::vector<Righe>& membri)
      : uscite_(uscite), scritti_(scritti), membri_(membri) {}
  QStringList scritti() const override { return scritti_; }
  QString contenuto(const QString& nome) const override {
    const qsizetype i = Posizione(scritti_, nome);
    return i < 0 ? QString() : uscite_.file(size_t(i)).temporaryPath();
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
  const std::vector<Righe>& membri_;
  QStringList aggiunti_;
};

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = FileRegistro() + QStringList{"installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
}

QStringList EstraiFileDaPacchetto(const QString& nomeFile, const RegolaInsieme& regola) {
  QFile pacchetto(FileProgramma(nomeFile));
  if (!pacchetto.open(QIODevice::ReadOnly)) return {};
  // Read in place: a large package is neither copied nor held twice.
  const uchar* mappa = pacchetto.size() > 0 ? pacchetto.map(0, pacchetto.size()) : nullptr;
  const QByteArray letti = mappa ? QByteArray() : pacchetto.readAll();
  const QByteArrayView righe = mappa ? QByteArrayView(mappa, pacchetto.size()) : QByteArrayView(letti);
  // Each member is written as its lines come, where the set keeps it until all are whole; a name
  // met again starts its file anew. None takes its name before all are whole (a full disk leaves
  // none of them).
  txt::FileSetReplacer uscite(gPathApp);
  std::vector<Righe> membri;
  QStringList scritti;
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
    const QString comeSta = QFileInfo(percorso).fileName();
    const qsizetype gia = Posizione(scritti, comeSta);
    if (gia >= 0) {
      corrente = &membri[size_t(gia)];
      corrente->riparti();
      return;
    }
    txt::FileReplacer& file = uscite.add(comeSta);
    if (!file.open()) ErroreScrittura(file.error(), percorso);
    membri.emplace_back(file);
    scritti << comeSta;
    corrente = &membri.back();
  });
  for (Righe& m : membri) m.svuota();
  // The download's rule: a set it refuses is put in place not at all, its members go with it.
  Insieme insieme(uscite, scritti, membri);
  if (regola && !regola(insieme)) return {};
  if (!uscite.commit()) ErroreScrittura(uscite.error(), uscite.failedPath());
  // The set stands, whatever the disk said after: a failed download it is not.
  if (!uscite.unflushed().isEmpty())
    ui::MsgBox(QStringLiteral("I file scaricati sono stati messi al loro posto, ma il disco non ha confermato la "
                              "scrittura di ") +
                   uscite.unflushed() + QStringLiteral(".\nI file precedenti saranno rimossi al prossimo avvio del programma."),
               ui::vbExclamation, QStringLiteral("Scarico dati"));
  return scritti + insieme.aggiunti();
}

QStringList EstraiPacchetto(const QString& nomeFile, QByteArray risposta,
                            const std::function<bool(const QString&)>& ammesso, const RegolaInsieme& regola) {
  // One download at a time in the folder, from the look to the package file's removal.
  const BloccoScarichi blocco;
  RiprendiScarichiInterrotti();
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
    scritti = EstraiFileDaPacchetto(nomeFile, regola);
  } catch (...) {
    QFile::remove(FileProgramma(nomeFile));
    throw;
  }
  QFile::remove(FileProgramma(nomeFile));
  return scritti;
}

void RiprendiScarichiInterrotti() {
  const BloccoScarichi blocco;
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
  QFile f(FileProgramma(nomeFile));
  if (!f.open(QIODevice::ReadOnly)) throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
  QString corpo = nomeFile + '\n';
  for (const QByteArray& riga : txt::splitRawLines(f.readAll())) corpo += txt::decode1252(riga) + '\n';
  return corpo;
}
