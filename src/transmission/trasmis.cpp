/*
 * Runs the steps from final print to copy or upload, with the stored DomandaStampata flag as the
 * gate between them. AbilitaPulsanti, the constructor's last step but for placing the window and
 * resetting the cursor, reads the flag and sets the buttons; a successful final print writes the
 * flag and opens the gate without reading it again. The copy goes through an optional version
 * check, the e-mail prompt and CreaFile before the file is duplicated. Operator, application
 * number and paths come from globals, so they must be set before the window is built. Steps that
 * answer with their own message leave the dialog open, while a RuntimeError during the copy closes
 * it.
 */
#include "transmission/trasmis.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "platform/db/recordset.h"
#include "platform/runtime_error.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/email_check.h"
#include "shared/evidenzia.h"
#include "shared/file_helpers.h"
#include "shared/form_helpers.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "transmission/controlla_versione.h"
#include "transmission/crea_file.h"
#include "transmission/frm_inet.h"
#include "transmission/prompt_email.h"
#include "transmission/stampa_domanda.h"
#include "transmission/voci_finestra.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kControlloVersione = QStringLiteral("Controllo Versione");
const QString kCartella = QStringLiteral("TrasmissioniVESTRAMIL");

}  // namespace

Trasmis::Trasmis(StampaDomanda& stampa, PromptEMail& prompt, QWidget* parent)
    : QDialog(parent), stampa_(stampa), prompt_(prompt) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("Trasmis"));
  setWindowTitle(QStringLiteral("Invio Domanda"));
  ImpostaContestoAiuto(this, kContestoAiuto);
  auto* g = new QGridLayout(this);
  g->addWidget(RiquadroOperatore(this), 0, 0, 1, 2);
  const QString esci = QStringLiteral("Esci");
  cmdSalva_ = PulsanteConEtichetta(this, QStringLiteral("cmdSalva"), QStringLiteral("imgSalva"), QStringLiteral("lblSalva"),
                                   QStringLiteral("Salvataggio di una Copia della trasmissione della domanda. "),
                                   [this] { cmdSalva_Click(); });
  cmdStampa_ = PulsanteConEtichetta(
      this, QStringLiteral("cmdStampa"), QStringLiteral("imgStampa"), QStringLiteral("lblStampa"),
      QStringLiteral("Stampa dei moduli di domanda originale da consegnare agli uffici regionali (*)"),
      [this] { cmdStampa_Click(); });
  cmdSend_ = PulsanteConEtichetta(this, QStringLiteral("cmdSend"), QStringLiteral("imgSend"), QStringLiteral("lblSend"),
                                  QStringLiteral("Invio delle domande alla Regione tramite INTERNET"),
                                  [this] { cmdSend_Click(); });
  cmdEsci_ = PulsanteConEtichetta(this, QStringLiteral("cmdEsci"), QStringLiteral("imgExit"), QStringLiteral("lblEsci"),
                                  esci, [this] { reject(); });
  // Row 0 holds the operator frame, so the four commands take rows 1 to 4, each button in column 0
  // and its label in column 1. The increment sits in the label's call, so both share a row, and
  // riga ends at 5 for the help button and the note.
  int riga = 1;
  for (ui::PictureButton* p : {cmdSalva_, cmdStampa_, cmdSend_, cmdEsci_}) {
    g->addWidget(p, riga, 0);
    g->addWidget(p->twinLabel(), riga++, 1);
  }
  // Kept as a member because Disponibili rewrites this label's text each time the state changes.
  lblEsci_ = cmdEsci_->twinLabel();
  // As designed, these two labels are black until the hover effect first touches them.
  ui::setLabelColor(cmdStampa_->twinLabel(), Qt::black);
  ui::setLabelColor(lblEsci_, Qt::black);
  auto* cmdAiuto = new ui::PictureButton(QStringLiteral("cmdAiuto"), QStringLiteral("imgHelp"), this);
  cmdAiuto->setToolTip(QStringLiteral("Aiuto"));
  connect(cmdAiuto, &QToolButton::clicked, this, [] { MostraAiuto(kContestoAiuto); });
  g->addWidget(cmdAiuto, riga, 0);
  auto* nota = new QLabel(QStringLiteral("(*): verrà stampata una domanda (\"originale\") per ogni progetto dell'Operatore"), this);
  QFont corsivo = nota->font();
  corsivo.setItalic(true);
  nota->setFont(corsivo);
  nota->setWordWrap(true);
  g->addWidget(nota, riga, 1);
  AttivaEvidenzia(this);
  // Must come after the buttons and lblEsci_ are assigned: the members have no initial value and
  // Disponibili uses them at once.
  AbilitaPulsanti();
  CentraForm(this);
  // Clears a wait cursor that the opener may have left on while the window was built.
  ui::service().resetCursor();
}

QString Trasmis::X(int valore) { return valore == 1 ? QStringLiteral("X") : QString(); }

// No row for the current filter counts as not printed, so copy and upload stay disabled rather
// than raising an error. The value is read only after the eof test has passed.
bool Trasmis::TrasDoma() {
  db::Recordset rs(&CorsiDB);
  QVariantList parametri;
  rs.open(QStringLiteral("SELECT DomandaStampata FROM Installazione WHERE ") + gFiltroOpe.toSql(parametri), parametri);
  return !rs.eof() && rs.value(u"DomandaStampata").toBool();
}

// Copy and upload always change together. The exit label follows them: before the final print,
// leaving means giving up the sending, so it reads "Annulla Invio Domanda"; afterwards it is a
// plain "Esci".
void Trasmis::Disponibili(bool stampata) {
  cmdSalva_->setEnabled(stampata);
  cmdSend_->setEnabled(stampata);
  lblEsci_->setText(stampata ? QStringLiteral("Esci") : QStringLiteral("Annulla Invio Domanda"));
}

// Printing and leaving do not depend on the flag: the forms can be printed again after the final
// print, and cmdStampa_Click then has nothing more to record.
void Trasmis::AbilitaPulsanti() {
  for (ui::PictureButton* p : {cmdStampa_, cmdEsci_}) p->setEnabled(true);
  Disponibili(TrasDoma());
}

// Two failures end in the same box. An update that touches no row leaves motivo empty, so only the
// general sentence appears; a RuntimeError adds its number and description on two further lines.
// True needs at least one updated row.
bool Trasmis::SegnaDomandaStampata() {
  QString motivo;
  try {
    QVariantList parametri;
    const QString condizione = gFiltroOpe.toSql(parametri);
    if (CorsiDB.execute(QStringLiteral("UPDATE Installazione SET DomandaStampata = 1 WHERE ") + condizione, parametri) > 0)
      return true;
  } catch (const plat::RuntimeError& e) {
    motivo = kCrLf + QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description();
  }
  ui::MsgBox(QStringLiteral("Impossibile registrare la stampa in definitivo della domanda.") + motivo, ui::vbCritical,
             QStringLiteral("Invio Domanda"));
  return false;
}

void Trasmis::cmdStampa_Click() {
  const bool stampata = stampa_.SelBozza(StampaDomanda::kDefinitivo, this);
  // An unfinished print changes nothing, and a reprint of an application already marked does not
  // write to the database again.
  if (!stampata || gDomandaStampata) return;
  // The database is written before the global flag and the buttons, so a failed update leaves both
  // as they were and the upload cannot be opened on a print that was never recorded.
  if (!SegnaDomandaStampata()) return;
  gDomandaStampata = true;
  Disponibili(true);
}

// Any answer but OK returns before the upload window is created. That window is a local object,
// destroyed as soon as showModal returns.
void Trasmis::cmdSend_Click() {
  if (ui::MsgBox(QStringLiteral("Attivazione collegamento con Internet") + kCrLf +
                     QStringLiteral("Procedere solo dopo aver aperto la connessione ") + kCrLf +
                     QStringLiteral("con il vostro Provider"),
                 ui::vbOKCancel + ui::vbInformation, QStringLiteral("Trasmissione dati")) != ui::vbOK)
    return;
  frmInet finestra(this);
  ui::service().showModal(finestra);
}

// Catches what the steps of Copia throw. Copia may have set the wait cursor by then, and its own
// resets are skipped by the exception, so the cursor is restored here before the dialog closes.
void Trasmis::cmdSalva_Click() {
  try {
    Copia();
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + kCrLf + e.description(), ui::vbExclamation,
               QStringLiteral("Errore"));
    ui::service().resetCursor();
    reject();
  }
}

// The check, the prompt and the file creation come before the destination folder is touched, so a
// refusal or failure in any of them leaves earlier copies as they were.
void Trasmis::Copia() {
  // Answering No skips the check, not the copy. After a check that fails, the user is asked once
  // more and only Yes goes on; a check that succeeds just informs and continues.
  if (ui::MsgBox(QStringLiteral("E' possibile controllare se questa versione dell'applicativo è aggiornata e quindi "
                                "abilitata alla trasmissione.") +
                     kCrLf +
                     QStringLiteral("Qualunque sia l'esito del controllo, sarà comunque possibile effettuare la copia dei dati.") +
                     kCrLf + QStringLiteral("E' necessario che sia attiva la connessione ad Internet. Procedere?"),
                 ui::vbYesNo + ui::vbInformation, kControlloVersione) == ui::vbYes) {
    if (ControllaVersione(inet_)) {
      ui::MsgBox(QStringLiteral("La presente versione dell'applicativo è abilitata alla trasmissione."),
                 ui::vbInformation, kControlloVersione);
    } else if (ui::MsgBox(QStringLiteral("La presente versione dell'applicativo non è abilitata alla trasmissione. "
                                         "Scaricare ed installare il più presto possibile la versione più recente. "
                                         "Continuare l'operazione di copia su dischetto?"),
                          ui::vbYesNo + ui::vbCritical, kControlloVersione) != ui::vbYes) {
      return;
    }
  }
  // Each copy starts from false, so a true left by an earlier one in the same session does not
  // carry over into the prompt.
  gEMailValida = false;
  if (!prompt_.Mostra()) {
    ui::MsgBox(QStringLiteral("E' necessario specificare un indirizzo di posta") + kCrLf +
                   QStringLiteral("elettronica per poter procedere al salvataggio dei dati."),
               ui::vbExclamation, QStringLiteral("Salvataggio dati"));
    return;
  }
  // The prompt's result only tells whether to go on; the address itself comes from the per-user
  // value "E-Mail", so it has to be read after the prompt has closed.
  gEMail = LeggiValoreUtente(QStringLiteral("E-Mail"));
  // From here on every return must reset the cursor first: after a failed creation, a declined
  // overwrite and the finished copy. Exceptions are covered by cmdSalva_Click.
  ui::service().setWaitCursor(true);
  if (!CreaFile(gNumDoma, gGrOpe, gOper)) {
    ui::service().resetCursor();
    ui::MsgBox(QStringLiteral("Creazione file di trasmissione fallita."), ui::vbCritical,
               QStringLiteral("Crea File di Trasmissione"));
    return;
  }
  // gPathApp is joined without a separator, so it must already end in one: "dati/" gives
  // "dati/TrasmissioniVESTRAMIL". The folder is created and written under the spelling that
  // spellingToCreate returns, while the messages show the plain path, so the two strings are kept
  // apart.
  const QString cartella = txt::spellingToCreate(gPathApp + kCartella);
  CreaCartella(cartella);
  const QString cartellaMostrata = gPathApp + kCartella;
  const QString copia = cartella + u'/' + gFileTrasmissione;
  // The question is asked only when a copy of the same name exists. Any answer but Yes keeps the
  // old copy, and the newly created file remains in gPathApp.
  if (QFileInfo::exists(copia) &&
      ui::MsgBox(QStringLiteral("Nella cartella ") + kCrLf + cartellaMostrata + kCrLf +
                     QStringLiteral("E' già presente un file ") + kCrLf + gFileTrasmissione + kCrLf +
                     QStringLiteral("Sovrascriverlo?"),
                 ui::vbYesNo, QStringLiteral("File di trasmissione già esistente")) != ui::vbYes) {
    ui::service().resetCursor();
    return;
  }
  // The copy holds the same personal data as the file: its owner's and the installation's group's alone.
  CopiaIntera(gPathApp + gFileTrasmissione, copia, txt::FileMode::GroupOnly);
  ui::service().resetCursor();
  ui::MsgBox(kCrLf + QStringLiteral("Il file ") + gFileTrasmissione + kCrLf + QStringLiteral("è stato salvato nella cartella") +
                 kCrLf + cartellaMostrata,
             ui::vbInformation, QStringLiteral("Copia dei dati effettuata."));
}
