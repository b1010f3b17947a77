#include "register_generator.h"

#include <QDir>
#include <QStringList>

#include "platform/text/line_io.h"

namespace bench {
namespace {

QString Riga(const QStringList& campi) { return "#" + campi.join("#,#") + "#"; }

QString Comune(int i) { return QString("%1").arg(1001 + i % 40, 6, 10, QChar('0')); }

long Scrivi(const QString& percorso, const QStringList& righe) {
  txt::writeLines(percorso, righe);
  return righe.size();
}

}  // namespace

long ScriviRegistroSintetico(const QString& cartella, const RegistroSintetico& q) {
  QDir dir(cartella);
  QStringList oper, compo, sedi, util, prec, perc;
  for (int o = 1; o <= q.operatori; ++o) {
    const QString g = o % 2 ? "A" : "B";
    oper << Riga({g, QString::number(o), QString("ENTE DI FORMAZIONE %1").arg(o), "01",
                  QString("%1").arg(o, 11, 10, QChar('0')), QString("ROSSI MARIO %1").arg(o), "VALDORA", "VD",
                  "01021970", "VD", QString::number(100000 + o), "1990", "8532",
                  QString("%1").arg(o, 11, 10, QChar('0'))});
    for (int c = 1; c <= q.componentiPerOperatore; ++c) {
      compo << Riga({g, QString::number(o), QString::number(c), c == 1 ? "SL" : "SO",
                     QString("SEDE %1 DELL'ENTE %2").arg(c).arg(o), Comune(o + c), "10100",
                     QString("VIA DEL LAVORO %1").arg(c), "011", QString("555%1").arg(o % 10000, 4, 10, QChar('0')),
                     "011", "5550000", "", "", QString("sede%1@ente%2.example").arg(c).arg(o)});
    }
  }
  for (int s = 0; s < q.sediOccasionali; ++s) {
    const int o = 1 + s % qMax(1, q.operatori);
    sedi << Riga({QString::number(1000 + s), QString("SEDE OCCASIONALE %1").arg(s), "PIAZZA GRANDE 1", Comune(s),
                  "10100", "011", "4440000", "", ""});
    util << Riga({o % 2 ? "A" : "B", QString::number(o), "1", QString::number(1000 + s)});
  }
  for (int p = 0; p < q.corsiPrecedenti; ++p) {
    const int o = 1 + p % qMax(1, q.operatori);
    prec << Riga({QString::number(p + 1), o % 2 ? "A" : "B", QString::number(o), "1", "", "1", "2020", "0",
                  QString("CORSO PRECEDENTE %1").arg(p), o % 2 ? "A" : "B", QString::number(o), "1", "2", "3"});
  }
  for (int p = 0; p < q.percorsiModulari; ++p) {
    const int o = 1 + p % qMax(1, q.operatori);
    perc << Riga({QString::number(p + 1), o % 2 ? "A" : "B", QString::number(o), "1", "", "1", "2021", "0",
                  QString("PERCORSO MODULARE %1").arg(p), o % 2 ? "A" : "B", QString::number(o), "1", "2", "3",
                  "2021"});
  }
  long n = 0;
  n += Scrivi(dir.filePath("oper.tx1"), oper);
  n += Scrivi(dir.filePath("compo.tx1"), compo);
  n += Scrivi(dir.filePath("sediocc.tx1"), sedi);
  n += Scrivi(dir.filePath("sediutil.tx1"), util);
  n += Scrivi(dir.filePath("corsipre.tx1"), prec);
  n += Scrivi(dir.filePath("percmod.tx1"), perc);
  return n;
}

}  // namespace bench
