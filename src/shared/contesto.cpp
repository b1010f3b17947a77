/*
 * Loads the current application into the context globals from the settings file and the
 * Installazione rows, and answers questions about printed applications, sites and courses.
 * CaricaDomandaINI settles gNumDoma and hands over to SalvaVarINI, which fills the operator's
 * globals and filters from that row and writes the number back. CaricaVarINI goes the other way,
 * from operator and province to the number. The functions that read Installazione share one
 * recordset and reopen it on entry, so a row position or filter set on it before such a call is
 * lost.
 */
#include "shared/contesto.h"

#include <cmath>
#include <limits>

#include "platform/runtime_error.h"
#include "platform/text/rounding.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shared/value_helpers.h"

int gNumDoma = 0;
QString gGrOpe;
QString gOper;
int gDomanda = 0;
QString gDenominazioneOP;
bool gDomandaStampata = false;
bool gOperatoreStampato = false;
QString gProv;
QString gIntestazioneRegione;
db::Filter gFiltroOpe = db::Filter::none();
db::Filter gFiltroCorsiProp = db::Filter::none();

Contesto Contesto::Attuale() {
  // Values are matched to the fields of Contesto by position: two neighbours of the same type,
  // such as the two filters, could be swapped without a compile error.
  return {gNumDoma, gGrOpe, gOper, gDomanda, gDenominazioneOP, gDomandaStampata, gOperatoreStampato, gProv,
          gIntestazioneRegione, gFiltroOpe, gFiltroCorsiProp};
}

void Contesto::Applica() const {
  gNumDoma = numDoma;
  gGrOpe = grOpe;
  gOper = oper;
  gDomanda = domanda;
  gDenominazioneOP = denominazioneOP;
  gDomandaStampata = domandaStampata;
  gOperatoreStampato = operatoreStampato;
  gProv = prov;
  gIntestazioneRegione = intestazioneRegione;
  gFiltroOpe = filtroOpe;
  gFiltroCorsiProp = filtroCorsiProp;
}

namespace {

const QString& kTitolo = gTitoloProgramma;
const QString kSezione = QStringLiteral("BaseDati");

// The leading number of a settings text ("12abc" -> 12, "abc" -> 0), rounded half to even; a
// value beyond 32 bits is no application and gives 0.
int NumeroIniziale(const QString& testo) {
  int i = 0;
  const int n = testo.size();
  while (i < n && testo[i].isSpace()) ++i;
  int inizio = i;
  if (i < n && (testo[i] == '+' || testo[i] == '-')) ++i;
  while (i < n && testo[i].isDigit()) ++i;
  if (i < n && testo[i] == '.') {
    ++i;
    while (i < n && testo[i].isDigit()) ++i;
  }
  bool ok = false;
  // Only sign, digits and one decimal point reach the conversion: " -12.5kg" is cut to "-12.5" and
  // ends as -12, while "3.5" ends as 4. An exponent is not taken, so "1e5" gives 1.
  const double d = testo.mid(inizio, i - inizio).toDouble(&ok);
  if (!ok || !std::isfinite(d)) return 0;
  const double r = txt::roundHalfEven(d);
  // Tested before the cast, because converting a double outside the range of int is undefined.
  if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min()) return 0;
  return static_cast<int>(r);
}

// The operator code of a row or text as a 64-bit number; Null and non-numbers give 0.
qint64 Codice(const QVariant& v) {
  double d = 0;
  if (txt::isNull(v) || txt::isEmptyValue(v) || !txt::valueNumber(v, d)) return 0;
  return static_cast<qint64>(txt::roundHalfEven(d));
}

// The recordset is shared, so it may arrive open or with another caller's filter; closing and
// clearing first makes each caller start from the unfiltered table.
db::Recordset& RiapriInstallazione() {
  db::Recordset& rs = DE.rs(u"Installazione");
  if (rs.isOpen()) rs.close();
  rs.clearFilter();
  rs.open();
  return rs;
}

void ChiudiInstallazione(db::Recordset& rs) {
  rs.close();
  rs.clearFilter();
}

// gNumDoma, gProv, gIntestazioneRegione and gOperatoreStampato keep their values. The filters
// become none() so that no operator's rows match.
void ContestoVuoto() {
  gGrOpe.clear();
  gOper = QStringLiteral("0");
  gDomanda = 0;
  gDenominazioneOP.clear();
  gDomandaStampata = false;
  gFiltroOpe = db::Filter::none();
  gFiltroCorsiProp = db::Filter::none();
}

// A Null or empty flag is an error here, not false, so a row without its printed mark can't pass
// for an unprinted application.
bool Vero(const QVariant& v) {
  if (txt::isNull(v) || txt::isEmptyValue(v)) throw plat::RuntimeError(plat::ErrorKind::InvalidUseOfNull);
  return v.toBool();
}

}  // namespace

db::Filter FiltroOperatore(const QString& gruppo, qint64 operatore, const QString& tabella) {
  // With "CorsiProp" the columns become CorsiProp.GrupOpe and CorsiProp.Operatore; without a table
  // they stay bare, with no leading dot.
  const QString p = tabella.isEmpty() ? QString() : tabella + QLatin1Char('.');
  return db::eq(p + QStringLiteral("GrupOpe"), gruppo) && db::eq(p + QStringLiteral("Operatore"), operatore);
}

qint64 OperCorrente() { return Codice(gOper); }

void CaricaDomandaINI() {
  gIni().setSezione(kSezione);
  gNumDoma = NumeroIniziale(gIni().Leggi(QStringLiteral("numDoma"), QStringLiteral("0")));
  db::Recordset& rs = RiapriInstallazione();
  rs.setFilter(db::eq(QStringLiteral("NumDoma"), gNumDoma));
  if (rs.recordCount() == 0) {
    rs.clearFilter();
    // With the filter off, the count covers the whole table: a single row is taken as the current
    // application, while none or several give 0 instead of a guess.
    gNumDoma = rs.recordCount() == 1 ? NonNull_Num(rs.value(u"NumDoma")) : 0;
  }
  SalvaVarINI();
}

void SalvaVarINI() {
  try {
    db::Recordset& rs = RiapriInstallazione();
    rs.setFilter(db::eq(QStringLiteral("NumDoma"), gNumDoma));
    if (rs.eof()) {
      ContestoVuoto();
    } else {
      gGrOpe = NonNull_Str(rs.value(u"GrupOpe"));
      // The code is read as a 64-bit number: codes above 32767 are valid operators.
      gOper = QString::number(Codice(rs.value(u"Operatore")));
      gDomanda = NonNull_Num(rs.value(u"Domanda"));
      gDenominazioneOP = NonNull_Str(rs.value(u"DenominazioneOP"));
      gDomandaStampata = Vero(rs.value(u"DomandaStampata"));
      // Built after gGrOpe and gOper are set, since OperCorrente reads gOper. The course filter
      // below leaves NumDoma out and so spans the operator's applications.
      gFiltroOpe = FiltroOperatore(gGrOpe, OperCorrente()) && db::eq(QStringLiteral("NumDoma"), gNumDoma);
      gFiltroCorsiProp = FiltroOperatore(gGrOpe, OperCorrente(), QStringLiteral("CorsiProp"));
    }
    gIni().setSezione(kSezione);
    // Also written when no row was found, so the settings file follows gNumDoma in both cases.
    gIni().Scrivi(QStringLiteral("NumDoma"), QString::number(gNumDoma));
    ChiudiInstallazione(rs);
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore in 'SalvaVarINI' - ") + QString::number(e.number()) +
                   QStringLiteral(" - ") + e.description(),
               ui::vbCritical, kTitolo);
  }
}

void CaricaVarINI() {
  gIni().setSezione(kSezione);
  gGrOpe = gIni().Leggi(QStringLiteral("GrOpe"), QString());
  gOper = QString::number(NumeroIniziale(gIni().Leggi(QStringLiteral("Oper"), QStringLiteral("0"))));
  // No NumDoma condition here: the number is found only at the end, from operator and province.
  gFiltroOpe = FiltroOperatore(gGrOpe, OperCorrente());
  gFiltroCorsiProp = FiltroOperatore(gGrOpe, OperCorrente(), QStringLiteral("CorsiProp"));
  gProv = gIni().Leggi(QStringLiteral("Prov"), QString());

  db::Recordset& prov = DE.rs(u"Province");
  if (prov.isOpen()) prov.close();
  prov.clearFilter();
  prov.open();
  prov.setFilter(db::eq(QStringLiteral("Prov"), gProv));
  gIntestazioneRegione = prov.eof() ? QString() : QStringLiteral("REGIONE VALDORA");
  prov.clearFilter();
  prov.close();

  gDomanda = NumeroIniziale(gIni().Leggi(QStringLiteral("Domanda"), QStringLiteral("0")));
  // Empty arguments mean the current operator and province, so gGrOpe, gOper and gProv must be set
  // by now. Both calls use the Installazione recordset, which is why it is reopened for this
  // function only afterwards.
  gOperatoreStampato = OperatoreHaDomandaStampata(QString(), 0);
  gDomandaStampata = DomandaProvStampata(QString(), 0, QString());

  db::Recordset& rs = RiapriInstallazione();
  rs.setFilter(FiltroOperatore(gGrOpe, OperCorrente()) && db::eq(QStringLiteral("Prov"), gProv));
  if (!rs.eof()) {
    gNumDoma = NonNull_Num(rs.value(u"NumDoma"));
  } else {
    // The progressive read from the settings is dropped too, as no row backs it.
    gDomanda = 0;
    gNumDoma = 0;
  }
}

bool OperatoreHaDomandaStampata(const QString& gruppo, qint64 operatore) {
  QString g = gruppo;
  qint64 o = operatore;
  // Both must be missing: a group given with operator 0 is searched as it stands.
  if (g.isEmpty() && o == 0) {
    g = gGrOpe;
    o = OperCorrente();
  }
  return EseguiConRiprovaValore(
      [&] {
        // Opening, filtering and closing all happen inside the lambda, so each run of it starts
        // afresh.
        db::Recordset& rs = RiapriInstallazione();
        rs.setFilter(FiltroOperatore(g, o));
        bool stampata = false;
        for (; !rs.eof(); rs.moveNext()) {
          if (Vero(rs.value(u"DomandaStampata"))) {
            stampata = true;
            break;
          }
        }
        ChiudiInstallazione(rs);
        return stampata;
      },
      kTitolo);
}

bool DomandaProvStampata(const QString& gruppo, qint64 operatore, const QString& provincia) {
  QString g = gruppo, p = provincia;
  qint64 o = operatore;
  if (g.isEmpty() && o == 0 && p.isEmpty()) {
    if (gProv.isEmpty()) return false;
    g = gGrOpe;
    o = OperCorrente();
    p = gProv;
  }
  return EseguiConRiprovaValore(
      [&] {
        db::Recordset& rs = RiapriInstallazione();
        // Only rows with Domanda 1 are considered and the first one decides; no row means not
        // printed.
        rs.setFilter(FiltroOperatore(g, o) && db::eq(QStringLiteral("Prov"), p) &&
                     db::eq(QStringLiteral("Domanda"), 1));
        const bool stampata = rs.eof() ? false : Vero(rs.value(u"DomandaStampata"));
        ChiudiInstallazione(rs);
        return stampata;
      },
      kTitolo);
}

bool OperatoreHaDomande(const QString& gruppo, const QString& operatore) {
  db::Recordset& rs = RiapriInstallazione();
  rs.setFilter(FiltroOperatore(gruppo, Codice(operatore)));
  return !rs.eof();
}

QString RecuperaDomanda() {
  // Remains the answer when the operator has no row or the reading fails with a message.
  QString risultato = QStringLiteral("0");
  try {
    db::Recordset& rs = RiapriInstallazione();
    rs.setFilter(FiltroOperatore(gGrOpe, OperCorrente()));
    if (!rs.eof()) risultato = NonNull_Str(rs.value(u"Domanda"));
    ChiudiInstallazione(rs);
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("RecuperaDomanda - ") + QString::number(e.number()) + QStringLiteral(" - ") +
                   e.description(),
               ui::vbCritical, QStringLiteral("Errore"));
  }
  return risultato;
}

int ContaSediDomanda() {
  // The inner grouping leaves one row per operator and site: three cost rows of one operator on
  // sites 1, 1 and 2 count as 2 here and as 3 in ContaCorsiDomanda.
  const QVariant n = CorsiDB.scalar(
      QStringLiteral("SELECT COUNT(*) FROM (SELECT GrupOpe, Operatore, SedeInteressata FROM CorsiPropSpese "
                     "WHERE NumDoma = ? GROUP BY GrupOpe, Operatore, SedeInteressata)"),
      {gNumDoma});
  return n.toInt();
}

int ContaCorsiDomanda() {
  const QVariant n =
      CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) AS NumRec FROM CorsiPropSpese WHERE NumDoma = ?"), {gNumDoma});
  return n.toInt();
}
