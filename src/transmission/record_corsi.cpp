// Records E (a course year) and F (its cost estimate): one line each per cost row, read from the
// same rows in the same order, so the n-th E and the n-th F line are the same course year.
#include "platform/db/row_reader.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

const QString kRigheCosto = QStringLiteral(
    "SELECT * FROM QryCorsiPropSpese WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
    " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno");

// The merged-course slot: the lines of a main course and of its merged courses share their keys.
constexpr QStringView kAccorp = u"0";

// The cost row's budget year: AnnoBase for the first year, one more for each further year.
QString AnnoCosto(const ScritturaTrasmissione& s, const db::RowReader& r, int progrAnno) {
  const int progressivo = r.storage(progrAnno) == db::RowReader::Storage::Integer
                              ? static_cast<int>(r.integer(progrAnno))
                              : Richiesto(r.value(progrAnno)).toInt();
  return QString::number(s.contesto().AnnoBase.toInt() + progressivo - 1);
}

double ImportoRichiesto(const db::RowReader& r, int colonna) {
  switch (r.storage(colonna)) {
    case db::RowReader::Storage::Integer: return static_cast<double>(r.integer(colonna));
    case db::RowReader::Storage::Real: return r.real(colonna);
    default: return Richiesto(r.value(colonna)).toDouble();
  }
}

// One line per cost row; no row at all is an anomaly of the application.
bool ScriviRigheCosto(ScritturaTrasmissione& s, const QString& procedura, int NumDoma, const QString& GrupOpe,
                      const QString& Operatore, const std::function<void(const db::RowReader&)>& riga) {
  return EseguiScrittore(procedura, [&] {
    const int righe = PerOgniRiga(s.db(), kRigheCosto, {GrupOpe, NumeroOperatore(Operatore), NumDoma}, riga);
    if (righe > 0) return true;
    MsgAnomalia(procedura, QStringLiteral("ANOMALIA: nessun corso trovato. Impossibile continuare"));
    return false;
  });
}

}  // namespace

bool ScriviRec_E(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  ColonneRecord anno{"ProgrAnno"};
  // Added in this order, as the total always was.
  ColonneRecord voci{"Param71", "Param70", "Param72", "Param73", "Param74"};
  ColonneRecord corso{"GrupOpe", "Operatore", "SedeInteressata", "CompoResp", "DesQualif", "Corso"};
  ColonneRecord codici{"CodDest1", "CodAsse",  "CodMisura",     "CodAzione", "CodTipologia",
                       "CodScol",  "CodOra",   "DurataTotIter", "NumAll"};
  return ScriviRigheCosto(s, QStringLiteral("ScriviRec_E"), NumDoma, GrupOpe, Operatore, [&](const db::RowReader& r) {
    const QString annoCosto = AnnoCosto(s, r, anno(r, 0));
    double totale = ImportoRichiesto(r, voci(r, 0));
    for (int k = 1; k < 5; ++k) totale += ImportoRichiesto(r, voci(r, k));
    RigaFile& riga = s.NuovoRecord(u"E", NumDoma, annoCosto);
    corso.scrivi(riga, r);
    riga.campo().testo(kAccorp);
    codici.scrivi(riga, r);
    riga.campo().importo(totale);
    s.ChiudiRecord();
  });
}

bool ScriviRec_F(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  ColonneRecord anno{"ProgrAnno"};
  ColonneRecord corso{"GrupOpe", "Operatore", "SedeInteressata", "Corso"};
  // Amounts and, after each, the hours or percentage that go with it.
  ColonneRecord spese{"Param202", "Param221", "NumOre221", "Param75", "NumOre75", "Param70", "Param70P",
                      "Param71",  "Param71P", "Param72",   "Param72P", "Param73", "Param73P", "Param74",
                      "Param74P"};
  return ScriviRigheCosto(s, QStringLiteral("ScriviRec_F"), NumDoma, GrupOpe, Operatore, [&](const db::RowReader& r) {
    RigaFile& riga = s.NuovoRecord(u"F", NumDoma, AnnoCosto(s, r, anno(r, 0)));
    corso.scrivi(riga, r);
    riga.campo().testo(kAccorp);
    riga.campo().importo(r, spese(r, 0));
    riga.campo().importo(r, spese(r, 1));
    riga.campo().colonna(r, spese(r, 2));
    riga.campo().importo(r, spese(r, 3));
    riga.campo().colonna(r, spese(r, 4));
    for (int k = 5; k < 15; k += 2) {
      riga.campo().importo(r, spese(r, k));
      riga.campo().colonna(r, spese(r, k + 1));
    }
    s.ChiudiRecord();
  });
}
