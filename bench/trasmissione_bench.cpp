// The transmission file of an application of 500 courses (two cost years each, partners,
// delegations, ticked sub-items) written into memory from the database; reports lines per second.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "shared/schema_database.h"
#include "transmission/file_trasmissione.h"

namespace {

constexpr int kCorsi = 500;
const QString kChiave = QStringLiteral("QX47MBTRE");

struct Domanda {
  QTemporaryDir cartella;
  db::Connection db;

  Domanda() {
    const QString percorso = cartella.filePath(QStringLiteral("VESTRAMIL.mdb"));
    CreaDatabaseVuoto(percorso, kChiave);
    db.open(percorso, kChiave);
    db::Transaction t(db);
    db.execute(QStringLiteral("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 123, 'ENTE')"));
    db.execute(QStringLiteral("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Domanda, TipoOper, CodFisc,"
                              " LegNome, ContIBAN, ATIATS) VALUES (1, 'A', 123, 1, '01', '01234567890', 'ROSSI',"
                              " 'IT60X0542811101000000123456', 'S')"));
    for (int compo = 1; compo <= 10; ++compo)
      db.execute(QStringLiteral("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione,"
                                " CodComune, Cap, Indirizzo, Tel, Email, Riferimento)"
                                " VALUES ('A', 123, ?, ?, ?, '001001', '10100', 'VIA ROMA 1', '0123456789',"
                                " 'sede@example.it', 'BIANCHI')"),
                 {compo, compo == 1 ? "SL" : "UL", QStringLiteral("SEDE %1").arg(compo)});
    for (int i = 1; i <= kCorsi; ++i) {
      const QVariantList corso{1, "A", 123, i % 10 + 1, QStringLiteral("%1").arg(i, 4, 10, QChar('0')), "0"};
      db.execute(QStringLiteral("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp,"
                                " CompoResp, DesQualif, CodAsse, CodMisura, CodAzione, CodTipologia, CodDest1,"
                                " CodScol, CodOra, NumAll, DurataTotIter, Delega, DelegaDescrizione)"
                                " VALUES (?, ?, ?, ?, ?, ?, 1, 'TECNICO DEI SERVIZI', '1', '1', '1', 10, 1, 1, 1,"
                                " 12, 2, ?, 'Docenza in aula\r\nsecondo paragrafo')"),
                 corso + QVariantList{i % 3 == 0 ? "S" : "N"});
      for (int anno = 1; anno <= 2; ++anno)
        db.execute(QStringLiteral("INSERT INTO CorsiPropSpese (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso,"
                                  " Accorp, ProgrAnno, Param202, Param221, NumOre221, Param75, NumOre75, Param70,"
                                  " Param70P, Param71, Param71P, Param72, Param72P, Param73, Param73P, Param74,"
                                  " Param74P) VALUES (?, ?, ?, ?, ?, ?, ?, 2000, 50, 100, 30, 20, 760.5, 10,"
                                  " 3040.25, 40, 1520, 20, 1520, 20, 760, 10)"),
                   corso + QVariantList{anno});
      for (const char* codice : {"AAABBB70A01H501Y", "BBBCCC80A01H501Z"})
        db.execute(QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso,"
                                  " Accorp, CodFiscale, Denominazione, AttivitaSvolta)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, 'PARTNER', 'Stage\r\nin azienda')"),
                   corso + QVariantList{codice});
      db.execute(QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata,"
                                " Corso, Accorp, VoceSpesa, SottoVoceSpesa, Selezionato)"
                                " VALUES (?, ?, ?, ?, ?, ?, 'B2', '1', 1)"),
                 corso);
    }
    t.commit();
  }
};

void BM_FileTrasmissione(benchmark::State& state) {
  Domanda domanda;
  qint64 righe = 0;
  for (auto _ : state) {
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    ScritturaTrasmissione s(uscita, domanda.db, ContestoFile::Del(QDate(2012, 3, 15)), QStringLiteral("a@b.it"));
    if (!ScriviFileTrasmissione(s, {1, QStringLiteral("A"), QStringLiteral("123")})) {
      state.SkipWithError("the file was not written");
      break;
    }
    righe += uscita.data().count('\n');
    benchmark::DoNotOptimize(uscita.data().data());
  }
  state.counters["righe/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FileTrasmissione)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
