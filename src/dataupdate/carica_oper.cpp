// oper.tx1: the operators, into CorsiOper and the company register Operatori.
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/carica_installazione.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

namespace {

const QString kOperatori = QStringLiteral("Operatori");
const QString kTestoInst =
    QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I. L'operazione di caricamento ");
const QString kTestoAgg = QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I");
const QStringList kChiave = {QStringLiteral("GrupOpe"), QStringLiteral("Operatore")};

// The columns of a new CorsiOper row, in the order they are written.
void ScriviOperatoreNuovo(db::TableWriter& rs, bool conATIATS) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoIntero(1));
  rs.setValue(u"Denominazione", CampoTesto(2, 100));
  rs.setValue(u"TipoOper", CampoTesto(3, kLunghezzaTipoOper));
  rs.setValue(u"CodFisc", CampoTesto(4, 16));
  rs.setValue(u"LegNome", CampoTesto(5, 35));
  rs.setValue(u"LegComNasc", CampoTesto(6, 30));
  rs.setValue(u"LegProvNasc", CampoTesto(7, 2));
  rs.setValue(u"LegGGNasc", ParteCampo(8, 1, 2));
  rs.setValue(u"LegMMNasc", ParteCampo(8, 3, 2));
  rs.setValue(u"LegAAAANasc", ParteCampo(8, 5, 4));
  rs.setValue(u"ProvCCIAA", CampoTesto(9, 2));
  rs.setValue(u"CodCCIAA", CampoTesto(10, 7));
  rs.setValue(u"AnnoCCIAA", CampoTesto(11, 4));
  rs.setValue(u"AttEcono", CampoIntero(12));
  for (const char16_t* colonna : {u"ContABI", u"ContDesBanca", u"ContAge", u"ContIndirAge", u"ContNumCC", u"ContIntCC",
                                  u"DomPrece", u"AAAAPrece", u"GGPrece", u"MMPrece"})
    rs.setValue(colonna, QString(""));
  if (conATIATS) rs.setValue(u"ATIATS", QString(""));
  rs.setValue(u"NominativoReferente", QString(""));
  rs.setValue(u"CodFiscaleReferente", QString(""));
}

// A stored value that a user or an earlier load filled stays.
void RiempiSeVuoto(db::TableWriter& rs, QStringView colonna, const QString& valore) {
  if (VuotoONull(rs.value(colonna))) rs.setValue(colonna, valore);
}

// Merge of a line into a stored, unblocked operator.
void UnisciOperatore(db::TableWriter& rs) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoIntero(1));
  rs.setValue(u"Denominazione", CampoTesto(2, 100));
  rs.setValue(u"TipoOper", CampoTesto(3, kLunghezzaTipoOper));
  rs.setValue(u"CodFisc", CampoTesto(4, 16));
  RiempiSeVuoto(rs, u"LegNome", CampoTesto(5, 50));
  RiempiSeVuoto(rs, u"LegComNasc", CampoTesto(6, 30));
  RiempiSeVuoto(rs, u"LegProvNasc", CampoTesto(7, 2));
  RiempiSeVuoto(rs, u"LegGGNasc", ParteCampo(8, 1, 2));
  RiempiSeVuoto(rs, u"LegMMNasc", ParteCampo(8, 3, 2));
  RiempiSeVuoto(rs, u"LegAAAANasc", ParteCampo(8, 5, 4));
  RiempiSeVuoto(rs, u"ProvCCIAA", CampoTesto(9, 2));
  RiempiSeVuoto(rs, u"CodCCIAA", CampoTesto(10, 7));
  RiempiSeVuoto(rs, u"AnnoCCIAA", CampoTesto(11, 4));
  rs.setValue(u"AttEcono", CampoIntero(12));
}

void ScriviOperatori(db::TableWriter& rs) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoIntero(1));
  rs.setValue(u"Denominazione", CampoTesto(2, 100));
  rs.setValue(u"TipoOper", CampoTesto(3, kLunghezzaTipoOper));
  rs.setValue(u"CodFisc", CampoTesto(4, 16));
  rs.setValue(u"PartitaIVA", CampoTesto(13, 11));
}

void CaricaOperatori(const QString& percorso, const QString& tabella) {
  CaricaCoppiaInstallazione(
      percorso, tabella, kOperatori, [](db::TableWriter& rs) { ScriviOperatoreNuovo(rs, true); },
      [](db::TableWriter& rs) { ScriviOperatori(rs); }, kTestoInst,
      QStringLiteral("OPERATORE"));
}

}  // namespace

void InstCorsiOper(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaOperatori(percorsoFile, tabella); });
}

bool AggCorsiOper(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog) {
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter riga = ScritturaTabella(tabella);
    db::TableWriter operatori = ScritturaTabella(kOperatori);
    long conteggio = 0;
    file.apri(percorsoFile);
    while (file.leggi()) {
      const QString g = CampoTesto(0, 1);
      const qint64 codice = CampoIntero(1);
      if (!riga.seek(kChiave, {g, codice})) {
        riga.addNew();
        ScriviOperatoreNuovo(riga, false);
        riga.update();
      } else if (OperBloccato(g, static_cast<qint32>(codice))) {
        AccodaLog(percorsoLog, QStringLiteral("- Operatore ") + g + "-" + CampoGrezzo(1) +
                                   QStringLiteral(" non aggiornato perchè bloccato (ha stampato almeno una domanda "
                                                  "definitiva)"));
      } else {
        UnisciOperatore(riga);
        riga.update();
      }
      if (!operatori.seek(kChiave, {g, codice})) operatori.addNew();
      ScriviOperatori(operatori);
      operatori.update();
      ++conteggio;
    }
    file.chiudi();
    ChiudiCondiviso(tabella);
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

bool OperBloccato(const QString& grupOpe, qint32 operatore) {
  return !CorsiDB
              .scalar(QStringLiteral("SELECT 1 FROM Installazione WHERE GrupOpe = ? AND Operatore = ? "
                                     "AND DomandaStampata <> 0 LIMIT 1"),
                      {grupOpe, operatore})
              .isNull();
}
