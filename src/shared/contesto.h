#pragma once
// The current application: which application, operator and province the windows work on, the
// row conditions built from them, and the routines that set them from the settings file and the
// Installazione rows. Only NumDoma survives a restart.
#include <QString>

#include "platform/db/filter.h"

// Codes are 32-bit: application numbers, progressives and operator codes never overflow here.
extern int gNumDoma;                 // 0 = no current application
extern QString gGrOpe;               // operator group, one character
extern QString gOper;                // operator code in decimal; "0" when none
extern int gDomanda;                 // progressive of the application; 0 = none
extern QString gDenominazioneOP;
extern bool gDomandaStampata;
// Some application of the operator is printed in final form. Only CaricaVarINI sets it: after a
// final print the legal seat stays editable and the sheet's birth province opens as usual.
extern bool gOperatoreStampato;
extern QString gProv;
extern QString gIntestazioneRegione;  // "REGIONE VALDORA" when Province knows gProv

// Rows of the current application in tables keyed by application:
// GrupOpe = gGrOpe AND Operatore = gOper AND NumDoma = gNumDoma (without NumDoma after
// CaricaVarINI). No row at all (db::Filter::none()) when there is no current application.
extern db::Filter gFiltroOpe;
// The operator condition qualified with the course table: CorsiProp.GrupOpe, CorsiProp.Operatore.
extern db::Filter gFiltroCorsiProp;

// The whole context above as one value: a chooser keeps it while an insert may change it, tests
// start from an empty one. A new context global joins it here.
struct Contesto {
  int numDoma = 0;
  QString grOpe;
  QString oper = QStringLiteral("0");
  int domanda = 0;
  QString denominazioneOP;
  bool domandaStampata = false;
  bool operatoreStampato = false;
  QString prov;
  QString intestazioneRegione;
  db::Filter filtroOpe = db::Filter::none();
  db::Filter filtroCorsiProp = db::Filter::none();

  // The globals as they are now.
  static Contesto Attuale();
  // Sets every global from this value.
  void Applica() const;
};

// The operator condition on plain or table-qualified columns ("" or "CorsiProp").
db::Filter FiltroOperatore(const QString& gruppo, qint64 operatore, const QString& tabella = QString());
// gOper as a number (0 when it is not one).
qint64 OperCorrente();

// Restore at start-up: the application named by the settings file, else the only one, else none.
void CaricaDomandaINI();
// Makes gNumDoma current: the context from its Installazione row, NumDoma to the settings file.
// gOperatoreStampato stays as it is.
void SalvaVarINI();
// The older loader from the keys GrOpe, Oper, Prov and Domanda of the settings file.
void CaricaVarINI();

// Empty group with operator 0 means the current operator.
bool OperatoreHaDomandaStampata(const QString& gruppo, qint64 operatore);
// Empty group, operator 0 and empty province mean the current ones (False at once without gProv).
bool DomandaProvStampata(const QString& gruppo, qint64 operatore, const QString& provincia);
bool OperatoreHaDomande(const QString& gruppo, const QString& operatore);
QString RecuperaDomanda();
int ContaSediDomanda();
int ContaCorsiDomanda();
