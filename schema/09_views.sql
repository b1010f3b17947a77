-- Stored queries: views without triggers. Dotted column names ("CorsiCompo.Denominazione")
-- are the names the readers use; quote them in SQL.
-- The site views join the operator's applications to carry NumDoma, so that they can be selected
-- with the application filter (group, operator, application number): a component or occasional
-- site appears once per application of its operator.

CREATE VIEW QryComuni AS
SELECT m.CodComune, m.Denominazione, m.Cap, m.Prov, m.CodBacino, m.CodCatastale, p.SigProv
  FROM Comuni m LEFT JOIN Province p ON p.PROV = m.Prov;

CREATE VIEW QryCompo AS
SELECT c.GrupOpe, c.Operatore, i.NumDoma,
       c.Componente,
       c.TipoCompo,
       c.Denominazione AS "CorsiCompo.Denominazione",
       c.CodComune,
       c.Cap,
       c.Indirizzo,
       c.Pref,
       c.Tel,
       c.PrefFax,
       c.Fax,
       c.StatoEstero,
       c.CittaEstero,
       c.Email,
       c.Riferimento,
       c.NumLocali,
       c.AllieviPrevisti,
       c.MA_nCert,
       c.MA_Data,
       c.MB_nCert,
       c.MB_Data,
       c.MC_nCert,
       c.MC_Data,
       c.MIO_nCert,
       c.MIO_Data,
       c.tAD_nCert,
       c.tAD_Data,
       c.tD_nCert,
       c.tD_Data,
       c.tH_nCert,
       c.tH_Data,
       c.tFAD_nCert,
       c.tFAD_Data,
       c.tINN_nCert,
       c.tINN_Data,
       c.Direttive,
       c.ID_ATECO_2007,
       c.Accreditamento,
       m.Denominazione AS "Comuni.Denominazione", m.Prov AS PROV, p.SigProv, m.CodBacino,
       t.Descrizione
  FROM CorsiCompo c
  LEFT JOIN Installazione i ON i.GrupOpe = c.GrupOpe AND i.Operatore = c.Operatore
  LEFT JOIN Comuni m ON m.CodComune = c.CodComune
  LEFT JOIN Province p ON p.PROV = m.Prov
  LEFT JOIN TipoCompo t ON t.TipoCompo = c.TipoCompo;

CREATE VIEW QrySedLeg AS
SELECT c.GrupOpe, c.Operatore, i.NumDoma, c.Componente, c.TipoCompo,
       c.Denominazione AS "CorsiCompo.Denominazione", o.Denominazione AS "CorsiOper.Denominazione",
       m.Denominazione AS "Comuni.Denominazione", c.CodComune, m.Prov AS PROV, p.SigProv, c.Cap,
       c.Indirizzo, c.Pref, c.Tel, c.PrefFax, c.Fax, c.StatoEstero, c.CittaEstero, c.Email, c.Riferimento,
       o.ProvCCIAA, o.CodCCIAA, o.AnnoCCIAA, o.AttEcono, a.COD_GRUPPO, a.DESCR_GRUPPO,
       o.NominativoReferente, o.CodFiscaleReferente
  FROM CorsiCompo c
  JOIN CorsiOper o ON o.GrupOpe = c.GrupOpe AND o.Operatore = c.Operatore
  LEFT JOIN Installazione i ON i.GrupOpe = c.GrupOpe AND i.Operatore = c.Operatore
  LEFT JOIN Comuni m ON m.CodComune = c.CodComune
  LEFT JOIN Province p ON p.PROV = m.Prov
  LEFT JOIN DB_T_ATECO_2007 a ON a.ID_ATECO = o.AttEcono
 WHERE c.TipoCompo = 'SL';

CREATE VIEW QrySediOccUtil AS
SELECT u.GrupOpe, u.Operatore, i.NumDoma, u.Componente,
       u.SedeOcc AS "CorsiSediOccUtil.SedeOcc", s.SedeOcc AS "CorsiSediOcc.SedeOcc",
       s.Denominazione AS "CorsiSediOcc.Denominazione", s.TipoCompo, s.CodComune,
       m.Denominazione AS "Comuni.Denominazione", m.Prov AS PROV, p.SigProv, m.CodBacino,
       s.Cap, s.Indirizzo, s.Pref, s.Tel, s.PrefFax, s.Fax, u.Email, u.Riferimento
  FROM CorsiSediOccUtil u
  JOIN CorsiSediOcc s ON s.SedeOcc = u.SedeOcc
  LEFT JOIN Installazione i ON i.GrupOpe = u.GrupOpe AND i.Operatore = u.Operatore
  LEFT JOIN Comuni m ON m.CodComune = s.CodComune
  LEFT JOIN Province p ON p.PROV = m.Prov;

CREATE VIEW QryOper AS
SELECT o.GrupOpe,
       o.Operatore,
       o.Denominazione AS "CorsiOper.Denominazione",
       o.TipoOper,
       o.CodFisc,
       o.Corrispondenza,
       o.LegNome,
       o.LegComNasc,
       o.LegProvNasc,
       o.LegGGNasc,
       o.LegMMNasc,
       o.LegAAAANasc,
       o.ContIntCC,
       o.ContDesBanca,
       o.ContAge,
       o.ContIndirAge,
       o.ContNumCC,
       o.ContIBAN,
       o.ContABI,
       o.ContCAB,
       o.ContCIN,
       o.NominativoReferente,
       o.CodFiscaleReferente,
       o.ProvCCIAA,
       o.CodCCIAA,
       o.AnnoCCIAA,
       o.AttEcono,
       o.DomPrece,
       o.GGPrece,
       o.MMPrece,
       o.AAAAPrece,
       o.DESPROV,
       o.Direttiva,
       o.AnnoDirettiva,
       o.ATIATS,
       o.ATI,
       a.Denominazione AS "Operatori.Denominazione"
  FROM CorsiOper o
  LEFT JOIN Operatori a ON a.GrupOpe = o.GrupOpe AND a.Operatore = o.Operatore;

CREATE VIEW QryDomande AS
SELECT i.*, t.Descrizione, c.TipoCompo, c.Indirizzo, a.COD_GRUPPO, a.DESCR_GRUPPO
  FROM Installazione i
  LEFT JOIN TipoOper t ON t.GrupOpe = i.GrupOpe AND t.TipoOper = i.TipoOper
  LEFT JOIN CorsiCompo c ON c.GrupOpe = i.GrupOpe AND c.Operatore = i.Operatore AND c.Componente = i.Corrispondenza
  LEFT JOIN DB_T_ATECO_2007 a ON a.ID_ATECO = i.AttEcono;

CREATE VIEW QryATSAtt AS
SELECT a.NumDoma, a.GrupOpe, a.Operatore, COALESCE(o.Denominazione, r.Denominazione) AS Denominazione,
       a.Capofila, a.Componente
  FROM CorsiOperAtt a
  LEFT JOIN Operatori o ON o.GrupOpe = a.GrupOpe AND o.Operatore = a.Operatore
  LEFT JOIN CorsiOper r ON r.GrupOpe = a.GrupOpe AND r.Operatore = a.Operatore;

CREATE VIEW QryCorsi AS
SELECT p.*, d.DesDest, s.DesScol, o.DesOra, a.DesAsse, m.DesMisura, z.DesAzione, t.DesTipologia,
       p.GrupOpe AS "CorsiProp.GrupOpe", p.Operatore AS "CorsiProp.Operatore"
  FROM CorsiProp p
  LEFT JOIN Destin d ON d.CodDest = p.CodDest1
  LEFT JOIN Scolari s ON s.CodScol = p.CodScol
  LEFT JOIN Orari o ON o.CodOra = p.CodOra
  LEFT JOIN Asse a ON a.CodAsse = p.CodAsse
  LEFT JOIN Misura m ON m.CodAsse = p.CodAsse AND m.CodMisura = p.CodMisura
  LEFT JOIN Azione z ON z.CodAsse = p.CodAsse AND z.CodMisura = p.CodMisura AND z.CodAzione = p.CodAzione
  LEFT JOIN AzioneTipologia t ON t.CodAsse = p.CodAsse AND t.CodMisura = p.CodMisura
       AND t.CodAzione = p.CodAzione AND t.CodTipologia = p.CodTipologia;

CREATE VIEW QryCorsiPropSpese AS
SELECT s.*,
       p.CompoResp,
       p.DesQualif,
       p.CodAsse,
       p.CodMisura,
       p.CodAzione,
       p.CodTipologia,
       p.CodDest1,
       p.CodDest2,
       p.CodDest3,
       p.CodDest4,
       p.CodDest5,
       p.CodScol,
       p.CodOra,
       p.NumAll,
       p.NumCFU,
       p.TotOreIter,
       p.DurataTotIter,
       p.PO_1,
       p.CO_1,
       p.M1,
       p.M2,
       p.M3,
       p.Partner,
       p.Delega,
       p.DelegaDescrizione,
       p.DelegaMotivazioni,
       p.TORVISAmbitoTerr,
       p.TORVISSettoreProd,
       p.TORVISFiguraProf,
       p.CodQualif,
       p.CodCert,
       p.Priorita,
       p.CodPerc,
       p.SchedaHand,
       p.DurataAnnOre,
       p.a11_ParamA1,
       p.a11_Ore,
       p.a11_ParamC1,
       p.a12_ParamA2,
       p.a12_Ore,
       p.a12_ParamC2,
       p.a21_ParamA1,
       p.a21_Ore,
       p.a21_ParamC1,
       p.a22_ParamA2,
       p.a22_Ore,
       p.a22_ParamC2,
       p.a31_ParamA1,
       p.a31_Ore,
       p.a31_ParamC1,
       p.a32_ParamA2,
       p.a32_Ore,
       p.a32_ParamC2,
       p.a41_ParamA1,
       p.a41_Ore,
       p.a41_ParamC1,
       p.a42_ParamA2,
       p.a42_Ore,
       p.a42_ParamC2,
       p.b1_ParamB1,
       p.b2_ParamB2,
       p.b2NumAll
  FROM CorsiPropSpese s
  JOIN CorsiProp p ON p.NumDoma = s.NumDoma AND p.GrupOpe = s.GrupOpe AND p.Operatore = s.Operatore
                  AND p.SedeInteressata = s.SedeInteressata AND p.Corso = s.Corso AND p.Accorp = s.Accorp;

CREATE VIEW QryCorsiSottoVociSpesa AS
SELECT c.NumDoma, c.GrupOpe, c.Operatore, c.SedeInteressata, c.ProgrProgetto, c.Corso,
       c.VoceSpesa, c.SottoVoceSpesa, v.Descrizione, v.Delega, c.Selezionato, c.Accorp
  FROM CorsiSottoVociSpesa c
  LEFT JOIN SottoVociSpesa v ON v.VoceSpesa = c.VoceSpesa AND v.SottoVoceSpesa = c.SottoVoceSpesa;

-- Sites that host courses of an application.
CREATE VIEW QryCompoCorsi AS
SELECT DISTINCT c.GrupOpe, c.Operatore, k.NumDoma, c.Componente,
       c.Denominazione AS "CorsiCompo.Denominazione", c.TipoCompo, c.CodComune, c.Cap, c.Indirizzo,
       c.Tel, c.Fax, c.Email, c.Riferimento
  FROM CorsiCompo c
  JOIN CorsiProp k ON k.GrupOpe = c.GrupOpe AND k.Operatore = c.Operatore AND k.SedeInteressata = c.Componente
 ORDER BY c.GrupOpe, c.Operatore, k.NumDoma, c.Componente;

CREATE VIEW QrySediOccUtilCorsi AS
SELECT u.GrupOpe, u.Operatore, k.NumDoma,
       u.SedeOcc AS "CorsiSediOccUtil.SedeOcc", s.SedeOcc AS "CorsiSediOcc.SedeOcc",
       s.Denominazione AS "CorsiSediOcc.Denominazione", s.TipoCompo, s.CodComune, s.Cap, s.Indirizzo,
       s.Tel, s.Fax, u.Email, u.Riferimento
  FROM (SELECT DISTINCT NumDoma, GrupOpe, Operatore, SedeInteressata FROM CorsiProp) k
  JOIN CorsiSediOccUtil u ON u.GrupOpe = k.GrupOpe AND u.Operatore = k.Operatore AND u.SedeOcc = k.SedeInteressata
  JOIN CorsiSediOcc s ON s.SedeOcc = u.SedeOcc
 GROUP BY k.NumDoma, u.GrupOpe, u.Operatore, u.SedeOcc
 ORDER BY u.GrupOpe, u.Operatore, k.NumDoma, u.SedeOcc;

-- Occasional sites of an application's courses, one row per site and responsible component.
CREATE VIEW QryStSediOcc AS
SELECT k.GrupOpe, k.Operatore, k.NumDoma, s.SedeOcc AS "CorsiSediOcc.SedeOcc", k.CompoResp,
       s.TipoCompo, s.Denominazione AS "CorsiSediOcc.Denominazione",
       m.Denominazione AS "QrySediOccUtil.Comuni.Denominazione", s.CodComune, s.Cap, s.Indirizzo,
       s.Tel, s.Fax, u.Email, u.Riferimento
  FROM (SELECT DISTINCT NumDoma, GrupOpe, Operatore, SedeInteressata, CompoResp FROM CorsiProp) k
  JOIN CorsiSediOcc s ON s.SedeOcc = k.SedeInteressata
  LEFT JOIN CorsiSediOccUtil u ON u.GrupOpe = k.GrupOpe AND u.Operatore = k.Operatore AND u.SedeOcc = k.SedeInteressata
  LEFT JOIN Comuni m ON m.CodComune = s.CodComune
 GROUP BY k.NumDoma, k.GrupOpe, k.Operatore, s.SedeOcc, k.CompoResp;

CREATE VIEW QryCompoOre AS
SELECT o.GrupOpe, o.Operatore, o.NumDoma, o.Componente, o.CodDiret, o.OreDiurne, o.OreSerali, d.Descrizione
  FROM CorsiCompoOre o LEFT JOIN Direttiva d ON d.CodDiret = o.CodDiret;

CREATE VIEW QryCompoLab AS
SELECT GrupOpe, Operatore, NumDoma, Componente, TipoLab, NumLab FROM CorsiCompoTipoLab;

CREATE VIEW QryMetadati AS
SELECT m.ID, m.Etichetta, m.Numero, m.Tipo, l.PROV
  FROM Metadati m JOIN Legami l ON l.ID = m.ID;

-- Handicap sheets of a site's courses, for the sheet list.
CREATE VIEW QryHandi AS
SELECT NumDoma, GrupOpe, Operatore, SedeInteressata, Corso AS handi, Accorp, DesQualif
  FROM CorsiProp WHERE SchedaHand = 1;
