-- Register of operators, components and occasional sites, loaded from the downloaded register files.

-- From its third column on, CorsiOper stands in the order of the operator block of Installazione:
-- a new application copies that block by position. Keep the two lists aligned.
CREATE TABLE CorsiOper (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  Denominazione       VARCHAR(100) COLLATE NOCASE,
  TipoOper            VARCHAR(3)   COLLATE NOCASE,
  CodFisc             VARCHAR(16)  COLLATE NOCASE,
  Corrispondenza      INTEGER,
  LegNome             VARCHAR(50)  COLLATE NOCASE,
  LegComNasc          VARCHAR(30)  COLLATE NOCASE,
  LegProvNasc         VARCHAR(2)   COLLATE NOCASE,
  LegGGNasc           VARCHAR(2)   COLLATE NOCASE,
  LegMMNasc           VARCHAR(2)   COLLATE NOCASE,
  LegAAAANasc         VARCHAR(4)   COLLATE NOCASE,
  ContIntCC           VARCHAR(30)  COLLATE NOCASE,
  ContDesBanca        VARCHAR(30)  COLLATE NOCASE,
  ContAge             VARCHAR(5)   COLLATE NOCASE,
  ContIndirAge        VARCHAR(30)  COLLATE NOCASE,
  ContNumCC           VARCHAR(15)  COLLATE NOCASE,
  ContIBAN            VARCHAR(27)  COLLATE NOCASE,
  ContABI             VARCHAR(6)   COLLATE NOCASE,
  ContCAB             VARCHAR(6)   COLLATE NOCASE,
  ContCIN             VARCHAR(1)   COLLATE NOCASE,
  NominativoReferente VARCHAR(30)  COLLATE NOCASE,
  CodFiscaleReferente VARCHAR(16)  COLLATE NOCASE,
  ProvCCIAA           VARCHAR(2)   COLLATE NOCASE,
  CodCCIAA            VARCHAR(7)   COLLATE NOCASE,
  AnnoCCIAA           VARCHAR(4)   COLLATE NOCASE,
  AttEcono            INTEGER,
  DomPrece            VARCHAR(20)  COLLATE NOCASE,
  GGPrece             VARCHAR(2)   COLLATE NOCASE,
  MMPrece             VARCHAR(2)   COLLATE NOCASE,
  AAAAPrece           VARCHAR(4)   COLLATE NOCASE,
  DESPROV             VARCHAR(50)  COLLATE NOCASE,
  Direttiva           VARCHAR(80)  COLLATE NOCASE,
  AnnoDirettiva       VARCHAR(4)   COLLATE NOCASE,
  ATIATS              VARCHAR(1)   COLLATE NOCASE,
  ATI                 BOOLEAN      DEFAULT 0,
  PRIMARY KEY (GrupOpe, Operatore)
);

CREATE TABLE Operatori (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  Denominazione       VARCHAR(100) COLLATE NOCASE,
  TipoOper            VARCHAR(3)   COLLATE NOCASE,
  CodFisc             VARCHAR(16)  COLLATE NOCASE,
  PartitaIVA          VARCHAR(11)  COLLATE NOCASE,
  ProgrSedeLeg        INTEGER,
  PRIMARY KEY (GrupOpe, Operatore)
);

CREATE TABLE CorsiCompo (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  Componente          INTEGER      NOT NULL,
  TipoCompo           VARCHAR(2)   COLLATE NOCASE,
  Denominazione       VARCHAR(100) COLLATE NOCASE,
  CodComune           VARCHAR(6)   COLLATE NOCASE,
  Cap                 VARCHAR(5)   COLLATE NOCASE,
  Indirizzo           VARCHAR(50)  COLLATE NOCASE,
  Pref                VARCHAR(10)  COLLATE NOCASE,
  Tel                 VARCHAR(50)  COLLATE NOCASE,
  PrefFax             VARCHAR(10)  COLLATE NOCASE,
  Fax                 VARCHAR(50)  COLLATE NOCASE,
  StatoEstero         VARCHAR(30)  COLLATE NOCASE,
  CittaEstero         VARCHAR(30)  COLLATE NOCASE,
  Email               VARCHAR(80)  COLLATE NOCASE,
  Riferimento         VARCHAR(50)  COLLATE NOCASE,
  NumLocali           INTEGER,
  AllieviPrevisti     INTEGER,
  MA_nCert            VARCHAR(10)  COLLATE NOCASE,
  MA_Data             DATETIME,
  MB_nCert            VARCHAR(10)  COLLATE NOCASE,
  MB_Data             DATETIME,
  MC_nCert            VARCHAR(10)  COLLATE NOCASE,
  MC_Data             DATETIME,
  MIO_nCert           VARCHAR(10)  COLLATE NOCASE,
  MIO_Data            DATETIME,
  tAD_nCert           VARCHAR(10)  COLLATE NOCASE,
  tAD_Data            DATETIME,
  tD_nCert            VARCHAR(10)  COLLATE NOCASE,
  tD_Data             DATETIME,
  tH_nCert            VARCHAR(10)  COLLATE NOCASE,
  tH_Data             DATETIME,
  tFAD_nCert          VARCHAR(10)  COLLATE NOCASE,
  tFAD_Data           DATETIME,
  tINN_nCert          VARCHAR(10)  COLLATE NOCASE,
  tINN_Data           DATETIME,
  Direttive           VARCHAR(1)   COLLATE NOCASE,
  ID_ATECO_2007       INTEGER,
  Accreditamento      VARCHAR(50)  COLLATE NOCASE,
  PRIMARY KEY (GrupOpe, Operatore, Componente)
);

CREATE TABLE Componenti (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  Componente          INTEGER      NOT NULL,
  Denominazione       VARCHAR(100) COLLATE NOCASE,
  CodComune           VARCHAR(6)   COLLATE NOCASE,
  Cod_Quartiere       INTEGER,
  Indirizzo           VARCHAR(50)  COLLATE NOCASE,
  PRIMARY KEY (GrupOpe, Operatore, Componente)
);

CREATE TABLE CorsiSediOcc (
  SedeOcc             INTEGER      NOT NULL,
  Denominazione       VARCHAR(100) COLLATE NOCASE,
  Indirizzo           VARCHAR(50)  COLLATE NOCASE,
  CodComune           VARCHAR(6)   COLLATE NOCASE,
  Cap                 VARCHAR(5)   COLLATE NOCASE,
  Pref                VARCHAR(10)  COLLATE NOCASE,
  Tel                 VARCHAR(50)  COLLATE NOCASE,
  PrefFax             VARCHAR(10)  COLLATE NOCASE,
  Fax                 VARCHAR(50)  COLLATE NOCASE,
  TipoCompo           VARCHAR(2)   COLLATE NOCASE,
  PRIMARY KEY (SedeOcc)
);

CREATE TABLE CorsiSediOccUtil (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  Componente          INTEGER      NOT NULL,
  SedeOcc             INTEGER      NOT NULL,
  Email               VARCHAR(80)  COLLATE NOCASE,
  Riferimento         VARCHAR(50)  COLLATE NOCASE,
  PRIMARY KEY (GrupOpe, Operatore, Componente, SedeOcc)
);

-- Previous courses and modular paths: rows are appended as the server sends them, without
-- a duplicate check, so these two tables have no key.
CREATE TABLE PrecCorsi (
  IdAttivitaPrec      INTEGER,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE,
  Operatore           INTEGER,
  Componente          SMALLINT,
  SedeOcc             INTEGER,
  ProgrAttivitaPrec   SMALLINT,
  AnnoInizioPrec      VARCHAR(4)   COLLATE NOCASE,
  AccPrec             TINYINT,
  Denomina            VARCHAR(100) COLLATE NOCASE,
  GrupOpeAtt          VARCHAR(1)   COLLATE NOCASE,
  OperatoreAtt        INTEGER,
  CodAsse             VARCHAR(255) COLLATE NOCASE,
  CodMisura           VARCHAR(255) COLLATE NOCASE,
  CodAzione           VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE PercMod (
  IdAttivitaPrec      INTEGER,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE,
  Operatore           INTEGER,
  Componente          SMALLINT,
  SedeOcc             INTEGER,
  ProgrAttivitaPrec   SMALLINT,
  AnnoInizioPrec      VARCHAR(4)   COLLATE NOCASE,
  AccPrec             TINYINT,
  Denomina            VARCHAR(100) COLLATE NOCASE,
  GrupOpeAtt          VARCHAR(1)   COLLATE NOCASE,
  OperatoreAtt        INTEGER,
  CodAsse             VARCHAR(255) COLLATE NOCASE,
  CodMisura           VARCHAR(255) COLLATE NOCASE,
  CodAzione           VARCHAR(255) COLLATE NOCASE,
  AnnGest             VARCHAR(255) COLLATE NOCASE
);
