/*
 * Checks the values of a course form in stages and hands back the first failure as a Rifiuto.
 * Within the form stages a failed check throws CorsoRifiutato, so nothing after it runs, and
 * VerificaCorso turns the exception into its return value. The ceilings stage comes last and
 * returns its refusal directly. VerifCorso ties this to the window: it takes values and state from
 * it, runs the check under EseguiConAnomalia and shows the refusal.
 */
#include "courses/verifica_corso.h"

#include "courses/errori_corso.h"
#include "courses/operazioni_corsi.h"
#include "courses/valori_corso.h"
#include "courses/verifica_massimali.h"
#include "platform/db/connection.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/interrogazioni.h"

namespace {

// Does not return, so the code after a call can rely on the refused condition being false. An
// empty fuoco means that no control is named for the focus.
[[noreturn]] void Rifiuta(const QString& messaggio, const QString& fuoco, int scheda) {
  throw CorsoRifiutato({messaggio, ui::vbCritical, QStringLiteral("Verifica dati"), fuoco, scheda});
}

// The empty-field check: the message with the focus on the control.
void NonVuoto(const QString& testo, const char* controllo, const char* messaggio, int scheda) {
  if (testo.isEmpty()) Rifiuta(QString::fromUtf8(messaggio), QString::fromLatin1(controllo), scheda);
}

// The order of the checks decides which message the user sees when several boxes are wrong. Later
// checks also lean on earlier ones, as the number checks do on the empty-field checks.
void SceltePrincipali(const CourseValues& v, const StatoCorsi& s) {
  if (SedeOccasionale(v.lblCompo))
    NonVuoto(v.cmbCompoResp, "cmbCompoResp",
             "Per i corsi svolti da una sede occasionale è obbligatorio specificare il componente responsabile",
             kSchedaAzione);
  NonVuoto(v.txtQuali, "txtQuali", "Inserire una qualifica", kSchedaAzione);
  NonVuoto(v.cmbAsse, "cmbAsse", "Inserire una ASSE.OBIETTIVO SPECIFICO", kSchedaAzione);
  NonVuoto(v.cmbMisura, "cmbMisura", "Inserire un'ATTIVITÀ", kSchedaAzione);
  NonVuoto(v.cmbAzione, "cmbAzione", "Inserire un'AZIONE", kSchedaAzione);
  NonVuoto(v.CmbTipologia, "CmbTipologia", "Indicare la TIPOLOGIA del corso", kSchedaAzione);
  // value(0) gives an empty text when the list has no entries, so that case is refused here too
  // instead of reading out of range.
  NonVuoto(v.cmbDest.value(0), "cmbDest(0)", "Inserire almeno un destinatario", kSchedaParametri);
  for (qsizetype i = 0; i < v.cmbDest.size(); ++i) {
    // Blank boxes are skipped, otherwise two unused ones would count as a repetition: "A", "", ""
    // passes, while "A", "", "A" is refused at i = 0, j = 2.
    if (v.cmbDest[i].isEmpty()) continue;
    for (qsizetype j = i + 1; j < v.cmbDest.size(); ++j)
      if (v.cmbDest[i] == v.cmbDest[j])
        Rifiuta(QStringLiteral("Non è possibile inserire più volte lo stesso destinatario"), QString(), kSchedaParametri);
  }
  // Runs after the duplicate test, so a repeated recipient is reported as a repetition before the
  // limit is looked at.
  if (ContaDestinatari(v) > 1)
    Rifiuta(QStringLiteral("E' possibile indicare un solo destinatario."), QString(), kSchedaParametri);
  NonVuoto(v.cmbScol, "cmbScol", "Inserire la SCOLARITA'", kSchedaParametri);
  NonVuoto(v.cmbOra, "cmbOra", "Inserire l'ORARIO", kSchedaParametri);
  NonVuoto(v.txtNumCFU, "txtNumCFU", "inserire il numero di credito formativo", kSchedaParametri);
  // Called only for its refusal of a text that is not a number; the value itself is not used.
  InteroDi(v.txtNumCFU, QStringLiteral("txtNumCFU"));
  if (InteroDi(v.txtNumAll, QStringLiteral("txtNumAll")) <= 0)
    Rifiuta(QStringLiteral("Inserire gli ALLIEVI PREVISTI"), QStringLiteral("txtNumAll"), kSchedaParametri);
  NonVuoto(v.cmbDurata, "cmbDurata", "La DURATA ANNUALE (in anni) deve essere diversa da 0", kSchedaParametri);
  // The typology is compared as a number after trimming, so " 20 " counts as 20; a text that is no
  // number gives 0 and leaves the duration free. The duration is read as a number only for
  // typology 20.
  if (s.CodTipologiaScelta.trimmed().toInt() == 20 && InteroDi(v.cmbDurata, QStringLiteral("cmbDurata")) == 3)
    Rifiuta(QStringLiteral("Per la tipologia selezionata La DURATA (in anni) non puo' essere 3"),
            QStringLiteral("cmbDurata"), kSchedaParametri);
}

// The answers are option indexes: below 0 nothing is chosen, 0 is the answer that needs rows in
// its table, and a higher index asks for nothing more.
void PartnerEDelega(const CourseValues& v, const AmbitoVerifica& ambito) {
  // Every course with the number at the site counts, merged or main.
  const db::Filter corso = ambito.filtroSede && db::eq(QStringLiteral("Corso"), ambito.corso);
  if (v.OptPartner < 0)
    Rifiuta(QStringLiteral("Indicare se la realizzazione del corso prevede soggetti partner (Sez. 3.2)"),
            QStringLiteral("OptPartner(0)"), kSchedaPartner);
  if (v.OptPartner == 0 && !EsistonoRecord(QStringLiteral("CorsiPartner"), corso))
    Rifiuta(QStringLiteral("Indicare almeno un soggetto partner nella apposita tabella (Sez. 3.2)"),
            QStringLiteral("CmdInsPartner"), kSchedaPartner);
  if (v.OptDelega == 0) {
    // Rows alone are not enough: at least one must have Selezionato at 1.
    if (!EsistonoRecord(QStringLiteral("CorsiSottoVociSpesa"), corso && db::eq(QStringLiteral("Selezionato"), 1)))
      Rifiuta(QStringLiteral("Indicare almeno un' attività da delegare nella apposita tabella (Sez. 3.3)"),
              QStringLiteral("GrdSottoVociSpesa"), kSchedaDelega);
    NonVuoto(v.txtDelegaDescrizione, "txtDelegaDescrizione", "Inserire la DESCRIZIONE DELLA DELEGA", kSchedaDelega);
    NonVuoto(v.txtDelegaMotivazioni, "txtDelegaMotivazioni", "Inserire le MOTIVAZIONI DELLA DELEGA", kSchedaDelega);
  }
  // Thrown directly because this box differs from the one Rifiuta builds: icon value 0, the
  // program's title and no control to focus.
  if (v.OptDelega < 0)
    throw CorsoRifiutato({QStringLiteral("Selezionare se prevista delega o no"), 0, gTitoloProgramma, QString(),
                          kSchedaDelega});
}

}  // namespace

AmbitoVerifica AmbitoVerifica::Corrente() { return {gDomandaStampata, gFiltroSede, gCorso}; }

// Only CorsoRifiutato becomes a result; other exceptions pass through to the caller.
std::optional<Rifiuto> VerificaCorso(db::Connection& c, const CourseValues& valori, const StatoCorsi& stato,
                                     const AmbitoVerifica& ambito) {
  if (ambito.domandaStampata) return std::nullopt;
  try {
    SceltePrincipali(valori, stato);
    if (stato.LasciaCorso) PartnerEDelega(valori, ambito);
  } catch (const CorsoRifiutato& r) {
    return r.rifiuto;
  }
  // Stands outside the try because VerificaMassimali catches its own refusals.
  if (stato.CorsoSalvato) return VerificaMassimali(c, valori, stato);
  return std::nullopt;
}

bool VerifCorso(OperazioniCorsi& finestra) {
  std::optional<Rifiuto> rifiuto;
  EseguiConAnomalia(finestra, QStringLiteral("VerifCorso"), CancellaAnomalia::Corso,
                    [&] {
                      // Values, state and globals are read inside the lambda, so a repeated run
                      // sees their current content and replaces the earlier result.
                      rifiuto = VerificaCorso(CorsiDB, finestra.Valori(), finestra.Stato(), AmbitoVerifica::Corrente());
                    });
  if (!rifiuto) return true;
  MostraRifiuto(finestra, *rifiuto);
  return false;
}
