/*
 * Turns what the course window shows into column lists and saves them. Two tables say which
 * columns are written and where each value comes from; LeggiRigheCorso walks them and fits each
 * value to its column, so a bad entry is refused before a transaction starts. AggQuery drives the
 * save: it reads once, then repeats a transaction that writes the course row, the answers and the
 * parameters of merged courses until it commits, the numbers run out or the user cancels. The
 * window receives a new number only after the commit.
 */
#include "courses/registrazione_corso.h"

#include <QCoreApplication>
#include <QStringList>

#include "courses/accorpati.h"
#include "courses/errori_corso.h"
#include "courses/importi.h"
#include "courses/numerazione_corsi.h"
#include "courses/operazioni_corsi.h"
#include "courses/rifiuto_corso.h"
#include "courses/risposte_chk.h"
#include "courses/valori_corso.h"
#include "platform/db/connection.h"
#include "platform/db/convert.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/errore_imprevisto.h"
#include "shared/guid.h"

namespace {

// A list code as a small number: "" for a blank entry gives no number.
QVariant Codice(const QString& codice, const char* controllo) {
  // The control name goes along so that a code that is not a number can be refused for its
  // control.
  return InteroDi(codice, QString::fromLatin1(controllo));
}

// One column of the course row: leggi takes the value out of the window's values, controllo is the
// name a refusal reports. The readers capture nothing, which lets them be stored as plain function
// pointers.
struct LetturaColonna {
  const char* colonna;
  const char* controllo;
  QVariant (*leggi)(const CourseValues&);
};

// The course row, in the order the record is written.
const LetturaColonna kCorso[] = {
    {"CompoResp", "cmbCompoResp",
     [](const CourseValues& v) {
       // The code is cut from the first three characters, so "12 Sede" gives "12"; an empty entry
       // skips the conversion and stores Null.
       return v.cmbCompoResp.isEmpty() ? QVariant() : Codice(v.cmbCompoResp.left(3).trimmed(), "cmbCompoResp");
     }},
    {"DesQualif", "txtQuali", [](const CourseValues& v) { return QVariant(v.txtQuali); }},
    {"CodAsse", "cmbAsse", [](const CourseValues& v) { return QVariant(CodiceVoce(v.cmbAsse)); }},
    {"CodMisura", "cmbMisura", [](const CourseValues& v) { return QVariant(CodiceVoce(v.cmbMisura)); }},
    {"CodAzione", "cmbAzione", [](const CourseValues& v) { return QVariant(CodiceVoce(v.cmbAzione)); }},
    {"CodTipologia", "CmbTipologia",
     [](const CourseValues& v) { return v.codTipologia ? QVariant(*v.codTipologia) : QVariant(); }},
    {"CodDest1", "cmbDest(0)",
     [](const CourseValues& v) {
       // value(0) yields an empty string when the list has no entries, so a missing recipient
       // becomes Null instead of a read past the end.
       return v.cmbDest.value(0).isEmpty() ? QVariant() : Codice(CodiceVoce(v.cmbDest.value(0)), "cmbDest(0)");
     }},
    {"CodScol", "cmbScol", [](const CourseValues& v) { return Codice(CodiceScolarita(v.cmbScol), "cmbScol"); }},
    {"CodOra", "cmbOra", [](const CourseValues& v) { return Codice(v.cmbOra.left(1), "cmbOra"); }},
    {"NumAll", "txtNumAll", [](const CourseValues& v) { return QVariant(InteroDi(v.txtNumAll, "txtNumAll")); }},
    {"NumCFU", "txtNumCFU", [](const CourseValues& v) { return QVariant(InteroDi(v.txtNumCFU, "txtNumCFU")); }},
    {"TotOreIter", "txtTotIter",
     [](const CourseValues& v) { return QVariant(InteroDi(v.spese.Testo(Campo::TotIter), "txtTotIter")); }},
    {"DurataTotIter", "cmbDurata", [](const CourseValues& v) { return QVariant(InteroDi(v.cmbDurata, "cmbDurata")); }},
    {"PO_1", "chkPO_1", [](const CourseValues& v) { return QVariant(v.chkPO_1 == 1 ? 1 : 0); }},
    {"CO_1", "chkCO_1", [](const CourseValues& v) { return QVariant(v.chkCO_1 == 1 ? 1 : 0); }},
    {"M1", "chkM1", [](const CourseValues& v) { return QVariant(v.chkM1 == 1 ? 1 : 0); }},
    {"M2", "chkM2", [](const CourseValues& v) { return QVariant(v.chkM2 == 1 ? 1 : 0); }},
    {"M3", "chkM3", [](const CourseValues& v) { return QVariant(v.chkM3 == 1 ? 1 : 0); }},
    {"Partner", "OptPartner(0)", [](const CourseValues& v) { return QVariant(RispostaOpzione(v.OptPartner)); }},
    {"Delega", "OptDelega(0)", [](const CourseValues& v) { return QVariant(RispostaOpzione(v.OptDelega)); }},
    {"DelegaDescrizione", "txtDelegaDescrizione", [](const CourseValues& v) { return QVariant(v.txtDelegaDescrizione); }},
    {"DelegaMotivazioni", "txtDelegaMotivazioni", [](const CourseValues& v) { return QVariant(v.txtDelegaMotivazioni); }},
};

// How the text of a cost box is parsed: LeggiRigheCorso picks ImportoDi, OreDi or PercentualeDi by
// it.
enum class Lettura { Importo, Ore, Percentuale };

// The year-1 cost row after its key, in the order of the statement.
const struct {
  // Column and field names do not always agree (Param70 reads I70, Param70P reads P70), so a new
  // row needs its pair set with care.
  const char* colonna;
  Campo campo;
  Lettura lettura;
} kSpese[] = {
    {"Param202", Campo::Param202, Lettura::Importo},  {"Param221", Campo::Param221, Lettura::Importo},
    {"NumOre221", Campo::NumOre221, Lettura::Ore},    {"Param75", Campo::Param75, Lettura::Importo},
    {"NumOre75", Campo::NumOre75, Lettura::Ore},      {"Param70", Campo::I70, Lettura::Importo},
    {"Param70P", Campo::P70, Lettura::Percentuale},   {"Param71", Campo::I71, Lettura::Importo},
    {"Param71P", Campo::P71, Lettura::Percentuale},   {"Param72", Campo::I72, Lettura::Importo},
    {"Param72P", Campo::P72, Lettura::Percentuale},   {"Param73", Campo::I73, Lettura::Importo},
    {"Param73P", Campo::P73, Lettura::Percentuale},   {"Param74", Campo::I74, Lettura::Importo},
    {"Param74P", Campo::P74, Lettura::Percentuale},
};

// The value as its column stores it; one that does not fit is refused for its control.
QVariant PerColonna(db::Connection& c, const QString& tabella, const QString& colonna, const QVariant& valore,
                    const QString& controllo) {
  for (const db::ColumnInfo& info : c.columnsOf(tabella)) {
    // Names are compared without case, so the spelling in the tables above may differ from the
    // database in that respect.
    if (info.name.compare(colonna, Qt::CaseInsensitive) != 0) continue;
    try {
      return db::convertForColumn(valore, info.type, colonna);
    } catch (const db::Error&) {
      // The conversion error becomes a refusal, so AggQuery shows it against its control and
      // offers no Retry, which would only fail again on the same value.
      throw CorsoRifiutato(ValoreNonValido(controllo));
    }
  }
  // A column that columnsOf does not list lets its value through unconverted.
  return valore;
}

// Segnaposti(3) gives "?, ?, ?". The callers pass the size of the parameter list, so marks and
// bound values agree in number.
QString Segnaposti(qsizetype n) {
  QStringList s;
  for (qsizetype i = 0; i < n; ++i) s << QStringLiteral("?");
  return s.join(QStringLiteral(", "));
}

// Keeps the order of the list, which is also the order the values are bound in; sorting here would
// put values under the wrong columns.
QStringList Nomi(const Colonne& colonne) {
  QStringList n;
  for (const Colonna& c : colonne) n << c.nome;
  return n;
}

}  // namespace

// The first value that does not convert ends the reading with its exception, so the caller never
// gets a partly filled result.
RigheCorso LeggiRigheCorso(db::Connection& c, const CourseValues& valori, bool conSpese) {
  RigheCorso righe;
  const QString corsiProp = QStringLiteral("CorsiProp");
  for (const LetturaColonna& l : kCorso) {
    const QString colonna = QString::fromLatin1(l.colonna), controllo = QString::fromLatin1(l.controllo);
    righe.corso.append({colonna, PerColonna(c, corsiProp, colonna, l.leggi(valori), controllo)});
  }
  // Without cost rows the boxes of kSpese are not parsed at all, so their contents cannot refuse
  // the save.
  if (!conSpese) return righe;
  const QString spese = QStringLiteral("CorsiPropSpese");
  for (const auto& s : kSpese) {
    const QString colonna = QString::fromLatin1(s.colonna), controllo = ControlloSpesa(s.campo);
    const QString testo = valori.spese.Testo(s.campo);
    const QVariant valore = s.lettura == Lettura::Importo ? QVariant(ImportoDi(testo, controllo))
                            : s.lettura == Lettura::Ore   ? QVariant(OreDi(testo, controllo))
                                                          : QVariant(PercentualeDi(testo, controllo));
    righe.spese.append({colonna, PerColonna(c, spese, colonna, valore, controllo)});
  }
  return righe;
}

std::optional<QString> RegistraNuovoCorso(db::Connection& c, const ChiaveCorso& chiave, const Colonne& corso) {
  db::Transaction t(c);
  const std::optional<QString> numero = ProgrCorso(c, chiave.Domanda());
  // Leaving without a commit undoes the transaction, and the empty result tells the caller that no
  // number was left.
  if (!numero) return std::nullopt;
  // Six key values in the order of the column list; Accorp "0" marks a main course. With the 22
  // columns of kCorso that makes 28 values and 28 marks.
  QVariantList p{chiave.numDoma, chiave.grupOpe, chiave.operatore, chiave.sede, *numero, QStringLiteral("0")};
  for (const Colonna& col : corso) p << col.valore;
  c.execute(QStringLiteral("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, %1) "
                           "VALUES (%2)")
                .arg(Nomi(corso).join(QStringLiteral(", ")), Segnaposti(p.size())),
            p);
  t.commit();
  return numero;
}

void RegistraCorso(db::Connection& c, const ChiaveCorso& chiave, const Colonne& corso, const Colonne* spese) {
  db::Transaction t(c);
  QStringList assegna;
  QVariantList p;
  for (const Colonna& col : corso) {
    assegna << col.nome + QStringLiteral(" = ?");
    p << col.valore;
  }
  // The key values are added after the column values because the WHERE marks follow the SET marks
  // in the statement.
  const QString riga = chiave.Riga().toSql(p);
  if (c.execute(QStringLiteral("UPDATE CorsiProp SET %1 WHERE %2").arg(assegna.join(QStringLiteral(", ")), riga), p) == 0)
    throw db::Error(db::ErrorKind::RowChanged);
  // The cost rows are replaced rather than updated, so it does not matter whether a year-1 row
  // existed. A null spese leaves them untouched.
  if (spese) {
    p.clear();
    c.execute(QStringLiteral("DELETE FROM CorsiPropSpese WHERE ") + chiave.Numero().toSql(p), p);
    // Here the site comes second, unlike in the CorsiProp insert. With the 15 columns of kSpese
    // and the Guid last, 7 + 15 + 1 = 23 values are bound.
    p = {chiave.numDoma, chiave.sede, chiave.grupOpe, chiave.operatore, chiave.corso, chiave.accorp, 1};
    for (const Colonna& col : *spese) p << col.valore;
    p << NuovoGuid();
    c.execute(QStringLiteral("INSERT INTO CorsiPropSpese (NumDoma, SedeInteressata, GrupOpe, Operatore, Corso, Accorp, "
                             "ProgrAnno, %1, Guid) VALUES (%2)")
                  .arg(Nomi(*spese).join(QStringLiteral(", ")), Segnaposti(p.size())),
              p);
  }
  t.commit();
}

bool AggQuery(OperazioniCorsi& finestra) {
  ui::service().setWaitCursor(true);
  QCoreApplication::processEvents();
  finestra.MostraAvanzamento(0);
  const StatoCorsi stato = finestra.Stato();
  // Rounding has to come before Valori is read, or the unrounded estimate would be saved.
  if (stato.CorsoSalvato) finestra.ArrotondaSpese();
  const CourseValues valori = finestra.Valori();
  const ChiaveCorso chiave = ChiaveCorso::Mostrato(valori);
  // Puts the window back to normal before a message box or the return; the bar runs on to 100 only
  // when the course was written.
  auto fine = [&finestra](bool avanza) {
    if (avanza) {
      for (int valore = 93; valore <= 100; ++valore) finestra.MostraAvanzamento(valore);
    }
    finestra.NascondiAvanzamento();
    ui::service().resetCursor();
  };

  RigheCorso righe;
  try {
    righe = LeggiRigheCorso(CorsiDB, valori, stato.CorsoSalvato);
  } catch (const CorsoRifiutato& r) {
    fine(false);
    MostraRifiuto(finestra, r.rifiuto);
    return false;
  }
  finestra.MostraAvanzamento(26);

  bool esauriti = false, annullato = false;
  std::optional<QString> numero;
  // Left by a break when the course is committed, no number is free or the user cancels; after an
  // error that is to be retried, the whole transaction runs again.
  for (;;) {
    // The error box is titled by the step that failed: the course row, its answers, its merged courses.
    QString titolo = QStringLiteral("AggQuery");
    CancellaAnomalia cancella = CancellaAnomalia::Corso;
    try {
      // Spans the row, the answers and the merged courses, so a failure in a later step also
      // undoes the earlier ones.
      db::Transaction t(CorsiDB);
      // Copied anew on each pass, so a number taken in a rolled back attempt is not carried into
      // the next.
      ChiaveCorso scritto = chiave;
      if (stato.NuovoCorso) {
        const std::optional<QString> nuovo = RegistraNuovoCorso(CorsiDB, chiave, righe.corso);
        if (!nuovo) {
          esauriti = true;
          break;
        }
        // The answers below must be stored under the number just assigned, not under the key the
        // window showed.
        scritto.corso = *nuovo;
        scritto.accorp = QStringLiteral("0");
      } else {
        RegistraCorso(CorsiDB, chiave, righe.corso, stato.CorsoSalvato ? &righe.spese : nullptr);
      }
      titolo = QStringLiteral("SalvaChk");
      cancella = CancellaAnomalia::CorsoEAccorp;
      SalvaRisposte(CorsiDB, scritto, gProv, valori.questionario);
      if (!stato.NuovoCorso) {
        titolo = QStringLiteral("AggQueryAcc");
        if (EsistonoAccorpati(CorsiDB, scritto)) CopiaParametriAccorpati(CorsiDB, scritto);
      }
      titolo = QStringLiteral("AggQuery");
      cancella = CancellaAnomalia::Corso;
      t.commit();
      // Set only after the commit, so a failed attempt leaves it empty and the window keeps no
      // number.
      if (stato.NuovoCorso) numero = scritto.corso;
      break;
    } catch (const plat::RuntimeError& e) {
      // Rolled back before the box: nothing of the save is written, and no lock is held meanwhile.
      // Only a course row gone meanwhile is an anomaly of the stored course. Any other error (a full
      // disk, say) left it intact: the box names the error, Retry writes the whole save again, and
      // Cancel gives the save up with the window as the user left it.
      if (e.number() == db::kErrRowChanged) {
        AnomaliaCorso(e, titolo, cancella, valori.lblCorso, valori.lblAccorp);
      } else if (!ChiediRiprova(e.number(), e.description(), titolo)) {
        annullato = true;
        break;
      }
    }
  }
  if (numero) finestra.ImpostaCorsoMostrato(*numero, QStringLiteral("0"));
  fine(!esauriti && !annullato);
  if (esauriti) {
    ui::MsgBox(TestoNumeriEsauriti(), ui::vbCritical, QStringLiteral("Inserimento Corso"));
    return false;
  }
  return !annullato;
}
