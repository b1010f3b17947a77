// compo.tx1: the components of the operators, legal seats included, into CorsiCompo and the
// register copy Componenti.
#include <QHash>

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

const QString kComponenti = QStringLiteral("Componenti");
const QString kTestoInst =
    QStringLiteral("durante il caricamento dei dati anagrafici dei COMPONENTI. L'operazione di caricamento ");
const QString kTestoAgg = QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I");
// Both CorsiCompo and Componenti are sought on these columns, so the values given to seek must
// follow the same order: group, operator, component.
const QStringList kChiave = {QStringLiteral("GrupOpe"), QStringLiteral("Operatore"), QStringLiteral("Componente")};

// One pass over the file fills both tables; the two layouts pick their own fields from the same
// line.
void CaricaComponenti(const QString& percorso, const QString& tabella) {
  CaricaCoppiaInstallazione(
      percorso, tabella, kComponenti, TracciatoCorsiCompo(), TracciatoComponenti(), kTestoInst,
      QStringLiteral("COMPONENTE"));
}

// CompBloccato once the component's province is known ("" when neither the component nor its
// province was found); with the printed applications read beforehand, only an operator that has
// one is asked about.
int EsitoComponente(const QString& grupOpe, qint32 operatore, qint16 componente, const QString& provincia,
                    const DomandeStampate* stampate = nullptr) {
  // A null municipality code and a code not found in Comuni both arrive here as "", so either one
  // gives 2, which makes AggCorsiCompo give up the whole file.
  if (provincia.isEmpty()) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: record non trovato per il componente ") + grupOpe + "-" +
                   QString::number(operatore) + "-" + QString::number(componente),
               ui::vbCritical, QStringLiteral("CompBloccato"));
    return 2;
  }
  // CompBloccato passes no stampate and goes straight to the query; the update passes one, and an
  // operator it rules out costs no query per component.
  if (stampate && !stampate->Possibile(grupOpe, operatore)) return 1;
  // The sense is turned round here: a printed application found (true) becomes 0, blocked, and
  // none found becomes 1, free to update.
  return DomandaStampataInProvincia(grupOpe, operatore, provincia) ? 0 : 1;
}

// The province QryCompo gives a stored component, from the municipality code the row holds: the
// query joins the municipality on that code and nothing else it joins changes the province. Each
// code is read once: the municipalities do not change while the register is updated.
class ProvinceDeiComuni {
 public:
  QString operator()(const QVariant& codComune) {
    // Answered before the cache, so a null code is never mixed with a stored code whose text is
    // empty.
    if (codComune.isNull()) return QString();
    const QString codice = codComune.toString();
    auto it = lette_.constFind(codice);
    // A code without a municipality is kept too, as "", so it is not asked for again. Three
    // components with the same code cost one SELECT.
    if (it == lette_.cend())
      it = lette_.insert(codice, CorsiDB.scalar(QStringLiteral("SELECT Prov FROM Comuni WHERE CodComune = ?"),
                                                {codComune})
                                     .toString());
    return *it;
  }

 private:
  QHash<QString, QString> lette_;
};

}  // namespace

void InstCorsiCompo(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaComponenti(percorsoFile, tabella); });
}

// Each line is matched by key against the stored rows: an unknown component is added, a known one
// is merged unless a printed application blocks it, and a blocked one is only logged. Componenti
// is written in all three cases. The result is true only when at least one line was read and the
// commit succeeded.
bool AggCorsiCompo(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog) {
  // Declared outside the try so that the error path can close it as well.
  LettoreRegistro file;
  try {
    // It runs inside the transaction AggiornaDatiOperatori holds. A return before the commit gives
    // false, and the caller then rolls back its own transaction and restores the safety copy.
    db::Transaction transazione(CorsiDB);
    db::TableWriter riga = ScritturaTabella(tabella);
    db::TableWriter componenti = ScritturaTabella(kComponenti);
    ScritturaTracciato compo(riga, TracciatoCorsiCompo()), registro(componenti, TracciatoComponenti());
    const DomandeStampate stampate;
    ProvinceDeiComuni province;
    long conteggio = 0;
    file.apri(percorsoFile);
    while (file.leggi()) {
      const QString g = CampoTesto(0, 1);
      const qint64 operatore = CampoIntero(1);
      const qint64 componente = CampoIntero(2);
      if (!riga.seek(kChiave, {g, operatore, componente})) {
        riga.addNew();
        compo.scrivi(Scrittura::Aggiornamento);
        riga.update();
      } else {
        // The component number is read again within the 16-bit limits, because EsitoComponente
        // takes a qint16 and the cast must not change the value.
        const qint16 numero = static_cast<qint16>(CampoIntero(2, kMin16, kMax16));
        // The province is taken from the row as stored, before unisci touches it, and not from the
        // line. If the stored row is in MI and the operator printed an application only for RM,
        // the result is 1 and the row is updated, whatever municipality the line brings.
        const int esito = EsitoComponente(g, static_cast<qint32>(operatore), numero,
                                          province(riga.value(u"CodComune")), &stampate);
        if (esito == 2) {
          file.chiudi();
          ChiudiCondiviso(tabella);
          return false;
        }
        // A blocked row is no failure: it stays as it is, a note goes to the log, and the line
        // still counts below.
        if (esito == 0) {
          AccodaLog(percorsoLog, QStringLiteral("- Componente ") + g + "-" + CampoGrezzo(1) + "-" + CampoGrezzo(2) + " " +
                                     CampoTesto(4, 100) +
                                     QStringLiteral(" non aggiornato perchè bloccato (rientra in una domanda per la "
                                                    "quale è già stata stampata la domanda definitiva)"));
        } else {
          compo.unisci();
          riga.update();
        }
      }
      // Reached for blocked components too, so Componenti follows the file even where CorsiCompo
      // keeps its older row.
      if (!componenti.seek(kChiave, {g, operatore, componente})) componenti.addNew();
      registro.scrivi(Scrittura::Aggiornamento);
      componenti.update();
      ++conteggio;
    }
    file.chiudi();
    ChiudiCondiviso(tabella);
    // Lines read are counted, not rows changed: a file whose components are all blocked passes,
    // while one without lines is refused before the commit.
    if (conteggio == 0) {
      ui::MsgBox(QStringLiteral("ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti da aggiornare "
                                "risulta vuoto. Impossibile continuare l'operazione di aggiornamento."),
                 ui::vbCritical, QStringLiteral("Aggiornamento Base Dati"));
      return false;
    }
    transazione.commit();
    return true;
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    MostraErroreAggiornamento(e, QStringLiteral("AggCorsiCompo"), kTestoAgg);
    ChiudiSenzaErrori({tabella});
    return false;
  }
}

// Gives 0 when blocked, 1 when free and 2 when no province is found. A missing row and a null PROV
// both turn into "" and so into 2, with its message.
int CompBloccato(const QString& grupOpe, qint32 operatore, qint16 componente) {
  const QString provincia = CorsiDB
                                .scalar(QStringLiteral("SELECT PROV FROM QryCompo WHERE GrupOpe = ? AND Operatore = ? "
                                                       "AND Componente = ? LIMIT 1"),
                                        {grupOpe, operatore, componente})
                                .toString();
  return EsitoComponente(grupOpe, operatore, componente, provincia);
}

// The query selects the constant 1, so a null scalar can only mean that no row matched. A null
// province matches nothing in SQL and gives false, and a null DomandaStampata does not count as
// printed.
bool DomandaStampataInProvincia(const QString& grupOpe, const QVariant& operatore, const QVariant& provincia) {
  return !CorsiDB
              .scalar(QStringLiteral("SELECT 1 FROM Installazione WHERE GrupOpe = ? AND Operatore = ? "
                                     "AND PROV = ? AND DomandaStampata <> 0 LIMIT 1"),
                      {grupOpe, operatore, provincia})
              .isNull();
}
