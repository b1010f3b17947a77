/*
 * Turns the current split line into typed column values and puts them into a database row, guided
 * by constant layout tables. A layout entry names the column, the slot of gCampi it reads, the
 * conversion and the rule for a row already stored. ValoreColonna does the conversion, while
 * Scrivi and Unisci walk a layout and reach the row through callbacks, so that a recordset and a
 * table writer share the same rules. The line must be split into gCampi and the row made current
 * before a write or a merge; the code here sets values and neither adds nor saves the row.
 */
#include "dataupdate/tracciati_registro.h"

#include <algorithm>
#include <vector>

#include "dataupdate/registro_db.h"
#include "dataupdate/registro_file.h"
#include "platform/db/recordset.h"
#include "platform/db/table_writer.h"

namespace {

using T = TipoColonna;

constexpr ColonnaRegistro testo(const char16_t* colonna, int campo, int misura) {
  return {colonna, T::Testo, campo, misura};
}
// Serves the kinds that need nothing but a field, Intero unless another is given.
constexpr ColonnaRegistro numero(const char16_t* colonna, int campo, T tipo = T::Intero) {
  return {colonna, tipo, campo};
}
// The arguments come as start, then width, the reverse of the order in the structure. With
// 25031960 in field 8, the three birth date entries of kCorsiOper take 25 (from 1, two
// characters), 03 (from 3, two) and 1960 (from 5, four).
constexpr ColonnaRegistro parte(const char16_t* colonna, int campo, int da, int misura) {
  return {colonna, T::Parte, campo, misura, da};
}
// One entry uses two slots, the prefix in campoPrefisso and the number in the next one: Tel in
// kCorsiCompo names field 8 and also reads field 9.
constexpr ColonnaRegistro telefono(const char16_t* colonna, int campoPrefisso, int limite) {
  return {colonna, T::Telefono, campoPrefisso, limite};
}
constexpr ColonnaRegistro grezzo(const char16_t* colonna, int campo) { return {colonna, T::Grezzo, campo}; }
constexpr ColonnaRegistro vuoto(const char16_t* colonna) { return {colonna, T::Vuoto}; }
// The -1, 0 and 1 only repeat the defaults of campo, misura and da, to reach the position of the
// fixed text.
constexpr ColonnaRegistro fisso(const char16_t* colonna, const char16_t* valore) {
  return {colonna, T::Fisso, -1, 0, 1, valore};
}
constexpr ColonnaRegistro nullo(const char16_t* colonna) { return {colonna, T::Null}; }

// Operators: an update refreshes the identification, fills the legal representative and the
// registration where nothing is stored, and leaves what the operator sheet writes.
const ColonnaRegistro kCorsiOper[] = {
    testo(u"GrupOpe", 0, 1),
    numero(u"Operatore", 1),
    testo(u"Denominazione", 2, 100),
    testo(u"TipoOper", 3, kLunghezzaTipoOper),
    testo(u"CodFisc", 4, 16),
    testo(u"LegNome", 5, 35).seVuota(50),
    testo(u"LegComNasc", 6, 30).seVuota(),
    testo(u"LegProvNasc", 7, 2).seVuota(),
    parte(u"LegGGNasc", 8, 1, 2).seVuota(),
    parte(u"LegMMNasc", 8, 3, 2).seVuota(),
    parte(u"LegAAAANasc", 8, 5, 4).seVuota(),
    testo(u"ProvCCIAA", 9, 2).seVuota(),
    testo(u"CodCCIAA", 10, 7).seVuota(),
    testo(u"AnnoCCIAA", 11, 4).seVuota(),
    numero(u"AttEcono", 12),
    vuoto(u"ContABI").lascia(),
    vuoto(u"ContDesBanca").lascia(),
    vuoto(u"ContAge").lascia(),
    vuoto(u"ContIndirAge").lascia(),
    vuoto(u"ContNumCC").lascia(),
    vuoto(u"ContIntCC").lascia(),
    vuoto(u"DomPrece").lascia(),
    vuoto(u"AAAAPrece").lascia(),
    vuoto(u"GGPrece").lascia(),
    vuoto(u"MMPrece").lascia(),
    vuoto(u"ATIATS").lascia().soloAllInstallazione(),
    vuoto(u"NominativoReferente").lascia(),
    vuoto(u"CodFiscaleReferente").lascia(),
};

// No entry carries a rule for stored rows, so a merge would replace all six columns. The VAT
// number comes from field 13, one past the last field kCorsiOper reads.
const ColonnaRegistro kOperatori[] = {
    testo(u"GrupOpe", 0, 1),       numero(u"Operatore", 1), testo(u"Denominazione", 2, 100),
    testo(u"TipoOper", 3, kLunghezzaTipoOper), testo(u"CodFisc", 4, 16),  testo(u"PartitaIVA", 13, 11),
};

// Components: an update keeps what the users typed in the contact columns.
const ColonnaRegistro kCorsiCompo[] = {
    testo(u"GrupOpe", 0, 1),
    numero(u"Operatore", 1),
    numero(u"Componente", 2, T::Intero16),
    testo(u"TipoCompo", 3, 2),
    testo(u"Denominazione", 4, 100),
    testo(u"CodComune", 5, 6).seNonVuoto(),
    testo(u"Cap", 6, 5).seNonVuoto(),
    testo(u"Indirizzo", 7, 50).seNonVuoto(),
    vuoto(u"Pref").lascia(),
    telefono(u"Tel", 8, 13).seVuota(),
    vuoto(u"PrefFax").lascia(),
    telefono(u"Fax", 10, 15).seVuota(),
    testo(u"StatoEstero", 12, 30).seVuota(),
    testo(u"CittaEstero", 13, 30).seVuota(),
    testo(u"Email", 14, 80).seVuota(),
    vuoto(u"Riferimento").lascia(),
    vuoto(u"MA_nCert").lascia(),
    vuoto(u"MB_nCert").lascia(),
    vuoto(u"MC_nCert").lascia(),
    vuoto(u"MIO_nCert").lascia(),
    vuoto(u"tAD_nCert").lascia(),
    vuoto(u"tD_nCert").lascia(),
    vuoto(u"tH_nCert").lascia(),
    vuoto(u"tFAD_nCert").lascia(),
    vuoto(u"tINN_nCert").lascia(),
};

// The district code takes the number a field begins with (nothing reads it): the fax prefix at the
// first installation, the foreign state at an update.
const ColonnaRegistro kComponenti[] = {
    testo(u"GrupOpe", 0, 1),
    numero(u"Operatore", 1),
    numero(u"Componente", 2, T::Intero16),
    testo(u"Denominazione", 4, 100),
    testo(u"CodComune", 5, 6),
    numero(u"Cod_Quartiere", 10, T::NumeroIniziale).inAggiornamentoDa(12),
    testo(u"Indirizzo", 7, 50),
};

// SedeOcc is written with a new row and left alone by a merge. In a merge the address,
// municipality and postal code change only when the file brings a value, while the phone numbers
// go only where none is stored.
const ColonnaRegistro kCorsiSediOcc[] = {
    numero(u"SedeOcc", 0).lascia(),
    testo(u"Denominazione", 1, 100),
    testo(u"Indirizzo", 2, 50).seNonVuoto(),
    testo(u"CodComune", 3, 6).seNonVuoto(),
    testo(u"Cap", 4, 5).seNonVuoto(),
    vuoto(u"Pref").lascia(),
    telefono(u"Tel", 5, 13).seVuota(),
    vuoto(u"PrefFax").lascia(),
    telefono(u"Fax", 7, 15).seVuota(),
    fisso(u"TipoCompo", u"UO"),
};

// Email and Riferimento have no field in the file and keep the default rule, so a merge through
// this layout would overwrite them too, unlike the contact columns marked with lascia elsewhere.
const ColonnaRegistro kCorsiSediOccUtil[] = {
    testo(u"GrupOpe", 0, 1), numero(u"Operatore", 1), numero(u"Componente", 2, T::Intero16),
    numero(u"SedeOcc", 3),   vuoto(u"Email"),          vuoto(u"Riferimento"),
};

// PrecCorsi takes all but the last column.
const ColonnaRegistro kPercMod[] = {
    numero(u"IdAttivitaPrec", 0),
    testo(u"GrupOpe", 1, 1),
    numero(u"Operatore", 2),
    numero(u"Componente", 3, T::Intero16),
    numero(u"SedeOcc", 4, T::InteroONull),
    numero(u"ProgrAttivitaPrec", 5, T::Intero16),
    testo(u"AnnoInizioPrec", 6, 4),
    numero(u"AccPrec", 7, T::Byte),
    testo(u"Denomina", 8, 100),
    testo(u"GrupOpeAtt", 9, 1),
    numero(u"OperatoreAtt", 10),
    grezzo(u"CodAsse", 11),
    grezzo(u"CodMisura", 12),
    grezzo(u"CodAzione", 13),
    grezzo(u"AnnGest", 14),
};

// Without the component the site moves to field 2, where kCorsiSediOccUtil has it in field 3. The
// two codes skip the whole-number conversion, so text that is not a number raises no error in
// ValoreColonna.
const ColonnaRegistro kUtilizzoScaricato[] = {
    testo(u"GrupOpe", 0, 1), grezzo(u"Operatore", 1), grezzo(u"SedeOcc", 2),
    vuoto(u"Email"),         vuoto(u"Riferimento"),              vuoto(u"Accreditamento"),
};

// Columns of the older operator routine besides the operator layout.
const ColonnaRegistro kScaricatoAggiunte[] = {
    fisso(u"Corrispondenza", u"0"), nullo(u"PERS_Form_Dip_M"),  nullo(u"PERS_Form_Dip_F"),
    nullo(u"PERS_Form_Cons_M"),     nullo(u"PERS_Form_Cons_F"), nullo(u"PERS_SF_Dip_M"),
    nullo(u"PERS_SF_Dip_F"),        nullo(u"PERS_SF_Cons_M"),   nullo(u"PERS_SF_Cons_F"),
    nullo(u"PERS_AAmm_Dip_M"),      nullo(u"PERS_AAmm_Dip_F"),  nullo(u"PERS_AAmm_Cons_M"),
    nullo(u"PERS_AAmm_Cons_F"),
};

}  // namespace

// These functions return views over constant arrays that last as long as the program, so a caller
// may keep them without copying.
Tracciato TracciatoCorsiOper() { return kCorsiOper; }
Tracciato TracciatoOperatori() { return kOperatori; }
Tracciato TracciatoCorsiCompo() { return kCorsiCompo; }
Tracciato TracciatoComponenti() { return kComponenti; }
Tracciato TracciatoCorsiSediOcc() { return kCorsiSediOcc; }
Tracciato TracciatoCorsiSediOccUtil() { return kCorsiSediOccUtil; }
// Drops the last entry by position, leaving 14 of the 15. AnnGest must stay at the end of
// kPercMod, and a column added after it would put AnnGest into PrecCorsi.
Tracciato TracciatoPrecCorsi() { return Tracciato(kPercMod).first(std::size(kPercMod) - 1); }
Tracciato TracciatoPercMod() { return kPercMod; }
Tracciato TracciatoUtilizzoScaricato() { return kUtilizzoScaricato; }

// The vector is built on the first call and must stay static, because the span returned points
// into it.
Tracciato TracciatoOperatoreScaricato() {
  // The operator layout up to the bank and previous-application columns, its numbers as the field
  // texts, then the routine's own columns.
  static const std::vector<ColonnaRegistro> tracciato = [] {
    std::vector<ColonnaRegistro> t;
    // Each entry is taken by value, so changing its kind below leaves kCorsiOper as it is.
    for (ColonnaRegistro c : kCorsiOper) {
      // The cut is made by name, so a column added to kCorsiOper before ATIATS also enters this
      // layout, and one added after it does not. The view compares the characters, since equal
      // literals need not share an address.
      if (std::u16string_view(c.colonna) == u"ATIATS") break;
      // This touches Operatore and AttEcono, the two Intero entries before the cut.
      if (c.tipo == T::Intero) c.tipo = T::Grezzo;
      t.push_back(c);
    }
    t.insert(t.end(), std::begin(kScaricatoAggiunte), std::end(kScaricatoAggiunte));
    return t;
  }();
  return tracciato;
}

QVariant ValoreColonna(const ColonnaRegistro& c, Scrittura modo) {
  // Zero is a valid field, so the test is for a value not below 0 and -1 means no separate field.
  // Cod_Quartiere reads field 10 at the installation and field 12 in an update.
  const int campo = modo == Scrittura::Aggiornamento && c.campoAggiornamento >= 0 ? c.campoAggiornamento : c.campo;
  switch (c.tipo) {
    case T::Testo: return ValoreTesto(campo, c.misura);
    case T::Intero: return CampoIntero(campo);
    case T::Intero16: return CampoIntero(campo, kMin16, kMax16);
    case T::Byte: return CampoIntero(campo, 0, 255);
    case T::InteroONull: return CampoInteroONull(campo);
    case T::Grezzo: return CampoGrezzo(campo);
    case T::Telefono: return CampoTelefono(campo, campo + 1, c.misura);
    case T::Parte: return ParteCampo(campo, c.da, c.misura);
    case T::NumeroIniziale: return NumeroIniziale(campo);
    case T::Vuoto: return QStringLiteral("");
    case T::Fisso: return QString::fromUtf16(c.fisso);
    // Leaves the switch for the invalid QVariant below, which stands for no value.
    case T::Null: break;
  }
  return QVariant();
}

namespace {

// The layout's columns on a row: imposta(i, value) writes column i, vuota(i) tells whether it is
// Null or empty.
template <class Imposta>
void Scrivi(Tracciato tracciato, Scrittura modo, Imposta imposta) {
  for (size_t i = 0; i < tracciato.size(); ++i) {
    const ColonnaRegistro& c = tracciato[i];
    // The column is skipped before its field is converted, so the row keeps what it has there. The
    // rule for stored rows is not looked at here: a plain write also sets the columns marked
    // Lascia.
    if (c.soloInstallazione && modo != Scrittura::Installazione) continue;
    imposta(i, ValoreColonna(c, modo));
  }
}

// The merge does not look at soloInstallazione; ATIATS stays untouched because it is also marked
// Lascia. A column left alone is never converted, so a bad number in its field raises no error.
template <class Vuota, class Imposta>
void Unisci(Tracciato tracciato, Vuota vuota, Imposta imposta) {
  for (size_t i = 0; i < tracciato.size(); ++i) {
    const ColonnaRegistro& c = tracciato[i];
    switch (c.suPresente) {
      case SuRigaPresente::Lascia: break;
      case SuRigaPresente::Sostituisce: imposta(i, ValoreColonna(c, Scrittura::Aggiornamento)); break;
      case SuRigaPresente::SeNonVuoto: {
        QVariant v = ValoreColonna(c, Scrittura::Aggiornamento);
        if (!VuotoONull(v)) imposta(i, std::move(v));
        break;
      }
      case SuRigaPresente::SeVuota:
        // The stored value is tested first, so the field is converted only when it is needed.
        if (vuota(i)) {
          // The width is changed on a copy because the layout is constant and shared. LegNome is
          // cut to 35 characters in a plain write and to 50 when it fills a stored row; a width of
          // 0 keeps the usual one.
          ColonnaRegistro riempita = c;
          if (c.misuraSuPresente > 0) riempita.misura = c.misuraSuPresente;
          imposta(i, ValoreColonna(riempita, Scrittura::Aggiornamento));
        }
        break;
    }
  }
}

}  // namespace

void ScriviRiga(db::Recordset& rs, Tracciato tracciato, Scrittura modo) {
  Scrivi(tracciato, modo, [&](size_t i, const QVariant& v) { rs.setValue(tracciato[i].colonna, v); });
}

void UnisciRiga(db::Recordset& rs, Tracciato tracciato) {
  Unisci(
      tracciato, [&](size_t i) { return VuotoONull(rs.value(tracciato[i].colonna)); },
      [&](size_t i, const QVariant& v) { rs.setValue(tracciato[i].colonna, v); });
}

// Only a reference to the writer and a view of the layout are kept, so both must outlive this
// object. The -1 marks a column not yet looked up.
ScritturaTracciato::ScritturaTracciato(db::TableWriter& rs, Tracciato tracciato)
    : rs_(rs), tracciato_(tracciato), indici_(tracciato.size(), -1) {}

int ScritturaTracciato::indice(size_t colonna) {
  // The reference points into the cache, so the position found is stored there directly. If
  // resolve throws, the entry stays at -1 and a later call looks again.
  int& i = indici_[colonna];
  if (i < 0) i = rs_.resolve(tracciato_[colonna].colonna);
  return i;
}

void ScritturaTracciato::scrivi(Scrittura modo) {
  Scrivi(tracciato_, modo, [&](size_t i, QVariant&& v) { rs_.setValue(indice(i), std::move(v)); });
}

// Columns marked Lascia are never looked up, so a merge does not need the table to have them.
void ScritturaTracciato::unisci() {
  Unisci(
      tracciato_, [&](size_t i) { return rs_.isNullOrEmpty(indice(i)); },
      [&](size_t i, QVariant&& v) { rs_.setValue(indice(i), std::move(v)); });
}
