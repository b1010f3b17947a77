#pragma once
// An installation for the course window: the fixture database (decoding tables, register, two
// applications of operator A/123) open on CorsiDB, application 1 current, the scripted
// interaction, and course rules that record what the window asks of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <memory>

#include "courses/finestra/corsi.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "courses/operazioni_corsi.h"
#include "courses/regole_corsi.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/picture_button.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "support/clic.h"
#include "support/installazione.h"
#include "support/stampa_qt.h"

namespace test {

// The course rules as the window's tests need them: each call is counted; AggControl shows the
// current course of rsQryCorsi as the loader would (key, name, the lists by their texts in
// cascade order, numbers, duration), and can fail a given number of times first.
struct RegoleFinte : RegoleCorsi {
  int aggControl = 0, salva = 0, inserisci = 0, collega = 0, memorizza = 0, esci = 0;
  int erroriAggControl = 0;
  bool caricaValori = true;
  bool esito = true;  // what SalvaCorso, MemorizzaCorsoMostrato and Esci answer

  void AggControl(OperazioniCorsi& f) override;
  bool SalvaCorso(OperazioniCorsi&) override { return ++salva, esito; }
  bool InserisciCorso(OperazioniCorsi&) override { return ++inserisci, esito; }
  void CollegaGriglie(OperazioniCorsi& f) override;
  bool MemorizzaCorsoMostrato(OperazioniCorsi&) override { return ++memorizza, esito; }
  bool Esci(OperazioniCorsi&) override { return ++esci, esito; }
  void NavigaCorsi(OperazioniCorsi&, Direzione) override {}
  void Vai(OperazioniCorsi&) override {}
  void Elimina(OperazioniCorsi&) override {}
  void Stampa(OperazioniCorsi&) override {}
  void Duplica(OperazioniCorsi&) override {}
};

// The print window as the program's rules open it: each showing is written to `stampe` as the print
// type and the course filter it would print; with chiudeElenco it leaves rsQryCorsi closed.
struct StampaProva : FinestraStampa {
  QStringList stampe;
  bool chiudeElenco = false;
  void MostraViewStam() override;
};

// The course window as the course rules see it, without widgets: what it shows is a CourseValues
// the test sets, writing a control sets its field (no cascade, no check that a list has the entry),
// the estimate recomputes as the window's does, and every operation is written to `registro`
// ("Voce Asse 1  ASSE UNO", "Fuoco txtNumAll", "Scheda 1", "Avanzamento 26" ...).
struct FinestraProva : OperazioniCorsi {
  CourseValues valori;
  StatoCorsi stato;
  QStringList registro;

  CourseValues Valori() const override;
  StatoCorsi& Stato() override { return stato; }
  void ImpostaCorsoMostrato(const QString& corso, const QString& accorp) override;
  void SelezionaVoce(Lista lista, const QString& testo, int elemento = 0) override;
  void SelezionaIndice(Lista lista, int indice, int elemento = 0) override;
  void ImpostaTesto(Testo testo, const QString& valore) override;
  void ImpostaSpesa(Campo campo, const QString& valore) override;
  void ImpostaSpunta(Spunta spunta, int valore) override;
  void ImpostaRisposta(const QString& tag, int valore) override;
  void ImpostaOpzione(Opzione opzione, int indice, bool valore) override;
  void AbilitaCompoResp(bool abilita) override { registro << QString("CompoResp %1").arg(abilita); }
  void CollegaGriglia(Griglia griglia, bool) override { registro << QString("Griglia %1").arg(int(griglia)); }
  void AbilitaControlli(bool) override {}
  void PulisciCampi() override {}
  void PulsantiNessunCorso() override {}
  void PulsantiCorso() override {}
  void PulsantiInserimento() override {}
  void PulsantiPrimoCorso() override {}
  void PulsantiUltimoCorso() override {}
  void PulsantiCorsoIntermedio() override {}
  void PulsantiNavigazioneOff() override {}
  void AggiornaNavigazione(const QString&) override {}
  void BloccaComboAzione() override { registro << "BloccaComboAzione"; }
  void AzzeraSpese() override;
  void IniSpese() override { registro << "IniSpese"; }
  void ArrotondaSpese() override;
  void MostraAvanzamento(int valore) override { registro << QString("Avanzamento %1").arg(valore); }
  void NascondiAvanzamento() override { registro << "NascondiAvanzamento"; }
  void SelezionaScheda(int scheda) override { registro << QString("Scheda %1").arg(scheda); }
  void Fuoco(const QString& controllo) override { registro << "Fuoco " + controllo; }
  void PremiInserisci() override {}
  void PremiSalva() override {}
  void Chiudi() override {}
};

// Course 0001 of the fixture at component 2 as the window shows it once loaded: a stored course
// that passes every check, its estimate consistent (44.000,00 split 10/60/10/10/10).
CourseValues CorsoValido();
StatoCorsi StatoCorsoMemorizzato();
// Makes the fixture's cost row of a course consistent with its shown estimate.
void SpeseCoerenti(FixtureDb& fx, int numDoma, int sede, const QString& corso);

class CorsiFixture : public InstallazioneTest {
 protected:
  void SetUp() override;
  // A fresh installation, for the next case of a table.
  void Ricomincia() {
    ricomincia();
    SetUp();
  }

  // The code under test takes the database over; application `numDoma` becomes current.
  void apri(int numDoma = 1);
  // The site chosen in the site picker: component 2 "SEDE VALLE" or occasional site 1000.
  void sede(int codice);
  // The window on the chosen site, with the fake rules; finestraProgramma with the program's, shown
  // and active.
  std::unique_ptr<Corsi> finestra();
  std::unique_ptr<Corsi> finestraProgramma();
  // The window shown and active on component 2, which has no course, after Yes to its first
  // question: a new course is being entered.
  std::unique_ptr<Corsi> finestraNuovoCorso();
  // Types into a text box as the user does, replacing its text.
  static void digita(QWidget& f, const QString& nome, const QString& testo);
  // Types the first year's estimate, in order: preparation, training an hour and its hours,
  // tutoring an hour and its hours, the five percentages.
  static void digitaPreventivo(QWidget& f, const QStringList& testi);
  // Every column of the CorsiProp and CorsiPropSpese rows that meet the condition, but the cost
  // rows' Guid, as one text for before/after comparisons.
  QString righeCorsi(const QString& condizione = "1", const QVariantList& parametri = {});

  static ui::LookupCombo* lista(QWidget& f, const QString& nome) { return test::Controllo<ui::LookupCombo>(f, nome); }
  static QStringList voci(QWidget& f, const QString& nome);
  // The enabled state of the named controls themselves (a control inside a disabled frame or tab
  // keeps its own), as "name:1 name:0 ..." for one readable comparison.
  static QString abilitati(QWidget& f, const QStringList& nomi);
  // The pictures the named picture buttons show.
  static QString immagini(QWidget& f, const QStringList& nomi);

  FixtureDb* fx = nullptr;
  RegoleFinte regole;
  StampaProva stampa;
  RegoleCorsiProgramma programma{stampa};
};

}  // namespace test
