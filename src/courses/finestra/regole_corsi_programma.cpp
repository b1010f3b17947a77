/*
 * Carries out the course window's commands by joining the course functions with the questions put
 * to the user and the shared recordsets. Several methods only pass the window on to the function
 * of the same name; the others decide when to verify, save, delete or move. The window is passed
 * to each call, and the only member is the print window. QryCorsi is shared: its current row is
 * the course Vai starts from, and Stampa must leave it open on the shown course.
 */
#include "courses/finestra/regole_corsi_programma.h"

#include "courses/cancellazione_corso.h"
#include "courses/caricamento_corso.h"
#include "courses/chiave_corso.h"
#include "courses/corso_invariato.h"
#include "courses/duplicazione_corso.h"
#include "courses/errori_corso.h"
#include "courses/finestra/ele_corsi.h"
#include "courses/finestra/stampa_corso.h"
#include "courses/navigazione_corsi.h"
#include "courses/operazioni_corsi.h"
#include "courses/salvataggio_corso.h"
#include "courses/verifica_corso.h"
#include "platform/ui/interaction.h"
#include "printing/globali_stampa.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/errore_imprevisto.h"

namespace {

const QString kTitolo = QStringLiteral("Corsi proposti");

db::Recordset& rsQryCorsi() { return DE.rs(u"QryCorsi"); }

// Closes a shared recordset when open and opens it again; its filter and sort stay.
void Riapri(db::Recordset& rs) {
  if (rs.isOpen()) rs.close();
  rs.open();
}

// Whether the shown course still equals the stored one; an error of the comparison may be retried.
bool Invariato(OperazioniCorsi& finestra) {
  return EseguiConRiprovaValore([&] { return CorsoInvariato(finestra); }, QStringLiteral("CorsoInvariato"));
}

}  // namespace

// The leading :: is essential here and in the methods below: without it the call would find the
// member itself and recurse without end.
void RegoleCorsiProgramma::AggControl(OperazioniCorsi& finestra) { ::AggControl(finestra); }

bool RegoleCorsiProgramma::SalvaCorso(OperazioniCorsi& finestra) { return ::SalvaCorso(finestra); }

bool RegoleCorsiProgramma::InserisciCorso(OperazioniCorsi& finestra) { return ::InserisciCorso(finestra); }

// Each recordset is opened again before its grid is bound, so the grid starts on fresh rows.
void RegoleCorsiProgramma::CollegaGriglie(OperazioniCorsi& finestra) {
  Riapri(DE.rs(u"CorsiPartner"));
  finestra.CollegaGriglia(Griglia::Partner);
  db::Recordset& sottoVoci = DE.rs(u"QryCorsiSottoVociSpesa");
  // Riapri keeps the filter, so it is removed first; otherwise the grid would show only the rows
  // of the earlier filter.
  sottoVoci.clearFilter();
  Riapri(sottoVoci);
  finestra.CollegaGriglia(Griglia::SottoVoci);
}

// The verification also applies to a printed application; only the storing is skipped, and the
// answer is then true.
bool RegoleCorsiProgramma::MemorizzaCorsoMostrato(OperazioniCorsi& finestra) {
  if (!VerifCorso(finestra)) return false;
  return gDomandaStampata || MemorizzaCorso(finestra);
}

// True lets the window close. A course for which NessunaSpesaAnno holds is deleted after a
// confirmation; any other is compared with the stored one and, if changed, offered for saving.
bool RegoleCorsiProgramma::Esci(OperazioniCorsi& finestra) {
  if (gDomandaStampata) return true;
  StatoCorsi& stato = finestra.Stato();
  if (NessunaSpesaAnno(finestra, 0)) {
    if (ui::MsgBox(QStringLiteral("Il corso corrente non è ancora stato salvato in maniera completa. Uscendo verrà "
                                  "concellato.\nContinuare ?"),
                   ui::vbYesNoCancel + ui::vbInformation, kTitolo) != ui::vbYes)
      return false;
    // A new course has nothing stored to delete. After the site's last course, a Yes to the offer
    // of a new one keeps the window open on it.
    if (stato.NuovoCorso) return true;
    CancellaCorso(finestra);
    // stato is a reference into the window, so this reads the flag as the deletion left it, not as
    // it was before.
    return !stato.NuovoCorso;
  }
  stato.LasciaCorso = true;
  // Even an unchanged course must pass the verification, so one that fails it keeps the window
  // open.
  if (Invariato(finestra)) return VerifCorso(finestra);
  switch (ui::MsgBox(QStringLiteral("Sono stati modificati uno o più dati del corso\nSalvare le modifiche ?"),
                     ui::vbYesNoCancel, kTitolo)) {
    // The window closes only if the save succeeds; No leaves without any verification.
    case ui::vbYes: return ::SalvaCorso(finestra);
    case ui::vbNo: return true;
    default: return false;
  }
}

void RegoleCorsiProgramma::NavigaCorsi(OperazioniCorsi& finestra, Direzione direzione) {
  ::NavigaCorsi(finestra, direzione);
}

void RegoleCorsiProgramma::Vai(OperazioniCorsi& finestra) {
  ui::service().setWaitCursor(true);
  const db::Recordset& rs = rsQryCorsi();
  // Copied before the list opens, as it serves both as the line to select and as the answer after
  // Annulla.
  const CorsoElenco mostrato{rs.text(u"Corso"), rs.text(u"Accorp")};
  std::optional<CorsoElenco> scelta;
  gChiamante = QStringLiteral("Vai");
  {
    // The block ends the dialog's life before the navigation starts. Scelta returns a reference
    // into the dialog, so its value is copied out first.
    EleCorsi elenco(mostrato);
    ui::service().showModal(elenco);
    scelta = elenco.Scelta();
  }
  gChiamante.clear();
  ui::service().setWaitCursor(true);
  // The list's answer, the shown course when it was cancelled.
  const CorsoElenco vai = scelta.value_or(mostrato);
  gCorsoVai = vai.corso;
  gAccorpVai = vai.accorp;
  // Number and merged-course code are both compared: the same number with another code is another
  // course. Choosing the shown course moves nothing.
  if (vai != mostrato) ::NavigaCorsi(finestra, ChiaveCorso::DellaSede(vai.corso, vai.accorp));
  ui::service().resetCursor();
}

void RegoleCorsiProgramma::Elimina(OperazioniCorsi& finestra) {
  if (gDomandaStampata) return;
  const QString titolo = QStringLiteral("Corsi_cmdElimina_Click");
  // Starts as No, so if the question ends without an answer nothing is deleted. Question and
  // deletion are guarded separately.
  int risposta = ui::vbNo;
  EseguiConAnomalia(finestra, titolo, CancellaAnomalia::CorsoEAccorp, [&] {
    risposta = ui::MsgBox(QStringLiteral("Confermi cancellazione corso?"), ui::vbYesNo, kTitolo);
  });
  if (risposta == ui::vbYes)
    EseguiConAnomalia(finestra, titolo, CancellaAnomalia::CorsoEAccorp, [&] { CancellaCorso(finestra); });
}

void RegoleCorsiProgramma::Stampa(OperazioniCorsi& finestra) {
  db::Recordset& rs = rsQryCorsi();
  // Kept now because the print may close the recordset; the filter is put back when it is opened
  // again.
  const db::Filter filtro = rs.filter();
  // The print must show what the user sees, so a changed course is saved first, and a save that
  // fails gives up the print.
  if (!gDomandaStampata && !Invariato(finestra)) {
    finestra.Stato().LasciaCorso = true;
    if (!::SalvaCorso(finestra)) return;
  }
  gTipoStampa = QStringLiteral("BOZZA CORSO");
  stampa_.MostraViewStam();
  if (rs.isOpen()) return;
  // The print closed the list: it opens again on the shown course.
  const ChiaveCorso mostrato = ChiaveCorso::Mostrato(finestra.Valori());
  // The whole sequence is retried together: Riapri closes the recordset if an earlier attempt left
  // it open, so each attempt starts afresh.
  EseguiConRiprova(
      [&] {
        Riapri(rs);
        rs.setFilter(filtro);
        // If the shown course is no longer among the rows, the list falls back to its first one.
        if (!rs.find(mostrato.Riga())) rs.moveFirst();
      },
      QStringLiteral("Stampa"));
}

void RegoleCorsiProgramma::Duplica(OperazioniCorsi& finestra) { DuplicaCorso(finestra); }
