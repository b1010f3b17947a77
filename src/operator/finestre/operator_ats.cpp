// The operator sheet's ATS switch and its button: the members go when the switch is turned off,
// the lead member is asked for before the composition opens.
#include <QCheckBox>

#include "operator/finestre/frm_composizione_ats.h"
#include "operator/finestre/operator.h"
#include "operator/membri_ats.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "shared/accesso_concorrente.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/globals.h"

void Operator::chkATS_Click() {
  if (chkATS_->isChecked()) {
    CmdATS_->setEnabled(true);
    return;
  }
  CmdATS_->setEnabled(false);
  // A count that cannot be read, a No, or a removal that fails keep the members and the switch on.
  int membri = 0;
  bool spento = TentaAggiornamento([&membri] { membri = ContaComponentiATS(CorsiDB, gNumDoma); });
  if (spento && membri > 0)
    spento = ui::MsgBox(QStringLiteral("Per questa domanda era stata compilata la sezione A.5.\r\n"
                                       "Confermando l'operazione le Componenti ATS precedentemente specificate \r\n"
                                       "verranno rimosse. Procedere con la cancellazione?"),
                        ui::vbYesNo, QStringLiteral("Associaz. Temporanea di scopo.")) == ui::vbYes &&
             TentaAggiornamento([] {
               CancellaComponentiATS(CorsiDB, gNumDoma);
               if (DE.rs(u"QryATSAtt").isOpen()) DE.rs(u"QryATSAtt").requery();
             });
  if (!spento) {
    chkATS_->setChecked(true);
    CmdATS_->setEnabled(true);
  }
}

void Operator::CmdATS_Click() {
  int capofila = 0;
  if (!TentaAggiornamento([&capofila] { capofila = ContaCapofila(CorsiDB, gNumDoma); })) return;
  if (capofila == 0 && !InserisciCapofila()) return;
  MostraComposizioneATS(this);
}

bool Operator::InserisciCapofila() {
  const QString sede = ScegliSedeATS(gGrOpe, gOper, this);
  bool scritta = false;
  if (sede.isEmpty())
    MsgSedeNonIndicata();
  else
    scritta = TentaAggiornamento([&sede] {
      InserisciMembroATS(CorsiDB, {gNumDoma, gGrOpe, OperCorrente(), SedeDaRisposta(sede)}, true);
    });
  return scritta;
}
