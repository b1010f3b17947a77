// oper.tx1: the operators, into CorsiOper and the company register Operatori.
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/carica_installazione.h"
#include "dataupdate/domande_stampate.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "dataupdate/tracciati_registro.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

namespace {

const QString kOperatori = QStringLiteral("Operatori");
const QString kTestoInst =
    QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I. L'operazione di caricamento ");
const QString kTestoAgg = QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I");
// Used to seek in both CorsiOper and Operatori; values go in this order.
const QStringList kChiave = {QStringLiteral("GrupOpe"), QStringLiteral("Operatore")};

// Each line of the file gives a row of CorsiOper and one of Operatori, committed together.
void CaricaOperatori(const QString& percorso, const QString& tabella) {
  CaricaCoppiaInstallazione(
      percorso, tabella, kOperatori, TracciatoCorsiOper(), TracciatoOperatori(), kTestoInst,
      QStringLiteral("OPERATORE"));
}

}  // namespace

void InstCorsiOper(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaOperatori(percorsoFile, tabella); });
}

// Adds the operators not yet stored, merges the stored ones that are free and logs the blocked
// ones. It gives false for a file without lines or on an error, in both cases before anything is
// committed here; the caller then restores the safety copy.
bool AggCorsiOper(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog) {
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter riga = ScritturaTabella(tabella);
    db::TableWriter operatori = ScritturaTabella(kOperatori);
    ScritturaTracciato oper(riga, TracciatoCorsiOper()), registro(operatori, TracciatoOperatori());
    // Read once before the loop, so that most of the work of the blocked check is not repeated per
    // line.
    const DomandeStampate stampate;
    long conteggio = 0;
    file.apri(percorsoFile);
    while (file.leggi()) {
      const QString g = CampoTesto(0, 1);
      const qint64 codice = CampoIntero(1);
      // A new operator is added without the blocked check, which concerns only rows already
      // stored.
      if (!riga.seek(kChiave, {g, codice})) {
        riga.addNew();
        oper.scrivi(Scrittura::Aggiornamento);
        riga.update();
      } else if (stampate.Possibile(g, codice) && OperBloccato(g, static_cast<qint32>(codice))) {
        // Possibile is asked first and OperBloccato queries only if it says yes. The province
        // plays no part, unlike for components: one printed application in any province blocks the
        // operator's row.
        AccodaLog(percorsoLog, QStringLiteral("- Operatore ") + g + "-" + CampoGrezzo(1) +
                                   QStringLiteral(" non aggiornato perchè bloccato (ha stampato almeno una domanda "
                                                  "definitiva)"));
      } else {
        oper.unisci();
        riga.update();
      }
      // Operatori is brought up to the file for blocked operators as well; the block protects only
      // the CorsiOper row.
      if (!operatori.seek(kChiave, {g, codice})) operatori.addNew();
      registro.scrivi(Scrittura::Aggiornamento);
      operatori.update();
      ++conteggio;
    }
    file.chiudi();
    ChiudiCondiviso(tabella);
    // Blocked lines were counted too, so this is reached only when the file gave no line at all.
    if (conteggio == 0) {
      ui::MsgBox(QStringLiteral("ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare "
                                "risulta vuoto. Impossibile continuare l'operazione di aggiornamento."),
                 ui::vbCritical, QStringLiteral("Aggiornamento Base Dati"));
      return false;
    }
    transazione.commit();
    return true;
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    MostraErroreAggiornamento(e, QStringLiteral("AggCorsiOper"), kTestoAgg);
    ChiudiSenzaErrori({tabella});
    return false;
  }
}

// True as soon as one printed application exists; a null DomandaStampata does not satisfy the
// comparison and leaves the operator free.
bool OperBloccato(const QString& grupOpe, qint32 operatore) {
  return !CorsiDB
              .scalar(QStringLiteral("SELECT 1 FROM Installazione WHERE GrupOpe = ? AND Operatore = ? "
                                     "AND DomandaStampata <> 0 LIMIT 1"),
                      {grupOpe, operatore})
              .isNull();
}
