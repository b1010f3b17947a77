-- Proposed courses with their cost rows, partners, delegated expense items and check-box answers.
-- A course is keyed by application, operator, site, course number and merged-course code.

CREATE TABLE CorsiProp (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CompoResp           INTEGER,
  DesQualif           VARCHAR(255) COLLATE NOCASE,
  CodAsse             VARCHAR(10)  COLLATE NOCASE,
  CodMisura           VARCHAR(10)  COLLATE NOCASE,
  CodAzione           VARCHAR(10)  COLLATE NOCASE,
  CodTipologia        INTEGER,
  CodDest1            TINYINT,
  CodDest2            TINYINT,
  CodDest3            TINYINT,
  CodDest4            TINYINT,
  CodDest5            TINYINT,
  CodScol             TINYINT,
  CodOra              TINYINT,
  NumAll              INTEGER,
  NumCFU              INTEGER,
  TotOreIter          INTEGER,
  DurataTotIter       SMALLINT,
  PO_1                SMALLINT     DEFAULT 0,
  CO_1                SMALLINT     DEFAULT 0,
  M1                  SMALLINT     DEFAULT 0,
  M2                  SMALLINT     DEFAULT 0,
  M3                  SMALLINT     DEFAULT 0,
  Partner             VARCHAR(1)   COLLATE NOCASE,
  Delega              VARCHAR(1)   COLLATE NOCASE,
  DelegaDescrizione   MEMO         COLLATE NOCASE,
  DelegaMotivazioni   MEMO         COLLATE NOCASE,
  TORVISAmbitoTerr    VARCHAR(2)   COLLATE NOCASE,
  TORVISSettoreProd   VARCHAR(2)   COLLATE NOCASE,
  TORVISFiguraProf    VARCHAR(2)   COLLATE NOCASE,
  CodQualif           INTEGER,
  CodCert             INTEGER,
  Priorita            INTEGER,
  CodPerc             INTEGER,
  SchedaHand          SMALLINT     DEFAULT 0,
  DurataAnnOre        INTEGER,
  a11_ParamA1         DOUBLE,
  a11_Ore             INTEGER,
  a11_ParamC1         DOUBLE,
  a12_ParamA2         DOUBLE,
  a12_Ore             INTEGER,
  a12_ParamC2         DOUBLE,
  a21_ParamA1         DOUBLE,
  a21_Ore             INTEGER,
  a21_ParamC1         DOUBLE,
  a22_ParamA2         DOUBLE,
  a22_Ore             INTEGER,
  a22_ParamC2         DOUBLE,
  a31_ParamA1         DOUBLE,
  a31_Ore             INTEGER,
  a31_ParamC1         DOUBLE,
  a32_ParamA2         DOUBLE,
  a32_Ore             INTEGER,
  a32_ParamC2         DOUBLE,
  a41_ParamA1         DOUBLE,
  a41_Ore             INTEGER,
  a41_ParamC1         DOUBLE,
  a42_ParamA2         DOUBLE,
  a42_Ore             INTEGER,
  a42_ParamC2         DOUBLE,
  b1_ParamB1          DOUBLE,
  b2_ParamB2          DOUBLE,
  b2NumAll            INTEGER,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp)
);

-- Course numbers are unique within an application, whatever the site: two workstations that number
-- a course at the same time cannot both store it.
CREATE UNIQUE INDEX CorsiPropNumero ON CorsiProp (NumDoma, GrupOpe, Operatore, Corso, Accorp);

CREATE TABLE CorsiPropSpese (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  ProgrAnno           SMALLINT     NOT NULL,
  Param202            DOUBLE,
  Param221            DOUBLE,
  NumOre221           INTEGER,
  Param75             DOUBLE,
  NumOre75            INTEGER,
  Param70             DOUBLE,
  Param70P            SMALLINT,
  Param71             DOUBLE,
  Param71P            SMALLINT,
  Param72             DOUBLE,
  Param72P            SMALLINT,
  Param73             DOUBLE,
  Param73P            SMALLINT,
  Param74             DOUBLE,
  Param74P            SMALLINT,
  Guid                VARCHAR(32)  COLLATE NOCASE,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, ProgrAnno)
);

-- The course key with the fiscal code is unique: a second partner with the same code is refused.
CREATE TABLE CorsiPartner (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodFiscale          VARCHAR(16)  COLLATE NOCASE NOT NULL,
  Denominazione       VARCHAR(50)  COLLATE NOCASE,
  AttivitaSvolta      MEMO         COLLATE NOCASE,
  ProgrProgetto       INTEGER,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CodFiscale)
);

CREATE TABLE CorsiPartner_App (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodFiscale          VARCHAR(16)  COLLATE NOCASE NOT NULL,
  Denominazione       VARCHAR(50)  COLLATE NOCASE,
  AttivitaSvolta      MEMO         COLLATE NOCASE,
  ProgrProgetto       INTEGER,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CodFiscale)
);

-- The work tables (_App) serve the duplication of a course only.
CREATE TABLE CorsiSottoVociSpesa (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  VoceSpesa           VARCHAR(10)  COLLATE NOCASE NOT NULL,
  SottoVoceSpesa      VARCHAR(10)  COLLATE NOCASE NOT NULL,
  Selezionato         BOOLEAN      DEFAULT 0,
  ProgrProgetto       INTEGER,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, VoceSpesa, SottoVoceSpesa)
);

CREATE TABLE CorsiSottoVociSpesa_App (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  VoceSpesa           VARCHAR(10)  COLLATE NOCASE NOT NULL,
  SottoVoceSpesa      VARCHAR(10)  COLLATE NOCASE NOT NULL,
  Selezionato         BOOLEAN      DEFAULT 0,
  ProgrProgetto       INTEGER,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, VoceSpesa, SottoVoceSpesa)
);

-- Check-box answers: no application number, so two applications of an operator share them.
CREATE TABLE ValoriChk (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  Prov                VARCHAR(3)   COLLATE NOCASE NOT NULL,
  ID                  INTEGER      NOT NULL,
  Valore              BOOLEAN      DEFAULT 0,
  PRIMARY KEY (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID)
);

-- Companies taking part in a course.
CREATE TABLE CorsiPropAziende (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  Corso               VARCHAR(4)   COLLATE NOCASE NOT NULL,
  Accorp              VARCHAR(10)  COLLATE NOCASE NOT NULL,
  GrupOpeAzienda      VARCHAR(1)   COLLATE NOCASE NOT NULL,
  OperatoreAzienda    INTEGER      NOT NULL,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, GrupOpeAzienda, OperatoreAzienda)
);
