#include "shared/pacchetto_testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"

namespace {

const SorgenteAziendeRichieste* gSorgenteAziende = nullptr;

QString Ansi(const QByteArray& b) { return QStringDecoder("windows-1252").decode(b); }
QByteArray Ansi(const QString& s) { return QStringEncoder("windows-1252").encode(s); }

// The file of the program folder with this name, matched without regard to letter case; the name
// as given when no variant exists.
QString FileProgramma(const QString& nome) {
  QDir dir(gPathApp);
  if (dir.exists(nome)) return dir.filePath(nome);
  for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden))
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(n);
  return dir.filePath(nome);
}

// Lines of a file, CR LF (or a lone CR or LF) removed; the final line end makes no empty line.
QList<QByteArray> Righe(const QByteArray& dati) {
  QList<QByteArray> righe;
  QByteArray riga;
  for (qsizetype i = 0; i < dati.size(); ++i) {
    const char c = dati[i];
    if (c == '\r' || c == '\n') {
      righe.append(riga);
      riga.clear();
      if (c == '\r' && i + 1 < dati.size() && dati[i + 1] == '\n') ++i;
    } else {
      riga += c;
    }
  }
  if (!riga.isEmpty()) righe.append(riga);
  return righe;
}

QByteArray TrimBlank(const QByteArray& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.mid(a, b - a);
}

QString TrimBlank(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.mid(a, b - a);
}

// Fields 0 and 1 of a record line, read as the record-line parser reads them (error 6 for a field
// without its closing "#", 9 past the 51st field).
QStringList PrimiCampi(const QString& riga) {
  QStringList campi;
  qsizetype p = 1;
  int n = 0;
  while (p < riga.size()) {
    const qsizetype chiusa = riga.indexOf('#', p);
    if (chiusa < 0) throw plat::RuntimeError(6, QStringLiteral("Overflow"));
    const QString campo = riga.mid(p, chiusa - p);
    if (n > 50 && !campo.isEmpty()) throw plat::RuntimeError(9, QStringLiteral("Indice non compreso nell'intervallo"));
    if (n < 2) campi.append(campo);
    ++n;
    p = chiusa + 3;
  }
  while (campi.size() < 2) campi.append(QString());
  return campi;
}

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = {"oper.tx1",     "compo.tx1",   "sediocc.tx1", "sediutil.tx1",
                                    "corsipre.tx1", "percmod.tx1", "installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
}

void EstraiFileDaPacchetto(const QString& nomeFile) {
  QFile pacchetto(FileProgramma(nomeFile));
  if (!pacchetto.open(QIODevice::ReadOnly)) return;
  const QList<QByteArray> righe = Righe(pacchetto.readAll());
  pacchetto.close();
  std::optional<QFile> uscita;
  for (const QByteArray& riga : righe) {
    const QByteArray pulita = TrimBlank(riga);
    if (pulita.isEmpty() || pulita == "EOF") {
      uscita.reset();
    } else if (riga[0] != '#') {
      uscita.reset();
      const QString nome = Ansi(riga);
      if (!NomeFilePacchettoAmmesso(nome)) continue;
      uscita.emplace(FileProgramma(nome));
      if (!uscita->open(QIODevice::WriteOnly | QIODevice::Truncate)) uscita.reset();
    } else if (uscita) {
      uscita->write(riga + "\r\n");
    }
  }
}

void ImpostaSorgenteAziende(const SorgenteAziendeRichieste* sorgente) { gSorgenteAziende = sorgente; }

QString VoceOperatore(const QString& gruppo, const QString& codice) {
  return gruppo + QStringLiteral("      - ") + codice.rightJustified(5, ' ');
}

void ControllaScarico() {
  const QString operatori = FileProgramma(QStringLiteral("Operatori.txt"));
  if (!QFileInfo::exists(operatori)) return;
  try {
    QFile f(operatori);
    if (!f.open(QIODevice::ReadOnly)) throw plat::RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
    const QList<QByteArray> righe = Righe(f.readAll());
    QStringList ricevute;
    for (qsizetype i = 1; i < righe.size(); ++i) {
      const QStringList campi = PrimiCampi(TrimBlank(Ansi(righe[i])));
      const QString codice = TrimBlank(campi[1]);
      if (codice.size() > 5) throw plat::RuntimeError(6, QStringLiteral("Overflow"));
      ricevute.append(VoceOperatore(campi[0], codice));
    }
    const QStringList richieste = gSorgenteAziende ? gSorgenteAziende->AziendeRichieste() : QStringList();
    if (ricevute.size() == richieste.size()) return;

    const QString log = FileProgramma(QStringLiteral("Scarico.log"));
    QFile::remove(log);
    QString testo = QStringLiteral("Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\r\n\r\n");
    for (const QString& voce : richieste)
      if (!ricevute.contains(voce)) testo += QStringLiteral("Azienda: ") + voce + QStringLiteral("\r\n");
    testo += QStringLiteral("\r\nnon sono presenti nel DataBase centrale.\r\n"
                            "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.\r\n");
    QFile out(log);
    if (!out.open(QIODevice::WriteOnly) || out.write(Ansi(testo)) < 0)
      throw plat::RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
    out.close();
    QString cartella = gPathApp;
    if (cartella.endsWith('/')) cartella.chop(1);
    ui::MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + cartella +
                   QStringLiteral("/Scarico.log, contenente gli errori riscontrati in fase di scarico da Internet. "
                                  "E' possibile leggerlo usando il Blocco Note di Windows.\r\n\r\n"
                                  "Premendo OK il file verrà visualizzato."),
               ui::vbInformation, QStringLiteral("SCARICO AZIENDE"));
    ui::service().showTextFile(log, QStringLiteral("Scarico.log"));
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore nel controllo dei dati scaricati.") + e.description(), ui::vbCritical,
               QStringLiteral("ControllaScarico"));
  }
}

QString LeggiFileTesto(const QString& nomeFile) {
  QFile f(FileProgramma(nomeFile));
  if (!f.open(QIODevice::ReadOnly)) throw plat::RuntimeError(53, QStringLiteral("File non trovato"));
  QString corpo = nomeFile + '\n';
  for (const QByteArray& riga : Righe(f.readAll())) corpo += Ansi(riga) + '\n';
  return corpo;
}
