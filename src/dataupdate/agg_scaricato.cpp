// Older routines for register data downloaded for one operator. Nothing calls them: the first
// installation and the update use the loaders of each file.
#include <memory>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "platform/db/recordset.h"
#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"
#include "shared/de.h"

// The operator last written by ScriviOperatoreScaricato, together with the code below. Each line
// of the file overwrites both, so after a file with several operators they hold the last one.
QString mGrupOpeScaricato;
qint32 mOperatoreScaricato = 0;

namespace {

const QString kTitolo = QStringLiteral("Aggiornamento Base Dati");

// The recordset that the table name selects: the named command's, or one of its own over the table
// when no command has that name.
class TabellaScaricata {
 public:
  // Raises NoSuchField when the name is neither a command nor a table; a view counts as not found.
  explicit TabellaScaricata(const QString& nome) : nome_(nome) {
    if (DE.esiste(nome)) {
      // A shared recordset is only borrowed: proprio_ stays null, and chiudi relies on that to
      // choose the way to close.
      rs_ = &ApriCondiviso(nome);
      return;
    }
    // Checked before the name is placed in the SQL text, so only the name of an existing table
    // gets there.
    if (!CorsiDB.catalog().exists(nome) || CorsiDB.catalog().isView(nome))
      throw db::Error(db::ErrorKind::NoSuchField, nome);
    proprio_ = std::make_unique<db::Recordset>(&CorsiDB);
    proprio_->open(QStringLiteral("SELECT * FROM \"%1\"").arg(nome));
    rs_ = proprio_.get();
  }
  db::Recordset& rs() { return *rs_; }
  // Closes by the same route that opened: its own recordset directly, a shared one through
  // ChiudiCondiviso under its name.
  void chiudi() {
    if (proprio_) {
      if (proprio_->isOpen()) proprio_->close();
    } else {
      ChiudiCondiviso(nome_);
    }
  }

 private:
  QString nome_;
  std::unique_ptr<db::Recordset> proprio_;
  // Points either to the shared recordset or to the one held by proprio_; it never owns.
  db::Recordset* rs_ = nullptr;
};

// The operator of the line: the group, and the code as a number (error 13 when it is not one).
db::Filter FiltroOperatore(const QString& codice) {
  // Takes the group from the line just read, so the filter must be built again after each leggi().
  return db::eq(QStringLiteral("GrupOpe"), CampoTesto(0, 1)) &&
         db::eq(QStringLiteral("Operatore"), InteroDaTesto(codice));
}

// Common end of both loaders after an error: commit, message, end of the program. It does not
// return, which is why the catch blocks that call it have nothing after it.
[[noreturn]] void Fallimento(db::Transaction& transazione, const plat::RuntimeError& e, const QString& testo) {
  // What was stored before the error stays stored.
  try {
    // An error in the commit itself is swallowed so that the user still sees the original one.
    transazione.commit();
  } catch (const plat::RuntimeError&) {
  }
  ui::MsgBox(TestoErrore(e) + kACapo + testo, ui::vbCritical, kTitolo);
  ui::EndProgram();
}

// Fills the record the caller has found from the current line of the file; the caller must have a
// current record and call update() afterwards.
void ScriviOperatoreScaricato(db::Recordset& rs) {
  rs.setValue(u"GrupOpe", CampoTesto(0, 1));
  rs.setValue(u"Operatore", CampoGrezzo(1));
  mGrupOpeScaricato = CampoTesto(0, 1);
  mOperatoreScaricato = static_cast<qint32>(CampoIntero(1));
  rs.setValue(u"Denominazione", CampoTesto(2, 100));
  rs.setValue(u"TipoOper", CampoTesto(3, kLunghezzaTipoOper));
  rs.setValue(u"CodFisc", CampoTesto(4, 16));
  rs.setValue(u"LegNome", CampoTesto(5, 35));
  rs.setValue(u"LegComNasc", CampoTesto(6, 30));
  rs.setValue(u"LegProvNasc", CampoTesto(7, 2));
  // One field holds the whole birth date and is cut by start and length: from ddmmyyyy come dd, mm
  // and yyyy.
  rs.setValue(u"LegGGNasc", ParteCampo(8, 1, 2));
  rs.setValue(u"LegMMNasc", ParteCampo(8, 3, 2));
  rs.setValue(u"LegAAAANasc", ParteCampo(8, 5, 4));
  rs.setValue(u"ProvCCIAA", CampoTesto(9, 2));
  rs.setValue(u"CodCCIAA", CampoTesto(10, 7));
  rs.setValue(u"AnnoCCIAA", CampoTesto(11, 4));
  rs.setValue(u"AttEcono", CampoGrezzo(12));
  rs.setValue(u"Corrispondenza", 0);
  // The columns from here on are not taken from the line. They are blanked, so whatever the record
  // held in them before is lost.
  for (const char16_t* colonna : {u"ContABI", u"ContDesBanca", u"ContAge", u"ContIndirAge", u"ContNumCC", u"ContIntCC",
                                  u"DomPrece", u"AAAAPrece", u"GGPrece", u"MMPrece"})
    rs.setValue(colonna, QString(""));
  // These get a null value, not an empty text or a zero.
  for (const char16_t* colonna : {u"PERS_Form_Dip_M", u"PERS_Form_Dip_F", u"PERS_Form_Cons_M", u"PERS_Form_Cons_F",
                                  u"PERS_SF_Dip_M", u"PERS_SF_Dip_F", u"PERS_SF_Cons_M", u"PERS_SF_Cons_F",
                                  u"PERS_AAmm_Dip_M", u"PERS_AAmm_Dip_F", u"PERS_AAmm_Cons_M", u"PERS_AAmm_Cons_F"})
    rs.setValue(colonna, QVariant());
}

}  // namespace

// Reads the file twice. The first pass only looks for operators whose record has Trasmis set, the
// second writes. A single pass would have updated the earlier operators by the time a later one
// stops the load. Returns false after such a stop and true once the whole file is stored; errors
// end the program.
bool AggOperatoreScaricato(const QString& percorsoFile, const QString& tabella) {
  db::Transaction transazione(CorsiDB);
  // Declared outside the try so that the catch block can close it.
  LettoreRegistro file;
  try {
    TabellaScaricata tab(tabella);
    db::Recordset& rs = tab.rs();
    file.apri(percorsoFile);
    MostraFileTabella(percorsoFile, tabella);
    bool esito = true;
    while (esito && file.leggi()) {
      rs.setFilter(FiltroOperatore(CampoTesto(1, 5)));
      // An operator that is not in the table does not stop this pass; the second one deals with
      // it. The test on eof() comes first because there would be no record to read Trasmis from.
      if (!rs.eof() && rs.value(u"Trasmis").toBool()) {
        ui::MsgBox(QStringLiteral("E' stata scaricata una base dati per l'operatore ") + CampoTesto(0, 1) +
                       QStringLiteral(" - ") + CampoGrezzo(1) +
                       QStringLiteral(". Per l'operatore è già stata prodotta la stampa definitiva del modulo di "
                                      "domanda.") +
                       kACapo + QStringLiteral("Non è possibile effettuare l'aggiornamento."),
                   ui::vbCritical | ui::vbOKOnly, kTitolo);
        esito = false;
      }
    }
    // Closed and opened again below, so that the second pass starts from the first line.
    file.chiudi();
    if (!esito) {
      // The recordset may be the shared one, so the filter is removed before it is given back.
      // Nothing has been written at this point.
      rs.clearFilter();
      tab.chiudi();
      return false;
    }

    file.apri(percorsoFile);
    long conteggio = 0;
    MostraConteggio(0, true);
    while (file.leggi()) {
      rs.setFilter(FiltroOperatore(CampoGrezzo(1)));
      if (rs.eof()) {
        // The commit comes before the message and the end of the program, so the operators updated
        // from earlier lines stay stored.
        transazione.commit();
        ui::MsgBox(QStringLiteral("L'operatore specificato nel file relativo all'aggiornamento non") +
                       QStringLiteral(" è presente nella base dati.") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("I files tx1 relativi") +
                       QStringLiteral(" all'aggiornamento non sono relativi alla base dati corrente.") +
                       QStringLiteral("\r\n") + QStringLiteral("Cancellarli e riavviare l'applicativo."),
                   ui::vbCritical | ui::vbOKOnly, QStringLiteral("Files di aggiornamento errati"));
        ui::EndProgram();
      }
      ScriviOperatoreScaricato(rs);
      // Stores the record before the next line changes the filter and with it the current record.
      rs.update();
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    rs.clearFilter();
    tab.chiudi();
    file.chiudi();
    transazione.commit();
    return true;
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    Fallimento(transazione, e, QStringLiteral("durante il caricamento dei dati anagrafici dell' OPERATORE/I"));
  }
}

// Adds one row for each line without looking for an existing one, unlike the operator loader,
// which only updates records already there.
void AggUtilizzoSediOcc(const QString& percorsoFile, const QString& tabella) {
  // A missing file is no error here: the routine leaves before it opens a transaction or the
  // table.
  if (!EsisteFile(percorsoFile)) return;
  db::Transaction transazione(CorsiDB);
  LettoreRegistro file;
  try {
    TabellaScaricata tab(tabella);
    db::Recordset& rs = tab.rs();
    file.apri(percorsoFile);
    MostraFileTabella(percorsoFile, tabella);
    long conteggio = 0;
    while (file.leggi()) {
      rs.addNew();
      rs.setValue(u"GrupOpe", CampoTesto(0, 1));
      rs.setValue(u"Operatore", CampoGrezzo(1));
      rs.setValue(u"SedeOcc", CampoGrezzo(2));
      // The file lines give only the three keys above; these columns start as empty text, not
      // null.
      rs.setValue(u"Email", QString(""));
      rs.setValue(u"Riferimento", QString(""));
      rs.setValue(u"Accreditamento", QString(""));
      rs.update();
      MostraConteggio(++conteggio);
    }
    MostraConteggio(conteggio, true);
    tab.chiudi();
    file.chiudi();
    // Reached only when every line was added. After an error the commit is left to Fallimento,
    // which keeps the rows stored so far.
    transazione.commit();
  } catch (const plat::RuntimeError& e) {
    file.chiudi();
    Fallimento(transazione, e, QStringLiteral("durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI"));
  }
}
