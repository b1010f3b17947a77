/*
 * Decides whether a site may be written and, if not, which problem to report. ControllaDati tests
 * its rules from top to bottom and returns at the first failure, so the user sees one problem at a
 * time. It works on plain values and leaves the search for another legal seat to its callback, a
 * question EsisteSedLeg can answer with a query. FormatoEmailValido supplies the address rule.
 */
#include "sites/controlla_sede.h"

#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"
#include "shared/text_helpers.h"

namespace {

const QString kVerifica = QStringLiteral("Verifica Dati");

// The legal seat and reference person rules use another title or icon, so they build their
// AnomaliaSede directly.
AnomaliaSede Errore(const QString& messaggio, const QString& campo) { return {messaggio, kVerifica, ui::vbCritical, campo}; }

}  // namespace

std::optional<AnomaliaSede> ControllaDati(const DatiSede& sede, bool esplicito,
                                          const std::function<bool()>& esisteSedLeg) {
  // The type column compares without regard to case, as the database does.
  if (!sede.occasionale && sede.tipoCompo.compare(gCodSedeLegale, Qt::CaseInsensitive) == 0 && esisteSedLeg())
    return AnomaliaSede{QStringLiteral("E' già presente un componente (Facoltà)\r\n di tipo SEDE LEGALE"),
                        QStringLiteral("Tipo componente"), ui::vbCritical, QStringLiteral("cmbTipoCompo")};
  if (sede.denominazione.isEmpty() || sede.codice.isEmpty())
    return Errore(sede.occasionale ? QStringLiteral("Inserire denominazione della Sede Operativa")
                                   : QStringLiteral("Inserire denominazione della Facoltà"),
                  QStringLiteral("txtDenominazione"));
  // Only the length is tested, after trimming: "4012" fails with 4 characters. An empty C.A.P.
  // skips this rule and the next.
  if (!sede.cap.isEmpty() && TrimSpazi(sede.cap).size() != 5)
    return Errore(QStringLiteral("C.A.P. non valido"), QStringLiteral("txtCap"));
  if (!sede.cap.isEmpty() && sede.comune.isEmpty())
    return Errore(QStringLiteral("Indicare, oltre al C.A.P., anche il comune, oppure cancellare il C.A.P."),
                  QStringLiteral("txtComDes"));
  if (!sede.email.isEmpty() && !FormatoEmailValido(sede.email))
    return Errore(QStringLiteral("Il formato dell'indirizzo di posta elettronica non è corretto."),
                  QStringLiteral("txtPostaElettronica"));
  if (!sede.occasionale && esplicito && sede.riferimento.isEmpty())
    return AnomaliaSede{QStringLiteral("E' obbligatorio specificare la persona di riferimento."),
                        QStringLiteral("controllo dati"), ui::vbInformation, QString()};
  return std::nullopt;
}

bool EsisteSedLeg(db::Connection& db, const QString& gruppo, qint64 operatore, qint64 componente) {
  // The component being edited is left out of the count; otherwise a stored legal seat would find
  // itself and fail its own check.
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ?"
                                  " AND TipoCompo = ? AND NOT (Componente = ?)"),
                   {gruppo, operatore, gCodSedeLegale, componente})
             .toLongLong() > 0;
}

bool FormatoEmailValido(const QString& testo) {
  const qsizetype chiocciola = testo.lastIndexOf(QLatin1Char('@'));
  const qsizetype punto = testo.lastIndexOf(QLatin1Char('.'));
  if (chiocciola <= 0 || punto < 0 || testo.count(QLatin1Char('@')) > 1 || punto < chiocciola) return false;
  return punto != testo.size() - 1;
}
