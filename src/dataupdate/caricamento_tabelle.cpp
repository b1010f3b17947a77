#include "dataupdate/caricamento_tabelle.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "dataupdate/flag_tabelle.h"
#include "platform/db/catalog.h"
#include "platform/db/error.h"
#include "platform/db/table_writer.h"
#include "platform/runtime_error.h"
#include "platform/text/file_identity.h"
#include "platform/text/italian.h"
#include "platform/text/line_io.h"
#include "platform/text/path_resolver.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/blocco_cartella.h"
#include "shared/de.h"
#include "shared/debug_message.h"
#include "shared/errore_imprevisto.h"
#include "shared/file_helpers.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"
#include "shared/record_line.h"
#include "shared/text_helpers.h"

bool gModoInstallazione = false;

namespace {

const QString kTitoloTabelle = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");
constexpr int kTagliaAggiornamento = 500;

// The value a field gives its column: trimmed first, then cut to the size, so that leading
// blanks never cost real characters at the end.
QString ValoreCampo(VarianteCaricamento variante, db::DataType tipo, int dimensione, const QString& campo) {
  QString v = TrimSpazi(campo);
  if (variante == VarianteCaricamento::Aggiornamento) {
    if (v.size() > kTagliaAggiornamento) v = TrimSpazi(v.left(kTagliaAggiornamento));
  } else if (tipo == db::DataType::Char && dimensione > 0 && v.size() > dimensione) {
    v = TrimSpazi(v.left(dimensione));
  }
  return v;
}

bool ENull(const QString& campo) { return campo.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

// A key field as the stored key compares with it: text as it is (the comparison ignores case),
// numbers by their value. A numeric key that is no number fails the row.
QVariant ValoreChiave(const QString& v, bool testo) {
  if (testo) return v;
  double d = 0;
  if (!txt::parseNumber(v, d)) throw plat::RuntimeError(plat::ErrorKind::TypeMismatch);
  if (d == std::trunc(d) && std::abs(d) < 9e15) return static_cast<qlonglong>(d);
  return d;
}

struct Chiave {
  QStringList colonne;
  QList<bool> testo;
  bool vuota() const { return colonne.isEmpty(); }
};

Chiave LeggiChiavi(const QStringList& chiavi) {
  Chiave k;
  for (const QString& voce : chiavi) {
    if (voce.isEmpty()) break;
    const bool t = voce.endsWith(QLatin1Char('\''));
    const int uguale = voce.indexOf(QLatin1Char('='));
    k.colonne << voce.left(uguale < 0 ? voce.size() : uguale).trimmed();
    k.testo << t;
  }
  return k;
}

void Mostra(IAvanzamentoCaricamento& av, VarianteCaricamento variante, const QString& tabella, qint64 righe) {
  if (variante == VarianteCaricamento::Avvio)
    av.impostaEtichetta(QStringLiteral("lblNRec"), QString::number(righe));
  else
    av.impostaEtichetta(QStringLiteral("lblAttesa"),
                        QStringLiteral("Aggiornamento ") + tabella + QStringLiteral(" - ") + QString::number(righe));
}

// The rows of one table file, written into the table of its named command in one transaction: each
// row inserted, or in update mode merged into the stored row of its key (found through the table's
// own index), writing only the columns whose value changed.
class CaricaTabella {
 public:
  CaricaTabella(VarianteCaricamento variante, IAvanzamentoCaricamento& av, const QString& tabella, int numCampi,
                const QStringList& chiavi)
      : variante_(variante), av_(av), tabella_(tabella), numCampi_(numCampi), chiave_(LeggiChiavi(chiavi)) {}

  void esegui(const QString& percorso) {
    db::Recordset& rs = DE.rs(tabella_);  // a table without a named command fails here
    txt::LineReader file(percorso);
    if (!file.isOpen()) file.throwOpenError();
    QString intestazione;
    if (file.readLine(intestazione)) {
      const QString h = SostituisciTesto(intestazione, QStringLiteral("#"), QString());
      if (h == QLatin1String("AGGIORNAMENTO")) gModoInstallazione = false;
      else if (h == QLatin1String("INSTALLAZIONE")) gModoInstallazione = true;
    }
    if (numCampi_ > kMaxCampi) throw plat::RuntimeError(plat::ErrorKind::SubscriptOutOfRange);

    db::Transaction tx(CorsiDB);
    if (rs.isOpen()) rs.close();
    rs.clearFilter();
    const QString nome = DE.comando(tabella_).sorgente;
    if (gModoInstallazione) CorsiDB.execute(QStringLiteral("DELETE FROM \"%1\"").arg(nome));
    db::TableWriter w(CorsiDB, nome);
    indiciChiave_.clear();
    for (const QString& colonna : chiave_.colonne) {
      const int i = w.fieldIndex(colonna);
      if (i < 0) throw db::Error(db::ErrorKind::NoSuchField, colonna);
      indiciChiave_.push_back(i);
    }

    av_.impostaEtichetta(QStringLiteral("lblFile"), percorso);
    av_.impostaEtichetta(QStringLiteral("lblTabe"), tabella_);
    Mostra(av_, variante_, tabella_, 0);
    CadenzaAvanzamento cadenza;
    cadenza.dovuta();
    QString riga;
    while (file.readLine(riga)) {
      riga_ = TrimSpazi(riga);
      if (riga_.isEmpty()) continue;  // a blank line is no row
      SeparaCampi(riga_, gCampi, &numeroCampi_);
      scriviRiga(w);
      ++salvate_;
      if (cadenza.dovuta()) Mostra(av_, variante_, tabella_, salvate_);
    }
    Mostra(av_, variante_, tabella_, salvate_);
    tx.commit();
  }

  qint64 salvate() const { return salvate_; }
  const QString& riga() const { return riga_; }

 private:
  void scriviRiga(db::TableWriter& w) {
    bool nuova = true;
    if (!gModoInstallazione && !chiave_.vuota()) {
      QVariantList valori;
      for (int i = 0; i < chiave_.colonne.size(); ++i) {
        // Key column i against field i, compared as it would be stored: trimmed (and cut) like
        // every value.
        const db::ColumnInfo& c = w.column(indiciChiave_[size_t(i)]);
        valori << ValoreChiave(ValoreCampo(variante_, c.type.type, c.type.size, gCampi[i]), chiave_.testo[i]);
      }
      nuova = !w.seek(chiave_.colonne, valori);
    }
    if (nuova) w.addNew();
    const int n = std::min(numCampi_, w.fieldCount());
    for (int c = 0; c < n; ++c) {
      const db::ColumnInfo& col = w.column(c);
      const QString& campo = gCampi[c];
      if (variante_ == VarianteCaricamento::Aggiornamento && col.name == QLatin1String("LOGO")) {
        MsgDebug(QStringLiteral("campo LOGO"));
        continue;
      }
      // A column the line has no field for: a text column takes the empty text; any other keeps
      // its default on a new row and its value on an overwritten one, since an empty text is no
      // number (the tables add columns after those of the region's files).
      if (c >= numeroCampi_ && !col.type.isText()) continue;
      if (ENull(campo)) w.setValue(c, QVariant());
      else w.setValue(c, ValoreCampo(variante_, col.type.type, col.type.size, campo));
    }
    w.update();
  }

  VarianteCaricamento variante_;
  IAvanzamentoCaricamento& av_;
  QString tabella_;
  int numCampi_;
  Chiave chiave_;
  std::vector<int> indiciChiave_;
  qint64 salvate_ = 0;
  QString riga_;
  int numeroCampi_ = 0;  // how many fields riga_ has
};

void ErroreCaricamento(const plat::RuntimeError& e) {
  ui::MsgBox(QStringLiteral("Errore - ") + QString::number(e.number()) + QStringLiteral(" - ") + e.description(),
             ui::vbCritical);
}

}  // namespace

QString TipoCampoTesto(const QString& nomeTabella, const QString& nomeCampo) {
  db::Catalog catalogo = CorsiDB.catalog();
  if (!catalogo.tables().contains(nomeTabella)) return QString();
  for (const db::ColumnInfo& c : catalogo.columns(nomeTabella)) {
    if (c.name != nomeCampo) continue;
    switch (static_cast<int>(c.type.type)) {
      case 129: case 130: case 200: case 201: case 202: case 203: return QStringLiteral("STR");
      default: return QString();
    }
  }
  return QString();
}

void CaricaTabellaDaFile(VarianteCaricamento variante, IAvanzamentoCaricamento& avanzamento,
                         const QString& percorsoFile, const QString& nomeTabella, int numCampi,
                         const QStringList& chiavi, bool* guastoArchivio) {
  if (!EsisteFile(percorsoFile)) return;
  const QString percorso = txt::resolvePath(percorsoFile);
  // The user has chosen to go on without it (FileVuotoDaChiedere).
  if (FileVuotoOAssente(percorso)) return;
  CaricaTabella carico(variante, avanzamento, nomeTabella, numCampi, chiavi);
  try {
    carico.esegui(percorso);
  } catch (const plat::RuntimeError& e) {
    // The transaction has been rolled back: the table keeps what it held before this file.
    if (guastoArchivio) *guastoArchivio = db::isStorageFailure(e);
    try {
      if (DE.esiste(nomeTabella)) DE.rs(nomeTabella).close();
    } catch (const plat::RuntimeError&) {
    }
    ui::MsgBox(TestoErrore(e) + QStringLiteral("\r\ndurante l'aggiornamento della tabella ") + nomeTabella +
                   QStringLiteral(", record ") + QString::number(carico.salvate() + 1) +
                   QStringLiteral(".\n\rImpossibile continuare."),
               ui::vbCritical, kTitoloTabelle);
    if (variante == VarianteCaricamento::Avvio) ui::MsgBox(carico.riga());
    ui::EndProgram(1);
  }
}

std::optional<FileVuoto> FileVuotoDaChiedere(const FlagTabelle& flag, const QList<TabellaDaCaricare>& insieme,
                                             const QStringList& passati) {
  for (const TabellaDaCaricare& t : insieme) {
    const QString reale = txt::resolvePath(t.file);
    if (!reale.isEmpty() && !passati.contains(reale) && FileVuotoOAssente(reale))
      return FileVuoto{t.file, reale, flag, txt::StandingFiles({flag.percorso()})};
  }
  return std::nullopt;
}

void CaricaChiedendoDeiVuoti(const std::function<std::optional<FileVuoto>(const QStringList& passati)>& carica,
                             const IntornoDomanda& intorno) {
  QStringList passati;
  for (;;) {
    const std::optional<FileVuoto> vuoto = carica(passati);
    if (!vuoto) return;
    if (intorno.prima) intorno.prima();
    const int r = ui::MsgBox(QStringLiteral("ATTENZIONE: il file ") + vuoto->mostrato +
                                 QStringLiteral(" è vuoto. Continuare l'operazione di aggiornamento sulle altre "
                                                "tabelle (scegliendo No il programma uscirà a Windows) ?"),
                             ui::vbYesNo, kTitoloTabelle);
    if (r != ui::vbYes) {
      // Given up on: the flag goes, unless another download has put its own there since. Where the
      // lock is not to be had it stays, and the next start asks again.
      try {
        ConBloccoCartella([&] {
          FlagTabelle flag = vuoto->flag;
          if (vuoto->statoFlag.unchanged()) flag.rimuovi();
        });
      } catch (const plat::RuntimeError&) {
      }
      CorsiDB.close();
      ui::EndProgram(1);
    }
    if (intorno.dopo) intorno.dopo();
    passati << vuoto->reale;
  }
}

std::optional<FileVuoto> CaricaInsiemeTabelle(FlagTabelle& flag, VarianteCaricamento variante,
                                              IAvanzamentoCaricamento& avanzamento,
                                              const QList<TabellaDaCaricare>& insieme, const QStringList& passati) {
  if (std::optional<FileVuoto> vuoto = FileVuotoDaChiedere(flag, insieme, passati)) return vuoto;
  QList<const TabellaDaCaricare*> caricate;
  QStringList fileCaricati;
  // A failure rolls the set back. A file at fault loses the flag, so the next start comes up as
  // usual; a full disk or a failing database keeps it, so the next start takes the set up again.
  bool guastoArchivio = false;
  try {
    db::Transaction tx(CorsiDB);
    for (const TabellaDaCaricare& t : insieme) {
      // Files stay in the program folder until the commit: one loaded already is not loaded again.
      const QString reale = txt::resolvePath(t.file);
      if (reale.isEmpty() || fileCaricati.contains(reale)) continue;
      CaricaTabellaDaFile(variante, avanzamento, t.file, t.tabella, t.numCampi, t.chiavi, &guastoArchivio);
      fileCaricati << reale;
      caricate << &t;
    }
    tx.commit();
  } catch (const plat::RuntimeError& e) {
    if (!db::isStorageFailure(e)) flag.rimuovi();
    throw;
  } catch (...) {
    if (!guastoArchivio) flag.rimuovi();
    throw;
  }
  flag.rimuovi();
  for (const TabellaDaCaricare* t : caricate)
    if (txt::pathExists(t->file)) SpostaFile(t->file, gPathApp + QStringLiteral("Car/") + t->tabella + QStringLiteral(".txt"));
  return std::nullopt;
}

namespace {

// One attempt of the load, under the program folder's lock: the first empty file the user has not
// answered for yet stops it before anything is written.
std::optional<FileVuoto> CaricaSottoBlocco(VarianteCaricamento variante, IAvanzamentoCaricamento& avanzamento,
                                           const QStringList& passati, const txt::StandingFiles* attesi,
                                           bool& sostituiti) {
  RiprendiScarichiInterrotti();
  sostituiti = attesi && !attesi->unchanged();
  if (sostituiti) return std::nullopt;
  FlagTabelle flag;
  if (!flag.rileva(QStringLiteral("Quendral - Aggiornamento tabelle"))) return std::nullopt;
  gModoInstallazione = flag.installazione();
  try {
    if (variante == VarianteCaricamento::Avvio) {
      MostraFinestraAvvio(avanzamento, gModoInstallazione);
    }
    if (passati.isEmpty()) ui::service().setWaitCursor(true);
    QList<TabellaDaCaricare> insieme;
    db::Catalog catalogo = CorsiDB.catalog();
    QStringList tabelle = catalogo.tables();
    std::sort(tabelle.begin(), tabelle.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
    for (const QString& tabella : tabelle) {
      const QString file = gPathApp + tabella + QStringLiteral(".txt");
      if (!txt::pathExists(file)) continue;
      QStringList chiavi;
      for (const QString& colonna : catalogo.primaryKey(tabella))
        chiavi << colonna + (TipoCampoTesto(tabella, colonna) == QLatin1String("STR") ? QStringLiteral("='")
                                                                                       : QStringLiteral("="));
      insieme.append({file, tabella, static_cast<int>(catalogo.columns(tabella).size()), chiavi});
    }
    return CaricaInsiemeTabelle(flag, variante, avanzamento, insieme, passati);
  } catch (const plat::RuntimeError& e) {
    // A walk that failed is not taken up at every start either, unless the disk or the database
    // failed: then the next start takes it up.
    if (!db::isStorageFailure(e)) flag.rimuovi();
    throw;
  }
}

}  // namespace

bool CaricaTabelleDecodifica(VarianteCaricamento variante, IAvanzamentoCaricamento& avanzamento,
                             const txt::StandingFiles* attesi, const IntornoDomanda& intorno) {
  // A set a download left half in place would load part new, part old; one running now, the same.
  // The user is asked about an empty file between two attempts, never while the lock is held.
  bool sostituiti = false;
  try {
    CaricaChiedendoDeiVuoti([&](const QStringList& passati) {
      return ConBloccoCartella(
          [&] { return CaricaSottoBlocco(variante, avanzamento, passati, attesi, sostituiti); });
    }, intorno);
  } catch (const plat::RuntimeError& e) {
    ErroreCaricamento(e);
  }
  return !sostituiti;
}
