#include "shared/pacchetto_testo.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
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
