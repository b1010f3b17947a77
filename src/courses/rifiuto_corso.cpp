/*
 * Turns the name of a window control into the refusal shown for it, reads values to store out of
 * their text, and puts a refusal on the window. A reading passes its text to a parser; when that
 * returns false, it throws CorsoRifiutato with the Rifiuto that ValoreNonValido builds from the
 * label table. MostraRifiuto takes a finished Rifiuto and applies it. The control name links the
 * steps: it selects label and tab, and it is where the focus goes.
 */
#include "courses/rifiuto_corso.h"

#include "courses/importi.h"
#include "courses/operazioni_corsi.h"

namespace {

struct Etichetta {
  const char* controllo;
  const char* nome;
  int scheda;
};

// What a refused value is called in its message, and where its control is.
constexpr Etichetta kEtichette[] = {
    {"cmbCompoResp", "COMPONENTE RESPONSABILE", kSchedaAzione},
    {"txtQuali", "QUALIFICA", kSchedaAzione},
    {"CmbTipologia", "TIPOLOGIA", kSchedaAzione},
    {"cmbDest(0)", "DESTINATARI", kSchedaParametri},
    {"cmbScol", "SCOLARITA'", kSchedaParametri},
    {"cmbOra", "ORARIO", kSchedaParametri},
    {"txtNumAll", "ALLIEVI PREVISTI", kSchedaParametri},
    {"txtNumCFU", "CREDITI FORMATIVI", kSchedaParametri},
    {"cmbDurata", "DURATA (in anni)", kSchedaParametri},
    {"txtTotIter", "TOTALE ORE", kSchedaParametri},
    {"txtParam202(0)", "SPESE di PREPARAZIONE", kSchedaSpese},
    {"txtParam221(0)", "parametro 'A1' delle spese FORMAZIONE SPECIALISTICA", kSchedaSpese},
    {"txtParam75(0)", "parametro 'A1' delle spese TUTORING INDIVIDUALIZZATO", kSchedaSpese},
    {"txtNumOre221(0)", "numero di ore della spesa FORMAZIONE SPECIALISTICA", kSchedaSpese},
    {"txtNumOre75(0)", "numero di ore della spesa TUTORING INDIVIDUALIZZATO", kSchedaSpese},
    {"txt70(0)", "importo a) Preparazione", kSchedaSpese},
    {"txt71(0)", "importo b) Realizzazione", kSchedaSpese},
    {"txt72(0)", "importo c) Diffusione risultati", kSchedaSpese},
    {"txt73(0)", "importo d) Direzione e controllo", kSchedaSpese},
    {"txt74(0)", "importo e) Indiretti", kSchedaSpese},
    {"txt70P(0)", "percentuale a) Preparazione", kSchedaSpese},
    {"txt71P(0)", "percentuale b) Realizzazione", kSchedaSpese},
    {"txt72P(0)", "percentuale c) Diffusione risultati", kSchedaSpese},
    {"txt73P(0)", "percentuale d) Direzione e controllo", kSchedaSpese},
    {"txt74P(0)", "percentuale e) Indiretti", kSchedaSpese},
    {"lblTotAnno(0)", "totale della annualità", kSchedaSpese},
    {"txtDelegaDescrizione", "DESCRIZIONE DELLA DELEGA", kSchedaDelega},
    {"txtDelegaMotivazioni", "MOTIVAZIONI DELLA DELEGA", kSchedaDelega},
};

}  // namespace

// The comparison is exact, index included, so a name must be spelled as in the table. The label is
// decoded as UTF-8 because "annualità" holds an accented letter.
Rifiuto ValoreNonValido(const QString& controllo) {
  for (const Etichetta& e : kEtichette) {
    if (controllo == QLatin1String(e.controllo))
      return {QStringLiteral("Il valore indicato per %1 non è valido.").arg(QString::fromUtf8(e.nome)), ui::vbCritical,
              QStringLiteral("Verifica dati"), controllo, e.scheda};
  }
  // A control without a table row still gets a refusal, under its own name and on the first tab:
  // "txt70(1)" lands here, since only "txt70(0)" is listed.
  return {QStringLiteral("Il valore indicato per %1 non è valido.").arg(controllo), ui::vbCritical,
          QStringLiteral("Verifica dati"), controllo, kSchedaAzione};
}

// The "(0)" suffix makes the name match the table's first-year rows.
QString ControlloSpesa(Campo campo) { return QString::fromLatin1(NomeControllo(campo)) + QStringLiteral("(0)"); }

double ImportoDi(const QString& testo, const QString& controllo) {
  double v = 0;
  if (!LeggiImporto(testo, v)) throw CorsoRifiutato(ValoreNonValido(controllo));
  return v;
}

qint32 InteroDi(const QString& testo, const QString& controllo) {
  qint32 v = 0;
  if (!LeggiIntero(testo, v)) throw CorsoRifiutato(ValoreNonValido(controllo));
  return v;
}

namespace {

// Shared body of OreDi and PercentualeDi, which differ only in the parser passed in. The starting
// 0 never reaches the caller on a refusal, because the throw comes first.
int Intero(bool (*leggi)(const QString&, int&), const QString& testo, const QString& controllo) {
  int valore = 0;
  if (!leggi(testo, valore)) throw CorsoRifiutato(ValoreNonValido(controllo));
  return valore;
}

}  // namespace

int OreDi(const QString& testo, const QString& controllo) { return Intero(LeggiOre, testo, controllo); }
int PercentualeDi(const QString& testo, const QString& controllo) { return Intero(LeggiPercentuale, testo, controllo); }

// The pointer is reset first because SalvaCorso runs its checks under the hourglass. An empty
// fuoco skips only the focus; the tab is still selected.
void MostraRifiuto(OperazioniCorsi& finestra, const Rifiuto& rifiuto) {
  ui::service().resetCursor();
  ui::MsgBox(rifiuto.messaggio, ui::vbOKOnly + rifiuto.icona, rifiuto.titolo);
  if (!rifiuto.fuoco.isEmpty()) finestra.Fuoco(rifiuto.fuoco);
  finestra.SelezionaScheda(rifiuto.scheda);
}
