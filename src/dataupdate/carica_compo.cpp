// compo.tx1: the components of the operators, legal seats included, into CorsiCompo and the
// register copy Componenti.
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/carica_installazione.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "platform/ui/interaction.h"
#include "shared/de.h"

namespace {

const QString kComponenti = QStringLiteral("Componenti");
const QString kTestoInst =
    QStringLiteral("durante il caricamento dei dati anagrafici dei COMPONENTI. L'operazione di caricamento ");
const QString kTestoAgg = QStringLiteral("durante il caricamento dei dati anagrafici del COMPONENTE/I");
const QStringList kChiave = {QStringLiteral("GrupOpe"), QStringLiteral("Operatore"), QStringLiteral("Componente")};

void ScriviComponenteNuovo(db::TableWriter& rs) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoIntero(1));
  rs.setValue(u"Componente", CampoIntero(2, kMin16, kMax16));
  rs.setValue(u"TipoCompo", CampoTesto(3, 2));
  rs.setValue(u"Denominazione", CampoTesto(4, 100));
  rs.setValue(u"CodComune", CampoTesto(5, 6));
  rs.setValue(u"Cap", CampoTesto(6, 5));
  rs.setValue(u"Indirizzo", CampoTesto(7, 50));
  rs.setValue(u"Pref", QString(""));
  rs.setValue(u"Tel", CampoTelefono(8, 9, 13));
  rs.setValue(u"PrefFax", QString(""));
  rs.setValue(u"Fax", CampoTelefono(10, 11, 15));
  rs.setValue(u"StatoEstero", CampoTesto(12, 30));
  rs.setValue(u"CittaEstero", CampoTesto(13, 30));
  rs.setValue(u"Email", CampoTesto(14, 80));
  rs.setValue(u"Riferimento", QString(""));
  for (const char16_t* colonna : {u"MA_nCert", u"MB_nCert", u"MC_nCert", u"MIO_nCert", u"tAD_nCert", u"tD_nCert",
                                  u"tH_nCert", u"tFAD_nCert", u"tINN_nCert"})
    rs.setValue(colonna, QString(""));
}

// A stored component that no final-printed application holds: the register's data, keeping what
// the users typed in the contact columns.
void AggiornaComponente(db::TableWriter& rs) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoIntero(1));
  rs.setValue(u"Componente", CampoIntero(2, kMin16, kMax16));
  rs.setValue(u"TipoCompo", CampoTesto(3, 2));
  rs.setValue(u"Denominazione", CampoTesto(4, 100));
  const QString comune = CampoTesto(5, 6), cap = CampoTesto(6, 5), indirizzo = CampoTesto(7, 50);
  if (!comune.isEmpty()) rs.setValue(u"CodComune", comune);
  if (!cap.isEmpty()) rs.setValue(u"Cap", cap);
  if (!indirizzo.isEmpty()) rs.setValue(u"Indirizzo", indirizzo);
  if (VuotoONull(rs.value(u"Tel"))) rs.setValue(u"Tel", CampoTelefono(8, 9, 13));
  if (VuotoONull(rs.value(u"Fax"))) rs.setValue(u"Fax", CampoTelefono(10, 11, 15));
  if (VuotoONull(rs.value(u"StatoEstero"))) rs.setValue(u"StatoEstero", CampoTesto(12, 30));
  if (VuotoONull(rs.value(u"CittaEstero"))) rs.setValue(u"CittaEstero", CampoTesto(13, 30));
  if (VuotoONull(rs.value(u"Email"))) rs.setValue(u"Email", CampoTesto(14, 80));
}

// The seven columns of Componenti. The district code column takes the number the given field
// begins with (nothing reads it).
void ScriviComponenti(db::TableWriter& rs, int campoQuartiere) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoIntero(1));
  rs.setValue(u"Componente", CampoIntero(2, kMin16, kMax16));
  rs.setValue(u"Denominazione", CampoTesto(4, 100));
  rs.setValue(u"CodComune", CampoTesto(5, 6));
  rs.setValue(u"Cod_Quartiere", NumeroIniziale(campoQuartiere));
  rs.setValue(u"Indirizzo", CampoTesto(7, 50));
}

void CaricaComponenti(const QString& percorso, const QString& tabella) {
  CaricaCoppiaInstallazione(
      percorso, tabella, kComponenti, [](db::TableWriter& rs) { ScriviComponenteNuovo(rs); },
      [](db::TableWriter& rs) { ScriviComponenti(rs, 10); }, kTestoInst,
      QStringLiteral("COMPONENTE"));
}

}  // namespace

void InstCorsiCompo(const QString& percorsoFile, const QString& tabella) {
  PassoInstallazione([&] { CaricaComponenti(percorsoFile, tabella); });
}

bool AggCorsiCompo(const QString& percorsoFile, const QString& tabella, const QString& percorsoLog) {
  LettoreRegistro file;
  try {
    db::Transaction transazione(CorsiDB);
    db::TableWriter riga = ScritturaTabella(tabella);
    db::TableWriter componenti = ScritturaTabella(kComponenti);
    long conteggio = 0;
    file.apri(percorsoFile);
    while (file.leggi()) {
      const QString g = CampoTesto(0, 1);
      const qint64 operatore = CampoIntero(1);
      const qint64 componente = CampoIntero(2);
      if (!riga.seek(kChiave, {g, operatore, componente})) {
        riga.addNew();
        ScriviComponenteNuovo(riga);
        riga.update();
      } else {
        const int esito = CompBloccato(g, static_cast<qint32>(operatore), static_cast<qint16>(CampoIntero(2, kMin16, kMax16)));
        if (esito == 2) {
          file.chiudi();
          ChiudiCondiviso(tabella);
          return false;
        }
        if (esito == 0) {
          AccodaLog(percorsoLog, QStringLiteral("- Componente ") + g + "-" + CampoGrezzo(1) + "-" + CampoGrezzo(2) + " " +
                                     CampoTesto(4, 100) +
                                     QStringLiteral(" non aggiornato perchè bloccato (rientra in una domanda per la "
                                                    "quale è già stata stampata la domanda definitiva)"));
        } else {
          AggiornaComponente(riga);
          riga.update();
        }
      }
      if (!componenti.seek(kChiave, {g, operatore, componente})) componenti.addNew();
      ScriviComponenti(componenti, 12);
      componenti.update();
      ++conteggio;
    }
    file.chiudi();
    ChiudiCondiviso(tabella);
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

int CompBloccato(const QString& grupOpe, qint32 operatore, qint16 componente) {
  const QString provincia = CorsiDB
                                .scalar(QStringLiteral("SELECT PROV FROM QryCompo WHERE GrupOpe = ? AND Operatore = ? "
                                                       "AND Componente = ? LIMIT 1"),
                                        {grupOpe, operatore, componente})
                                .toString();
  if (provincia.isEmpty()) {
    ui::MsgBox(QStringLiteral("ATTENZIONE: record non trovato per il componente ") + grupOpe + "-" +
                   QString::number(operatore) + "-" + QString::number(componente),
               ui::vbCritical, QStringLiteral("CompBloccato"));
    return 2;
  }
  const bool stampata = !CorsiDB
                             .scalar(QStringLiteral("SELECT 1 FROM Installazione WHERE GrupOpe = ? AND Operatore = ? "
                                                    "AND PROV = ? AND DomandaStampata <> 0 LIMIT 1"),
                                     {grupOpe, operatore, provincia})
                             .isNull();
  return stampata ? 0 : 1;
}
