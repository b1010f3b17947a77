// Records I (delegations), P (partners), Q (ticked expense sub-items) and T (members of the
// association): the application's rows by its number alone, one line each, none when there is
// no row.
#include "platform/db/row_reader.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

// The lines of the query's rows: the record's first fields, then what riga appends, then the date.
bool ScriviRighe(ScritturaTrasmissione& s, const QString& lettera, const QString& sql, int NumDoma,
                 const std::function<void(RigaFile&, const db::RowReader&)>& riga) {
  return EseguiScrittore(QStringLiteral("ScriviRec_") + lettera, [&] {
    PerOgniRiga(s.db(), sql, {NumDoma}, [&](const db::RowReader& r) {
      riga(s.NuovoRecord(lettera, NumDoma), r);
      s.ChiudiRecord();
    });
    return true;
  });
}

// The course's key fields with the merged-course slot, which is always "0", then the columns.
std::function<void(RigaFile&, const db::RowReader&)> CampiCorso(std::initializer_list<const char*> colonne) {
  return [corso = ColonneRecord{"GrupOpe", "Operatore", "SedeInteressata", "Corso"},
          altre = ColonneRecord(colonne)](RigaFile& riga, const db::RowReader& r) {
    corso.scrivi(riga, r);
    riga.campo().testo(u"0");
    altre.scrivi(riga, r);
  };
}

}  // namespace

// Accorp closes each order only to make it stable: main and merged courses agree on the rest.
bool ScriviRec_I(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("I"),
                     QStringLiteral("SELECT * FROM QryCorsi WHERE NumDoma = ? AND Delega = 'S'"
                                    " ORDER BY \"CorsiProp.GrupOpe\", \"CorsiProp.Operatore\", SedeInteressata,"
                                    " Corso, Accorp"),
                     NumDoma, CampiCorso({"DelegaDescrizione", "DelegaMotivazioni"}));
}

bool ScriviRec_P(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("P"),
                     QStringLiteral("SELECT * FROM CorsiPartner WHERE NumDoma = ?"
                                    " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, CodFiscale, Accorp"),
                     NumDoma, CampiCorso({"CodFiscale", "Denominazione", "AttivitaSvolta"}));
}

bool ScriviRec_Q(ScritturaTrasmissione& s, int NumDoma) {
  return ScriviRighe(s, QStringLiteral("Q"),
                     QStringLiteral("SELECT * FROM CorsiSottoVociSpesa WHERE NumDoma = ? AND Selezionato = 1"
                                    " ORDER BY GrupOpe, Operatore, SedeInteressata, Corso, VoceSpesa,"
                                    " SottoVoceSpesa, Accorp"),
                     NumDoma, CampiCorso({"VoceSpesa", "SottoVoceSpesa"}));
}

bool ScriviRec_T(ScritturaTrasmissione& s, int NumDoma) {
  ColonneRecord membro{"Componente", "GrupOpe", "Operatore", "Capofila"};
  return ScriviRighe(s, QStringLiteral("T"),
                     QStringLiteral("SELECT * FROM CorsiOperAtt WHERE NumDoma = ? ORDER BY GrupOpe, Operatore, Componente"),
                     NumDoma, [&](RigaFile& riga, const db::RowReader& r) {
                       // Site 0 means none was given.
                       QString sede = Campo(r.value(membro(r, 0)));
                       if (sede == QLatin1String("0")) sede.clear();
                       riga.campo().colonna(r, membro(r, 1));
                       riga.campo().colonna(r, membro(r, 2));
                       riga.campo().testo(CampoSN(r.value(membro(r, 3)).toBool()));
                       riga.campo().testo(CampoSN(!sede.isEmpty()));
                       riga.campo().testo(sede);
                     });
}
