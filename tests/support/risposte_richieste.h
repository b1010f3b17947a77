#pragma once
// What the fake region server hands out when it answers what was asked: the register and company
// downloads restricted to the operators the request body names, as the region's server does.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace test {

// The operators a request body names: pairs g/c (one operator) and grda/da/a (a run of codes of
// one group). Fields of any other name are passed over.
class OperatoriRichiesti {
 public:
  explicit OperatoriRichiesti(const QByteArray& corpo);
  bool contiene(const QString& gruppo, const QString& codice) const;

 private:
  struct Intervallo {
    QString gruppo;
    qint64 da, a;
  };
  QList<Intervallo> intervalli_;
};

// The register package of the register files in `cartella` (oper.tx1, compo.tx1, sediocc.tx1,
// sediutil.tx1, corsipre.tx1, percmod.tx1): only the lines of the requested operators, and only
// the occasional sites those operators use.
QByteArray RegistroRichiesto(const QString& cartella, const QByteArray& corpo);
// The company package: the company file `operatori` (Operatori.txt, header line first) with its
// header and the lines of the requested companies only.
QByteArray AziendeRichieste(const QString& operatori, const QByteArray& corpo);

class FakeRegionServer;
// Sets `server` to answer as the demo does from a folder of samples laid out as the installation's
// esempi/ (tabelle/, registro/, aziende/Operatori.txt): the whole tables, and of the register and
// companies only what was asked; a register request naming no known operator gets the server's error.
void RisposteDemo(FakeRegionServer& server, const QString& esempi);

}  // namespace test
