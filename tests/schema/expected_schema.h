/*
 * Holds the expected shape of the database as plain data, against which a real database can be
 * compared. The three functions build their lists anew at each call and share no state. They are
 * linked by name: the tables and stored queries in the command list appear again as entries of the
 * key map or the column map. A schema change therefore usually touches more than one of them.
 * Names are kept in the spelling of the schema, since a comparison of string lists is case
 * sensitive.
 */
#pragma once
// What the program expects of the database: the 74 named commands, the key of every table in key
// order, and the columns each stored query must expose under the names its readers use.
#include <QMap>
#include <QString>
#include <QStringList>

namespace test {

// The schema test opens a recordset on each of these names except CmdQuery, which has no table or
// query of its own. It also looks for each name among the sources of the DE commands, ignoring
// case. A command added to DE needs its name here and a new total in that test, because the total
// is checked separately from the names.
inline QStringList NomiComandiDE() {
  // The groups add up to the total: 11 tables of application data, 8 of the register, 38 for
  // decoding, 16 stored queries and CmdQuery make 74. The 57 tables all have an entry in
  // ChiaviAttese, and the 16 queries all have one in ColonneViste.
  return {
      // application data
      "Installazione", "CorsiProp", "CorsiPropSpese", "CorsiPartner", "CorsiPartner_App",
      "CorsiSottoVociSpesa", "CorsiSottoVociSpesa_App", "ValoriChk", "CorsiOperAtt", "CorsiCompoOre",
      "CorsiCompoTipoLab",
      // register
      "CorsiOper", "Operatori", "CorsiCompo", "Componenti", "CorsiSediOcc", "CorsiSediOccUtil", "PrecCorsi",
      "PercMod",
      // decoding tables
      "Comuni", "Province", "Regioni", "TipoCompo", "TipoOper", "StatiEsteri", "Professioni", "AmbitiTerr",
      "AmmissioneSpese", "Asse", "Azione", "AzioneDestin", "AzioneScolari", "AzioneTipologia",
      "AzioneMassimali", "CentroCostoSpesa", "Certif", "Comparto", "Destin", "FigureProf", "Indiri",
      "Istituti", "MassimaliPar", "Misura", "ObbligoIstituto", "Orari", "Qualifi", "Scolari", "Settore",
      "SettoriProd", "IntervalloOreStage", "Accreditamenti", "Legami", "Metadati", "ProvinceLoghiIndir",
      "Direttiva", "SottoVociSpesa", "DB_T_ATECO_2007",
      // stored queries
      "QryCompo", "QryOper", "QrySediOccUtil", "QrySedLeg", "QryCorsi", "QryCompoCorsi",
      "QrySediOccUtilCorsi", "QryMetadati", "QryComuni", "QryStSediOcc", "QryCompoOre", "QryCompoLab",
      "QryCorsiPropSpese", "QryCorsiSottoVociSpesa", "QryATSAtt", "QryDomande",
      // ad-hoc SQL
      "CmdQuery"};
}

// Every table of the schema with its primary key in key order ({} for none).
inline QMap<QString, QStringList> ChiaviAttese() {
  // These six columns identify one course within an application. The tables that hang from a
  // course put their own columns after them: CorsiPropSpese adds ProgrAnno and so has seven key
  // columns, one row per course and year. Changing this list changes the expected key of every
  // table built on it.
  const QStringList corso{"NumDoma", "GrupOpe", "Operatore", "SedeInteressata", "Corso", "Accorp"};
  // The same idea for the decoding tables that depend on an action. The + operator returns a new
  // list and leaves this one as it is, so AzioneMassimali becomes CodAsse, CodMisura, CodAzione,
  // CodTipologia, DurataTotIter, ProgrAnno, and the entries after it still start from three
  // columns.
  const QStringList azione{"CodAsse", "CodMisura", "CodAzione"};
  // The order inside each list matters, because the lists are compared whole: CorsiOperAtt starts
  // with NumDoma, while CorsiCompoOre has it third. Spelling matters too, as with PROV in Province
  // and Prov in MassimaliPar. The order of the entries does not, since QMap sorts them by table
  // name. The number of entries is compared with the catalog, so a new table needs a line here
  // even without a key. CorsiOperAziende, CorsiSediInteressate and CorsiPropAziende have keys here
  // but no named command.
  return {
      {"Comuni", {"CodComune"}},
      {"Province", {"PROV"}},
      {"Regioni", {"REGIONE"}},
      {"StatiEsteri", {"CodStato"}},
      {"TipoCompo", {"TipoCompo"}},
      {"TipoOper", {"GrupOpe", "TipoOper"}},
      {"DB_T_ATECO_2007", {"ID_ATECO"}},
      {"Direttiva", {"CodDiret"}},
      {"Asse", {"CodAsse"}},
      {"Misura", {"CodAsse", "CodMisura"}},
      {"Azione", azione},
      {"AzioneTipologia", azione + QStringList{"CodTipologia"}},
      {"AzioneDestin", azione + QStringList{"CodDest"}},
      {"AzioneScolari", azione + QStringList{"CodScol"}},
      {"AzioneMassimali", azione + QStringList{"CodTipologia", "DurataTotIter", "ProgrAnno"}},
      {"Destin", {"CodDest"}},
      {"Scolari", {"CodScol"}},
      {"Orari", {"CodOra"}},
      {"AmbitiTerr", {"Codice"}},
      {"SettoriProd", {"AmbitoTerr", "Codice"}},
      {"FigureProf", {"AmbitoTerr", "SettoreProd", "Codice"}},
      {"MassimaliPar", {"Prov", "CodAsse", "CodMisura", "CodAzione", "SitIter", "MinOre", "MaxOre", "CodSetto",
                        "CodCentro", "CodSpesa"}},
      {"IntervalloOreStage", {"PROV", "CodAsse", "CodMisura", "CodAzione", "SitIter", "MinOre", "MaxOre"}},
      {"AmmissioneSpese", {"Prov", "TipoScheda", "CodAsse", "CodMisura", "CodAzione", "SitIter", "MinOre",
                           "MaxOre", "CodSetto", "CodCentro", "CodSpesa"}},
      {"CentroCostoSpesa", {"CodCentro", "CodSpesa"}},
      {"Comparto", {"CodSetto", "CodComp"}},
      {"Settore", {"CodSetto"}},
      {"Accreditamenti", azione},
      {"ObbligoIstituto", azione},
      {"Legami", {"ID", "PROV"}},
      {"Metadati", {"ID"}},
      {"SottoVociSpesa", {"VoceSpesa", "SottoVoceSpesa"}},
      {"Qualifi", {"CodQualif"}},
      {"Indiri", {"CodQualif", "CodIndi"}},
      {"Certif", {"CodCert"}},
      {"Istituti", {"CodIsti"}},
      {"Professioni", {"CodProf"}},
      {"ProvinceLoghiIndir", {"PROV"}},
      {"CorsiOper", {"GrupOpe", "Operatore"}},
      {"Operatori", {"GrupOpe", "Operatore"}},
      {"CorsiCompo", {"GrupOpe", "Operatore", "Componente"}},
      {"Componenti", {"GrupOpe", "Operatore", "Componente"}},
      {"CorsiSediOcc", {"SedeOcc"}},
      {"CorsiSediOccUtil", {"GrupOpe", "Operatore", "Componente", "SedeOcc"}},
      {"PrecCorsi", {}},
      {"PercMod", {}},
      {"Installazione", {"NumDoma"}},
      {"CorsiOperAtt", {"NumDoma", "GrupOpe", "Operatore", "Componente"}},
      {"CorsiOperAziende", {"NumDoma", "GrupOpe", "Operatore", "GrupOpeAzienda", "OperatoreAzienda"}},
      {"CorsiCompoOre", {"GrupOpe", "Operatore", "NumDoma", "Componente", "CodDiret"}},
      {"CorsiCompoTipoLab", {"GrupOpe", "Operatore", "NumDoma", "Componente", "TipoLab"}},
      {"CorsiSediInteressate", {"NumDoma", "SedeInteressata", "GrupOpe", "Operatore"}},
      {"CorsiProp", corso},
      {"CorsiPropSpese", corso + QStringList{"ProgrAnno"}},
      {"CorsiPartner", corso + QStringList{"CodFiscale"}},
      {"CorsiPartner_App", corso + QStringList{"CodFiscale"}},
      {"CorsiSottoVociSpesa", corso + QStringList{"VoceSpesa", "SottoVoceSpesa"}},
      {"CorsiSottoVociSpesa_App", corso + QStringList{"VoceSpesa", "SottoVoceSpesa"}},
      {"ValoriChk", {"GrupOpe", "Operatore", "SedeInteressata", "Corso", "Accorp", "Prov", "ID"}},
      {"CorsiPropAziende", corso + QStringList{"GrupOpeAzienda", "OperatoreAzienda"}},
  };
}

// Columns that readers take from each stored query, under the names they use.
inline QMap<QString, QStringList> ColonneViste() {
  // A name carries its table where a query exposes the same column from more than one: QryCompo
  // gives both CorsiCompo.Denominazione and Comuni.Denominazione, and a plain Denominazione would
  // not say which is meant. A query built on another query can carry a longer prefix, as in
  // QrySediOccUtil.Comuni.Denominazione. These lists are what readers need, in no significant
  // order, and a query may expose more. QryHandi is listed although it has no named command.
  return {
      {"QryComuni", {"CodComune", "Denominazione", "Cap", "SigProv"}},
      {"QryCompo", {"GrupOpe", "Operatore", "NumDoma", "Componente", "TipoCompo", "CorsiCompo.Denominazione",
                    "Comuni.Denominazione", "CodComune", "Cap", "CodBacino", "Indirizzo", "Pref", "Tel",
                    "PrefFax", "Fax", "StatoEstero", "CittaEstero", "Email", "Riferimento", "PROV", "SigProv",
                    "Descrizione", "NumLocali", "AllieviPrevisti", "Direttive"}},
      {"QrySedLeg", {"GrupOpe", "Operatore", "NumDoma", "Componente", "CorsiOper.Denominazione",
                     "Comuni.Denominazione", "CodComune", "Cap", "Indirizzo", "StatoEstero", "CittaEstero",
                     "ProvCCIAA", "CodCCIAA", "AnnoCCIAA", "AttEcono", "DESCR_GRUPPO", "COD_GRUPPO", "Tel", "Fax",
                     "Email", "Riferimento", "NominativoReferente", "CodFiscaleReferente"}},
      {"QrySediOccUtil", {"CorsiSediOccUtil.SedeOcc", "CorsiSediOcc.Denominazione", "GrupOpe", "Operatore",
                          "NumDoma", "TipoCompo", "CodComune", "Comuni.Denominazione", "PROV", "SigProv",
                          "CodBacino", "Cap", "Indirizzo", "Pref", "Tel", "PrefFax", "Fax", "Riferimento",
                          "Email"}},
      {"QryOper", {"GrupOpe", "Operatore", "CorsiOper.Denominazione", "TipoOper", "CodFisc", "Corrispondenza",
                   "ContIBAN", "DESPROV", "Direttiva", "AnnoDirettiva", "ATIATS"}},
      {"QryDomande", {"NumDoma", "Domanda", "DomandaStampata", "DomandaTrasmessa", "GrupOpe", "Operatore",
                      "DenominazioneOP", "Descrizione", "TipoCompo", "Indirizzo", "COD_GRUPPO", "DESCR_GRUPPO"}},
      {"QryATSAtt", {"NumDoma", "GrupOpe", "Operatore", "Denominazione", "Capofila", "Componente"}},
      {"QryCorsi", {"NumDoma", "GrupOpe", "Operatore", "SedeInteressata", "Corso", "Accorp", "Priorita",
                    "DesQualif", "CompoResp", "CodTipologia", "DurataTotIter", "numCFU", "CodDest1", "CodDest5",
                    "DesDest", "CodScol", "DesScol", "CodOra", "DesOra", "DesAsse", "DesMisura", "DesAzione",
                    "DesTipologia", "Delega", "DelegaDescrizione",
                    "DelegaMotivazioni", "CorsiProp.GrupOpe", "CorsiProp.Operatore"}},
      {"QryCompoCorsi", {"GrupOpe", "Operatore", "NumDoma", "Componente", "CorsiCompo.Denominazione",
                         "TipoCompo", "Indirizzo", "Cap", "CodComune", "Email", "Riferimento", "Tel", "Fax"}},
      {"QrySediOccUtilCorsi", {"GrupOpe", "Operatore", "NumDoma", "CorsiSediOccUtil.SedeOcc",
                               "CorsiSediOcc.SedeOcc", "CorsiSediOcc.Denominazione", "TipoCompo", "Indirizzo",
                               "Cap", "CodComune", "Email", "Riferimento", "Tel", "Fax"}},
      {"QryStSediOcc", {"GrupOpe", "Operatore", "NumDoma", "CorsiSediOcc.SedeOcc", "CompoResp", "TipoCompo",
                        "CorsiSediOcc.Denominazione", "QrySediOccUtil.Comuni.Denominazione", "CodComune", "Cap",
                        "Indirizzo", "Tel", "Fax", "Email", "Riferimento"}},
      {"QryCompoOre", {"GrupOpe", "Operatore", "NumDoma", "Componente", "CodDiret", "OreDiurne", "OreSerali",
                       "Descrizione"}},
      {"QryCompoLab", {"GrupOpe", "Operatore", "NumDoma", "Componente", "NumLab", "TipoLab"}},
      {"QryCorsiPropSpese", {"NumDoma", "GrupOpe", "Operatore", "SedeInteressata", "Corso", "Accorp", "ProgrAnno",
                             "CompoResp", "DesQualif", "CodDest1", "CodAsse", "CodMisura", "CodAzione",
                             "CodTipologia", "CodScol", "CodOra", "DurataTotIter", "NumAll", "Param202",
                             "Param221", "NumOre221", "Param75", "NumOre75", "Param70", "Param74", "Param70P",
                             "Param74P"}},
      {"QryCorsiSottoVociSpesa", {"NumDoma", "GrupOpe", "Operatore", "SedeInteressata", "ProgrProgetto", "Corso",
                                  "Accorp", "VoceSpesa", "SottoVoceSpesa", "Descrizione", "Delega",
                                  "Selezionato"}},
      {"QryMetadati", {"ID", "Etichetta", "Numero", "Tipo"}},
      {"QryHandi", {"GrupOpe", "Operatore", "NumDoma", "SedeInteressata", "handi", "DesQualif"}},
  };
}

}  // namespace test
