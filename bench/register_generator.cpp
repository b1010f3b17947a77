/*
 * Writes a made-up register as six delimited text files whose rows refer to one another by
 * operator, component and site number. The content depends only on the row numbers and the given
 * sizes and revision, so a later revision differs from the first just in the names that Nome
 * alters. Rows pass through File, which counts them, and the writer returns the total.
 */
#include "register_generator.h"

#include <QDir>
#include <QStringList>

#include "platform/text/line_io.h"

namespace bench {
namespace {

QString Riga(const QStringList& campi) { return "#" + campi.join("#,#") + "#"; }

// Wraps round the 40 municipalities: 41 becomes 1, code 001002.
QString Comune(int i) { return CodiceComune(i % ComuniSintetici()); }

// The name as the revision of the register gives it: row n changes in every revision's download.
QString Nome(const QString& nome, const RegistroSintetico& q, int n) {
  // With revisione 2 and cambiaOgni 10, row 20 gets " (2)" and row 21 keeps its name. Revision 0
  // stops before the remainder; for the others cambiaOgni must not be 0.
  return q.revisione == 0 || n % q.cambiaOgni != 0 ? nome : nome + QStringLiteral(" (%1)").arg(q.revisione);
}

// One register file written line by line.
class File {
 public:
  explicit File(const QString& percorso) : w_(percorso, txt::LineWriter::Truncate) {}
  void operator<<(const QStringList& campi) {
    w_.writeLine(Riga(campi));
    ++righe_;
  }
  long chiudi() {
    w_.close();
    return righe_;
  }

 private:
  txt::LineWriter w_;
  long righe_ = 0;
};

}  // namespace

// componentiPerOperatore is left alone: the components already grow with the operators, and
// scaling both would make them grow with the square of scala.
RegistroSintetico RegistroSintetico::perScala(int scala) {
  RegistroSintetico r;
  r.operatori *= scala;
  r.sediOccasionali *= scala;
  r.corsiPrecedenti *= scala;
  r.percorsiModulari *= scala;
  return r;
}

int ComuniSintetici() { return 40; }
QString CodiceComune(int i) { return QString("%1").arg(1001 + i, 6, 10, QChar('0')); }
QString ProvinciaComune(int i) { return QString("00%1").arg(i % 3 + 1); }

long ScriviRegistroSintetico(const QString& cartella, const RegistroSintetico& q) {
  QDir dir(cartella);
  File oper(dir.filePath("oper.tx1")), compo(dir.filePath("compo.tx1"));
  for (int o = 1; o <= q.operatori; ++o) {
    // Odd operators are in group A, even ones in B. The other files repeat this rule, so that
    // group and number together point to a row of oper.tx1.
    const QString g = o % 2 ? "A" : "B";
    oper << QStringList{g, QString::number(o), Nome(QString("ENTE DI FORMAZIONE %1").arg(o), q, o), "01",
                        QString("%1").arg(o, 11, 10, QChar('0')), QString("ROSSI MARIO %1").arg(o), "VALDORA", "VD",
                        "01021970", "VD", QString::number(100000 + o), "1990", "8532",
                        QString("%1").arg(o, 11, 10, QChar('0'))};
    for (int c = 1; c <= q.componentiPerOperatore; ++c) {
      compo << QStringList{g, QString::number(o), QString::number(c), c == 1 ? "SL" : "SO",
                           Nome(QString("SEDE %1 DELL'ENTE %2").arg(c).arg(o), q, o), Comune(o + c), "10100",
                           QString("VIA DEL LAVORO %1").arg(c), "011",
                           QString("555%1").arg(o % 10000, 4, 10, QChar('0')), "011", "5550000", "", "",
                           QString("sede%1@ente%2.example").arg(c).arg(o)};
    }
  }
  File sedi(dir.filePath("sediocc.tx1")), util(dir.filePath("sediutil.tx1"));
  for (int s = 0; s < q.sediOccasionali; ++s) {
    // Deals the sites out to the operators in turn: with 3 operators, s = 0 to 3 gives 1, 2, 3, 1.
    // qMax avoids a division by zero when there are no operators.
    const int o = 1 + s % qMax(1, q.operatori);
    sedi << QStringList{QString::number(1000 + s), Nome(QString("SEDE OCCASIONALE %1").arg(s), q, s), "PIAZZA GRANDE 1",
                        Comune(s), "10100", "011", "4440000", "", ""};
    // Ties the site to component 1 of its operator; 1000 + s must match the number written to
    // sediocc.tx1 just above.
    util << QStringList{o % 2 ? "A" : "B", QString::number(o), "1", QString::number(1000 + s)};
  }
  File prec(dir.filePath("corsipre.tx1")), perc(dir.filePath("percmod.tx1"));
  for (int p = 0; p < q.corsiPrecedenti; ++p) {
    const int o = 1 + p % qMax(1, q.operatori);
    prec << QStringList{QString::number(p + 1), o % 2 ? "A" : "B", QString::number(o), "1", "", "1", "2020", "0",
                        QString("CORSO PRECEDENTE %1").arg(p), o % 2 ? "A" : "B", QString::number(o), "1", "2", "3"};
  }
  for (int p = 0; p < q.percorsiModulari; ++p) {
    const int o = 1 + p % qMax(1, q.operatori);
    perc << QStringList{QString::number(p + 1), o % 2 ? "A" : "B", QString::number(o), "1", "", "1", "2021", "0",
                        QString("PERCORSO MODULARE %1").arg(p), o % 2 ? "A" : "B", QString::number(o), "1", "2", "3",
                        "2021"};
  }
  // Closes the files and adds up their rows: 2 operators with 3 components, 4 occasional sites, 5
  // previous courses and 6 modular paths give 2 + 6 + 4 + 4 + 5 + 6 = 27.
  return oper.chiudi() + compo.chiudi() + sedi.chiudi() + util.chiudi() + prec.chiudi() + perc.chiudi();
}

}  // namespace bench
