/*
 * Copies the shown course under a new number of the same site. DuplicaCorso first checks the
 * source, then a rounded copy of its values, and reads the rows to write; only when all of that
 * succeeds does it store the source and call CopiaCorso, which writes the copy in one transaction.
 * The window is then moved to the new key. Every refusal thus comes before the copy's transaction
 * opens, and only a database error or a lack of free numbers can stop it later.
 */
#include "courses/duplicazione_corso.h"

#include <QCoreApplication>

#include "courses/numerazione_corsi.h"
#include "courses/operazioni_corsi.h"
#include "courses/rifiuto_corso.h"
#include "courses/risposte_chk.h"
#include "courses/salvataggio_corso.h"
#include "courses/verifica_corso.h"
#include "platform/db/connection.h"
#include "platform/runtime_error.h"
#include "platform/ui/interaction.h"
#include "shared/contesto.h"
#include "shared/de.h"

namespace {

// The rows of the copied number go to the copy; a partner or sub-item listed under the main course
// and a merged course alike is copied once, the main course's row first.
void CopiaRighe(db::Connection& c, const char* tabella, const char* colonne, const ChiaveCorso& origine,
                const QString& numero) {
  // The new number comes first because its placeholder stands in the SELECT list, ahead of those
  // in the WHERE clause that toSql adds.
  QVariantList p{numero};
  const QString dove = origine.Numero().toSql(p);
  // All copied rows get Accorp '0', so entries that differed only by Accorp now collide and IGNORE
  // drops the later ones. The ORDER BY therefore decides which row survives.
  c.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, %2)"
                           " SELECT NumDoma, GrupOpe, Operatore, SedeInteressata, ?, '0', %2 FROM %1 WHERE %3"
                           " ORDER BY Accorp")
                .arg(QLatin1String(tabella), QLatin1String(colonne), dove),
            p);
}

// A refusal of the copy: its own box, then the duplication's.
void NonDuplicato(OperazioniCorsi& finestra, const std::optional<Rifiuto>& rifiuto) {
  ui::service().resetCursor();
  if (rifiuto) MostraRifiuto(finestra, *rifiuto);
  ui::MsgBox(QStringLiteral("Corso non duplicato!"), ui::vbCritical, QStringLiteral("Duplicazione Corso"));
}

// The copy's first checks as a new course, then its full checks as a stored one.
std::optional<Rifiuto> VerificaCopia(const CourseValues& valori, const StatoCorsi& mostrato) {
  // The flags are changed on a local copy, so checking the duplicate leaves the window's own state
  // alone.
  StatoCorsi stato = mostrato;
  stato.LasciaCorso = false;
  stato.NuovoCorso = true;
  stato.CorsoSalvato = false;
  const AmbitoVerifica ambito = AmbitoVerifica::Corrente();
  if (auto rifiuto = VerificaCorso(CorsiDB, valori, stato, ambito)) return rifiuto;
  stato.NuovoCorso = false;
  stato.CorsoSalvato = true;
  return VerificaCorso(CorsiDB, valori, stato, ambito);
}

}  // namespace

std::optional<QString> CopiaCorso(db::Connection& c, const ChiaveCorso& origine, const RigheCorso& righe,
                                  const QString& prov, const QList<RispostaChk>& risposte) {
  db::Transaction t(c);
  const std::optional<QString> numero = RegistraNuovoCorso(c, origine, righe.corso);
  // Leaves without a commit, and the later writes, which all need the number, are not reached.
  if (!numero) return std::nullopt;
  // Application, operator and site stay those of the source; only the number and the merged-course
  // code change, so the copy of a merged course becomes a main course.
  ChiaveCorso copia = origine;
  copia.corso = *numero;
  copia.accorp = QStringLiteral("0");
  SalvaRisposte(c, copia, prov, risposte);
  CopiaRighe(c, "CorsiPartner", "CodFiscale, Denominazione, AttivitaSvolta", origine, *numero);
  CopiaRighe(c, "CorsiSottoVociSpesa", "VoceSpesa, SottoVoceSpesa, Selezionato", origine, *numero);
  RegistraCorso(c, copia, righe.corso, &righe.spese);
  t.commit();
  return numero;
}

void DuplicaCorso(OperazioniCorsi& finestra) {
  if (gDomandaStampata) return;
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
  StatoCorsi& stato = finestra.Stato();
  // With no course shown there is no source to check here or to store further down; the values in
  // the window are still checked and copied.
  if (!stato.NessunCorso) {
    stato.LasciaCorso = true;
    if (!VerifCorso(finestra)) return;
  }
  // Stored courses keep a rounded estimate: the copy is checked as it will be stored.
  CourseValues valori = finestra.Valori();
  // Works on a local snapshot: the rounding affects the copy, not the boxes the user sees. The
  // duration is set before the rounding.
  valori.spese.ImpostaDurata(valori.cmbDurata);
  valori.spese.ArrotondaSpese();
  if (auto rifiuto = VerificaCopia(valori, stato)) return NonDuplicato(finestra, rifiuto);
  RigheCorso righe;
  try {
    // Turns the values into the rows to write. A value it cannot accept is thrown as
    // CorsoRifiutato and handled like a failed check.
    righe = LeggiRigheCorso(CorsiDB, valori, true);
  } catch (const CorsoRifiutato& r) {
    return NonDuplicato(finestra, r.rifiuto);
  }
  // The source is stored only now, so a refused copy does not cause a save of the shown course.
  if (!stato.NessunCorso && !MemorizzaCorso(finestra)) return;

  ui::service().setWaitCursor(true);
  // The key is taken from the window again after the save, while the answers come from the
  // snapshot that was checked.
  const ChiaveCorso origine = ChiaveCorso::Mostrato(finestra.Valori());
  std::optional<QString> numero;
  try {
    numero = CopiaCorso(CorsiDB, origine, righe, gProv, valori.questionario);
  } catch (const plat::RuntimeError& e) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Errore %1\n%2\n\ndurante la duplicazione del corso").arg(e.number()).arg(e.description()),
               ui::vbCritical, QStringLiteral("cmdDuplica_Click - Duplicazione Corso"));
    finestra.Chiudi();
    return;
  }
  if (!numero) {
    ui::service().resetCursor();
    ui::MsgBox(TestoNumeriEsauriti(), ui::vbCritical, QStringLiteral("Inserimento Corso"));
    // The reason has just been shown in its own box, so no refusal is passed and only the closing
    // message follows.
    return NonDuplicato(finestra, std::nullopt);
  }
  // Rebuilds the key that CopiaCorso wrote, since it returns the number alone; the two must stay
  // alike.
  ChiaveCorso copia = origine;
  copia.corso = *numero;
  copia.accorp = QStringLiteral("0");
  finestra.SelezionaScheda(kSchedaAzione);
  stato.LasciaCorso = false;
  MostraCorsoMemorizzato(finestra, copia, QStringLiteral("cmdDuplica_Click"));
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("Verifiche OK.\nCorso duplicato"), ui::vbInformation, QStringLiteral("Duplica Corso"));
}
