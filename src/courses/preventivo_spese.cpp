/*
 * Keeps the estimate as texts and recomputes it as a chain. Imposta stores one text and calls the
 * calculation that depends on that field, which writes its result through Imposta again. A changed
 * rate thus runs through line total, year total, total to split, the five amounts and the rounding
 * rest, while a percentage enters at the split. Hours also feed the hours frame. The chain ends
 * because the amounts and TotIter start nothing further.
 */
#include "courses/preventivo_spese.h"

#include <algorithm>

#include "courses/errori_corso.h"
#include "courses/importi.h"
#include "platform/runtime_error.h"
#include "platform/text/rounding.h"

namespace {

struct InfoCampo {
  Campo campo;
  const char* controllo;
  const char* testoIniziale;  // the design text
};

// In the order of Campo.
constexpr InfoCampo kCampi[] = {
    {Campo::Param202, "txtParam202", ""},     {Campo::Param2124, "txtParam2124", ""},
    {Campo::Param221, "txtParam221", ""},     {Campo::NumOre221, "txtNumOre221", ""},
    {Campo::NumAll221, "txtNumAll221", "1\r\n"}, {Campo::Tot215, "lblTot215", "0"},
    {Campo::Param75, "txtParam75", ""},       {Campo::NumOre75, "txtNumOre75", ""},
    {Campo::NumAll75, "txtNumAll75", "1\r\n"}, {Campo::Tot75, "lblTot75", "0"},
    {Campo::TotAnno, "lblTotAnno", "0"},
    {Campo::P70, "txt70P", ""}, {Campo::P71, "txt71P", ""}, {Campo::P72, "txt72P", ""},
    {Campo::P73, "txt73P", ""}, {Campo::P74, "txt74P", ""},
    {Campo::I70, "txt70", ""},  {Campo::I71, "txt71", ""},  {Campo::I72, "txt72", ""},
    {Campo::I73, "txt73", ""},  {Campo::I74, "txt74", ""},
    {Campo::Tot, "lblTot", "0"},
    {Campo::TotIter, "txtTotIter", ""}, {Campo::OreFormazione, "txtOreFormazione", ""},
    {Campo::OreTutoring, "txtOreTutoring", ""},
};
constexpr int kVoci = 5;  // the items a) to e)

constexpr int Indice(Campo c) { return static_cast<int>(c); }
// Relies on P70 to P74 standing side by side in Campo, in the order of the items: voce 1 gives
// P71. Importo needs the same of I70 to I74.
constexpr Campo Percentuale(int voce) { return static_cast<Campo>(Indice(Campo::P70) + voce); }
constexpr Campo Importo(int voce) { return static_cast<Campo>(Indice(Campo::I70) + voce); }
// True for the hours frame, which has one text per course; its fields must therefore stay last in
// Campo, from TotIter on.
constexpr bool DelCorso(Campo c) { return Indice(c) >= Indice(Campo::TotIter); }

// Catches a field added without its row. It compares the count only, so the order of the rows has
// to be kept by hand: NomeControllo picks a row by position.
static_assert(std::size(kCampi) == Indice(Campo::OreTutoring) + 1);

}  // namespace

const char* NomeControllo(Campo campo) { return kCampi[Indice(campo)].controllo; }

std::span<const SpesaIniziale> SpeseIniziali() {
  static constexpr SpesaIniziale kIniziali[] = {
      {Campo::Param202, "0,00"}, {Campo::Param2124, "0,00"}, {Campo::Param221, "0,00"}, {Campo::NumOre221, "0"},
      {Campo::Param75, "0,00"},  {Campo::NumOre75, "0"},     {Campo::P70, "0"},         {Campo::P71, "0"},
      {Campo::P72, "0"},         {Campo::P73, "0"},         {Campo::P74, "0"},
  };
  // The table is static, so the span stays valid after the return.
  return kIniziali;
}

PreventivoSpese::PreventivoSpese() {
  for (const InfoCampo& info : kCampi) {
    // The design texts are written through Rif, not Imposta, so no calculation runs while other
    // fields are still unset.
    for (int anno = 0; anno < (DelCorso(info.campo) ? 1 : kAnni); ++anno)
      Rif(info.campo, anno) = QString::fromLatin1(info.testoIniziale);
  }
}

// The one place that knows where a text is kept: OreTutoring is the third hours field and lands in
// ore_[2], whatever the year. For the other fields a year outside the frames makes at() throw.
QString& PreventivoSpese::Rif(Campo campo, int anno) {
  if (DelCorso(campo)) return ore_[Indice(campo) - Indice(Campo::TotIter)];
  return anni_.at(anno)[Indice(campo)];
}

const QString& PreventivoSpese::Testo(Campo campo, int anno) const {
  return const_cast<PreventivoSpese*>(this)->Rif(campo, anno);
}

// Every write raises the change of its control, equal text or not: the chain gives the same texts
// again, and a cleared estimate shows 0,00 everywhere.
void PreventivoSpese::Imposta(Campo campo, int anno, const QString& testo) {
  // Stored first, because the calculations below read the new text back through Testo.
  Rif(campo, anno) = testo;
  switch (campo) {
    case Campo::Param221:
    case Campo::NumAll221:
      CalcolaTotFormazione(anno);
      break;
    case Campo::NumOre221:
      CalcolaTotFormazione(anno);
      Imposta(Campo::OreFormazione, 0, TestoNumero(OreIntere(Testo(Campo::NumOre221, 0))));
      break;
    case Campo::Param75:
      CalcolaTotTutoring(anno);
      break;
    case Campo::NumOre75: {
      CalcolaTotTutoring(anno);
      double ore = 0;
      // A frame whose hours were never written holds an empty text and adds 0.
      for (int a = 0; a < kAnni; ++a) ore += OreIntere(Testo(Campo::NumOre75, a));
      Imposta(Campo::OreTutoring, 0, TestoNumero(ore));
      break;
    }
    case Campo::Param202:
    case Campo::Param2124:
    case Campo::Tot215:
    case Campo::Tot75:
      CalcolaTotAnno(anno);
      break;
    case Campo::TotAnno:
      AggiornaTotPreventivo(anno);
      break;
    case Campo::Tot:
    case Campo::P70:
    case Campo::P71:
    case Campo::P72:
    case Campo::P73:
    case Campo::P74:
      CalcolaImportiPercentuali(anno);
      break;
    case Campo::OreFormazione:
    case Campo::OreTutoring:
      CalcolaTotOreIter();
      break;
    default:
      break;
  }
}

// Students times (hours times rate): the students are never written, so in effect rate times hours.
void PreventivoSpese::TotaleRiga(Campo tariffa, Campo ore, Campo allievi, Campo totale, int anno) {
  const double t = ImportoOZero(Testo(tariffa, anno));
  const double h = OreIntere(Testo(ore, anno));
  // Rate "10,50", hours "20" and students "1\r\n" give 1 * (20 * 10.5), written as "210,00";
  // writing the total sets off the year total.
  Imposta(totale, anno, TestoImporto(InteroOZero(Testo(allievi, anno)) * (h * t)));
}

void PreventivoSpese::CalcolaTotFormazione(int anno) {
  TotaleRiga(Campo::Param221, Campo::NumOre221, Campo::NumAll221, Campo::Tot215, anno);
}

void PreventivoSpese::CalcolaTotTutoring(int anno) {
  TotaleRiga(Campo::Param75, Campo::NumOre75, Campo::NumAll75, Campo::Tot75, anno);
}

void PreventivoSpese::CalcolaTotAnno(int anno) {
  double totale = 0;
  // The line totals are read back from their texts, already rounded to two decimals, so the year
  // total agrees with the lines shown.
  for (Campo c : {Campo::Param202, Campo::Param2124, Campo::Tot215, Campo::Tot75})
    totale += ImportoOZero(Testo(c, anno));
  Imposta(Campo::TotAnno, anno, TestoImporto(totale));
}

void PreventivoSpese::AggiornaTotPreventivo(int anno) {
  Imposta(Campo::Tot, anno, TestoImporto(ImportoOZero(Testo(Campo::TotAnno, anno))));
}

void PreventivoSpese::CalcolaImportiPercentuali(int anno) {
  const double totale = ImportoOZero(Testo(Campo::Tot, anno));
  for (int v = 0; v < kVoci; ++v)
    Imposta(Importo(v), anno, TestoImporto(totale * PercentualeIntera(Testo(Percentuale(v), anno)) / 100));
  // Has to follow the loop, since the rest is measured against all five new amounts. The loop has
  // just overwritten b), so an earlier rest does not pile up.
  ArrotondaSpese();
}

// A year with an empty percentage or amount is not ready to be balanced; frames still holding
// their design texts are passed over this way.
bool PreventivoSpese::AnnoCompleto(int anno) const {
  for (int v = 0; v < kVoci; ++v)
    if (Testo(Percentuale(v), anno).isEmpty() || Testo(Importo(v), anno).isEmpty()) return false;
  return true;
}

void PreventivoSpese::ArrotondaSpese() {
  double durata = 0;
  // With no duration chosen the text is no number, and the amounts stay as the split left them.
  if (!LeggiImporto(durata_, durata)) return;
  // A duration longer than the year frames stops at the last frame.
  const double ultimo = std::min<double>(txt::roundHalfEven(durata - 1), kAnni - 1);
  // Duration "1" covers year 0 only, "5" stops at year 2, and "0" gives -1, so no year is visited.
  for (int anno = 0; anno <= ultimo; ++anno) {
    if (!AnnoCompleto(anno)) continue;
    double percentuali = 0, importi = 0;
    for (int v = 0; v < kVoci; ++v) {
      percentuali += PercentualeIntera(Testo(Percentuale(v), anno));
      importi += ImportoOZero(Testo(Importo(v), anno));
    }
    // Below or above 100 the difference is a share not yet assigned, not a rounding rest, and must
    // not end up in b).
    if (percentuali != 100) continue;
    // Total "100,10" split 33, 33, 34, 0, 0 gives 33,03 + 33,03 + 34,03 = 100,09; the rest 0,01
    // makes b) 33,04. A second run then finds a rest of 0, so repeating it changes nothing.
    const double resto = txt::roundHalfEven(ImportoOZero(Testo(Campo::Tot, anno)) - importi, 2);
    Imposta(Campo::I71, anno, TestoImporto(ImportoOZero(Testo(Campo::I71, anno)) + resto));
  }
}

void PreventivoSpese::CalcolaTotOreIter() {
  const double ore = InteroOZero(Testo(Campo::OreTutoring)) + ImportoOZero(Testo(Campo::OreFormazione));
  Imposta(Campo::TotIter, 0, TestoNumero(ore));
}

void PreventivoSpese::AzzeraSpese() {
  for (Campo c : {Campo::TotIter, Campo::OreFormazione, Campo::OreTutoring}) Imposta(c, 0, QStringLiteral("0"));
  // The student boxes are left out on purpose of the sums: their "1" is a factor of each line
  // total, and an empty text there would count as 0 and hold the totals at zero.
  for (Campo c : {Campo::Param202, Campo::Param2124, Campo::Param221, Campo::NumOre221, Campo::Param75,
                  Campo::NumOre75})
    Imposta(c, 0, QString());
  for (int v = 0; v < kVoci; ++v) Imposta(Percentuale(v), 0, QStringLiteral("0"));
}

SchedeSpese PreventivoSpese::IniSpese(bool nessunCorso, bool nuovoCorso,
                                       const std::function<bool()>& nessunaSpesaAnno1) {
  // A course being entered goes on even when no stored course is shown.
  if (nessunCorso && !nuovoCorso) return SchedeSpese::Invariate;
  if (durata_.isEmpty()) return SchedeSpese::Spente;
  try {
    if (nuovoCorso && nessunaSpesaAnno1()) {
      for (const SpesaIniziale& s : SpeseIniziali()) Imposta(s.campo, 0, QString::fromLatin1(s.testo));
    }
  } catch (const plat::RuntimeError& e) {
    // The failure is reported but does not change the answer: the first-year tab is still made
    // available, without the defaults.
    MsgErroreCorsi(QStringLiteral("IniSpese"), e);
  }
  return SchedeSpese::PrimoAnno;
}

void InviaNebrix(QString&, QString&) {}
