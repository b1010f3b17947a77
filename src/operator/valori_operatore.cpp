/*
 * Builds the texts of the sheet's list items, takes the codes back out of them, and lays the sheet
 * out as pairs of column and value. The codes are cut out by position, so a change to an item's
 * layout must be matched in the function that reads it. The pairs feed both the save and the
 * change test.
 */
#include "operator/valori_operatore.h"

#include "shared/text_helpers.h"

QString VoceTipoOper(const QString& tipo, const QString& descrizione) { return tipo + QStringLiteral(" - ") + descrizione; }

QString VoceCorrispondenza(const QVariant& componente, const QString& denominazione, const QString& tipo,
                           const QString& indirizzo) {
  const QString trattino = QStringLiteral(" - ");
  // The padding to five characters lets CodiceCorrispondenza find the code: component 12 gives "
  // 12 - ...", whose first five characters trim to "12".
  return RiempiSpazi(componente, 5) + trattino + denominazione.left(35) + trattino + tipo + trattino + indirizzo;
}

QString VoceAteco(const QString& codice, const QString& descrizione) { return codice + QStringLiteral("  ") + descrizione; }

// Suits types of two or three characters: "AB - ..." is cut to "AB " and trimmed to "AB".
QString CodiceTipoOper(const QString& voce) { return TrimSpazi(voce.left(3)); }

QString CodiceCorrispondenza(const QString& voce) { return TrimSpazi(voce.left(5)); }

// OperatoreInvariato and the register write single out some columns by these names, so a name
// changed here must change there too. Operatore, Corrispondenza and AttEcono are whole numbers,
// and an empty label or item gives 0 for the first two. The rest are texts, the date boxes
// included, and the tick box becomes "S" or "N".
QList<ColonnaOperatore> ColonneOperatore(const ValoriOperatore& v) {
  return {
      {QStringLiteral("GrupOpe"), v.lblGrOpe},
      {QStringLiteral("Operatore"), v.lblOpe.toLongLong()},
      {QStringLiteral("DenominazioneOP"), v.txtDenomi},
      {QStringLiteral("TipoOper"), CodiceTipoOper(v.cmbTOper)},
      {QStringLiteral("CodFisc"), v.lblCodFisc},
      {QStringLiteral("Corrispondenza"), CodiceCorrispondenza(v.cmbCorrispondenza).toLongLong()},
      {QStringLiteral("LegNome"), v.txtLegNome},
      {QStringLiteral("LegComNasc"), v.txtcomleg},
      {QStringLiteral("LegProvNasc"), v.txtProvLeg},
      {QStringLiteral("LegGGNasc"), v.txtGGLeg},
      {QStringLiteral("LegMMNasc"), v.txtMMLeg},
      {QStringLiteral("LegAAAANasc"), v.txtAALeg},
      {QStringLiteral("ContABI"), v.txtContABI},
      {QStringLiteral("ContCAB"), v.txtContCAB},
      {QStringLiteral("ContCIN"), v.txtContCIN},
      {QStringLiteral("ContIBAN"), v.txtContIBAN},
      {QStringLiteral("ContDesBanca"), v.txtDesBanca},
      {QStringLiteral("ContAge"), v.txtContAge},
      {QStringLiteral("ContIndirAge"), v.txtIndirAge},
      {QStringLiteral("ContNumCC"), v.txtNumCC},
      {QStringLiteral("ContIntCC"), v.txtIntCC},
      {QStringLiteral("NominativoReferente"), v.txtNominativoReferente},
      {QStringLiteral("CodFiscaleReferente"), v.txtCodFiscaleReferente},
      {QStringLiteral("ProvCCIAA"), v.txtProvCC},
      {QStringLiteral("CodCCIAA"), v.txtCodCC},
      {QStringLiteral("AnnoCCIAA"), v.txtAnnCC},
      {QStringLiteral("AttEcono"), v.idAteco},
      {QStringLiteral("GGPrece"), v.txtGGPrece},
      {QStringLiteral("MMPrece"), v.txtMMPrece},
      {QStringLiteral("AAAAPrece"), v.txtAAPrece},
      {QStringLiteral("DESPROV"), v.CmbProv},
      {QStringLiteral("Direttiva"), v.txtDirettiva},
      {QStringLiteral("AnnoDirettiva"), v.txtAnnoDirettiva},
      {QStringLiteral("DomPrece"), v.txtDomPrece},
      {QStringLiteral("ATIATS"), v.chkATS ? QStringLiteral("S") : QStringLiteral("N")},
  };
}
