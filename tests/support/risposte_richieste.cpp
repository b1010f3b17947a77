/*
 * Answers a download request by filtering sample files. The request body is parsed into ranges of
 * codes per group, each record line is split into fields, and a line is kept when its group and
 * code fall in one of the ranges. The kept lines are then packed by FakeRegionServer::package.
 * RisposteDemo ties this to the server through callbacks, so the register and company samples are
 * read anew for each request, while the tables package is built once.
 */
#include "support/risposte_richieste.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrlQuery>

#include "support/fake_region_server.h"
#include "support/pacchetto_cartella.h"

namespace test {

namespace {

// The lines of a text file without their line ends; blank lines dropped.
QStringList Righe(const QString& percorso) {
  QFile f(percorso);
  QStringList out;
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (QByteArray riga : f.readAll().split('\n')) {
    if (riga.endsWith('\r')) riga.chop(1);
    if (!riga.trimmed().isEmpty()) out << QString::fromLatin1(riga);
  }
  return out;
}

// Field k of a record line (#a#,#b#,...), trimmed.
QString Campo(const QString& riga, int k) {
  // Drops the outer # signs and splits on what stands between fields: "#A#,#12#" becomes "A#,#12",
  // then "A" and "12". A field past the end comes back empty.
  const QStringList campi = riga.mid(1, riga.size() - 2).split(QStringLiteral("#,#"));
  return campi.value(k).trimmed();
}

}  // namespace

// Order matters, because a code belongs to the last group named before it. For example
// g=X&c=12&grda=Y&da=10&a=20 gives X 12 to 12 and Y 10 to 20. A da without an a right after it
// adds nothing.
OperatoriRichiesti::OperatoriRichiesti(const QByteArray& corpo) {
  const QList<QPair<QString, QString>> campi = QUrlQuery(QString::fromLatin1(corpo)).queryItems();
  QString gruppo;
  for (qsizetype i = 0; i < campi.size(); ++i) {
    const QString& nome = campi[i].first;
    const QString& valore = campi[i].second;
    if (nome == u"g" || nome == u"grda") {
      gruppo = valore;
    } else if (nome == u"c") {
      intervalli_.append({gruppo, valore.toLongLong(), valore.toLongLong()});
    } else if (nome == u"da" && i + 1 < campi.size() && campi[i + 1].first == u"a") {
      intervalli_.append({gruppo, valore.toLongLong(), campi[i + 1].second.toLongLong()});
      // The a field was used together with its da, so it is skipped.
      ++i;
    }
  }
}

bool OperatoriRichiesti::contiene(const QString& gruppo, const QString& codice) const {
  bool numero = false;
  const qint64 n = codice.toLongLong(&numero);
  // Codes are compared as numbers, so "0012" matches 12; text that is not a number matches
  // nothing.
  if (!numero) return false;
  for (const Intervallo& i : intervalli_)
    if (i.gruppo.compare(gruppo, Qt::CaseInsensitive) == 0 && n >= i.da && n <= i.a) return true;
  return false;
}

QByteArray RegistroRichiesto(const QString& cartella, const QByteArray& corpo) {
  const OperatoriRichiesti richiesti(corpo);
  const QDir dir(cartella);
  // Where each file holds the operator's group and code.
  const QList<QPair<QString, int>> perOperatore = {{QStringLiteral("oper.tx1"), 0},     {QStringLiteral("compo.tx1"), 0},
                                                   {QStringLiteral("sediutil.tx1"), 0}, {QStringLiteral("corsipre.tx1"), 1},
                                                   {QStringLiteral("percmod.tx1"), 1}};
  QList<QPair<QString, QStringList>> file;
  QSet<QString> sediUsate;
  for (const auto& [nome, campo] : perOperatore) {
    QStringList righe;
    for (const QString& riga : Righe(dir.filePath(nome)))
      if (richiesti.contiene(Campo(riga, campo), Campo(riga, campo + 1))) righe << riga;
    // Field 3 of the kept lines names the sites in use, which the sediocc.tx1 filter below needs;
    // hence that file is done after the loop.
    if (nome == u"sediutil.tx1")
      for (const QString& riga : righe) sediUsate.insert(Campo(riga, 3));
    file.append({nome, righe});
  }
  QStringList sedi;
  for (const QString& riga : Righe(dir.filePath(QStringLiteral("sediocc.tx1"))))
    if (sediUsate.contains(Campo(riga, 0))) sedi << riga;
  // Position 2 puts the sites after compo.tx1 and before sediutil.tx1.
  file.insert(2, {QStringLiteral("sediocc.tx1"), sedi});
  return FakeRegionServer::package(file);
}

QByteArray AziendeRichieste(const QString& operatori, const QByteArray& corpo) {
  const OperatoriRichiesti richiesti(corpo);
  const QStringList righe = Righe(operatori);
  // The header is kept without a check; mid() gives an empty list when the file has no lines or
  // cannot be read.
  QStringList scelte = righe.mid(0, 1);
  for (const QString& riga : righe.mid(1))
    if (richiesti.contiene(Campo(riga, 0), Campo(riga, 1))) scelte << riga;
  return FakeRegionServer::package({{QStringLiteral("Operatori.txt"), scelte}});
}

void RisposteDemo(FakeRegionServer& server, const QString& esempi) {
  const QDir dir(esempi);
  server.tablesPackage = PacchettoDaCartella(dir.filePath(QStringLiteral("tabelle")));
  // The path is captured by value because the callback outlives dir, which is local to this
  // function.
  server.registerReply = [registro = dir.filePath(QStringLiteral("registro"))](const QByteArray& corpo) {
    const QByteArray pacchetto = RegistroRichiesto(registro, corpo);
    // A package whose operator file is empty: none of them is in the region's register.
    if (pacchetto.startsWith("oper.tx1\r\nEOF"))
      return QByteArray("ERRORE: nessuno degli operatori indicati e' presente nell'anagrafe regionale.");
    return pacchetto;
  };
  server.companyReply = [aziende = dir.filePath(QStringLiteral("aziende/Operatori.txt"))](const QByteArray& corpo) {
    return AziendeRichieste(aziende, corpo);
  };
}

}  // namespace test
