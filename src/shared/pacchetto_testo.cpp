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

}  // namespace

bool NomeFilePacchettoAmmesso(const QString& nome) {
  static const QRegularExpression tabella(QStringLiteral("^[A-Za-z0-9_]+\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QStringList fissi = {"oper.tx1",     "compo.tx1",   "sediocc.tx1", "sediutil.tx1",
                                    "corsipre.tx1", "percmod.tx1", "installa.tab", "aggiorna.tab"};
  return tabella.match(nome).hasMatch() || fissi.contains(nome, Qt::CaseInsensitive);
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
  const QList<QByteArray> righe = txt::splitRawLines(pacchetto.readAll());
  pacchetto.close();
  // The members in the order of their names; a name met again starts its file anew.
  QList<QPair<QString, QByteArray>> membri;
  qsizetype corrente = -1;
  for (const QByteArray& riga : righe) {
    const QByteArray pulita = TrimBlank(riga);
    if (pulita.isEmpty() || pulita == "EOF") {
      corrente = -1;
    } else if (riga[0] != '#') {
      corrente = -1;
      const QString nome = txt::decode1252(riga);
      if (!NomeFilePacchettoAmmesso(nome)) continue;
      const QString percorso = txt::spellingToCreate(gPathApp + nome);
      for (qsizetype i = 0; i < membri.size() && corrente < 0; ++i)
        if (membri[i].first.compare(percorso, Qt::CaseInsensitive) == 0) corrente = i;
      if (corrente < 0) {
        membri.append({percorso, QByteArray()});
        corrente = membri.size() - 1;
      }
      membri[corrente].second.clear();
    } else if (corrente >= 0) {
      membri[corrente].second += riga + "\r\n";
    }
  }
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

QString VoceOperatore(const QString& gruppo, const QString& codice) {
  return gruppo + QStringLiteral("      - ") + AllungaStringa(codice, 5);
}

QString LeggiFileTesto(const QString& nomeFile) {
  QFile f(FileProgramma(nomeFile));
  if (!f.open(QIODevice::ReadOnly)) throw plat::RuntimeError(53, QStringLiteral("File non trovato"));
  QString corpo = nomeFile + '\n';
  for (const QByteArray& riga : txt::splitRawLines(f.readAll())) corpo += txt::decode1252(riga) + '\n';
  return corpo;
}
