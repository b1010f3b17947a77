// Records I (delegations), P (partners), Q (ticked expense sub-items) and T (members of the
// association): the application's rows by its number alone, one line each, none when there is
// no row.
#include "platform/db/recordset.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

// The course's key fields with the merged-course slot, which is always "0".
QStringList CampiCorso(const db::Recordset& rs) {
  return CampiDi(rs, {"GrupOpe", "Operatore", "SedeInteressata", "Corso"}) << QStringLiteral("0");
}

bool ScriviRighe(ScritturaTrasmissione& s, const QString& lettera, const QString& sql, int NumDoma,
                 const std::function<QStringList(const db::Recordset&)>& corpo) {
  return EseguiScrittore(QStringLiteral("ScriviRec_") + lettera, [&] {
    PerOgniRiga(s.db(), sql, {NumDoma}, [&](const db::Recordset& rs) {
      s.ScriviRecord(s.Testa(lettera, NumDoma) + corpo(rs));
    });
    return true;
  });
}

}  // namespace

// Accorp closes each order only to make it stable: main and merged courses agree on the rest.
bool ScriviRec_I(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("I"),
                     QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma = ? AND Delega = 'S'"
                                    " ORDER BY \"CorsiProp.GrupOpe\", \"CorsiProp.Operatore\", SedeInteressata,"
                                    " Corso, Accorp"),
                     NumDoma, [](const db::Recordset& rs) {
                       return CampiCorso(rs) + CampiDi(rs, {"DelegaDescrizione", "DelegaMotivazioni"});
                     });
}

bool ScriviRec_P(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("P"),
                     QStringLiteral("SELECT * FROM CorsiPartner WHERE NumDoma = ?"
                                    " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, Accorp"),
                     NumDoma, [](const db::Recordset& rs) {
                       return CampiCorso(rs) + CampiDi(rs, {"CodFiscale", "Denominazione", "AttivitaSvolta"});
                     });
}

bool ScriviRec_Q(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("Q"),
                     QStringLiteral("SELECT * FROM CorsiSottoVociSpesa WHERE NumDoma = ? AND Selezionato = 1"
                                    " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa,"
                                    " SottoVoceSpesa, Accorp"),
                     NumDoma, [](const db::Recordset& rs) {
                       return CampiCorso(rs) + CampiDi(rs, {"VoceSpesa", "SottoVoceSpesa"});
                     });
}

bool ScriviRec_T(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("T"),
                     QStringLiteral("SELECT * FROM CorsiOperAtt WHERE NumDoma = ? ORDER BY GrupOpe, Operatore, Componente"),
                     NumDoma, [](const db::Recordset& rs) {
                       // Site 0 means none was given.
                       QString sede = Campo(rs.value(u"Componente"));
                       if (sede == QLatin1String("0")) sede.clear();
                       return CampiDi(rs, {"GrupOpe", "Operatore"})
                              << CampoSN(rs.value(u"Capofila").toBool()) << CampoSN(!sede.isEmpty()) << sede;
                     });
}
