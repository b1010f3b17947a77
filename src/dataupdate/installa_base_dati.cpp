// The first installation of the register into an empty database.
#include <QFile>
#include <optional>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/esito_installazione.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "platform/db/recordset.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_file.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/blocco_cartella.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"

namespace {

const QString kTitolo = QStringLiteral("Installazione Base Dati");

QString CartellaProgramma() {
  QString cartella = gPathApp;
  while (cartella.size() > 1 && cartella.endsWith('/')) cartella.chop(1);
  return cartella;
}

// M1 and M2 differ by one word.
[[noreturn]] void FileMancanti(const QString& verbo) {
  ui::MsgBox(QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari (è "
                            "possibile che si trovino ancora nella cartella temporanea dove è stato scaricato il "
                            "pacchetto di installazione da Internet. In tal caso, ") +
                 verbo + QStringLiteral(" da tale cartella tutti i files .TX1 nella cartella ") + CartellaProgramma() +
                 QStringLiteral(")."),
             ui::vbCritical, kTitolo);
  CorsiDB.close();
  ui::EndProgram();
}

void CaricaRegistro() {
  InstCorsiOper(PercorsoProgramma(kFileOper), QStringLiteral("CorsiOper"));
  InstCorsiCompo(PercorsoProgramma(kFileCompo), QStringLiteral("CorsiCompo"));
  ImpostaCorrispondenza(QStringLiteral("Installazione"));
  InstCorsiSediOcc(PercorsoProgramma(kFileSediOcc), QStringLiteral("CorsiSediOcc"));
  InstCorsiSediOccUtil(PercorsoProgramma(kFileSediUtil), QStringLiteral("CorsiSediOccUtil"));
  InstPrecCorsi(PercorsoProgramma(kFileCorsiPre), QStringLiteral("PrecCorsi"));
  InstPrecCorsi(PercorsoProgramma(kFilePercMod), QStringLiteral("PercMod"));
}

// The legal seat of the operator of the CorsiOper row at hand: the first in the components' order.
const QString kSedeLegale = QStringLiteral(
    "SELECT c.Componente FROM CorsiCompo c WHERE c.GrupOpe = CorsiOper.GrupOpe AND c.Operatore = "
    "CorsiOper.Operatore AND c.TipoCompo = 'SL' ORDER BY c.rowid LIMIT 1");

void InstallaSottoBlocco(const RiaperturaDB& riapertura) {
  RiprendiScarichiInterrotti();
  const bool oper = EsisteFile(PercorsoProgramma(kFileOper));
  const bool compo = EsisteFile(PercorsoProgramma(kFileCompo));
  if (!oper || !compo) FileMancanti(QStringLiteral("spostare"));
  if (EsisteFile(PercorsoProgramma(kFileSediOcc)) != EsisteFile(PercorsoProgramma(kFileSediUtil)))
    FileMancanti(QStringLiteral("spostate"));
  // Without the previous activities the installation does not start: nothing is loaded, the
  // register files stay, and the next start tries again.
  if (!EsisteFile(PercorsoProgramma(kFileCorsiPre))) FileMancanti(QStringLiteral("spostare"));

  ui::service().setWaitCursor(true);
  if (!Crea_DB_Backup(gPathDB, false, riapertura)) {
    ui::MsgBox(QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare l'operazione "
                              "di caricamento."),
               ui::vbCritical, kTitolo);
    ui::service().setWaitCursor(false);
    return;
  }

  try {
    InstallazioneInCorso inCorso;
    try {
      db::Transaction transazione(CorsiDB);
      CaricaRegistro();
      transazione.commit();
    } catch (const plat::RuntimeError& e) {
      // The loads themselves went through; storing them did not.
      FallimentoInstallazione(e, QStringLiteral("durante il salvataggio dei dati anagrafici nella base dati. "
                                                "L'operazione di caricamento "));
    }
  } catch (const InstallazioneInterrotta& motivo) {
    ConcludiInstallazioneInterrotta(motivo, riapertura);
  }

  const QString copia = txt::resolvePath(gPathDB + QStringLiteral("_BAK"));
  if (!copia.isEmpty()) txt::removeFile(copia);
  try {
    ArchiviaRegistro(QStringLiteral("CAR"));
  } catch (const plat::RuntimeError& e) {
    // The register is loaded; a file that could not be archived only stays in the program folder.
    ui::MsgBox(TestoErrore(e), ui::vbCritical, kTitolo);
  }
  ui::service().setWaitCursor(false);
}

}  // namespace

void InstallaBaseDati(IAvanzamentoCaricamento* avanzamento, const RiaperturaDB& riapertura) {
  struct Avanzamento {
    IAvanzamentoCaricamento* precedente = AvanzamentoRegistro();
    explicit Avanzamento(IAvanzamentoCaricamento* a) {
      if (a) ImpostaAvanzamentoRegistro(a);
    }
    ~Avanzamento() { ImpostaAvanzamentoRegistro(precedente); }
  } mostraAvanzamento(avanzamento);

  // Nothing is read of a download's set that a stop left half in place, or that one running
  // changes; what the installation says is shown once it is done.
  ConBloccoCartella([&] { InstallaSottoBlocco(riapertura); });
}

void ImpostaCorrispondenza(const QString& testo) {
  PassoInstallazione([&] {
    const QString tabella = QStringLiteral("CorsiOper");
    ChiudiCondiviso(tabella);
    // All operators at the installation, else the one last updated; one statement for all of them.
    const bool tutti = testo == QLatin1String("Installazione");
    const QString quali = tutti ? QString() : QStringLiteral(" AND CorsiOper.GrupOpe = ? AND CorsiOper.Operatore = ?");
    const QVariantList chiave =
        tutti ? QVariantList() : QVariantList{mGrupOpeScaricato, mOperatoreScaricato};
    // A legal seat is a key, never Null: an operator left without value has none. The first of them,
    // in the table's order, stops here as it would in turn, and nothing the update wrote is kept:
    // inside the installation its transaction takes it back (a savepoint of our own would copy every
    // operator page first), by itself the step has one of its own.
    std::optional<db::Transaction> transazione;
    if (!CorsiDB.inTransaction()) transazione.emplace(CorsiDB);
    QString sql = QStringLiteral("UPDATE CorsiOper SET Corrispondenza = (") + kSedeLegale + QStringLiteral(")");
    if (!tutti) sql += QStringLiteral(" WHERE") + quali.mid(4);
    CorsiDB.execute(sql, chiave);
    db::Recordset senza(&CorsiDB);
    senza.open(QStringLiteral("SELECT GrupOpe, Operatore FROM CorsiOper WHERE Corrispondenza IS NULL") + quali +
                   QStringLiteral(" ORDER BY rowid LIMIT 1"),
               chiave);
    if (!senza.eof()) {
      const QString g = senza.text(u"GrupOpe");
      const qint32 operatore = senza.value(u"Operatore").toInt();
      senza.close();
      TrovaSedeLegale(g, operatore, testo);
    }
    senza.close();
    if (transazione) transazione->commit();
  });
}

QString TrovaSedeLegale(const QString& grupOpe, qint32 operatore, const QString& testo) {
  const QString tabella = QStringLiteral("CorsiCompo");
  ChiudiCondiviso(tabella);
  // The first legal seat in the table's order, as the component recordset would meet it.
  const QVariant componente =
      CorsiDB.scalar(QStringLiteral("SELECT Componente FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? "
                                    "AND TipoCompo = 'SL' ORDER BY rowid LIMIT 1"),
                     {grupOpe, operatore});
  if (!componente.isNull()) return componente.toString();

  ui::MsgBox(QStringLiteral("Manca la sede legale dell'Operatore ") + grupOpe + QStringLiteral(" - ") +
                 QString::number(operatore) + QStringLiteral(". Impossibile utilizzare il programma."),
             ui::vbCritical, QStringLiteral("Installazione/Aggiornamento Base Dati"));
  if (testo == QLatin1String("Installazione")) InterrompiInstallazione({QStringLiteral("CorsiOper")});
  ChiudiSenzaErrori({QStringLiteral("CorsiOper")});
  ui::EndProgram();
}
