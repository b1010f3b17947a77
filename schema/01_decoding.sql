-- Decoding tables: read-only reference data loaded from the region's table files.
-- Key columns lead, in key order: the table loader matches field i of a line with key column i.

CREATE TABLE Comuni (
  CodComune     CHAR(6)      COLLATE NOCASE NOT NULL,
  Denominazione VARCHAR(100) COLLATE NOCASE,
  Cap           VARCHAR(5)   COLLATE NOCASE,
  Prov          CHAR(3)      COLLATE NOCASE,
  CodBacino     VARCHAR(10)  COLLATE NOCASE,
  CodCatastale  VARCHAR(4)   COLLATE NOCASE,
  PRIMARY KEY (CodComune)
);

CREATE TABLE Province (
  PROV          CHAR(3)      COLLATE NOCASE NOT NULL,
  DesProv       VARCHAR(50)  COLLATE NOCASE,
  SigProv       CHAR(2)      COLLATE NOCASE,
  REGIONE       VARCHAR(2)   COLLATE NOCASE,
  PRIMARY KEY (PROV)
);

CREATE TABLE Regioni (
  REGIONE       VARCHAR(2)   COLLATE NOCASE NOT NULL,
  DesRegione    VARCHAR(50)  COLLATE NOCASE,
  SigRegione    VARCHAR(4)   COLLATE NOCASE,
  CodIstat      VARCHAR(3)   COLLATE NOCASE,
  Capoluogo     VARCHAR(50)  COLLATE NOCASE,
  Note          VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (REGIONE)
);

CREATE TABLE StatiEsteri (
  CodStato      VARCHAR(4)   COLLATE NOCASE NOT NULL,
  DenomStato    VARCHAR(50)  COLLATE NOCASE,
  PRIMARY KEY (CodStato)
);

CREATE TABLE TipoCompo (
  TipoCompo     CHAR(2)      COLLATE NOCASE NOT NULL,
  Descrizione   VARCHAR(50)  COLLATE NOCASE,
  Note          VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (TipoCompo)
);

CREATE TABLE TipoOper (
  GrupOpe       CHAR(1)      COLLATE NOCASE NOT NULL,
  TipoOper      VARCHAR(3)   COLLATE NOCASE NOT NULL,
  Descrizione   VARCHAR(100) COLLATE NOCASE,
  Note          VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (GrupOpe, TipoOper)
);

CREATE TABLE DB_T_ATECO_2007 (
  ID_ATECO      INTEGER      NOT NULL,
  COD_GRUPPO    VARCHAR(10)  COLLATE NOCASE,
  DESCR_GRUPPO  VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (ID_ATECO)
);

CREATE TABLE Direttiva (
  CodDiret      INTEGER      NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodDiret)
);

CREATE TABLE Asse (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  DesAsse       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodAsse)
);

CREATE TABLE Misura (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  DesMisura     VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodAsse, CodMisura)
);

CREATE TABLE Azione (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  DesAzione     VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione)
);

CREATE TABLE AzioneTipologia (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodTipologia  INTEGER      NOT NULL,
  DesTipologia  VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodTipologia)
);

CREATE TABLE AzioneDestin (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodDest       INTEGER      NOT NULL,
  CodTipologia  INTEGER,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodDest)
);

CREATE TABLE AzioneScolari (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodScol       INTEGER      NOT NULL,
  CodTipologia  INTEGER,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodScol)
);

CREATE TABLE AzioneMassimali (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodTipologia  INTEGER      NOT NULL,
  DurataTotIter SMALLINT     NOT NULL,
  ProgrAnno     SMALLINT     NOT NULL,
  SpesaAnnMax   DOUBLE,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodTipologia, DurataTotIter, ProgrAnno)
);

CREATE TABLE Destin (
  CodDest       INTEGER      NOT NULL,
  DesDest       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodDest)
);

CREATE TABLE Scolari (
  CodScol       INTEGER      NOT NULL,
  DesScol       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodScol)
);

CREATE TABLE Orari (
  CodOra        INTEGER      NOT NULL,
  DesOra        VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodOra)
);

CREATE TABLE AmbitiTerr (
  Codice        VARCHAR(2)   COLLATE NOCASE NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (Codice)
);

CREATE TABLE SettoriProd (
  AmbitoTerr    VARCHAR(2)   COLLATE NOCASE NOT NULL,
  Codice        VARCHAR(2)   COLLATE NOCASE NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (AmbitoTerr, Codice)
);

CREATE TABLE FigureProf (
  AmbitoTerr    VARCHAR(2)   COLLATE NOCASE NOT NULL,
  SettoreProd   VARCHAR(2)   COLLATE NOCASE NOT NULL,
  Codice        VARCHAR(2)   COLLATE NOCASE NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  CodIstat      VARCHAR(20)  COLLATE NOCASE,
  Livello       VARCHAR(10)  COLLATE NOCASE,
  Note          VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (AmbitoTerr, SettoreProd, Codice)
);

CREATE TABLE MassimaliPar (
  Prov          CHAR(3)      COLLATE NOCASE NOT NULL,
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  SitIter       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  MinOre        INTEGER      NOT NULL,
  MaxOre        INTEGER      NOT NULL,
  CodSetto      INTEGER      NOT NULL,
  CodCentro     INTEGER      NOT NULL,
  CodSpesa      INTEGER      NOT NULL,
  ParA1         DOUBLE,
  ParB          DOUBLE,
  ParC1         DOUBLE,
  CodTipologia  INTEGER,
  DurataTotIter SMALLINT,
  PRIMARY KEY (Prov, CodAsse, CodMisura, CodAzione, SitIter, MinOre, MaxOre, CodSetto, CodCentro, CodSpesa)
);

CREATE TABLE IntervalloOreStage (
  PROV          CHAR(3)      COLLATE NOCASE NOT NULL,
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  SitIter       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  MinOre        INTEGER      NOT NULL,
  MaxOre        INTEGER      NOT NULL,
  CodTipologia  INTEGER,
  ProgrAnno     SMALLINT,
  MinOreStage   INTEGER,
  MaxOreStage   INTEGER,
  PRIMARY KEY (PROV, CodAsse, CodMisura, CodAzione, SitIter, MinOre, MaxOre)
);

CREATE TABLE AmmissioneSpese (
  Prov          CHAR(3)      COLLATE NOCASE NOT NULL,
  TipoScheda    VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  SitIter       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  MinOre        INTEGER      NOT NULL,
  MaxOre        INTEGER      NOT NULL,
  CodSetto      INTEGER      NOT NULL,
  CodCentro     INTEGER      NOT NULL,
  CodSpesa      INTEGER      NOT NULL,
  PRIMARY KEY (Prov, TipoScheda, CodAsse, CodMisura, CodAzione, SitIter, MinOre, MaxOre, CodSetto, CodCentro, CodSpesa)
);

CREATE TABLE CentroCostoSpesa (
  CodCentro     INTEGER      NOT NULL,
  CodSpesa      INTEGER      NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodCentro, CodSpesa)
);

CREATE TABLE Comparto (
  CodSetto      INTEGER      NOT NULL,
  CodComp       INTEGER      NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodSetto, CodComp)
);

CREATE TABLE Settore (
  CodSetto      INTEGER      NOT NULL,
  Descrizione   VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodSetto)
);

CREATE TABLE Accreditamenti (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  M_A           VARCHAR(1)   COLLATE NOCASE,
  M_B           VARCHAR(1)   COLLATE NOCASE,
  M_C           VARCHAR(1)   COLLATE NOCASE,
  MIO           VARCHAR(1)   COLLATE NOCASE,
  t_AD          VARCHAR(1)   COLLATE NOCASE,
  t_D           VARCHAR(1)   COLLATE NOCASE,
  t_FAD         VARCHAR(1)   COLLATE NOCASE,
  t_H           VARCHAR(1)   COLLATE NOCASE,
  t_INN         VARCHAR(1)   COLLATE NOCASE,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione)
);

CREATE TABLE ObbligoIstituto (
  CodAsse       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodMisura     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  CodAzione     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  Obbligo       VARCHAR(1)   COLLATE NOCASE,
  PRIMARY KEY (CodAsse, CodMisura, CodAzione)
);

CREATE TABLE Legami (
  ID            INTEGER      NOT NULL,
  PROV          VARCHAR(3)   COLLATE NOCASE NOT NULL,
  PRIMARY KEY (ID, PROV)
);

CREATE TABLE Metadati (
  ID            INTEGER      NOT NULL,
  Etichetta     VARCHAR(255) COLLATE NOCASE,
  Numero        INTEGER,
  Tipo          VARCHAR(1)   COLLATE NOCASE,
  PRIMARY KEY (ID)
);

CREATE TABLE SottoVociSpesa (
  VoceSpesa      VARCHAR(10)  COLLATE NOCASE NOT NULL,
  SottoVoceSpesa VARCHAR(10)  COLLATE NOCASE NOT NULL,
  Descrizione    VARCHAR(255) COLLATE NOCASE,
  Delega         VARCHAR(1)   COLLATE NOCASE,
  PRIMARY KEY (VoceSpesa, SottoVoceSpesa)
);

CREATE TABLE Qualifi (
  CodQualif     VARCHAR(10)  COLLATE NOCASE NOT NULL,
  DesQualif     VARCHAR(255) COLLATE NOCASE,
  Livello       VARCHAR(10)  COLLATE NOCASE,
  Note          VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodQualif)
);

CREATE TABLE Indiri (
  CodQualif     INTEGER      NOT NULL,
  CodIndi       INTEGER      NOT NULL,
  DesIndi       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodQualif, CodIndi)
);

CREATE TABLE Certif (
  CodCert       INTEGER      NOT NULL,
  DesCert       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodCert)
);

CREATE TABLE Istituti (
  CodIsti       INTEGER      NOT NULL,
  DesIsti       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodIsti)
);

CREATE TABLE Professioni (
  CodProf       VARCHAR(10)  COLLATE NOCASE NOT NULL,
  DesProf       VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (CodProf)
);

CREATE TABLE ProvinceLoghiIndir (
  PROV          CHAR(3)      COLLATE NOCASE NOT NULL,
  Intestazione  VARCHAR(255) COLLATE NOCASE,
  Indirizzo     VARCHAR(255) COLLATE NOCASE,
  LOGO          MEMO,
  PRIMARY KEY (PROV)
);
