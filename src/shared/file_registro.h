#pragma once
// The register files, as the server names them: the one list the downloads, the unpacker, the
// loaders and the archives share.
#include <QString>
#include <QStringList>

extern const QString kFileOper;      // "oper.tx1"
extern const QString kFileCompo;     // "compo.tx1"
extern const QString kFileSediOcc;   // "sediocc.tx1"
extern const QString kFileSediUtil;  // "sediutil.tx1"
extern const QString kFileCorsiPre;  // "corsipre.tx1"
extern const QString kFilePercMod;   // "percmod.tx1"

// The six, in the order the loaders and the archives take them.
const QStringList& FileRegistro();
