#pragma once
// The course window as the course rules see it. The window Corsi shows one course of the chosen
// site; the rules (load, store, check, compare, number, insert, delete, duplicate a course) read
// what it shows as CourseValues, keep its state in StatoCorsi and act on it only through the
// operations below, so they run in tests against a fake window as well as against Corsi.
//
// Writing a control here is what the loader does to the real one: selecting a list entry (by text
// or by position) runs that list's click handling at once, nested in the call, so the action
// cascade refills the lists below before the next call; choosing an option runs its click handling
// when the choice changes; writing a cost box runs the recomputation of the estimate. A text that
// no entry of a list has is run-time error 383, as the platform's list gave.
//
// ContaDestinatari works on CourseValues (valori_corso.h). Lists, texts, check boxes, options and
// grids are named by the enums below; the controls that take the focus after a failed check by
// their name in the window ("txtQuali", "cmbDest(0)", "OptPartner(0)"), which is their objectName.
#include <QString>

#include "courses/preventivo_spese.h"
#include "courses/valori_corso.h"

enum class Lista { CompoResp, Asse, Misura, Azione, Tipologia, Dest, Scol, Ora, Durata, AmbitoTerr, SettProd, FigProf };
enum class Testo { Quali, LblQuali, NumAll, NumCFU, DelegaDescrizione, DelegaMotivazioni };
enum class Spunta { PO_1, CO_1, M1, M2, M3, TORVISNonPres, Sel };
enum class Opzione { Partner, Delega };  // OptPartner, OptDelega: 0 "Si", 1 "No"
enum class Griglia { Partner, SottoVoci };  // GrdPartner on CorsiPartner, GrdSottoVociSpesa on QryCorsiSottoVociSpesa

class OperazioniCorsi {
 public:
  virtual ~OperazioniCorsi() = default;

  // --- what the window shows, and its state ---
  virtual CourseValues Valori() const = 0;
  virtual StatoCorsi& Stato() = 0;

  // --- writing the controls, as the course loader does ---
  // lblCorso and lblAccorp (" ---- " and " -- " while no stored course is shown).
  virtual void ImpostaCorsoMostrato(const QString& corso, const QString& accorp) = 0;
  // Selects an entry (of cmbDest(elemento) for Lista::Dest) and runs the list's click handling.
  virtual void SelezionaVoce(Lista lista, const QString& testo, int elemento = 0) = 0;
  virtual void SelezionaIndice(Lista lista, int indice, int elemento = 0) = 0;
  virtual void ImpostaTesto(Testo testo, const QString& valore) = 0;
  // A box of the first year's estimate or of the hours frame; the estimate recomputes.
  virtual void ImpostaSpesa(Campo campo, const QString& valore) = 0;
  virtual void ImpostaSpunta(Spunta spunta, int valore) = 0;
  // The questionnaire check box with that Tag.
  virtual void ImpostaRisposta(const QString& tag, int valore) = 0;
  // Sets one option button of the pair (indice 0 "Si", 1 "No") on or off; a "No" set on again runs
  // its click handling too (it asks about the rows the course still has).
  virtual void ImpostaOpzione(Opzione opzione, int indice, bool valore) = 0;
  virtual void AbilitaCompoResp(bool abilita) = 0;
  // Binds a grid to its command's recordset (false unbinds it) and shows its rows again.
  virtual void CollegaGriglia(Griglia griglia, bool collegata = true) = 0;

  // --- the window's own operations ---
  // Enables or disables the inputs of every tab (the hours, the partner row buttons and the two
  // delegation texts stay off; tabs 5 to 9 are switched off).
  virtual void AbilitaControlli(bool abilita) = 0;
  // Clears the course fields and grids for a new course, or for a site without courses.
  virtual void PulisciCampi() = 0;
  // The record button sets: no course, a shown course, a new course being entered.
  virtual void PulsantiNessunCorso() = 0;
  virtual void PulsantiCorso() = 0;
  virtual void PulsantiInserimento() = 0;
  // The navigation button sets (cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdVai).
  virtual void PulsantiPrimoCorso() = 0;
  virtual void PulsantiUltimoCorso() = 0;
  virtual void PulsantiCorsoIntermedio() = 0;
  virtual void PulsantiNavigazioneOff() = 0;
  // The navigation set for the course of key Corso + Accorp, read afresh from the database.
  virtual void AggiornaNavigazione(const QString& chiaveCorso) = 0;
  // Locks or unlocks the axis, activity and action lists by how many entries they hold.
  virtual void BloccaComboAzione() = 0;
  // The cost estimate: clear it, make it available for the chosen duration, round it.
  virtual void AzzeraSpese() = 0;
  virtual void IniSpese() = 0;
  virtual void ArrotondaSpese() = 0;
  // The progress bar ProgrBarSalva (0 to 100), shown while a course is written.
  virtual void MostraAvanzamento(int valore) = 0;
  virtual void NascondiAvanzamento() = 0;
  // After a failed check: the tab of SSTab1 to bring forward, the control to take the focus.
  virtual void SelezionaScheda(int scheda) = 0;
  virtual void Fuoco(const QString& controllo) = 0;
  // Commands the rules run: pressing Inserisci, the click handling of Salva, closing the window.
  virtual void PremiInserisci() = 0;
  virtual void PremiSalva() = 0;
  virtual void Chiudi() = 0;
};
