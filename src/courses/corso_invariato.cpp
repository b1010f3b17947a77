/*
 * Compares what the window shows with the stored course and stops at the first difference. The
 * course row comes from the caller's recordset, while the cost row and the questionnaire answers
 * are read from the database when their turn comes. The small comparison functions each hold one
 * rule for Null, blank and unreadable text, so choosing one for a column also chooses what counts
 * as a change. Values have to be formatted as AggControl shows them, or an untouched course would
 * seem changed.
 */
#include "courses/corso_invariato.h"

#include "courses/chiave_corso.h"
#include "courses/importi.h"
#include "courses/operazioni_corsi.h"
#include "courses/risposte_chk.h"
#include "courses/valori_corso.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/text_helpers.h"

namespace {

// The list text before its first double blank.
QString CodiceDoppioSpazio(const QString& voce) { return voce.section(QStringLiteral("  "), 0, 0).trimmed(); }

// An exact comparison, blanks and case included; a Null column matches whatever the box holds.
bool TestoUguale(const QString& testo, const QVariant& colonna) {
  return colonna.isNull() || testo == colonna.toString();
}

// A box read as a whole number against a number column; a box that is no number differs.
bool NumeroUguale(const QString& testo, const QVariant& colonna) {
  if (colonna.isNull()) return true;
  qint32 n = 0;
  return LeggiIntero(testo, n) && n == colonna.toLongLong();
}

bool SpuntaUguale(int spunta, const QVariant& colonna) {
  // Only 1 counts as ticked, while any non-zero column does, so a tick of 1 equals a stored -1.
  return colonna.isNull() || (spunta == 1) == (colonna.toLongLong() != 0);
}

// A list whose text is a code: not compared while blank; Null reads as 0.
bool CodiceUguale(const QString& codice, const QString& voce, const QVariant& colonna) {
  // The whole entry is tested, not the code: an entry with text whose code does not read as a
  // number goes on and counts as a difference.
  if (voce.isEmpty()) return true;
  double n = 0;
  return LeggiImporto(codice, n) && n == (colonna.isNull() ? 0 : colonna.toDouble());
}

bool SpeseInvariate(db::Connection& c, const CourseValues& v) {
  const PreventivoSpese& s = v.spese;
  db::Recordset rs(&c);
  QVariantList p;
  rs.open(QStringLiteral("SELECT * FROM CorsiPropSpese WHERE ") +
              (gFiltroCorso && db::eq(QStringLiteral("ProgrAnno"), 1)).toSql(p),
          p);
  // Without a cost row there is nothing to compare with, so each field that a new estimate starts
  // with must be empty for the course to count as unchanged.
  if (rs.eof()) {
    for (const SpesaIniziale& iniziale : SpeseIniziali())
      if (!s.Testo(iniziale.campo).isEmpty()) return false;
    return true;
  }
  auto importo = [&](Campo campo, QStringView colonna) {
    const QVariant valore = rs.value(colonna);
    // The stored amount is put in its display form and compared as text, so decimals lost in the
    // display are no change: a stored 10.004 shows two decimals and still matches.
    return valore.isNull() || TestoImporto(valore.toDouble()) == s.Testo(campo);
  };
  // Hours that are no whole number differ from any stored hours.
  auto ore = [&](Campo campo, QStringView colonna) {
    const QVariant valore = rs.value(colonna);
    int n = 0;
    return valore.isNull() || (LeggiOre(s.Testo(campo), n) && n == valore.toLongLong());
  };
  // Of the items 70 to 74 only the percentages are compared, in the loop below, and not their
  // amounts.
  if (!importo(Campo::Param202, u"Param202") || !importo(Campo::Param221, u"Param221") ||
      !ore(Campo::NumOre221, u"NumOre221") || !importo(Campo::Param75, u"Param75") || !ore(Campo::NumOre75, u"NumOre75"))
    return false;
  const Campo percentuali[] = {Campo::P70, Campo::P71, Campo::P72, Campo::P73, Campo::P74};
  for (int i = 0; i < 5; ++i) {
    const QString colonna = QStringLiteral("Param7%1P").arg(i);
    // The column is read with rs.text, as the loading does, so both sides have the same form. An
    // empty QVariant is passed for Null to keep the rule of TestoUguale, because the text alone
    // would be "" and would differ from a filled box.
    if (!TestoUguale(s.Testo(percentuali[i]), rs.value(colonna).isNull() ? QVariant() : QVariant(rs.text(colonna))))
      return false;
  }
  return true;
}

bool RisposteInvariate(db::Connection& c, const CourseValues& v) {
  const ChiaveCorso corso = ChiaveCorso::Mostrato(v);
  for (const RispostaChk& r : v.questionario) {
    if (r.tag.isEmpty()) continue;
    // An answer with no stored row gives no value and is passed over, even if its box is ticked.
    const std::optional<bool> memorizzata = RispostaMemorizzata(c, corso, gProv, r.tag);
    if (memorizzata && r.valore != (*memorizzata ? 1 : 0)) return false;
  }
  return true;
}

}  // namespace

bool CorsoInvariato(db::Connection& c, const CourseValues& v, const StatoCorsi& stato, const db::Recordset& corso) {
  if (stato.NuovoCorso) return false;
  const QVariant compoResp = corso.value(u"CompoResp");
  // The code is taken from the first three characters: an entry beginning "7  " gives "7". Null is
  // compared as "", so choosing a component where none was stored is a change.
  if (v.cmbCompoResp.left(3).trimmed() != (compoResp.isNull() ? QString() : compoResp.toString().trimmed())) return false;
  if (!TestoUguale(v.txtQuali, corso.value(u"DesQualif"))) return false;
  if (!TestoUguale(CodiceDoppioSpazio(v.cmbAsse), corso.value(u"CodAsse"))) return false;
  if (!TestoUguale(CodiceDoppioSpazio(v.cmbMisura), corso.value(u"CodMisura"))) return false;
  if (!TestoUguale(CodiceDoppioSpazio(v.cmbAzione), corso.value(u"CodAzione"))) return false;
  const QVariant tipologia = corso.value(u"CodTipologia");
  // When a typology is stored, a window without a typology code counts as changed.
  if (!tipologia.isNull() && (!v.codTipologia || *v.codTipologia != tipologia.toLongLong())) return false;
  for (int k = 0; k < v.cmbDest.size(); ++k) {
    const QString voce = v.cmbDest[k];
    // Here the code ends at the first single blank; entry 0 is compared with CodDest1.
    if (!CodiceUguale(EstraiParte(voce, QStringLiteral(" "), 0), voce, corso.value(QStringLiteral("CodDest%1").arg(k + 1))))
      return false;
  }
  if (!CodiceUguale(CodiceScolarita(v.cmbScol), v.cmbScol, corso.value(u"CodScol"))) return false;
  // The timetable code is the first character of the entry.
  if (!CodiceUguale(v.cmbOra.left(1), v.cmbOra, corso.value(u"CodOra"))) return false;
  if (!NumeroUguale(v.txtNumAll, corso.value(u"NumAll")) || !NumeroUguale(v.txtNumCFU, corso.value(u"NumCFU")) ||
      !NumeroUguale(v.spese.Testo(Campo::TotIter), corso.value(u"TotOreIter")) ||
      !NumeroUguale(v.cmbDurata, corso.value(u"DurataTotIter")))
    return false;
  // Costs are compared only for a stored course, the same condition under which AggControl loads
  // them.
  if (stato.CorsoSalvato && !SpeseInvariate(c, v)) return false;
  if (!RisposteInvariate(c, v)) return false;
  if (!SpuntaUguale(v.chkPO_1, corso.value(u"PO_1")) || !SpuntaUguale(v.chkCO_1, corso.value(u"CO_1")) ||
      !SpuntaUguale(v.chkM1, corso.value(u"M1")) || !SpuntaUguale(v.chkM2, corso.value(u"M2")) ||
      !SpuntaUguale(v.chkM3, corso.value(u"M3")))
    return false;
  if (!TestoUguale(RispostaOpzione(v.OptPartner), corso.value(u"Partner"))) return false;
  if (!TestoUguale(RispostaOpzione(v.OptDelega), corso.value(u"Delega"))) return false;
  return TestoUguale(v.txtDelegaDescrizione, corso.value(u"DelegaDescrizione")) &&
         TestoUguale(v.txtDelegaMotivazioni, corso.value(u"DelegaMotivazioni"));
}

bool CorsoInvariato(OperazioniCorsi& finestra) {
  return CorsoInvariato(CorsiDB, finestra.Valori(), finestra.Stato(), DE.rs(u"QryCorsi"));
}
