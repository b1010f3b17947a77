#include "shared/pacchetto_testo.h"

#include <QFile>
#include <QRegularExpression>
#include <memory>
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

QByteArray TrimBlank(const QByteArray& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.mid(a, b - a);
}

// The kinds of line of a text package: a blank line or EOF closes the current file, a line without
// a leading # names the next one, the others are its content.
enum class Riga { Chiusura, Nome, Contenuto };

// The one reader of a package's lines: what the download's filter lets through and what the
// unpacker writes are the same lines, whatever their ends (CR LF, LF, a lone CR).
template <typename Azione>
void PerRiga(const QByteArray& pacchetto, Azione azione) {
  for (const QByteArray& riga : txt::splitRawLines(pacchetto)) {
    const QByteArray pulita = TrimBlank(riga);
    if (pulita.isEmpty() || pulita == "EOF")
      azione(Riga::Chiusura, riga);
    else
      azione(riga[0] == '#' ? Riga::Contenuto : Riga::Nome, riga);
  }
}

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = {"oper.tx1",     "compo.tx1",   "sediocc.tx1", "sediutil.tx1",
                                    "corsipre.tx1", "percmod.tx1", "installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
}

QString FiltraPacchetto(const QString& pacchetto, const std::function<bool(const QString&)>& ammesso) {
  QByteArrayList tenute;
  bool scarta = false;
  PerRiga(txt::encode1252(pacchetto), [&](Riga tipo, const QByteArray& riga) {
    if (tipo == Riga::Chiusura) scarta = false;
    if (tipo == Riga::Nome) scarta = !ammesso(txt::decode1252(riga));
    if (!scarta) tenute << riga;
  });
  return txt::decode1252(tenute.join("\r\n"));
}

bool PacchettoPortaFile(const QString& pacchetto) {
  bool porta = false;
  PerRiga(txt::encode1252(pacchetto), [&](Riga tipo, const QByteArray&) { porta = porta || tipo == Riga::Nome; });
  return porta;
}

void ScriviPacchetto(const QString& nomeFile, const QString& risposta) {
  const QString percorso = txt::spellingToCreate(gPathApp + nomeFile);
  txt::WriteError errore = txt::WriteError::None;
  if (!txt::replaceFile(percorso, txt::encode1252(risposta + QStringLiteral("\r\n")), txt::kModeUsual, &errore))
    ErroreScrittura(errore, percorso);
}

void EstraiFileDaPacchetto(const QString& nomeFile) {
  QFile pacchetto(FileProgramma(nomeFile));
  if (!pacchetto.open(QIODevice::ReadOnly)) return;
  const QByteArray righe = pacchetto.readAll();
  pacchetto.close();
  // The members in the order of their names; a name met again starts its file anew.
  QList<QPair<QString, QByteArray>> membri;
  qsizetype corrente = -1;
  PerRiga(righe, [&](Riga tipo, const QByteArray& riga) {
    if (tipo == Riga::Contenuto) {
      if (corrente >= 0) membri[corrente].second += riga + "\r\n";
      return;
    }
    corrente = -1;
    if (tipo == Riga::Chiusura) return;
    const QString nome = txt::decode1252(riga);
    if (!NomeFilePacchettoAmmesso(nome)) return;
    const QString percorso = txt::spellingToCreate(gPathApp + nome);
    for (qsizetype i = 0; i < membri.size() && corrente < 0; ++i)
      if (membri[i].first.compare(percorso, Qt::CaseInsensitive) == 0) corrente = i;
    if (corrente < 0) {
      membri.append({percorso, QByteArray()});
      corrente = membri.size() - 1;
    }
    membri[corrente].second.clear();
  });
  // Every member is written whole beside its name before any takes its name: a write that fails
  // (a full disk) leaves none of them, and the files standing under those names as they were.
  std::vector<std::unique_ptr<txt::FileReplacer>> uscite;
  for (const auto& [percorso, contenuto] : membri) {
    uscite.push_back(std::make_unique<txt::FileReplacer>(percorso));
    if (!uscite.back()->open() || !uscite.back()->write(contenuto)) ErroreScrittura(uscite.back()->error(), percorso);
  }
  for (qsizetype i = 0; i < membri.size(); ++i)
    if (!uscite[size_t(i)]->commit()) ErroreScrittura(uscite[size_t(i)]->error(), membri[i].first);
}

void EstraiPacchetto(const QString& nomeFile, const QString& pacchetto) {
  ScriviPacchetto(nomeFile, pacchetto);
  try {
    EstraiFileDaPacchetto(nomeFile);
  } catch (...) {
    QFile::remove(FileProgramma(nomeFile));
    throw;
  }
  QFile::remove(FileProgramma(nomeFile));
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
