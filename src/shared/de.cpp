/*
 * Fills the list of named commands once, at construction, and opens the connection that their
 * recordsets work on. Lookups by number or by name end in the same list, and every name lookup
 * goes through indice. Both opening functions follow one order: close CorsiDB, open it in the
 * wanted mode, then bind every recordset again. ApriDBEsclusivo wraps the exclusive opening for
 * callers that want a yes or no instead of an exception.
 */
#include "shared/de.h"

#include <span>

#include "platform/ui/interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/globals.h"

// Defined together so that they are destroyed in the reverse order: the commands before the
// connection they are bound to.
db::Connection CorsiDB;
db::Recordset gRsComune;
DataEnvironment DE;

namespace {

// The commands in the data environment's order, by what they hold; the source of each is its own
// name.
const char* const kDatiDomande[] = {
    "Installazione", "CorsiProp", "CorsiPropSpese", "CorsiPartner", "CorsiPartner_App", "CorsiSottoVociSpesa",
    "CorsiSottoVociSpesa_App", "ValoriChk", "CorsiOperAtt", "CorsiCompoOre", "CorsiCompoTipoLab",
};
const char* const kRegistro[] = {
    "CorsiOper", "Operatori", "CorsiCompo", "Componenti", "CorsiSediOcc", "CorsiSediOccUtil", "PrecCorsi", "PercMod",
};
// TabellaDiDecodifica searches this array alone, so moving a name into or out of it changes that
// answer as well as the command's number.
const char* const kDecodifica[] = {
    "Comuni", "Province", "Regioni", "TipoCompo", "TipoOper", "StatiEsteri", "Professioni", "AmbitiTerr",
    "AmmissioneSpese", "Asse", "Azione", "AzioneDestin", "AzioneScolari", "AzioneTipologia", "AzioneMassimali",
    "CentroCostoSpesa", "Certif", "Comparto", "Destin", "FigureProf", "Indiri", "Istituti", "MassimaliPar", "Misura",
    "ObbligoIstituto", "Orari", "Qualifi", "Scolari", "Settore", "SettoriProd", "IntervalloOreStage",
    "Accreditamenti", "Legami", "Metadati", "ProvinceLoghiIndir", "Direttiva", "SottoVociSpesa", "DB_T_ATECO_2007",
};
const char* const kQuery[] = {
    "QryCompo", "QryOper", "QrySediOccUtil", "QrySedLeg", "QryCorsi", "QryCompoCorsi", "QrySediOccUtilCorsi",
    "QryMetadati", "QryComuni", "QryStSediOcc", "QryCompoOre", "QryCompoLab", "QryCorsiPropSpese",
    "QryCorsiSottoVociSpesa", "QryATSAtt", "QryDomande",
    // ad-hoc SQL
    "CmdQuery",
};

}  // namespace

// The order of the four arrays fixes the command numbers: 11 names, then 8, 38 and 17. So
// CorsiOper is number 12, Comuni 20 and CmdQuery 74; a name inserted earlier shifts all those
// after it.
DataEnvironment::DataEnvironment() {
  for (const auto& gruppo : {std::span<const char* const>(kDatiDomande), std::span<const char* const>(kRegistro),
                             std::span<const char* const>(kDecodifica), std::span<const char* const>(kQuery)}) {
    for (const char* nome : gruppo) {
      const QString n = QString::fromLatin1(nome);
      comandi_.push_back(std::make_unique<ComandoDE>(n, n == u"CmdQuery" ? QString() : n));
    }
  }
}

bool TabellaDiDecodifica(QStringView nome) {
  for (const char* tabella : kDecodifica)
    if (nome.compare(QLatin1String(tabella), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Gives a position from 0, or -1. The first pass tries the name as given and the second tries it
// without "rs", so a full match wins. "rsComuni" fails the first pass, then matches as "Comuni" at
// position 19.
int DataEnvironment::indice(QStringView nome) const {
  for (int pass = 0; pass < 2; ++pass) {
    const QStringView n = pass == 0 ? nome : (nome.startsWith(u"rs", Qt::CaseInsensitive) ? nome.mid(2) : QStringView());
    // Skips the second pass for a name without the prefix; "" and "rs" alone therefore find
    // nothing.
    if (n.isEmpty()) continue;
    for (size_t i = 0; i < comandi_.size(); ++i)
      if (n.compare(comandi_[i]->nome, Qt::CaseInsensitive) == 0) return int(i);
  }
  return -1;
}

ComandoDE& DataEnvironment::comando(int numero) {
  // Numbers start at 1 while the vector starts at 0, so 0 and count() + 1 are both refused here.
  if (numero < 1 || numero > count()) throw db::Error(db::ErrorKind::NoSuchField, QString::number(numero));
  return *comandi_[numero - 1];
}

ComandoDE& DataEnvironment::comando(QStringView nome) {
  const int i = indice(nome);
  if (i < 0) throw db::Error(db::ErrorKind::NoSuchField, nome.toString());
  return *comandi_[i];
}

bool DataEnvironment::esiste(QStringView nome) const { return indice(nome) >= 0; }

QStringList DataEnvironment::nomi() const {
  QStringList out;
  for (const auto& c : comandi_) out << c->nome;
  return out;
}

namespace {

// A filter or sort kept by a recordset the connection closed belongs to the database as it was: after
// a restore or a reopening a reader must meet every row.
void Ricollega(db::Recordset& rs) {
  rs.setActiveConnection(&CorsiDB);
  // A recordset that is still open keeps its filter and sort; only its connection is set.
  if (rs.isOpen()) return;
  rs.clearFilter();
  rs.setSort(db::Sort());
}

}  // namespace

void RicollegaComandiDE() {
  for (int i = 1; i <= DE.count(); ++i) Ricollega(DE.comando(i).rs);
  Ricollega(gRsComune);
}

db::OpenMode ModoUsuale() {
  // The comparison respects letter case: "standalone" would open the database shared.
  return gTipoInstallazione == u"StandAlone" ? db::OpenMode::Exclusive : db::OpenMode::Shared;
}

void ApriConnessione() {
  // Closing comes first so that the program's own earlier connection does not stand in the way of
  // the new one. If the opening throws, the recordsets are not bound again.
  CorsiDB.close();
  CorsiDB.open(gPathDB, PasswordDB(), ModoUsuale());
  RicollegaComandiDE();
}

void ApriConnessioneEsclusiva() {
  CorsiDB.close();
  CorsiDB.open(gPathDB, PasswordDB(), db::OpenMode::Exclusive);
  RicollegaComandiDE();
}

bool ApriDBEsclusivo(bool mostraErrore) {
  try {
    ApriConnessioneEsclusiva();
    return true;
  } catch (const plat::RuntimeError& e) {
    // The error may also come from the binding, after the opening has succeeded, so the connection
    // is closed here to make false mean closed in either case.
    CorsiDB.close();
    if (mostraErrore)
      ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + '\n' + e.description() + QStringLiteral("\n\n") +
                     QStringLiteral("Qualche client potrebbe ancora essere connesso alla ") + QStringLiteral("base dati. ") +
                     QStringLiteral("\n\nIl programma uscira a Windows.\n") +
                     QStringLiteral("Chiudere tutti i client, riavviare l'applicativo SERVER e ritentare l'Operazione."),
                 ui::vbCritical, gTitoloProgramma);
    return false;
  }
}
