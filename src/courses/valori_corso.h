#pragma once
// What the course window shows of one course (CourseValues), the state it keeps while it stays
// open (StatoCorsi), and the chosen action on which its look-ups filter (ChiaveAzione).
//
// CourseValues holds one field per control that the course rules read or write, named as the
// control and holding its text exactly as the control does: a list holds the text of its selected
// entry ("" while the blank entry or none is selected), with the entry's key beside it where the
// list carries one as item data. Codes are read back from the texts as the rules say (CodiceVoce).
// The window fills it from its controls in one go (OperazioniCorsi::Valori), so a rule can check,
// store or compare a course without a window.
#include <QList>
#include <QString>
#include <optional>

#include "courses/preventivo_spese.h"
#include "platform/db/filter.h"

// The recipients lists cmbDest(0..): the window has one.
constexpr int kDestinatari = 1;
// The window's help topic, on every tab.
constexpr int kContestoCorsi = 22000;

// An answer of a questionnaire check box (a control with a Tag). The window has none today; the
// answers' rules work on the list all the same.
struct RispostaChk {
  QString tag;
  int valore = 0;  // 0 clear, 1 ticked, 2 grey
};

struct CourseValues {
  // Heading.
  QString lblCompo;               // code of the site: up to three characters a component
  QString lblCorso = QStringLiteral(" ---- ");  // Corso of the shown course
  QString lblAccorp = QStringLiteral(" -- ");   // its Accorp
  QString lblQuali;               // the course name as loaded

  // Tab 0.
  QString cmbCompoResp;           // "2   - NAME - UL - ADDRESS"
  std::optional<int> compoResp;   // its component code (item data); none for the blank entry
  QString txtQuali;
  QString cmbAsse, cmbMisura, cmbAzione;  // "code  description"
  QString CmbTipologia;           // the description alone
  std::optional<int> codTipologia;  // item data of the selected entry; none while nothing is selected

  // Tab 1.
  QList<QString> cmbDest = QList<QString>(kDestinatari);  // "code  description"
  QString cmbScol, cmbOra;        // "code  description"
  QString txtNumAll = QStringLiteral("1\r\n");
  QString txtNumCFU;
  QString cmbDurata;              // years, as listed
  // The cost estimate of the years and the hours frame (txtTotIter, txtOreFormazione,
  // txtOreTutoring), with every figure the window shows.
  PreventivoSpese spese;

  // Tab 7: the catalogue of training needs, compared only.
  int chkTORVISNonPres = 0;
  QString cmbAmbitoTerr, cmbSettProd, cmbFigProf;
  // Tab 8.
  int chkPO_1 = 0, chkCO_1 = 0, chkM1 = 0, chkM2 = 0, chkM3 = 0;
  QList<RispostaChk> questionario;

  // Tab 10 and 11: option pairs, 0 "Si", 1 "No", -1 neither chosen.
  int OptPartner = -1;
  int OptDelega = -1;
  int chkSel = 0;                 // "Visualizza solo selezionabili"
  QString txtDelegaDescrizione, txtDelegaMotivazioni;
};

// The code of a list entry: its text up to the first blank, trimmed; "" for the blank entry.
QString CodiceVoce(const QString& voce);
// The schooling code as it is stored: the first two characters of the entry, trimmed ("10  LAUREA"
// gives "10", "7  DIPLOMA" "7").
QString CodiceScolarita(const QString& voce);
// An option pair as stored: "S" for "Si" (0), "N" for "No" (1), "" when neither is chosen.
QString RispostaOpzione(int scelta);
// The recipients lists whose text is not empty.
int ContaDestinatari(const CourseValues& valori);

// The chosen action: the codes of the axis, activity and action entries when the action was
// chosen. Its rows are selected by three equalities, never by the joined text.
struct ChiaveAzione {
  QString asse, misura, azione;
  bool scelta = false;  // no action chosen yet: no row matches

  // CodiceAzione: "asse.misura.azione"; "" before the first choice.
  QString Codice() const;
  // CodAsse, CodMisura, CodAzione of `tabella` ("" for plain names) equal to the codes.
  db::Filter Filtro(const QString& tabella = QString()) const;
};

// The window's state while it stays open, shared with the course rules. Other names the rules
// use for the same values: SedeSenzaCorsi is NessunCorso, ControllaPartnerDelega is LasciaCorso,
// TipologiaScelta is CodTipologiaScelta.
struct StatoCorsi {
  bool NessunCorso = false;       // the site has no stored course
  bool CorsoSalvato = false;      // the shown course has its CorsiProp row
  bool NuovoCorso = false;        // a new course is being entered, not stored yet
  bool LasciaCorso = false;       // the checks about to run are those of leaving the course
  bool PrimaAttivazione = false;  // not activated since the load
  int ContestoAiuto = kContestoCorsi;
  ChiaveAzione azione;            // CodiceAzione is azione.Codice()
  QString CodTipologiaScelta;     // decimal text of the chosen typology, "0" for the blank one
};
