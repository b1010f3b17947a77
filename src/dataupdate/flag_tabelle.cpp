/*
 * Decides at start whether a decoding-table load is asked for and later takes the request away.
 * rileva looks for the two flag files and stores the one found, its kind and the box title;
 * rimuovi works on that stored path, so it follows a rileva on the same object. Both share one
 * failure box, and MostraFinestraAvvio only labels the progress window.
 */
#include "dataupdate/flag_tabelle.h"

#include <QFile>
#include <QFileInfo>

#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"

bool FlagTabelle::rileva(const QString& titoloFlag) {
  const QString installa = txt::resolvePath(gPathApp + QStringLiteral("installa.tab"));
  const QString aggiorna = txt::resolvePath(gPathApp + QStringLiteral("aggiorna.tab"));
  if (!installa.isEmpty() && !aggiorna.isEmpty()) {
    ui::MsgBox(QStringLiteral("Rilevata presenza di entrambi i files INSTALLA.TAB e AGGIORNA.TAB. \r\n"
                              "Ambiguità nell'operazione da eseguire sulle tabelle di decodifica. \r\n"
                              "Impossibile continuare. Si procederà con il caricamento della procedura senza "
                              "alcuna modifica delle tabelle di decodifica."),
               ui::vbExclamation, QStringLiteral("Installa/Aggiorna tabelle di decodifica"));
    return false;
  }
  if (installa.isEmpty() && aggiorna.isEmpty()) return false;
  // Exactly one path is filled from here on, so testing installa alone settles the kind.
  installazione_ = !installa.isEmpty();
  percorso_ = installazione_ ? installa : aggiorna;
  titolo_ = titoloFlag;
  // Removing a file needs a folder that takes changes: without one the flag would stay after the
  // load and ask for it at every start.
  if (!QFileInfo(QFileInfo(percorso_).absolutePath()).isWritable()) {
    // The members are already set when this returns false: the result of rileva, not percorso(),
    // tells whether to load.
    nonCancellabile();
    return false;
  }
  return true;
}

bool FlagTabelle::rimuovi() {
  if (percorso_.isEmpty()) return true;
  txt::removeFile(percorso_);
  // Success is judged by whether the file is gone, not by what removeFile reports; a flag already
  // deleted by other means counts as removed.
  if (!QFileInfo::exists(percorso_)) return true;
  nonCancellabile();
  return false;
}

void FlagTabelle::nonCancellabile() const {
  ui::MsgBox(QStringLiteral("Impossibile aggiornare le tabelle di decodifica (file flag non cancellabile)"),
             ui::vbCritical, titolo_);
}

void MostraFinestraAvvio(IAvanzamentoCaricamento& avanzamento, bool installazione) {
  avanzamento.mostra();
  avanzamento.impostaEtichetta(QStringLiteral("lblTitolo"), installazione ? QStringLiteral("INSTALLAZIONE TABELLE")
                                                                         : QStringLiteral("AGGIORNAMENTO TABELLE"));
  avanzamento.impostaEtichetta(QStringLiteral("Label4"), QStringLiteral("Attendere ...."));
}
