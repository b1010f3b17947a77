/*
 * Tests the operator sheet for changes, checks it before a save and looks up a birthplace; nothing
 * here writes to the database. The change test walks ColonneOperatore, the same list the save
 * writes, so a column added there is compared too. The validation returns at the first broken rule
 * and leaves it to the caller to show the message and move the focus. Its dates go through
 * ControllaData, which reads the boxes with Cifre.
 */
#include "operator/regole_operatore.h"

#include <QDate>

#include "platform/db/connection.h"
#include "platform/runtime_error.h"
#include "shared/text_helpers.h"
#include "shared/value_helpers.h"

namespace {

const QString kVerificaDati = QStringLiteral("Verifica dati");
const QString kVerificaDatiMaiuscolo = QStringLiteral("Verifica Dati");

// How a date of three boxes fares under the platform's date recognition, which also reads a date
// with day and month swapped (and then finds the month out of range).
enum class Data { Valida, NonData, MeseFuori };

// A day, month or year box as a number: digits only, blanks around allowed.
std::optional<int> Cifre(const QString& testo, int massimo) {
  // The length is measured after trimming, so " 5 " fits a limit of 2.
  const QString t = TrimSpazi(testo);
  if (t.isEmpty() || t.size() > massimo) return std::nullopt;
  // isDigit also accepts the digits of other scripts; these lie above '9', so the second test
  // leaves only 0 to 9.
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  // The callers allow at most four digits, so the conversion cannot overflow.
  return t.toInt();
}

// A date left wholly empty is valid, because both dates of the sheet may be missing. With one or
// two boxes filled, Cifre gives nothing for the empty one and the answer is NonData. A box holding
// only blanks is not empty, so it leads to NonData as well.
Data ControllaData(const QString& gg, const QString& mm, const QString& aaaa) {
  if (gg.isEmpty() && mm.isEmpty() && aaaa.isEmpty()) return Data::Valida;
  const std::optional<int> giorno = Cifre(gg, 2), mese = Cifre(mm, 2), anno = Cifre(aaaa, 4);
  if (!giorno || !mese || !anno) return Data::NonData;
  // Two-digit years fall in 1930-2029; dates begin with the year 100.
  const int a = *anno < 30 ? *anno + 2000 : *anno < 100 ? *anno + 1900 : *anno;
  if (QDate(a, *mese, *giorno).isValid()) return Data::Valida;
  // Day 12 and month 31 of 1985 fail above but make 31 December when swapped, so the month is to
  // blame. Day 31 and month 2 fail both ways and fall through to NonData.
  if (QDate(a, *giorno, *mese).isValid()) return Data::MeseFuori;
  return Data::NonData;
}

// A year box read as a whole number is above 1900; a text that is no number fails too.
bool AnnoDopo1900(const QString& testo) {
  try {
    // The number is taken as typed, without the century that ControllaData adds: "98" is 1998
    // there but 98 here, and so not above 1900.
    return ConvertiValore(testo, QStringLiteral("I")).toLongLong() > 1900;
  } catch (const plat::RuntimeError&) {
    return false;
  }
}

}  // namespace

// Stops at the first column that differs. Columns are recognised by the names ColonneOperatore
// gives them, and one without a branch of its own is compared as text.
bool OperatoreInvariato(const ValoriOperatore& v, const ValoreMemorizzato& memorizzato) {
  for (const ColonnaOperatore& c : ColonneOperatore(v)) {
    const QString& nome = c.colonna;
    if (nome == u"GrupOpe" || nome == u"Operatore" || nome == u"CodFisc") continue;
    const QVariant salvato = memorizzato(nome);
    if (nome == u"Corrispondenza") {
      if (c.valore.toLongLong() != NonNull_Num(salvato)) return false;
    } else if (nome == u"AttEcono") {
      // With no activity stored, choosing any item is a change, the empty item is none.
      const int attivita = NonNull_Num(salvato);
      // The sheet can keep a stored code while its list shows the empty item. With 12 stored,
      // idAteco 12 is therefore no change whatever the text says; only with nothing stored does
      // the text decide.
      if (attivita != 0 ? c.valore.toLongLong() != attivita
                        : !EstraiParte(v.cmbAEco, QStringLiteral(" - "), 0).isEmpty())
        return false;
    } else if (nome == u"ATIATS") {
      // The box shows "S" ticked and anything else unticked: only that is compared.
      if ((NonNull_Str(salvato) == u"S") != v.chkATS) return false;
    } else if (c.valore.toString() != NonNull_Str(salvato)) {
      return false;
    }
  }
  return true;
}

// The order of the rules decides which message the user sees when several are broken. The dates
// come before the all-or-none count, so a half-filled previous date is reported as an invalid
// date, not as an incomplete block. Boxes are tested untrimmed, so in the plain required checks
// blanks count as content.
std::optional<ErroreVerifica> VerificaOperatore(const ValoriOperatore& v) {
  if (v.txtDenomi.isEmpty())
    return ErroreVerifica{QStringLiteral("Inserire denominazione operatore"), kVerificaDati, QStringLiteral("txtDenomi"), 0};
  if (v.cmbCorrispondenza.isEmpty())
    return ErroreVerifica{QStringLiteral("Inserire il componente responsabile della corrispondenza"), kVerificaDati,
                          QStringLiteral("cmbCorrispondenza"), 0};
  if (v.txtLegNome.isEmpty())
    return ErroreVerifica{QStringLiteral("Inserire il legale rappresentante"), kVerificaDati,
                          QStringLiteral("txtLegNome"), 0};
  // A birthplace abroad leaves the province box disabled and empty.
  if (!v.txtcomleg.isEmpty() && v.txtProvLegAbilitato && v.txtProvLeg.isEmpty())
    return ErroreVerifica{QStringLiteral("Inserire la provincia di nascita del legale rappresentante"),
                          kVerificaDatiMaiuscolo, QStringLiteral("txtProvLeg"), 0};
  if (!v.txtProvLeg.isEmpty() && v.txtcomleg.isEmpty())
    return ErroreVerifica{QStringLiteral("Inserire il comune di nascita del legale rappresentante"),
                          kVerificaDatiMaiuscolo, QStringLiteral("txtcomleg"), 0};
  // Each filled box adds 1, so only 0 (no registration) and 3 (complete) pass; province and code
  // without the year give 2 and are refused.
  const int cciaa = (v.txtProvCC.isEmpty() ? 0 : 1) + (v.txtCodCC.isEmpty() ? 0 : 1) + (v.txtAnnCC.isEmpty() ? 0 : 1);
  if (cciaa != 0 && cciaa != 3)
    return ErroreVerifica{QStringLiteral("Inserire tutti i dati relativi alla CCIAA"), kVerificaDati,
                          QStringLiteral("txtProvCC"), 1};
  const Data nascita = ControllaData(v.txtGGLeg, v.txtMMLeg, v.txtAALeg);
  if (nascita != Data::Valida)
    return ErroreVerifica{QStringLiteral("Data di nascita del legale\r\nrappresentante non valida"), kVerificaDati,
                          nascita == Data::MeseFuori ? QStringLiteral("txtMMLeg") : QStringLiteral("txtGGLeg"), 0};
  // Three empty boxes pass here; whether they may stay empty is settled by the count of seven
  // below.
  const Data precedente = ControllaData(v.txtGGPrece, v.txtMMPrece, v.txtAAPrece);
  if (precedente == Data::NonData)
    return ErroreVerifica{QStringLiteral("Data domanda precedente non valida "), kVerificaDati,
                          QStringLiteral("txtGGPrece"), 1};
  if (precedente == Data::MeseFuori)
    return ErroreVerifica{QStringLiteral("Data domanda precedente non valida"), kVerificaDati,
                          QStringLiteral("txtMMPrece"), 1};
  // The seven boxes stand or fall together: a number and a full date alone make 4 and are refused.
  // No single box is at fault, so the error names no control and leaves the tab as it is.
  int compilati = 0;
  for (const QString* t : {&v.txtDomPrece, &v.txtGGPrece, &v.txtMMPrece, &v.txtAAPrece, &v.txtDirettiva,
                           &v.txtAnnoDirettiva, &v.CmbProv})
    compilati += t->isEmpty() ? 0 : 1;
  if (compilati != 0 && compilati != 7)
    return ErroreVerifica{QStringLiteral("Per i dati riguardanti l'eventuale domanda precedente è obbligatorio\r\n"
                                         "compilare tutti i campi o non compilarne nessuno."),
                          kVerificaDati, QString(), -1};
  // After the count above, the previous application is either complete or wholly empty; the
  // emptiness tests here and below only let the empty case through.
  if (!v.txtAAPrece.isEmpty() && !AnnoDopo1900(v.txtAAPrece))
    return ErroreVerifica{QStringLiteral("Anno della domanda precedente non valido: deve essere maggiore di 1900"),
                          kVerificaDati, QStringLiteral("txtAAPrece"), 1};
  if (!v.txtAnnoDirettiva.isEmpty() && !AnnoDopo1900(v.txtAnnoDirettiva))
    return ErroreVerifica{QStringLiteral("Anno Gestione della Direttiva su cui è stata presentata la domanda "
                                         "precedente non valido: deve essere maggiore di 1900"),
                          kVerificaDati, QStringLiteral("txtAnnoDirettiva"), 1};
  return std::nullopt;
}

QString DueCifre(const QString& testo) { return testo.size() == 1 ? QStringLiteral("0") + testo : testo; }

// Both texts are filled in before either is converted, so an empty one has already become "0" in
// the caller's variable even when the other raises the error. "" and "7" become "0" and "7" and
// give 7.
int SommaStringhe(QString& testo1, QString& testo2) {
  if (testo1.isEmpty()) testo1 = QStringLiteral("0");
  if (testo2.isEmpty()) testo2 = QStringLiteral("0");
  return ConvertiValore(testo1, QStringLiteral("L")).toInt() + ConvertiValore(testo2, QStringLiteral("L")).toInt();
}

// The municipalities are searched first, so a name found in both tables counts as a municipality
// and its province sign is returned.
LuogoNascita CercaLuogoNascita(db::Connection& connessione, const QString& nome) {
  const QString cercato = TrimSpazi(nome);
  // COALESCE makes a municipality without a province sign answer "" instead of Null, so the
  // isValid test below tells whether a row was found, not whether it has a sign.
  const QVariant comune = connessione.scalar(
      QStringLiteral("SELECT COALESCE(SigProv, '') FROM QryComuni WHERE Denominazione = ? COLLATE NOCASE LIMIT 1"),
      {cercato});
  if (comune.isValid()) return {LuogoNascita::Comune, comune.toString()};
  const QVariant stato = connessione.scalar(
      QStringLiteral("SELECT 1 FROM StatiEsteri WHERE DenomStato = ? COLLATE NOCASE LIMIT 1"), {cercato});
  if (stato.isValid()) return {LuogoNascita::StatoEstero, QString()};
  return {};
}
