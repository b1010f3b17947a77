// Records C (the sites of the application), L (laboratories) and M (hours) of the operator's
// components.
//
// Every set keeps to the application's own rows: the site views, the laboratories and the hours
// carry NumDoma and repeat an operator's rows once per application, so selecting by operator
// alone would write another application's rows (the same file when the operator has one).
#include "platform/db/row_reader.h"
#include "transmission/file_trasmissione.h"
#include "transmission/record_trasmissione.h"

namespace {

// Components holding a course of the application.
const QString kComponentiConCorsi = QStringLiteral(
    "SELECT * FROM QryCompoCorsi WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ? ORDER BY Componente");
// Occasional sites holding a course of the application.
const QString kSediOccasionali = QStringLiteral(
    "SELECT * FROM QrySediOccUtilCorsi WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
    " ORDER BY \"CorsiSediOccUtil.SedeOcc\"");
// Components named responsible for a course of the application that hold none of its courses.
const QString kResponsabiliSenzaCorsi = QStringLiteral(
    "SELECT DISTINCT q.GrupOpe, q.Operatore, q.Componente, q.TipoCompo,"
    " q.\"CorsiCompo.Denominazione\" AS \"CorsiCompo.Denominazione\", q.CodComune, q.Cap, q.Indirizzo, q.Tel,"
    " q.Fax, q.Email, q.Riferimento"
    " FROM QryCompo q JOIN CorsiProp p ON p.CompoResp = q.Componente AND p.GrupOpe = q.GrupOpe"
    " AND p.Operatore = q.Operatore AND p.NumDoma = q.NumDoma"
    " WHERE q.GrupOpe = ? AND q.Operatore = ? AND q.NumDoma = ?"
    " AND q.Componente NOT IN (SELECT Componente FROM QryCompoCorsi"
    " WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?)"
    " ORDER BY q.Componente");

struct InsiemeSedi {
  const QString& sql;
  const char* codice;  // the site code's column
  const char* nome;    // the site name's column
  int ripetizioni;     // how many times the selection's parameters are bound
};

}  // namespace

bool ScriviRec_C(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  const QString procedura = QStringLiteral("ScriviRec_C");
  return EseguiScrittore(procedura, [&] {
    const QVariantList selezione{GrupOpe, NumeroOperatore(Operatore), NumDoma};
    const InsiemeSedi insiemi[] = {
        {kComponentiConCorsi, "Componente", "CorsiCompo.Denominazione", 1},
        {kSediOccasionali, "CorsiSediOccUtil.SedeOcc", "CorsiSediOcc.Denominazione", 1},
        {kResponsabiliSenzaCorsi, "Componente", "CorsiCompo.Denominazione", 2},
    };
    int scritti = 0;
    for (const InsiemeSedi& insieme : insiemi) {
      QVariantList parametri;
      for (int i = 0; i < insieme.ripetizioni; ++i) parametri << selezione;
      const ColonneRecord colonne{"GrupOpe", "Operatore", insieme.codice, "TipoCompo", insieme.nome, "CodComune",
                                  "Cap",     "Indirizzo", "Tel",          "Fax",       "Email",      "Riferimento"};
      scritti += PerOgniRiga(s.db(), insieme.sql, parametri, [&](const db::RowReader& r) {
        colonne.scrivi(s.NuovoRecord(u"C", NumDoma), r);
        s.ChiudiRecord();
      });
    }
    if (scritti > 0) return true;
    MsgAnomalia(procedura, QStringLiteral("ANOMALIA: nessuna sede interessata trovata. Impossibile continuare"));
    return false;
  });
}

namespace {

// One record per row of the application's rows of the query, with the operator's columns first;
// none is no error.
bool ScriviRigheOperatore(ScritturaTrasmissione& s, const QString& procedura, QStringView lettera,
                          const QString& sql, int NumDoma, const QString& GrupOpe, const QString& Operatore,
                          const ColonneRecord& colonne) {
  return EseguiScrittore(procedura, [&] {
    PerOgniRiga(s.db(), sql, {GrupOpe, NumeroOperatore(Operatore), NumDoma}, [&](const db::RowReader& r) {
      colonne.scrivi(s.NuovoRecord(lettera, NumDoma), r);
      s.ChiudiRecord();
    });
    return true;
  });
}

}  // namespace

bool ScriviRec_L(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return ScriviRigheOperatore(
      s, QStringLiteral("ScriviRec_L"), u"L",
      QStringLiteral("SELECT * FROM QryCompoLab WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
                     " ORDER BY Componente, TipoLab"),
      NumDoma, GrupOpe, Operatore, {"GrupOpe", "Operatore", "Componente", "NumLab", "TipoLab"});
}

bool ScriviRec_M(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return ScriviRigheOperatore(
      s, QStringLiteral("ScriviRec_M"), u"M",
      QStringLiteral("SELECT * FROM QryCompoOre WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
                     " ORDER BY Componente, CodDiret"),
      NumDoma, GrupOpe, Operatore, {"GrupOpe", "Operatore", "Componente", "CodDiret", "OreDiurne", "OreSerali"});
}
