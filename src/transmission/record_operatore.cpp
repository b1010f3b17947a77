// Records A (the operator as the application holds it) and B (its legal seat).
#include "platform/db/recordset.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

// Day, month and year as stored, joined by "-"; empty when all three are.
QString DataNascita(const db::Recordset& rs) {
  const QString data = Campo(rs.value(u"LegGGNasc")) + u'-' + Campo(rs.value(u"LegMMNasc")) + u'-' +
                       Campo(rs.value(u"LegAAAANasc"));
  return data == QLatin1String("--") ? QString() : data;
}

}  // namespace

bool ScriviRec_A(ScritturaTrasmissione& s, int NumDoma, const QString&, const QString&) {
  const QString procedura = QStringLiteral("ScriviRec_A");
  return EseguiScrittore(procedura, [&] {
    const int righe = PerOgniRiga(s.db(), QStringLiteral("SELECT * FROM Installazione WHERE NumDoma = ?"), {NumDoma},
                                  [&](const db::Recordset& rs) {
      QStringList campi = s.Testa(QStringLiteral("A"), NumDoma);
      campi << CampiDi(rs, {"GrupOpe", "Operatore"});
      campi << Campo(rs.value(u"GrupOpe")) + Campo(rs.value(u"TipoOper"));
      campi << Campo(rs.value(u"CodFisc")) << s.email();
      campi << CampiDi(rs, {"Corrispondenza", "LegNome", "LegComNasc", "LegProvNasc"});
      campi << DataNascita(rs);
      campi << CampiDi(rs, {"ContDesBanca", "ContIBAN", "ContAge", "ContIndirAge", "ContNumCC", "ContIntCC",
                            "ATIATS"});
      s.ScriviRecord(campi);
    });
    if (righe > 0) return true;
    MsgAnomalia(procedura, QStringLiteral("ANOMALIA: Operatore non trovato. Impossibile continuare"));
    return false;
  });
}

bool ScriviRec_B(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  const QString procedura = QStringLiteral("ScriviRec_B");
  return EseguiScrittore(procedura, [&] {
    // The view repeats the seat once per application of the operator: the first row is the seat.
    const int righe = PerOgniRiga(
        s.db(),
        QStringLiteral("SELECT * FROM QrySedLeg WHERE GrupOpe = ? AND Operatore = ? ORDER BY Componente LIMIT 1"),
        {GrupOpe, NumeroOperatore(Operatore)}, [&](const db::Recordset& rs) {
          QStringList campi = s.Testa(QStringLiteral("B"), NumDoma);
          campi << CampiDi(rs, {"GrupOpe", "Operatore", "Componente", "CorsiOper.Denominazione", "CodComune", "Cap",
                                "Indirizzo", "StatoEstero", "CittaEstero", "ProvCCIAA", "CodCCIAA", "AnnoCCIAA",
                                "AttEcono", "Tel", "Fax", "Email", "Riferimento"});
          s.ScriviRecord(campi);
        });
    if (righe > 0) return true;
    MsgAnomalia(procedura, QStringLiteral("ANOMALIA: Sede Legale dell'Operatore non trovata. Impossibile continuare"));
    return false;
  });
}
