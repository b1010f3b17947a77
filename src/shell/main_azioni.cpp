// The main window's buttons: the windows they open, the refusals while no application is chosen,
// the reassignment checks and the handicap-sheet path.
#include <QCoreApplication>

#include "courses/finestra/corsi.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "courses/riassegnazione/riass.h"
#include "operator/finestre/operator.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/program_end.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/debug_message.h"
#include "shared/destinazione_sede.h"
#include "shared/errore_imprevisto.h"
#include "shell/aggiorna_base_dati_cmd.h"
#include "shell/browser.h"
#include "shell/frm_backup.h"
#include "shell/frm_riep_domanda.h"
#include "shell/frm_sel_domanda.h"
#include "shell/main_window.h"
#include "shell/seldoma.h"
#include "sites/apertura_corsi.h"
#include "sites/finestre/componen.h"
#include "sites/finestre/sel_comp.h"
#include "startup/avvio_sequenza.h"
#include "startup/frm_opzioni.h"
#include "transmission/frm_mail_agg_inst.h"
#include "transmission/st_trasm.h"
#include "transmission/stampa_domanda.h"

namespace {

const QString kNonDisponibile = QStringLiteral("Funzione non disponibile");
const QString kMessaggioD = QStringLiteral("Selezionare prima la DOMANDA (Selezione Domanda)");
const QString kMessaggioP =
    QStringLiteral("Selezionare prima la PROVINCIA nell'ambito della quale compilare la domanda (Selezione Domanda)");
const QString kRiassegnazione = QStringLiteral("Riassegnazione Corsi");

// Processing the pending events lets the cursor change show before the slow opening starts. It
// also delivers any queued click, so it is called before the new window is built.
void Attesa() {
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
}

// Rows of a query opened as a recordset of its own (client cursor: the count is exact).
int ContaRighe(const QString& sql, const QVariantList& parametri) {
  db::Recordset rs(&CorsiDB);
  rs.open(sql, parametri);
  const int righe = rs.recordCount();
  rs.close();
  return righe;
}

// What the site picker opens once a site is chosen: the course window, with the program's rules.
class CorsiDaSelComp : public AperturaCorsi {
 public:
  // stampa is declared first because regole is built on it, and so it is also destroyed last. The
  // leading :: is needed: inside the class the plain name means this method, not the global
  // function.
  void MostraCorsi(const QString& sede, const QString& desSede, QWidget* picker) override {
    FinestraStampaCorso stampa;
    RegoleCorsiProgramma regole(stampa);
    ::MostraCorsi(sede, desSede, regole, picker);
  }
};

// The site picker for the mode and destination just set.
void MostraSelComp(QWidget* genitore) {
  // The picker receives a pointer to corsi, which must therefore outlive it; the order of
  // declaration ensures that.
  CorsiDaSelComp corsi;
  SelComp finestra(&corsi, genitore);
  finestra.Mostra();
}

}  // namespace

// The argument changes the wording of the refusal, not the test: in both cases a gDomanda of 0
// means that no application is chosen.
bool Main::RichiedeDomanda(bool messaggioProvincia) {
  if (gDomanda != 0) return true;
  ui::MsgBox(messaggioProvincia ? kMessaggioP : kMessaggioD, ui::vbExclamation, kNonDisponibile);
  return false;
}

// Has no RichiedeDomanda check, because an application is chosen here; CicloSelezione also calls
// it while there is none.
void Main::cmdConfi_Click() {
  Seldoma finestra(this);
  ui::service().showModal(finestra);
}

void Main::cmdOpe_Click() {
  ui::service().setWaitCursor(true);
  MostraOperator(this);
}

void Main::cmdRiepDoma_Click() {
  if (!RichiedeDomanda(true)) return;
  Attesa();
  frmRiepDomanda finestra(this);
  ui::service().showModal(finestra);
}

void Main::cmdCompon_Click() {
  if (!RichiedeDomanda(false)) return;
  Attesa();
  MostraComponen(this);
}

void Main::cmdCorsi_Click() {
  if (!RichiedeDomanda(false)) return;
  EseguiConRiprova([this] {
    // The destination is set inside the step handed to EseguiConRiprova, so each run of that step
    // starts from the same values before the picker opens.
    gFormDestinazione = QStringLiteral("frmCorsi");
    gChiamante = QStringLiteral("Main");
    MostraSelComp(this);
  });
}

void Main::cmdInvia1_Click() {
  if (!RichiedeDomanda(true)) return;
  // The window is given both helpers, so they are declared before it and destroyed after it.
  StampaDomandaProgramma stampa;
  PromptMailAggInst prompt;
  StTrasm finestra(stampa, prompt, this);
  ui::service().showModal(finestra);
}

// Refuses in turn when no application is chosen, when it is already printed in final form, when
// the operator has no courses, and when there is nowhere to move them. Only then is the window
// opened, with the database held exclusively if the operator has more than one component.
void Main::cmdRiass_Click() {
  MsgDebug(QStringLiteral("Occorre gestire le Sedi Occasionali a livello di componente."));
  if (!RichiedeDomanda(true)) return;
  if (gDomandaStampata) {
    ui::MsgBox(QStringLiteral("Domanda già stampata in definitivo.\n"
                              "Non è possibile modificare l'assegnazione dei corsi alle sedi interessate"),
               ui::vbExclamation, kRiassegnazione);
    return;
  }
  // The same two values, in this order, fill the placeholders of both course counts and of the
  // component count below.
  const QVariantList operatore = {gGrOpe, OperCorrente()};
  const int corsiComponenti = ContaRighe(
      QStringLiteral("SELECT k.Corso, k.Accorp FROM QryCompoCorsi c JOIN QryCorsi k ON c.Componente = k.SedeInteressata"
                     " WHERE k.\"CorsiProp.GrupOpe\" = ? AND k.\"CorsiProp.Operatore\" = ?"),
      operatore);
  const int corsiSediOcc = ContaRighe(
      QStringLiteral("SELECT k.Corso, k.Accorp FROM QrySediOccUtilCorsi s JOIN QryCorsi k"
                     " ON s.\"CorsiSediOccUtil.SedeOcc\" = k.SedeInteressata"
                     " WHERE k.\"CorsiProp.GrupOpe\" = ? AND k.\"CorsiProp.Operatore\" = ?"),
      operatore);
  // Only a total of zero matters, so a course that a join returns twice does no harm. With 0 on
  // components and 2 on occasional sites the procedure goes on.
  if (corsiComponenti + corsiSediOcc == 0) {
    ui::MsgBox(QStringLiteral("Nessun corso inserito per l'Operatore e la Provincia selezionati."), ui::vbCritical,
               kRiassegnazione);
    return;
  }
  const int componenti =
      CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ?"), operatore).toInt();
  bool esclusivo = false;
  // Two or more components can exchange courses. With one or none, at least one occasional site in
  // the current province is needed as well; that path leaves esclusivo false, so no connection is
  // reopened at the end.
  if (componenti > 1) {
    if (ui::MsgBox(QStringLiteral("ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia "
                                  "connessa alla base dati.\n\nContinuare ?"),
                   ui::vbYesNo | ui::vbInformation, kRiassegnazione) != ui::vbYes)
      return;
    // The window works on the database alone, as the clerk was just warned: a CLIENT that saved a
    // course the window moves would put it back where it stood.
    if (!ApriDBEsclusivo(true)) ui::EndProgram();
    esclusivo = true;
  } else {
    QVariantList parametri;
    // toSql adds its own values to parametri, so gProv is appended after it: the PROV placeholder
    // is the last one in the statement.
    const QString condizione = gFiltroOpe.toSql(parametri);
    parametri << gProv;
    const int sediOcc = CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM QrySediOccUtil WHERE ") + condizione +
                                           QStringLiteral(" AND PROV = ?"),
                                       parametri)
                            .toInt();
    if (sediOcc <= 0) {
      ui::MsgBox(QStringLiteral("C'è una sola sede per l'Operatore e la Provincia selezionati. Non è possibile alcuna "
                                "riassegnazione."),
                 ui::vbCritical, kRiassegnazione);
      return;
    }
  }
  Riass finestra(this);
  ui::service().showModal(finestra);
  // Once the window is closed the others may come back, where they stayed out until the program ended.
  if (esclusivo) EseguiConRiprova([] { ApriConnessione(); }, kRiassegnazione);
}

// The :: selects the global function of the same name; without it the call would look for this
// member.
void Main::cmdAggInst_Click() { ::cmdAggInst_Click(*this, RiapriBaseDati); }

void Main::cmdMailHelp_Click() {
  ui::MsgBox(QStringLiteral("Verrà ora precompilata una mail da inviare all'assitenza ORVEK\n"
                            "E' opportuno indicare il numero di telefono, la persona di riferimento e il tipo di problema "
                            "riscontrato"),
             ui::vbInformation);
  MostraBrowser(this);
}

void Main::cmdOpzioni_Click() {
  {
    // The inner block destroys the options window before the label is restyled.
    frmOpzioni finestra(this);
    ui::service().showModal(finestra);
  }
  // Aspetto changes only the attributes whose option is on. If underlining were switched off while
  // this label was underlined, no later hover would remove it, so the normal look is restored here
  // by hand.
  QFont f = lblOpzioni_->font();
  f.setUnderline(false);
  f.setPointSizeF(9);
  f.setBold(false);
  lblOpzioni_->setFont(f);
  ui::setLabelColor(lblOpzioni_, ui::kLabelNormal);
}

void Main::cmdHelp_Click() { MostraAiuto(kContestoAiuto); }

void Main::cmdBackup_Click() { MostraFrmBackup(this); }

void Main::cmdSelDoma_Click() {
  frmSelDomanda finestra(this);
  ui::service().showModal(finestra);
}

// Opens the site picker for the handicap sheets after three checks: province and application
// chosen, a row in QrySedLeg for the operator, and at least one component.
void Main::cmdHandi_Click() {
  if (gProv.isEmpty() || gDomanda == 0) {
    ui::MsgBox(kMessaggioP, ui::vbExclamation, kNonDisponibile);
    return;
  }
  gFormDestinazione = QStringLiteral("frmHandi");
  // Declared outside the step because the result is read after it. The step overwrites it, so a
  // repeated run leaves no stale answer.
  bool sedeLegale = false;
  EseguiConRiprova([&] {
    db::Recordset& rs = DE.rs(u"QrySedLeg");
    // Closing before opening makes the shared recordset read its rows again.
    rs.close();
    rs.open();
    rs.setFilter(gFiltroOpe);
    sedeLegale = !rs.eof();
    rs.close();
    rs.clearFilter();
  });
  if (!sedeLegale) {
    ui::MsgBox(QStringLiteral("Nessun Componente di tipo SEDE LEGALE nella sezione Componenti\nImpossibile gestire corsi "),
               ui::vbCritical, QStringLiteral("Gestione Corsi"));
    return;
  }
  if (NessunComponente()) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: per l'Operatore e la Provincia selezionati non sono stati trovati componenti, "
                              "ma solo sedi occasionali.\nImpossibile gestire schede handicap."),
               ui::vbCritical, kNonDisponibile);
    return;
  }
  // The picker has a step of its own, so running it again does not repeat the checks above.
  EseguiConRiprova([this] { MostraSelComp(this); });
}
