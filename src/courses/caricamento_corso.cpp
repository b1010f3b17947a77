/*
 * Fills the course window from the current row of QryCorsi. AggControl runs a fixed series of
 * steps, each wrapped by EseguiConAnomalia so that a failing one can be repeated alone. The first
 * step sets the global course filter, on which the cost row and both grids depend, so it must stay
 * ahead of them. Lists are selected by rebuilding the text of their entry from the stored code and
 * description, and the helpers above AggControl do this for the entries that need a lookup of
 * their own.
 */
#include "courses/caricamento_corso.h"

#include "courses/errori_corso.h"
#include "courses/importi.h"
#include "courses/operazioni_corsi.h"
#include "courses/risposte_chk.h"
#include "courses/voci_corso.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/value_helpers.h"

namespace {

// The separator between code and description. CorsoInvariato cuts several entries at the same two
// blanks to get the code back, so both must change together.
const QString kDue = QStringLiteral("  ");

// A list entry "code  description".
QString VoceCodice(const db::Recordset& rs, QStringView codice, QStringView descrizione) {
  // The result has to match the list's own entry character for character, since the entry is
  // selected by its text.
  return rs.text(codice) + kDue + rs.text(descrizione);
}

// The responsible component's entry, or the blank entry when the register no longer has it.
void MostraCompoResp(OperazioniCorsi& f, const QVariant& compoResp) {
  if (compoResp.isNull()) {
    f.SelezionaIndice(Lista::CompoResp, 0);
    return;
  }
  db::Recordset rs(&CorsiDB);
  rs.open(QStringLiteral("SELECT Denominazione, TipoCompo, Indirizzo FROM CorsiCompo "
                         "WHERE GrupOpe = ? AND Operatore = ? AND Componente = ?"),
          {gGrOpe, OperCorrente(), compoResp});
  if (rs.eof()) {
    f.SelezionaIndice(Lista::CompoResp, 0);
    return;
  }
  f.SelezionaVoce(Lista::CompoResp, VoceCompoResp(NonNull_Str(compoResp).trimmed(), rs.text(u"Denominazione"),
                                                  rs.text(u"TipoCompo"), rs.text(u"Indirizzo")));
}

// Fills each recipient list from its numbered column: list 0 reads CodDest1, list 1 reads
// CodDest2, and so on. A Null code selects index 0 of that list.
void MostraDestinatari(OperazioniCorsi& f, const db::Recordset& corso) {
  for (int i = 0; i < kDestinatari; ++i) {
    const QVariant codice = corso.value(QStringLiteral("CodDest%1").arg(i + 1));
    if (codice.isNull()) {
      f.SelezionaIndice(Lista::Dest, 0, i);
      continue;
    }
    const QVariant descrizione = CorsiDB.scalar(QStringLiteral("SELECT DesDest FROM Destin WHERE CodDest = ?"), {codice});
    // An invalid result means that Destin has no row for the code. It is raised as an error, so
    // that the step ends in the anomaly box instead of showing an incomplete entry.
    if (!descrizione.isValid()) throw db::Error(db::ErrorKind::NoCurrentRow);
    f.SelezionaVoce(Lista::Dest, NonNull_Str(codice) + kDue + NonNull_Str(descrizione), i);
  }
}

// The year-1 cost row. A course stored without it (a program stopped between the insertion and the
// next save) shows the estimate a new course starts with, so that its checks ask for what is missing
// rather than refuse a blank box; nothing is stored until the user saves it.
void MostraSpese(OperazioniCorsi& f) {
  f.AzzeraSpese();
  db::Recordset rs(&CorsiDB);
  QVariantList p;
  // Narrows the current course's filter to year 1. gFiltroCorso must already name the course being
  // shown, or the costs of another one would be read.
  const QString filtro = (gFiltroCorso && db::eq(QStringLiteral("ProgrAnno"), 1)).toSql(p);
  rs.open(QStringLiteral("SELECT * FROM CorsiPropSpese WHERE ") + filtro, p);
  if (rs.eof()) {
    for (const SpesaIniziale& s : SpeseIniziali()) f.ImpostaSpesa(s.campo, QString::fromLatin1(s.testo));
    return;
  }
  // A Null amount gives an empty box, which stays distinct from a stored zero.
  auto importo = [&](const QString& colonna) {
    const QVariant v = rs.value(colonna);
    return v.isNull() ? QString() : TestoImporto(v.toDouble());
  };
  // The amounts as stored, then hours and percentages as plain numbers (which recompute them).
  f.ImpostaSpesa(Campo::Param202, importo(QStringLiteral("Param202")));
  f.ImpostaSpesa(Campo::Param221, importo(QStringLiteral("Param221")));
  f.ImpostaSpesa(Campo::Param75, importo(QStringLiteral("Param75")));
  const Campo importi[] = {Campo::I70, Campo::I71, Campo::I72, Campo::I73, Campo::I74};
  const Campo percentuali[] = {Campo::P70, Campo::P71, Campo::P72, Campo::P73, Campo::P74};
  // The column name is built from the index: i = 2 reads the amount Param72 here and the
  // percentage Param72P in the last loop. The field arrays must therefore keep the order 70 to 74.
  for (int i = 0; i < 5; ++i) f.ImpostaSpesa(importi[i], importo(QStringLiteral("Param7%1").arg(i)));
  f.ImpostaSpesa(Campo::NumOre221, rs.text(u"NumOre221"));
  f.ImpostaSpesa(Campo::NumOre75, rs.text(u"NumOre75"));
  for (int i = 0; i < 5; ++i) f.ImpostaSpesa(percentuali[i], rs.text(QStringLiteral("Param7%1P").arg(i)));
}

// Closes and opens a grid's recordset on the course, its rows found by their key alone. Only the
// course's rows are read, so that showing a course costs the same however many the table holds.
void CollegaGriglia(OperazioniCorsi& f, Griglia griglia, const char* comando, const char* ordine) {
  db::Recordset& rs = DE.rs(QString::fromLatin1(comando));
  // Filter and sort are set before the recordset is opened again, and one left open by the
  // previous course is closed first. The grid is bound last, when the rows of the new course are
  // there.
  rs.setFilter(gFiltroCorso);
  rs.setSort(QString::fromLatin1(ordine));
  if (rs.isOpen()) rs.close();
  rs.openWhere(gFiltroCorso);
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
  f.CollegaGriglia(griglia);
}

}  // namespace

// Needs QryCorsi placed on the course to show, and CorsoSalvato already set by the caller, because
// that flag decides whether the cost boxes are loaded.
void AggControl(OperazioniCorsi& f) {
  const db::Recordset& corso = DE.rs(u"QryCorsi");
  // Wraps one step. A repeat runs only the step that failed, and what earlier steps put in the
  // window stays. The step runs before passo returns, so its lambda may capture locals by
  // reference. CancellaAnomalia::Corso makes the deletion offered by the box cover every row of
  // the number, not just this Accorp.
  auto passo = [&f](const std::function<void()>& p) {
    EseguiConAnomalia(f, QStringLiteral("AggControl"), CancellaAnomalia::Corso, p);
  };
  ui::service().setWaitCursor(true);
  passo([&] { ImpostaCorsoCorrente(corso.text(u"Corso"), corso.text(u"Accorp")); });
  passo([&] { f.ImpostaCorsoMostrato(corso.text(u"Corso"), corso.text(u"Accorp")); });
  passo([&] {
    const QVariant compoResp = corso.value(u"CompoResp");
    // A printed application leaves the enabled state of the component list as it is; otherwise the
    // list is enabled only when the course has a component stored.
    if (!gDomandaStampata) f.AbilitaCompoResp(!compoResp.isNull());
    MostraCompoResp(f, compoResp);
  });
  passo([&] {
    f.ImpostaTesto(Testo::Quali, corso.text(u"DesQualif"));
    f.ImpostaTesto(Testo::LblQuali, corso.text(u"DesQualif"));
  });
  // Axis, activity and action go from the top of the cascade down. A lower list selected earlier
  // would be refilled by the selection above it and lose its entry.
  passo([&] { f.SelezionaVoce(Lista::Asse, VoceCodice(corso, u"CodAsse", u"DesAsse")); });
  passo([&] { f.SelezionaVoce(Lista::Misura, VoceCodice(corso, u"CodMisura", u"DesMisura")); });
  passo([&] { f.SelezionaVoce(Lista::Azione, VoceCodice(corso, u"CodAzione", u"DesAzione")); });
  // The typology entry is its description alone, so it is not built with VoceCodice.
  passo([&] { f.SelezionaVoce(Lista::Tipologia, corso.text(u"DesTipologia")); });
  passo([&] { MostraDestinatari(f, corso); });
  passo([&] { f.SelezionaVoce(Lista::Scol, VoceCodice(corso, u"CodScol", u"DesScol")); });
  passo([&] { f.SelezionaVoce(Lista::Ora, VoceCodice(corso, u"CodOra", u"DesOra")); });
  passo([&] {
    f.ImpostaTesto(Testo::NumAll, corso.text(u"NumAll"));
    f.ImpostaTesto(Testo::NumCFU, corso.text(u"NumCFU"));
    // The total hours are a column of the course row but are shown through the estimate, so they
    // are set even when no cost row is loaded.
    f.ImpostaSpesa(Campo::TotIter, corso.text(u"TotOreIter"));
    f.SelezionaVoce(Lista::Durata, corso.text(u"DurataTotIter"));
  });
  // For a course not yet stored the cost boxes keep what they show.
  if (f.Stato().CorsoSalvato) passo([&] { MostraSpese(f); });
  passo([&] { CaricaChk(f); });
  passo([&] {
    const struct {
      Spunta spunta;
      const char16_t* colonna;
    } spunte[] = {{Spunta::PO_1, u"PO_1"}, {Spunta::CO_1, u"CO_1"}, {Spunta::M1, u"M1"}, {Spunta::M2, u"M2"},
                  {Spunta::M3, u"M3"}};
    // Every non-zero number ticks the box, so a stored -1 shows as 1 just as a stored 1 does.
    for (const auto& s : spunte) f.ImpostaSpunta(s.spunta, NonNull_Num(corso.value(s.colonna)) != 0 ? 1 : 0);
  });
  passo([&] {
    // The two options are set separately, so a column holding neither S nor N leaves both off
    // instead of keeping the previous course's answer.
    f.ImpostaOpzione(Opzione::Partner, 0, corso.text(u"Partner") == QLatin1String("S"));
    f.ImpostaOpzione(Opzione::Partner, 1, corso.text(u"Partner") == QLatin1String("N"));
  });
  passo([&] { CollegaGriglia(f, Griglia::Partner, "CorsiPartner", "Denominazione"); });
  passo([&] {
    f.ImpostaOpzione(Opzione::Delega, 0, corso.text(u"Delega") == QLatin1String("S"));
    f.ImpostaOpzione(Opzione::Delega, 1, corso.text(u"Delega") == QLatin1String("N"));
  });
  passo([&] {
    f.ImpostaSpunta(Spunta::Sel, 0);
    CollegaGriglia(f, Griglia::SottoVoci, "QryCorsiSottoVociSpesa", "VoceSpesa");
  });
  passo([&] {
    f.ImpostaTesto(Testo::DelegaDescrizione, corso.text(u"DelegaDescrizione"));
    f.ImpostaTesto(Testo::DelegaMotivazioni, corso.text(u"DelegaMotivazioni"));
  });
  ui::service().resetCursor();
  // Comes after the steps that fill hours, costs and grids, so that it works on the values of the
  // new course.
  passo([&] { f.IniSpese(); });
  if (!gDomandaStampata) passo([&] { f.BloccaComboAzione(); });
}
