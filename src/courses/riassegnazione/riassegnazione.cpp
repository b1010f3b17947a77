/*
 * Reads the sites and courses a reassignment can choose from and carries out the move. The list
 * queries go through Leggi, which turns each record into an entry with a code and a display text.
 * The size of a site code tells components from occasional sites, and that split decides the text,
 * the courses offered and what happens to the responsible component. SpostaCorsi then changes the
 * site in the course rows and their dependent tables within one transaction.
 */
#include "courses/riassegnazione/riassegnazione.h"

#include <QSet>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/variant.h"
#include "shared/text_helpers.h"

namespace {

const QString kTrattino = QStringLiteral(" - ");

QString Testo(const QVariant& v) { return txt::valueText(v); }

// Runs the query and lets riga turn each record into an entry, in query order; no records give an
// empty list. riga must only read the current record, since the loop does the moving.
template <typename Voce, typename Riga>
QList<Voce> Leggi(db::Connection& c, const QString& sql, const QVariantList& parametri, Riga riga) {
  db::Recordset rs(&c);
  rs.open(sql, parametri);
  QList<Voce> voci;
  for (; !rs.eof(); rs.moveNext()) voci.append(riga(rs));
  rs.close();
  return voci;
}

// Reads by position, so each site query must select code, name, component type and address in this
// order.
VoceSede VoceDi(const db::Recordset& rs) {
  const qint64 codice = rs.value(0).toLongLong();
  return {codice, RigaSedeRiass(codice, rs.value(1), rs.value(2), rs.value(3))};
}

}  // namespace

// 999 is still a component, 1000 already an occasional site. SediDaRiass repeats this limit in its
// SQL, so the two must change together.
bool CodiceComponente(qint64 codice) { return codice < 1000; }

QString RigaSedeRiass(qint64 codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo) {
  if (CodiceComponente(codice)) return RigaCompoRes(codice, nome, tipo, indirizzo);
  // The name is cut to 35 characters, while the address is shown in full.
  return RiempiSpazi(codice, 5) + kTrattino + Testo(nome).left(35) + kTrattino + Testo(indirizzo) +
         QStringLiteral("   (SEDE OCCASIONALE)");
}

// Parameters are bound by position: three for the inner select, then group and operator again for
// the join with CorsiCompo.
QList<VoceSede> SediDaRiass(db::Connection& c, const DomandaRiass& d) {
  // The register tables hold each site once; left joins keep a course whose site is missing there.
  return Leggi<VoceSede>(
      c,
      QStringLiteral("SELECT p.SedeInteressata, COALESCE(k.Denominazione, o.Denominazione), k.TipoCompo,"
                     " COALESCE(k.Indirizzo, o.Indirizzo)"
                     " FROM (SELECT DISTINCT SedeInteressata FROM CorsiProp"
                     "       WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?) p"
                     " LEFT JOIN CorsiCompo k ON p.SedeInteressata < 1000 AND k.GrupOpe = ? AND k.Operatore = ?"
                     "      AND k.Componente = p.SedeInteressata"
                     " LEFT JOIN CorsiSediOcc o ON p.SedeInteressata >= 1000 AND o.SedeOcc = p.SedeInteressata"
                     " ORDER BY p.SedeInteressata"),
      {d.grupOpe, d.operatore, d.numDoma, d.grupOpe, d.operatore}, VoceDi);
}

QList<VoceCorsoRiass> CorsiSedeRiass(db::Connection& c, const DomandaRiass& d, qint64 sede) {
  // An occasional site offers main courses only, while a component also lists the merged ones, so
  // the same Corso can appear on several lines.
  const QString soloPrincipali = CodiceComponente(sede) ? QString() : QStringLiteral(" AND Accorp = '0'");
  return Leggi<VoceCorsoRiass>(
      c,
      QStringLiteral("SELECT DISTINCT Corso, Accorp, DesQualif FROM CorsiProp"
                     " WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ? AND SedeInteressata = ?%1"
                     " ORDER BY Corso, Accorp")
          .arg(soloPrincipali),
      {d.grupOpe, d.operatore, d.numDoma, sede}, [](const db::Recordset& rs) {
        const QString tre = QStringLiteral("   ");
        return VoceCorsoRiass{Testo(rs.value(0)), Testo(rs.value(0)) + tre + Testo(rs.value(1)) + tre + Testo(rs.value(2))};
      });
}

// Components come first, without the source, then the occasional sites the operator uses. The
// second query selects NULL as type to keep the column order VoceDi expects.
QList<VoceSede> SediARiass(db::Connection& c, const DomandaRiass& d, qint64 sedeDa) {
  QList<VoceSede> sedi = Leggi<VoceSede>(
      c,
      QStringLiteral("SELECT Componente, Denominazione, TipoCompo, Indirizzo FROM CorsiCompo"
                     " WHERE GrupOpe = ? AND Operatore = ? AND Componente <> ? ORDER BY Componente"),
      {d.grupOpe, d.operatore, sedeDa}, VoceDi);
  // An occasional site used through two components is offered once.
  sedi += Leggi<VoceSede>(
      c,
      QStringLiteral("SELECT DISTINCT o.SedeOcc, o.Denominazione, NULL, o.Indirizzo FROM CorsiSediOcc o"
                     " JOIN CorsiSediOccUtil u ON u.SedeOcc = o.SedeOcc WHERE u.GrupOpe = ? AND u.Operatore = ?"
                     " ORDER BY o.SedeOcc"),
      {d.grupOpe, d.operatore}, VoceDi);
  return sedi;
}

// From 12 to 1500 a component has to be chosen, from 1500 to 12 it is cleared, and from 12 to 30
// or 1500 to 1600 it stays as it is.
CompoRespRiass CompoRespPer(qint64 da, qint64 a) {
  if (CodiceComponente(da) && !CodiceComponente(a)) return CompoRespRiass::Imposta;
  if (!CodiceComponente(da) && CodiceComponente(a)) return CompoRespRiass::Azzera;
  return CompoRespRiass::Invariato;
}

// Returns the number of course rows moved, merged ones included; the dependent rows are not
// counted.
int SpostaCorsi(db::Connection& c, const Spostamento& s) {
  const DomandaRiass& d = s.domanda;
  const QString numero = QStringLiteral(" WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ? AND SedeInteressata = ?"
                                        " AND Corso = ?");
  QString compoResp;
  if (s.compoResp == CompoRespRiass::Imposta) compoResp = QStringLiteral(", CompoResp = ?");
  if (s.compoResp == CompoRespRiass::Azzera) compoResp = QStringLiteral(", CompoResp = NULL");

  db::Transaction t(c);
  int spostati = 0;
  QSet<QString> fatti;
  for (const QString& corso : s.corsi) {
    // The list may name a course twice; its rows have already moved by then, so the repeat is
    // skipped.
    if (fatti.contains(corso)) continue;
    fatti.insert(corso);
    // The main course and its merged courses: every row of the number at the source site.
    QStringList accorp;
    {
      // The Accorp values are collected in full and the recordset goes out of scope before the
      // updates change the rows it was reading.
      db::Recordset rs(&c);
      rs.open(QStringLiteral("SELECT Accorp FROM CorsiProp WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
                             " AND SedeInteressata = ? AND Corso = ? ORDER BY Accorp"),
              {d.grupOpe, d.operatore, d.numDoma, s.da, corso});
      for (; !rs.eof(); rs.moveNext()) accorp << Testo(rs.value(0));
    }
    // A number with no rows at the source site is passed over without an error.
    if (accorp.isEmpty()) continue;
    // Same order as the marks in numero; the source site is part of the key because the rows still
    // carry it until they are updated.
    const QVariantList chiave{d.grupOpe, d.operatore, d.numDoma, s.da, corso};
    for (const QString& a : accorp) {
      // Values follow the marks: new site, the component if one is set, the key, then Accorp. With
      // Azzera the NULL is written in the SQL and binds nothing.
      QVariantList p{s.a};
      if (s.compoResp == CompoRespRiass::Imposta) p << s.compoRespScelto;
      // Each row just read must still be there. If one is not, the exception leaves before the
      // commit and the courses already moved go back as well.
      if (c.execute(QStringLiteral("UPDATE CorsiProp SET SedeInteressata = ?") + compoResp + numero +
                        QStringLiteral(" AND Accorp = ?"),
                    p + chiave + QVariantList{a}) == 0)
        throw db::Error(db::ErrorKind::RowChanged);
      ++spostati;
    }
    // The cost, partner and sub-item rows belong to the number, whatever Accorp a save gave them.
    for (const char* tabella : {"CorsiPartner", "CorsiSottoVociSpesa", "CorsiPropSpese"})
      c.execute(QStringLiteral("UPDATE %1 SET SedeInteressata = ?").arg(QLatin1String(tabella)) + numero,
                QVariantList{s.a} + chiave);
  }
  // Reached only when every course of the list has been handled, so a move is stored whole or not
  // at all.
  t.commit();
  return spostati;
}
