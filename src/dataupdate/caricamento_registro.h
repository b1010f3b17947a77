#pragma once
// The loaders of the register files: the install loaders of the first installation (they return
// only on success; otherwise the program ends) and the update loaders (true on success), with the
// blocked checks of the update and the first-installation driver.
#include <QString>
#include <QVariant>

#include "shared/db_backup.h"

class IAvanzamentoCaricamento;

// oper.tx1 into CorsiOper and Operatori.
void InstCorsiOper(const QString& percorsoFile, const QString& tabella);
bool AggCorsiOper(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog);
// True when an application of the operator, in any province, has been printed in final form.
bool OperBloccato(const QString& grupOpe, qint32 operatore);

// compo.tx1 into CorsiCompo and Componenti.
void InstCorsiCompo(const QString& percorsoFile, const QString& tabella);
bool AggCorsiCompo(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog);
// 0 blocked, 1 free, 2 the component or its province was not found (after its message).
int CompBloccato(const QString& grupOpe, qint32 operatore, qint16 componente);
// True when an application of the operator for the province has been printed in final form: what
// blocks a component or an occasional site.
bool DomandaStampataInProvincia(const QString& grupOpe, const QVariant& operatore, const QVariant& provincia);

// sediocc.tx1 into CorsiSediOcc, sediutil.tx1 into CorsiSediOccUtil.
void InstCorsiSediOcc(const QString& percorsoFile, const QString& tabella);
void InstCorsiSediOccUtil(const QString& percorsoFile, const QString& tabella);
bool AggCorsiSediOcc(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog);
bool AggCorsiSediOccUtil(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog);
// 0 blocked, 1 free, 2 a use of the site has no province (after its message).
int SedeOccBloccata(qint32 sedeOcc);

// corsipre.tx1 into PrecCorsi, percmod.tx1 into PercMod.
void InstPrecCorsi(const QString& percorsoFile, const QString& tabella);

// The first installation of the register into an empty database. With avanzamento, the loaders
// show their progress there (lblFile, lblTabe, lblNRec) while it runs; riapertura opens the
// database again after its safety copy and a restore.
void InstallaBaseDati(IAvanzamentoCaricamento* avanzamento = nullptr, const RiaperturaDB& riapertura = {});
// With "Installazione" sets Corrispondenza of every operator to its legal seat; with any other
// text only for the operator last updated by AggOperatoreScaricato.
void ImpostaCorrispondenza(const QString& testo);
// The Componente of the operator's legal seat ("SL"), as text; without one the program ends.
QString TrovaSedeLegale(const QString& grupOpe, qint32 operatore, const QString& testo);

// Older single-operator routines, kept although nothing calls them.
bool AggOperatoreScaricato(const QString& percorsoFile, const QString& tabella);
void AggUtilizzoSediOcc(const QString& percorsoFile, const QString& tabella);
// The operator last written by AggOperatoreScaricato.
extern QString mGrupOpeScaricato;
extern qint32 mOperatoreScaricato;
