/*
 * Checks, compares and writes the contact boxes of the legal seat. The comparison goes through
 * kContatti while the write lists its columns in ScriviContatti, so a new box has to be added to
 * both. The update of the stored row and the re-insertion share ScriviContatti and run inside
 * Scrivi, which cleans up the recordset when a step fails.
 */
#include "operator/sede_legale.h"

#include "platform/db/recordset.h"
#include "shared/email_check.h"
#include "shared/text_helpers.h"
#include "shared/value_helpers.h"

namespace {

// Pairs a column with the box that holds it, as a pointer to member, so that one loop can compare
// them all.
struct Contatto {
  const char16_t* colonna;
  QString ValoriSedeLegale::*casella;
};
const Contatto kContatti[] = {
    {u"Email", &ValoriSedeLegale::txtPostaElettronica}, {u"Riferimento", &ValoriSedeLegale::txtRiferimento},
    {u"Tel", &ValoriSedeLegale::txtTel},                 {u"Fax", &ValoriSedeLegale::txtFax},
    {u"Cap", &ValoriSedeLegale::txtCap},
};

// Only sets the values; the caller must follow with update() for them to be stored.
void ScriviContatti(db::Recordset& rs, const ValoriSedeLegale& v) {
  rs.setValue(u"Cap", v.txtCap);
  rs.setValue(u"Pref", QString(""));
  rs.setValue(u"Tel", v.txtTel);
  rs.setValue(u"PrefFax", QString(""));
  rs.setValue(u"Fax", v.txtFax);
  rs.setValue(u"Email", v.txtPostaElettronica);
  rs.setValue(u"Riferimento", v.txtRiferimento);
}

// The setting of the values runs inside `passo` too, so a failure there is undone like one of
// update(). The edit mode is tested because the failure may come when no edit is pending. The
// exception then goes on to the caller.
template <typename Passo>
void Scrivi(db::Recordset& rs, Passo passo) {
  try {
    passo();
  } catch (...) {
    if (rs.isOpen() && rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    throw;
  }
}

}  // namespace

ControlloSedeLegale VerificaSedeLegale(const ValoriSedeLegale& v) {
  // The address is optional: blanks alone count as none given. Any other text is checked as typed,
  // blanks included.
  if (!TrimSpazi(v.txtPostaElettronica).isEmpty() && !EMailAccettabile(v.txtPostaElettronica))
    return ControlloSedeLegale::EMail;
  if (v.txtTel.isEmpty()) return ControlloSedeLegale::Telefono;
  if (v.txtFax.isEmpty()) return ControlloSedeLegale::Fax;
  if (v.txtRiferimento.isEmpty()) return ControlloSedeLegale::Riferimento;
  return ControlloSedeLegale::Valida;
}

QString MessaggioSedeLegale(ControlloSedeLegale controllo) {
  switch (controllo) {
    case ControlloSedeLegale::Telefono: return QStringLiteral("Inserire un numero di telefono.");
    case ControlloSedeLegale::Fax: return QStringLiteral("Inserire un numero di fax.");
    case ControlloSedeLegale::Riferimento: return QStringLiteral("Inserire la persona di riferimento.");
    default: return QString();
  }
}

bool SedeLegaleInvariata(const ValoriSedeLegale& v, const ValoreMemorizzato& memorizzato) {
  for (const Contatto& c : kContatti)
    if (v.*c.casella != NonNull_Str(memorizzato(QString::fromUtf16(c.colonna)))) return false;
  return true;
}

void SalvaSedeLegale(db::Recordset& rs, const ValoriSedeLegale& v) {
  Scrivi(rs, [&] {
    ScriviContatti(rs, v);
    rs.update();
  });
}

void ReinserisciSedeLegale(db::Recordset& rs, const SedeLegaleMostrata& sede, const ValoriSedeLegale& v) {
  Scrivi(rs, [&] {
    // This must come before the values are set, or they would go into the row that is current
    // instead of a new one.
    rs.addNew();
    rs.setValue(u"GrupOpe", sede.grupOpe);
    rs.setValue(u"Operatore", sede.operatore);
    rs.setValue(u"Componente", sede.lblComponente.toLongLong());
    rs.setValue(u"TipoCompo", QStringLiteral("SL"));
    rs.setValue(u"CorsiCompo.Denominazione", sede.txtDenominazione);
    rs.setValue(u"CodComune", sede.lblCodComune);
    rs.setValue(u"Indirizzo", sede.txtIndirizzo);
    ScriviContatti(rs, v);
    rs.update();
  });
}
