/*
 * Makes one pass over the CorsiProp rows, reads from the tables database the entries linked to
 * each course's province, and adds to ValoriChk those not found there. Both recordsets are the
 * shared ones of DE, so they are reopened without a filter before the pass and closed and
 * unfiltered after it. An error ends the pass with a message and the start-up goes on.
 */
#include "startup/allinea_caratt_prov.h"

#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"
#include "shared/interrogazioni.h"
#include "shared/value_helpers.h"

namespace {

qint64 Numero(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

}  // namespace

void AllineaCarattProv() {
  try {
    db::Recordset& corsi = DE.rs(u"CorsiProp");
    if (corsi.isOpen()) corsi.close();
    corsi.clearFilter();
    corsi.open();
    db::Recordset& valori = DE.rs(u"ValoriChk");
    if (!corsi.eof()) {
      if (valori.isOpen()) valori.close();
      valori.clearFilter();
      valori.open();
      for (corsi.moveFirst(); !corsi.eof(); corsi.moveNext()) {
        const QVariant gruppo = corsi.value(u"GrupOpe");
        const QVariant operatore = corsi.value(u"Operatore");
        const QVariant sede = corsi.value(u"SedeInteressata");
        const QVariant corso = corsi.value(u"Corso");
        const QVariant accorp = corsi.value(u"Accorp");
        // Site codes are 32-bit: a code above 32767 is an ordinary occasional site.
        const QString prov = RecuperaCompoProv(NonNull_Str(gruppo), Numero(operatore), Numero(sede));
        db::Recordset voci(&CorsiDB);
        voci.open(QStringLiteral("SELECT A.ID FROM Legami A, Metadati B WHERE A.ID = B.ID AND B.Tipo = 'C' "
                                 "AND A.PROV = ?"),
                  {prov});
        for (; !voci.eof(); voci.moveNext()) {
          const QVariant id = voci.value(0);
          // The filter names the course by its five keys and adds the characteristic's ID. PROV is
          // left out, so a row stored for the same ID under another province counts as present.
          valori.setFilter(db::eq(QStringLiteral("GrupOpe"), gruppo) && db::eq(QStringLiteral("Operatore"), operatore) &&
                           db::eq(QStringLiteral("SedeInteressata"), sede) && db::eq(QStringLiteral("Corso"), corso) &&
                           db::eq(QStringLiteral("Accorp"), accorp) && db::eq(QStringLiteral("ID"), id));
          // With entries 4, 7 and 9 for the province and rows 4 and 9 stored, only 7 is added.
          if (valori.eof()) {
            valori.addNew();
            valori.setValue(u"GrupOpe", gruppo);
            valori.setValue(u"Operatore", operatore);
            valori.setValue(u"SedeInteressata", sede);
            valori.setValue(u"Corso", corso);
            valori.setValue(u"Accorp", accorp);
            valori.setValue(u"PROV", prov);
            valori.setValue(u"ID", id);
            valori.setValue(u"Valore", false);
            valori.update();
          }
        }
        voci.close();
      }
    }
    valori.close();
    // The last course's filter would otherwise narrow what the next user of the shared recordset
    // reads.
    valori.clearFilter();
    corsi.close();
    corsi.clearFilter();
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore in AllineaCarattProv - ") + e.description(), ui::vbCritical,
               QStringLiteral("Errore"));
  }
}
