#pragma once
// The layouts of the register files: for each table a file feeds, its columns in the order the
// loaders write them, each with the field it comes from (a slot of gCampi), its width, its kind
// and what an update does with it when the row is already stored. The loaders write register rows
// only through these tables.
#include <QVariant>
#include <span>
#include <vector>

namespace db {
class Recordset;
class TableWriter;
}  // namespace db

enum class TipoColonna {
  Testo,           // the field cut to `misura` characters and trimmed
  Intero,          // a whole number (32-bit)
  Intero16,        // a whole number (16-bit)
  Byte,            // a whole number from 0 to 255
  InteroONull,     // Null for an empty field, else Intero
  Grezzo,          // the field exactly as split
  Telefono,        // prefix in `campo`, number in `campo` + 1, joined within `misura`
  Parte,           // `misura` characters of the trimmed field from character `da` (from 1), trimmed
  NumeroIniziale,  // the number the field begins with, blanks ignored; 0 without one
  Vuoto,           // the empty text
  Fisso,           // the text `fisso`
  Null,            // no value
};

// What an update does with a column of a row already stored.
enum class SuRigaPresente {
  Sostituisce,  // the file's value
  SeNonVuoto,   // the file's value when it is not empty
  SeVuota,      // the file's value where the stored one is Null or empty
  Lascia,       // nothing
};

struct ColonnaRegistro {
  const char16_t* colonna;
  TipoColonna tipo;
  int campo = -1;
  int misura = 0;
  int da = 1;
  const char16_t* fisso = nullptr;
  SuRigaPresente suPresente = SuRigaPresente::Sostituisce;
  int misuraSuPresente = 0;        // width when an update fills a stored row, when it differs
  int campoAggiornamento = -1;     // field an update reads, when it differs
  bool soloInstallazione = false;  // written by the first installation only

  constexpr ColonnaRegistro seVuota(int misuraRiempita = 0) const {
    ColonnaRegistro c = *this;
    c.suPresente = SuRigaPresente::SeVuota;
    c.misuraSuPresente = misuraRiempita;
    return c;
  }
  constexpr ColonnaRegistro seNonVuoto() const {
    ColonnaRegistro c = *this;
    c.suPresente = SuRigaPresente::SeNonVuoto;
    return c;
  }
  constexpr ColonnaRegistro lascia() const {
    ColonnaRegistro c = *this;
    c.suPresente = SuRigaPresente::Lascia;
    return c;
  }
  constexpr ColonnaRegistro soloAllInstallazione() const {
    ColonnaRegistro c = *this;
    c.soloInstallazione = true;
    return c;
  }
  constexpr ColonnaRegistro inAggiornamentoDa(int campoAgg) const {
    ColonnaRegistro c = *this;
    c.campoAggiornamento = campoAgg;
    return c;
  }
};

using Tracciato = std::span<const ColonnaRegistro>;

// oper.tx1
Tracciato TracciatoCorsiOper();
Tracciato TracciatoOperatori();
// compo.tx1
Tracciato TracciatoCorsiCompo();
Tracciato TracciatoComponenti();
// sediocc.tx1 and sediutil.tx1
Tracciato TracciatoCorsiSediOcc();
Tracciato TracciatoCorsiSediOccUtil();
// corsipre.tx1 (PrecCorsi) and percmod.tx1 (PercMod, one column more)
Tracciato TracciatoPrecCorsi();
Tracciato TracciatoPercMod();
// The older single-operator routines: an operator file written over a stored row (numbers as the
// field texts, bank columns emptied, staff columns Null), and a use file without the component.
Tracciato TracciatoOperatoreScaricato();
Tracciato TracciatoUtilizzoScaricato();

enum class Scrittura { Installazione, Aggiornamento };

// The value of one column from the current line (gCampi). Errors of the row-building rules
// (13 not a number, 6 out of range) are thrown.
QVariant ValoreColonna(const ColonnaRegistro& c, Scrittura modo);
// Every column of the layout on the current row of a recordset (the single-operator routines), in
// order.
void ScriviRiga(db::Recordset& rs, Tracciato tracciato, Scrittura modo);
// The current line merged into a stored row, each column by its SuRigaPresente.
void UnisciRiga(db::Recordset& rs, Tracciato tracciato);

// A layout written through a load's table writer: each column is found by name once, when it is
// first written (so a column the table lacks fails there, as it would by name), then by position.
class ScritturaTracciato {
 public:
  ScritturaTracciato(db::TableWriter& rs, Tracciato tracciato);
  // ScriviRiga and UnisciRiga on the writer's current row.
  void scrivi(Scrittura modo);
  void unisci();

 private:
  int indice(size_t colonna);
  db::TableWriter& rs_;
  Tracciato tracciato_;
  std::vector<int> indici_;  // -1 until found
};
