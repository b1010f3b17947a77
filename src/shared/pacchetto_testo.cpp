#include "shared/pacchetto_testo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"
#include "shared/record_line.h"
#include "shared/text_helpers.h"

namespace {

const SorgenteAziendeRichieste* gSorgenteAziende = nullptr;

// A file of the program folder, matched without regard to letter case.
QString FileProgramma(const QString& nome) {
  const QString trovato = txt::resolvePath(gPathApp + nome);
  return trovato.isEmpty() ? gPathApp + nome : trovato;
}

QByteArray TrimBlank(const QByteArray& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.mid(a, b - a);
}

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = {"oper.tx1",     "compo.tx1",   "sediocc.tx1", "sediutil.tx1",
                                    "corsipre.tx1", "percmod.tx1", "installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
}

bool ScriviPacchetto(const QString& nomeFile, const QString& risposta) {
  return txt::replaceFile(txt::spellingToCreate(gPathApp + nomeFile), txt::encode1252(risposta + QStringLiteral("\r\n")));
}

void EstraiFileDaPacchetto(const QString& nomeFile) {
  QFile pacchetto(FileProgramma(nomeFile));
  if (!pacchetto.open(QIODevice::ReadOnly)) return;
  const QList<QByteArray> righe = txt::splitRawLines(pacchetto.readAll());
  pacchetto.close();
  // Each member is written whole under its name by rename; a link standing at the name (in any
  // letter case) is refused, never written through.
  std::optional<QString> uscita;
  QByteArray contenuto;
  const auto chiudi = [&] {
    if (uscita) txt::replaceFile(*uscita, contenuto);
    uscita.reset();
    contenuto.clear();
  };
  for (const QByteArray& riga : righe) {
    const QByteArray pulita = TrimBlank(riga);
    if (pulita.isEmpty() || pulita == "EOF") {
      chiudi();
    } else if (riga[0] != '#') {
      chiudi();
      const QString nome = txt::decode1252(riga);
      if (NomeFilePacchettoAmmesso(nome)) uscita = txt::spellingToCreate(gPathApp + nome);
    } else if (uscita) {
      contenuto += riga + "\r\n";
    }
  }
  chiudi();
}

void ImpostaSorgenteAziende(const SorgenteAziendeRichieste* sorgente) { gSorgenteAziende = sorgente; }

QString VoceOperatore(const QString& gruppo, const QString& codice) {
  return gruppo + QStringLiteral("      - ") + AllungaStringa(codice, 5);
}

void ControllaScarico() {
  const QString operatori = FileProgramma(QStringLiteral("Operatori.txt"));
  if (!QFileInfo::exists(operatori)) return;
  try {
    QFile f(operatori);
    if (!f.open(QIODevice::ReadOnly)) throw plat::RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
    const QList<QByteArray> righe = txt::splitRawLines(f.readAll());
    QStringList ricevute;
    for (qsizetype i = 1; i < righe.size(); ++i) {
      SeparaCampi(TrimSpazi(txt::decode1252(righe[i])));
      const QString codice = TrimSpazi(gCampi[1]);
      if (codice.size() > 5) throw plat::RuntimeError(6, QStringLiteral("Overflow"));
      ricevute.append(VoceOperatore(gCampi[0], codice));
    }
    const QStringList richieste = gSorgenteAziende ? gSorgenteAziende->AziendeRichieste() : QStringList();
    if (ricevute.size() == richieste.size()) return;

    const QString log = txt::spellingToCreate(gPathApp + QStringLiteral("Scarico.log"));
    QFile::remove(log);
    QString testo = QStringLiteral("Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:\r\n\r\n");
    for (const QString& voce : richieste)
      if (!ricevute.contains(voce)) testo += QStringLiteral("Azienda: ") + voce + QStringLiteral("\r\n");
    testo += QStringLiteral("\r\nnon sono presenti nel DataBase centrale.\r\n"
                            "Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.\r\n");
    QFile out(log);
    if (!out.open(QIODevice::WriteOnly) || out.write(txt::encode1252(testo)) < 0)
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
  for (const QByteArray& riga : txt::splitRawLines(f.readAll())) corpo += txt::decode1252(riga) + '\n';
  return corpo;
}
