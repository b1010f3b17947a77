/*
 * Looks through an application's stored data for the first thing that must be corrected before
 * printing and returns it as a message ready to show. CercaAnomalie runs the stages in order:
 * operator, registered office, then three lists of seats, each queried only while the earlier
 * stages found nothing. The seat stages share one path: LeggiSedi copies the rows into memory and
 * AnomalieSedi tests them, naming together the seats that fail the same test. Exceptions caught on
 * the way become an error result, distinct from an anomaly.
 */
#include "transmission/controllo_anomalie.h"

#include <exception>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/italian.h"
#include "shared/email_check.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCorreggi = QStringLiteral(" Correggere la situazione, e ritentare la stampa.");
// Ends in a colon because the list of failing seats follows it.
const QString kCorreggiSedi = QStringLiteral(" Correggere la situazione, e ritentare la stampa: ");

// The literals hold accented letters such as "è", hence fromUtf8 here and in the two helpers
// below.
QString Operatore(const char* testo) {
  return QStringLiteral("Nella Scheda Operatore ") + QString::fromUtf8(testo) + kCorreggi;
}
QString SedeLegale(const char* testo) {
  return QStringLiteral("Nella Scheda Sede Legale ") + QString::fromUtf8(testo) + kCorreggi;
}
QString Sedi(const char* testo) {
  return QStringLiteral("Nella Scheda Sede Interessata, per le sedi ") + QString::fromUtf8(testo) + kCorreggiSedi;
}

// These texts are built at start-up from kCorreggi and kCorreggiSedi. Constants of one file are
// initialised in order of definition, so they must stay below those two.
const QString kA1 = Operatore("deve essere indicato il COMPONENTE RESPONSABILE DELLA CORRISPONDENZA.");
const QString kA2 = Operatore("deve essere inserito il LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA CONVENZIONE.");
const QString kA3 = Operatore(
    "deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO "
    "DELLA CONVENZIONE.");
const QString kA4 = Operatore("il gruppo di dati CCIAA va lasciato completamente vuoto o compilato per intero.");
const QString kA5 = Operatore("deve essere indicato il NOMINATIVO DEL REFERENTE PARI OPPORTUNITA'.");
const QString kA6 = Operatore("deve essere indicato il CODICE FISCALE DEL REFERENTE PARI OPPORTUNITA'.");
const QString kB1 = SedeLegale("il CAP se specificato deve essere di 5 cifre.");
const QString kB2 = SedeLegale("se il CAP è specificato deve esserlo anche il COMUNE di ubicazione della sede.");
const QString kB3 = SedeLegale("deve essere indicata la PERSONA DI RIFERIMENTO.");
const QString kB4 = SedeLegale("deve essere indicato il NUMERO DI TELEFONO.");
const QString kS1 = Sedi("qui elencate, il CAP se specificato deve essere di 5 cifre.");
const QString kS2 = Sedi("qui elencate, se il CAP è specificato deve esserlo anche il COMUNE di ubicazione della sede.");
const QString kS3 = Sedi("elencate di seguito, deve essere indicata la PERSONA DI RIFERIMENTO.");
const QString kS4 = Sedi("elencate di seguito, deve essere indicato il NUMERO DI TELEFONO.");

// Accepts only 0 to 9; digits of other scripts, which QChar::isDigit would let through, fail.
// Empty text fails too.
bool SoloCifre(const QString& testo) {
  if (testo.isEmpty()) return false;
  for (QChar c : testo)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A query of its own on the connection, standing on its first row (3021 on a field when it has none).
struct Sorgente {
  db::Recordset rs;
  Sorgente(db::Connection& connessione, const QString& sql, const QVariantList& parametri) : rs(&connessione) {
    rs.open(sql, parametri);
  }
  QString testo(const char* colonna) const { return rs.text(QString::fromLatin1(colonna)); }
  bool nullo(const char* colonna) const { return rs.isNull(QString::fromLatin1(colonna)); }
};

QString SqlFiltrato(const QString& sorgente, const db::Filter& filtro, QVariantList& parametri) {
  return QStringLiteral("SELECT * FROM ") + sorgente + QStringLiteral(" WHERE ") + filtro.toSql(parametri);
}

// Returns the first failing check's message, or an empty string when all pass, so the order of the
// tests decides what the user reads first.
QString ControllaOperatore(db::Connection& c, const DomandaControllata& d) {
  QVariantList p;
  // p goes in by reference, so the constructor reads the list after SqlFiltrato has run, whichever
  // argument is evaluated first. Passed by value, it could be copied too early.
  Sorgente s(c, SqlFiltrato(QStringLiteral("Installazione"), d.filtroOpe, p), p);
  if (s.nullo("Corrispondenza")) return kA1;
  if (s.testo("LegNome").isEmpty()) return kA2;
  if (!DataNascitaValida(s.testo("LegGGNasc"), s.testo("LegMMNasc"), s.testo("LegAAAANasc"))) return kA3;
  // Counts the filled fields of the group: 0 and 3 are accepted. Province and code without the
  // year count 2 and give kA4.
  const int cciaa = int(!s.testo("ProvCCIAA").isEmpty()) + int(!s.testo("CodCCIAA").isEmpty()) +
                    int(!s.testo("AnnoCCIAA").isEmpty());
  if (cciaa != 0 && cciaa != 3) return kA4;
  if (s.nullo("NominativoReferente")) return kA5;
  if (s.nullo("CodFiscaleReferente")) return kA6;
  return QString();
}

QString ControllaSedeLegale(db::Connection& c, const DomandaControllata& d) {
  Sorgente s(c, QStringLiteral("SELECT * FROM QrySedLeg WHERE GrupOpe = ? AND Operatore = ?"),
             {d.grupOpe, d.operatore.toLongLong()});
  const QString cap = s.testo("Cap");
  // The CAP may be missing, but once given it needs both five digits and a municipality.
  if (!cap.isEmpty()) {
    if (!CapValido(cap)) return kB1;
    if (s.testo("CodComune").isEmpty()) return kB2;
  }
  const QString email = s.testo("Email");
  if (!email.isEmpty()) {
    // The validator returns its own message, empty for a good address, and that message is passed
    // on unchanged.
    const QString errore = ControllaIndirizzoEMail(email);
    if (!errore.isEmpty()) return errore;
  }
  if (s.testo("Riferimento").isEmpty()) return kB3;
  if (s.testo("Tel").isEmpty()) return kB4;
  return QString();
}

// The code and name columns are parameters because the queries name them differently, for instance
// "Componente" in one and "CorsiSediOccUtil.SedeOcc" in another.
std::vector<SedeControllata> LeggiSedi(db::Connection& c, const QString& sql, const QVariantList& parametri,
                                        const char* codice, const char* nome) {
  Sorgente s(c, sql, parametri);
  std::vector<SedeControllata> sedi;
  // The values fill SedeControllata by position and are all texts, so the compiler would not
  // notice two of them swapped. A query without rows leaves the list empty, which AnomalieSedi
  // reports as no anomaly.
  for (; !s.rs.eof(); s.rs.moveNext())
    sedi.push_back({s.testo("GrupOpe"), s.testo("Operatore"), s.testo(codice), s.testo(nome), s.testo("Cap"),
                    s.testo("CodComune"), s.testo("Email"), s.testo("Riferimento"), s.testo("Tel")});
  return sedi;
}

}  // namespace

// Three empty parts join to "--", which is accepted, so the date may be left out. A partly filled
// one no longer equals "--" and has to parse as a date.
bool DataNascitaValida(const QString& giorno, const QString& mese, const QString& anno) {
  const QString data = giorno + u'-' + mese + u'-' + anno;
  return data == QLatin1String("--") || txt::parseDate(data).isValid();
}

// "00184" passes; "184" and "0018A" do not.
bool CapValido(const QString& cap) { return cap.size() == 5 && SoloCifre(cap); }

// Runs one test over all the seats before moving to the next test, and stops at the first test
// that some seat fails. If one seat has a four-character CAP and another lacks a phone number,
// only the CAP is reported; the phone number shows up in a later run, once the CAP is corrected.
QString AnomalieSedi(const std::vector<SedeControllata>& sedi) {
  struct Passo {
    const QString* intestazione;  // null: the e-mail pass, whose lines carry the validator's message
    std::function<bool(const SedeControllata&)> errata;
  };
  // Length and digits are separate passes under the same heading: with the CAPs "0018" and
  // "0018A", the first answer lists only the seat with "0018".
  const Passo passi[] = {
      {&kS1, [](const SedeControllata& s) { return !s.cap.isEmpty() && s.cap.size() != 5; }},
      {&kS1, [](const SedeControllata& s) { return !s.cap.isEmpty() && !SoloCifre(s.cap); }},
      {&kS2, [](const SedeControllata& s) { return !s.cap.isEmpty() && s.codComune.isEmpty(); }},
      {nullptr, [](const SedeControllata& s) { return !s.email.isEmpty() && !ControllaIndirizzoEMail(s.email).isEmpty(); }},
      {&kS3, [](const SedeControllata& s) { return s.riferimento.isEmpty(); }},
      {&kS4, [](const SedeControllata& s) { return s.tel.isEmpty(); }},
  };
  for (const Passo& passo : passi) {
    QString righe;
    for (const SedeControllata& s : sedi) {
      if (!passo.errata(s)) continue;
      if (passo.intestazione)
        righe += QStringLiteral("- ") + s.grupOpe + u' ' + s.operatore + QStringLiteral(" - ") + s.codice +
                 QStringLiteral(" - ") + s.nome + kCrLf;
      else
        righe += QStringLiteral("- Sede Int. ") + s.grupOpe + u' ' + s.operatore + QStringLiteral(" - ") + s.codice +
                 QStringLiteral(": ") + ControllaIndirizzoEMail(s.email) + kCrLf;
    }
    if (righe.isEmpty()) continue;
    // The e-mail lines already say what is wrong with each address, so they go out without a
    // heading.
    return passo.intestazione ? *passo.intestazione + kCrLf + kCrLf + righe : righe;
  }
  return QString();
}

EsitoControllo CercaAnomalie(db::Connection& connessione, const DomandaControllata& domanda,
                             const std::function<void(int)>& avanzamento) {
  // Calling an empty std::function throws, and the handler below would turn that into an error
  // result; the test lets callers leave out the progress callback.
  const auto avanza = [&](int valore) {
    if (avanzamento) avanzamento(valore);
  };
  try {
    QString anomalia = ControllaOperatore(connessione, domanda);
    if (anomalia.isEmpty()) {
      // The callback gets 2 to 5, each just before its stage starts; the operator check reports
      // nothing, and an anomaly ends the sequence early.
      avanza(2);
      anomalia = ControllaSedeLegale(connessione, domanda);
    }
    if (anomalia.isEmpty()) {
      avanza(3);
      QVariantList p;
      const QString sql = SqlFiltrato(QStringLiteral("QryCompoCorsi"), domanda.filtroOpe, p);
      anomalia = AnomalieSedi(LeggiSedi(connessione, sql, p, "Componente", "CorsiCompo.Denominazione"));
    }
    if (anomalia.isEmpty()) {
      avanza(4);
      QVariantList p;
      const QString sql = SqlFiltrato(QStringLiteral("QrySediOccUtilCorsi"), domanda.filtroOpe, p);
      anomalia = AnomalieSedi(LeggiSedi(connessione, sql, p, "CorsiSediOccUtil.SedeOcc", "CorsiSediOcc.Denominazione"));
    }
    if (anomalia.isEmpty()) {
      avanza(5);
      // The components named responsible for a course, once per course.
      const QString sql = QStringLiteral(
          "SELECT CorsiProp.NumDoma, CorsiCompo.GrupOpe AS GrupOpe, CorsiCompo.Operatore AS Operatore,"
          " CorsiCompo.Componente AS Componente, CorsiCompo.Denominazione AS Denominazione, CorsiCompo.Cap AS Cap,"
          " CorsiCompo.CodComune AS CodComune, CorsiCompo.Email AS Email, CorsiCompo.Riferimento AS Riferimento,"
          " CorsiCompo.Tel AS Tel"
          " FROM CorsiProp INNER JOIN CorsiCompo ON CorsiProp.CompoResp = CorsiCompo.Componente"
          " AND CorsiProp.GrupOpe = CorsiCompo.GrupOpe AND CorsiProp.Operatore = CorsiCompo.Operatore"
          " WHERE CorsiProp.NumDoma = ?");
      // The AS names in the query let the columns be read here without a table prefix. The single
      // "?" takes the application number.
      anomalia = AnomalieSedi(LeggiSedi(connessione, sql, {domanda.numDoma}, "Componente", "Denominazione"));
    }
    if (anomalia.isEmpty()) return {};
    return {EsitoControllo::Tipo::Anomalia, anomalia};
  } catch (const plat::RuntimeError& e) {
    // The failure comes back as a result carrying its description, so the caller can tell a check
    // that could not be finished from data to correct.
    return {EsitoControllo::Tipo::Errore, e.description()};
  } catch (const std::exception& e) {
    return {EsitoControllo::Tipo::Errore, QString::fromUtf8(e.what())};
  }
}
