// Records A (the operator as the application holds it) and B (its legal seat).
#include "platform/db/row_reader.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

// Day, month and year as stored, joined by "-"; nothing when all three are empty. Each is written
// as its own column, so a text the file cannot carry is told by its column's name.
void DataNascita(RigaFile& riga, const db::RowReader& r, const ColonneRecord& data) {
  if (Campo(r.value(data(r, 0))).isEmpty() && Campo(r.value(data(r, 1))).isEmpty() &&
      Campo(r.value(data(r, 2))).isEmpty())
    return;
  riga.colonna(r, data(r, 0)).testo(u"-").colonna(r, data(r, 1)).testo(u"-").colonna(r, data(r, 2));
}

}  // namespace

bool ScriviRec_A(ScritturaTrasmissione& s, int NumDoma, const QString&, const QString&) {
  const QString procedura = QStringLiteral("ScriviRec_A");
  return EseguiScrittore(procedura, [&] {
    const ColonneRecord operatore{"GrupOpe", "Operatore", "TipoOper", "CodFisc"};
    const ColonneRecord legale{"Corrispondenza", "LegNome", "LegComNasc", "LegProvNasc"};
    const ColonneRecord nascita{"LegGGNasc", "LegMMNasc", "LegAAAANasc"};
    const ColonneRecord conto{"ContDesBanca", "ContIBAN", "ContAge", "ContIndirAge", "ContNumCC", "ContIntCC",
                              "ATIATS"};
    const int righe = PerOgniRiga(s.db(), QStringLiteral("SELECT * FROM Installazione WHERE NumDoma = ?"), {NumDoma},
                                  [&](const db::RowReader& r) {
      RigaFile& riga = s.NuovoRecord(u"A", NumDoma);
      riga.campo().colonna(r, operatore(r, 0));
      riga.campo().colonna(r, operatore(r, 1));
      // The group and the operator's type make one field.
      riga.campo().colonna(r, operatore(r, 0)).colonna(r, operatore(r, 2));
      riga.campo().colonna(r, operatore(r, 3));
      riga.campo().testo(s.email(), u"E-Mail del mittente");
      legale.scrivi(riga, r);
      DataNascita(riga.campo(), r, nascita);
      conto.scrivi(riga, r);
      s.ChiudiRecord();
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
        {GrupOpe, NumeroOperatore(Operatore)}, [&](const db::RowReader& r) {
          const ColonneRecord sede{"GrupOpe",     "Operatore",   "Componente", "CorsiOper.Denominazione",
                                   "CodComune",   "Cap",         "Indirizzo",  "StatoEstero",
                                   "CittaEstero", "ProvCCIAA",   "CodCCIAA",   "AnnoCCIAA",
                                   "AttEcono",    "Tel",         "Fax",        "Email",
                                   "Riferimento"};
          sede.scrivi(s.NuovoRecord(u"B", NumDoma), r);
          s.ChiudiRecord();
        });
    if (righe > 0) return true;
    MsgAnomalia(procedura, QStringLiteral("ANOMALIA: Sede Legale dell'Operatore non trovata. Impossibile continuare"));
    return false;
  });
}
