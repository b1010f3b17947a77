// The program's longest messages in the box the program shows them in: every line whole, inside the
// box, however long the line or short the title.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <memory>

#include "platform/ui/long_words.h"
#include "platform/ui/qt_interaction.h"
#include "shared/apri_indirizzo.h"
#include "shell/richiesta_assistenza.h"
#include "support/scripted_scope.h"
#include "support/testo_intero.h"
#include "transmission/controllo_anomalie.h"

namespace {

// What the message box builder needs, in the order it takes it: text, flags for buttons and icon,
// title.
struct Messaggio {
  QString testo;
  int flags;
  QString titolo;
};

// The box of a support request no browser took, as the program words it: the page's address, one
// word of some 600 characters.
Messaggio collegamentoMancato() {
  // Filled the way a real request would be, with long and padded values, because their encoded
  // length is what makes the address so long.
  DatiRichiesta dati;
  dati.mittente = "mario.rossi@formazione-esempio.it";
  dati.oggetto = OggettoAssistenza("1.0.1");
  dati.gruppo = "A";
  dati.operatore = "00123";
  dati.denominazione = "CENTRO DI FORMAZIONE PROFESSIONALE ESEMPIO SOCIETA' COOPERATIVA";
  dati.sistema = "     WINDOWS PId=2   \r\n     Versione: 6.1.3505";
  dati.assistenza = "assistenza@orvek.example";
  dati.browser = "     Internet Explorer non trovato";
  dati.memoria = "     Total RAM = 7861MB\r\n     Available RAM = 5120MB\r\n     Total Virtual Memory = 2047MB\r\n"
                 "     Available Virtual Memory = 2047MB";
  dati.file = "/home/mario/VESTRAMIL/VESTRAMIL_05-03-2013_A00123-   1.zip";
  const QString indirizzo =
      IndirizzoPagina("assistenza.orvek.example", QString::fromLatin1(net::formBody(CampiPagina(dati))));
  // Catches the message instead of showing it. With urlOpens set to false the opening fails, so
  // the text comes from ApriIndirizzo() itself and the test follows any change in its wording.
  test::ScriptedScope ui;
  ui->urlOpens = false;
  ui->expectMessage(ui::vbOK, "Impossibile aprire l'indirizzo");
  ApriIndirizzo(indirizzo);
  const ui::ScriptedInteraction::Call& box = ui->calls().back();
  // Keeps the case meaningful: a much shorter address would no longer strain the box with one very
  // long word.
  EXPECT_GE(indirizzo.size(), 550);
  // The fields are copied out here, because the reference points into the scripted scope, which
  // ends with this function.
  return {box.text, box.flags, box.title};
}

TEST(MessaggiInteri, TheLongestMessagesShowWhole) {
  // The final print's refusal for an occasional site of a long name, as the check writes it.
  SedeControllata sede;
  sede.grupOpe = "A";
  sede.operatore = "00123";
  sede.codice = "1001";
  sede.nome = "SEDE OCCASIONALE DI VIA GIUSEPPE GARIBALDI PRESSO IL CENTRO CONGRESSI";
  sede.tel = "0123 456789";
  const QString rifiuto = AnomalieSedi({sede});
  // Makes sure the check really refused the site; an empty text would be shown whole without
  // proving anything.
  ASSERT_TRUE(rifiuto.startsWith("Nella Scheda Sede Interessata, per le sedi")) << rifiuto.toStdString();
  const QString crlf = "\r\n";
  const Messaggio messaggi[] = {
      {"Il corso corrente non è ancora stato salvato in maniera completa. Uscendo verrà concellato.\nContinuare ?",
       ui::vbYesNoCancel + ui::vbInformation, "Corsi proposti"},
      {"E' necessario selezionare una domanda. Premere SI' per selezionarla oppure NO per terminare l'applicativo",
       ui::vbYesNo | ui::vbExclamation, "Selezione Domanda"},
      {rifiuto, ui::vbCritical + ui::vbOKOnly, "Stampa non disponibile"},
      {"ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia connessa alla base dati.\n\n"
       "Continuare ?",
       ui::vbYesNo | ui::vbInformation, "Riassegnazione Corsi"},
      {"ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). " + crlf + crlf +
           "Contattare il servizio di assistenza ORVEK riportando questo messaggio.",
       ui::vbCritical, "Anomalia"},
      {"La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di tipo SERVER.", ui::vbCritical,
       "Funzione non disponibile"},
      {"Trasmissione alla Regione completata con successo", ui::vbInformation, "TRASMISSIONE TERMINATA"},
      {"Sono stati modificati uno o più dati della SEDE LEGALE\r\nSalvare le modifiche ?",
       ui::vbYesNoCancel + ui::vbQuestion, "Sede Legale"},
      {"Sono stati modificati uno o più dati del corso\nSalvare le modifiche ?", ui::vbYesNoCancel + ui::vbQuestion,
       "Corsi proposti"},
      collegamentoMancato(),
  };
  for (const Messaggio& m : messaggi) {
    // The box is built by the same function the program uses, then shown without waiting for an
    // answer, so it has its final size when the lines are measured. Each one is destroyed before
    // the next is built.
    std::unique_ptr<QMessageBox> box = ui::QtInteraction::buildMessageBox(m.testo, m.flags, m.titolo);
    box->show();
    test::TestoIntero(*box);
    // Long words may carry added break points so that they can wrap. With those removed the text
    // must equal the original, which shows that wrapping neither dropped nor changed a character.
    EXPECT_EQ(ui::withoutBreaks(box->text()), m.testo) << "characters lost";
  }
}

}  // namespace
