/*
 * Repairs an installed database through the shared connection CorsiDB and the data environment's
 * recordsets. Each routine catches its own runtime errors and shows them in a message box, so
 * callers get no exception of that type. They differ in what follows a failure: reopening ends the
 * program, the description copy tries again, and the certification reset gives up.
 */
#include "startup/manutenzione.h"

#include "platform/runtime_error.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/value_helpers.h"

void RiapriEsclusiva() {
  try {
    ApriConnessioneEsclusiva();
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + QStringLiteral("\n") + e.description() +
                   QStringLiteral("\n\nQualche client potrebbe ancora essere connesso alla base dati.\n"
                                  "Chiudere tutti i client e riavviare per completare l'aggiornamento."),
               ui::vbCritical, QStringLiteral("Aggiornamento base dati"));
    CorsiDB.close();
    ui::EndProgram(1);
  }
}

void DesQualifi() {
  int tentativi = 0;
  for (;;) {
    try {
      db::Recordset& qualifi = DE.rs(u"Qualifi");
      // Qualifi may stay open from a failed attempt and is then reused, while CorsiProp is closed
      // and reopened so that each attempt walks the courses afresh.
      if (!qualifi.isOpen()) qualifi.open();
      db::Recordset& corsi = DE.rs(u"CorsiProp");
      if (corsi.isOpen()) corsi.close();
      corsi.open();
      for (corsi.moveFirst(); !corsi.eof(); corsi.moveNext()) {
        const QVariant cod = corsi.value(u"CodQualif");
        // A course without a qualification code is passed over and keeps the description it has.
        if (cod.isNull() || NonNull_Str(cod).isEmpty()) continue;
        // The codes compare as numbers: "012" in Qualifi is the course's 12.
        const double cercato = cod.toDouble();
        bool trovato = false;
        // The search restarts at the first row for each course. Leaving the loop on a match keeps
        // the cursor on that row, which is where the description is read from below.
        for (qualifi.moveFirst(); !qualifi.eof(); qualifi.moveNext()) {
          double d = 0;
          if (txt::valueNumber(qualifi.value(u"CodQualif"), d) && !qualifi.isNull(u"CodQualif") && d == cercato) {
            trovato = true;
            break;
          }
        }
        // Goes to the handler below, which abandons this pass. Courses updated earlier in it are
        // not rolled back here; the next attempt sets them again.
        if (!trovato) throw db::Error(db::ErrorKind::NoCurrentRow);
        corsi.setValue(u"DesQualif", qualifi.value(u"DesQualif"));
        corsi.update();
      }
      qualifi.close();
      corsi.close();
      return;
    } catch (const plat::RuntimeError& e) {
      ui::MsgBox(QStringLiteral("Errore in DesQualifi - ") + e.description(), ui::vbCritical, QStringLiteral("Errore"));
      // A course whose qualification is missing fails every time: stop after a few attempts.
      if (++tentativi >= kTentativiDesQualifi) {
        // With a limit of 3, the first and second failures loop back and the third arrives here,
        // after three messages. Both recordsets are closed so that none is left open.
        DE.rs(u"Qualifi").close();
        DE.rs(u"CorsiProp").close();
        return;
      }
    }
  }
}

void CorreggiCertificazione() {
  try {
    db::Transaction tx(CorsiDB);
    // The table is emptied first so that entry 2 cannot meet an older row with the same code. The
    // insert names no columns and therefore depends on Certif having exactly these two, in this
    // order.
    CorsiDB.execute(QStringLiteral("delete from Certif"));
    CorsiDB.execute(QStringLiteral("Insert into Certif Values (2,'Frequenza con profitto')"));
    CorsiDB.execute(QStringLiteral("Update CorsiProp set CodCert=2"));
    tx.commit();
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore in CorreggiCertificazione - ") + e.description(), ui::vbCritical,
               QStringLiteral("Errore"));
  }
}

void Z_novita_della_versione() {}

bool AggiornaQryCorsiPropSpese() { return false; }
