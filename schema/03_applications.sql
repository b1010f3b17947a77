-- Applications and the data kept per application and site.

-- Columns 1-5 are the header written at creation; from column 6 on stands the operator block,
-- in the order of CorsiOper from its third column on (copied by position), DenominazioneOP in
-- place of Denominazione; then the flags and the summary figures.
CREATE TABLE Installazione (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE,
  Operatore           INTEGER,
  Prov                VARCHAR(3)   COLLATE NOCASE DEFAULT '000',
  Domanda             INTEGER,
  DenominazioneOP     VARCHAR(100) COLLATE NOCASE,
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
  DomandaStampata     BOOLEAN      DEFAULT 0,
  DomandaTrasmessa    BOOLEAN      DEFAULT 0,
  nImpegno            INTEGER,
  nAdesioni           INTEGER,
  nAdesioniEnti       INTEGER,
  PRIMARY KEY (NumDoma)
);

-- Members of the temporary association (ATS) of an application.
CREATE TABLE CorsiOperAtt (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  Componente          INTEGER      DEFAULT 0,
  Capofila            BOOLEAN      DEFAULT 0,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, Componente)
);

-- Companies chosen for an application's operator by the company picker's mode that no caller
-- sets; only read.
CREATE TABLE CorsiOperAziende (
  NumDoma             INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  GrupOpeAzienda      VARCHAR(1)   COLLATE NOCASE NOT NULL,
  OperatoreAzienda    INTEGER      NOT NULL,
  PRIMARY KEY (NumDoma, GrupOpe, Operatore, GrupOpeAzienda, OperatoreAzienda)
);

-- Hours per site and directive, and laboratory types per site. Both are selected with the
-- application filter (group, operator, application number), so they carry NumDoma.
CREATE TABLE CorsiCompoOre (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  NumDoma             INTEGER      NOT NULL,
  Componente          INTEGER      NOT NULL,
  CodDiret            INTEGER      NOT NULL,
  OreDiurne           INTEGER      DEFAULT 0,
  OreSerali           INTEGER      DEFAULT 0,
  PRIMARY KEY (GrupOpe, Operatore, NumDoma, Componente, CodDiret)
);

CREATE TABLE CorsiCompoTipoLab (
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  NumDoma             INTEGER      NOT NULL,
  Componente          INTEGER      NOT NULL,
  TipoLab             VARCHAR(255) COLLATE NOCASE NOT NULL,
  NumLab              SMALLINT,
  PRIMARY KEY (GrupOpe, Operatore, NumDoma, Componente, TipoLab)
);

-- Sites of an application, filled from the component and occasional-site queries.
CREATE TABLE CorsiSediInteressate (
  NumDoma             INTEGER      NOT NULL,
  SedeInteressata     INTEGER      NOT NULL,
  GrupOpe             VARCHAR(1)   COLLATE NOCASE NOT NULL,
  Operatore           INTEGER      NOT NULL,
  TipoCompo           VARCHAR(2)   COLLATE NOCASE,
  Denominazione       VARCHAR(100) COLLATE NOCASE,
  CodComune           VARCHAR(6)   COLLATE NOCASE,
  Cap                 VARCHAR(5)   COLLATE NOCASE,
  CodBacino           VARCHAR(10)  COLLATE NOCASE,
  Indirizzo           VARCHAR(50)  COLLATE NOCASE,
  Pref                VARCHAR(10)  COLLATE NOCASE,
  Tel                 VARCHAR(50)  COLLATE NOCASE,
  PrefFax             VARCHAR(10)  COLLATE NOCASE,
  Fax                 VARCHAR(50)  COLLATE NOCASE,
  StatoEstero         VARCHAR(30)  COLLATE NOCASE,
  CittaEstero         VARCHAR(30)  COLLATE NOCASE,
  Email               VARCHAR(80)  COLLATE NOCASE,
  Riferimento         VARCHAR(50)  COLLATE NOCASE,
  PRIMARY KEY (NumDoma, SedeInteressata, GrupOpe, Operatore)
);
