// Records E (a course year) and F (its cost estimate): one line each per cost row, read from the
// same rows in the same order, so the n-th E and the n-th F line are the same course year.
#include "platform/db/recordset.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

const QString kRigheCosto = QStringLiteral(
    "SELECT * FROM QryCorsiPropSpese WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
    " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno");

// The merged-course slot: the lines of a main course and of its merged courses share their keys.
const QString kAccorp = QStringLiteral("0");

// The cost row's budget year: AnnoBase for the first year, one more for each further year.
QString AnnoCosto(const ScritturaTrasmissione& s, const db::Recordset& rs) {
  return QString::number(s.contesto().AnnoBase.toInt() + Richiesto(rs.value(u"ProgrAnno")).toInt() - 1);
}

double ImportoRichiesto(const db::Recordset& rs, QStringView colonna) {
  return Richiesto(rs.value(colonna)).toDouble();
}

// One line per cost row; no row at all is an anomaly of the application.
bool ScriviRigheCosto(ScritturaTrasmissione& s, const QString& procedura, int NumDoma, const QString& GrupOpe,
                      const QString& Operatore, const std::function<QStringList(const db::Recordset&)>& corpo) {
  return EseguiScrittore(procedura, [&] {
    const int righe = PerOgniRiga(s.db(), kRigheCosto, {GrupOpe, NumeroOperatore(Operatore), NumDoma},
                                  [&](const db::Recordset& rs) { s.ScriviRecord(corpo(rs)); });
    if (righe > 0) return true;
    MsgAnomalia(procedura, QStringLiteral("ANOMALIA: nessun corso trovato. Impossibile continuare"));
    return false;
  });
}

}  // namespace

bool ScriviRec_E(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return ScriviRigheCosto(s, QStringLiteral("ScriviRec_E"), NumDoma, GrupOpe, Operatore, [&](const db::Recordset& rs) {
    const QString anno = AnnoCosto(s, rs);
    // Added in this order, as the total always was.
    const double totale = ImportoRichiesto(rs, u"Param71") + ImportoRichiesto(rs, u"Param70") +
                          ImportoRichiesto(rs, u"Param72") + ImportoRichiesto(rs, u"Param73") +
                          ImportoRichiesto(rs, u"Param74");
    QStringList campi = s.Testa(QStringLiteral("E"), NumDoma, anno);
    campi << CampiDi(rs, {"GrupOpe", "Operatore", "SedeInteressata", "CompoResp", "DesQualif", "Corso"});
    campi << kAccorp;
    campi << CampiDi(rs, {"CodDest1", "CodAsse", "CodMisura", "CodAzione", "CodTipologia", "CodScol", "CodOra",
                          "DurataTotIter", "NumAll"});
    campi << Importo(totale);
    return campi;
  });
}

bool ScriviRec_F(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return ScriviRigheCosto(s, QStringLiteral("ScriviRec_F"), NumDoma, GrupOpe, Operatore, [&](const db::Recordset& rs) {
    const auto importo = [&](QStringView colonna) { return CampoImporto(rs.value(colonna)); };
    QStringList campi = s.Testa(QStringLiteral("F"), NumDoma, AnnoCosto(s, rs));
    campi << CampiDi(rs, {"GrupOpe", "Operatore", "SedeInteressata", "Corso"}) << kAccorp;
    campi << importo(u"Param202") << importo(u"Param221") << Campo(rs.value(u"NumOre221"));
    campi << importo(u"Param75") << Campo(rs.value(u"NumOre75"));
    for (const char* voce : {"Param70", "Param71", "Param72", "Param73", "Param74"}) {
      const QString colonna = QString::fromLatin1(voce);
      campi << importo(colonna) << Campo(rs.value(colonna + u'P'));
    }
    return campi;
  });
}
