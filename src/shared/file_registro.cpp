/*
 * Holds the register names and hands them out as one ordered list.
 */
#include "shared/file_registro.h"

const QString kFileOper = QStringLiteral("oper.tx1");
const QString kFileCompo = QStringLiteral("compo.tx1");
const QString kFileSediOcc = QStringLiteral("sediocc.tx1");
const QString kFileSediUtil = QStringLiteral("sediutil.tx1");
const QString kFileCorsiPre = QStringLiteral("corsipre.tx1");
const QString kFilePercMod = QStringLiteral("percmod.tx1");

const QStringList& FileRegistro() {
  // Built at the first call, which must come after the constants above are initialised.
  static const QStringList nomi = {kFileOper, kFileCompo, kFileSediOcc, kFileSediUtil, kFileCorsiPre, kFilePercMod};
  return nomi;
}
