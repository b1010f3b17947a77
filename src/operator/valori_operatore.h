#pragma once
// What the operator sheet shows of the application's operator block, as plain values named after
// its controls: the change test, the validation and the save work on them without the window.
#include <QList>
#include <QString>
#include <QVariant>

struct ValoriOperatore {
  // A.1: the labels as loaded, the lists by the text of the chosen item. The hidden type list
  // cannot show a type its table lacks: that type stands here as its stored code.
  QString lblGrOpe, lblOpe, lblCodFisc;
  QString cmbTOper;
  QString txtDenomi;
  QString cmbCorrispondenza;
  // A.2. The province box is disabled for a birthplace abroad.
  QString txtLegNome, txtcomleg, txtProvLeg;
  bool txtProvLegAbilitato = true;
  QString txtGGLeg, txtMMLeg, txtAALeg;
  // A.3, the ABI, CAB and CIN boxes hidden.
  QString txtIntCC, txtDesBanca, txtContAge, txtIndirAge, txtNumCC, txtContIBAN;
  QString txtContABI, txtContCAB, txtContCIN;
  // A.4, with the ID_ATECO the sheet keeps for the chosen activity (0 for the empty item, or the
  // stored code while the empty item stands for an activity the table lacks).
  QString txtProvCC, txtCodCC, txtAnnCC;
  QString cmbAEco;
  qint64 idAteco = 0;
  // The equal-opportunity referent (a hidden frame).
  QString txtNominativoReferente, txtCodFiscaleReferente;
  // The previous application (a tab the user cannot open).
  QString txtDomPrece, txtGGPrece, txtMMPrece, txtAAPrece, CmbProv, txtDirettiva, txtAnnoDirettiva;
  bool chkATS = false;
};

// The item texts of the sheet's lists, as they are built and as the stored values are looked up.
QString VoceTipoOper(const QString& tipo, const QString& descrizione);
// The code right-aligned to 5 characters, the first 35 characters of the name, kind and address.
QString VoceCorrispondenza(const QVariant& componente, const QString& denominazione, const QString& tipo,
                           const QString& indirizzo);
QString VoceAteco(const QString& codice, const QString& descrizione);
inline const QString kRegioneValdora = QStringLiteral("REGIONE VALDORA");

// The stored code of an item: the first three (operator type) or five (component) characters,
// trimmed; "" for the empty item.
QString CodiceTipoOper(const QString& voce);
QString CodiceCorrispondenza(const QString& voce);

// One column of the operator block with the value the save writes into it.
struct ColonnaOperatore {
  QString colonna;
  QVariant valore;
};
// The block in the order the save writes it: GrupOpe, Operatore, DenominazioneOP, TipoOper,
// CodFisc, Corrispondenza, the legal representative, the bank account, the referent, the chamber
// of commerce, AttEcono, the previous application, ATIATS. Texts are written as shown.
QList<ColonnaOperatore> ColonneOperatore(const ValoriOperatore& v);
