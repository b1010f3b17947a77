/*
 * Carries out the exchanges with the server: finds the address and limits for each kind in the
 * connection settings, posts the request, and keeps the reply until the caller judges and takes
 * it. Downloads are held as raw bytes and the other replies as text. RichiestaServer empties both
 * buffers and calls Esegui, whose result passes through StateChanged to Completata or to an error
 * message. Risposto then tells whether the content counts as success, and PrendiRisposta hands
 * over the bytes.
 */
#include "transmission/canale_server.h"

#include <utility>

#include "platform/net/form_body.h"
#include "platform/ui/interaction.h"
#include "shared/globals.h"
#include "transmission/connessione.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A rough test: any tag starting with h is enough, so "<html>", "<Head>" and "<hr>" all count.
bool ContieneHtml(const QString& testo) {
  return testo.contains(QLatin1String("<H")) || testo.contains(QLatin1String("<h"));
}

// The downloads, whose replies may be large.
bool Scarico(Scambio scambio) {
  return scambio == Scambio::Anagrafica || scambio == Scambio::Tabelle || scambio == Scambio::Aziende;
}

}  // namespace

// These are the keys under which the connection settings hold each exchange's address, so they
// must match the stored names exactly. A value outside the enumeration gives an empty key.
QString ChiaveScambio(Scambio scambio) {
  switch (scambio) {
    case Scambio::Versione: return QStringLiteral("VERSIONE");
    case Scambio::NumeroDomanda: return QStringLiteral("NREG");
    case Scambio::Upload: return QStringLiteral("UPLOAD");
    case Scambio::Anagrafica: return QStringLiteral("AGGIORNADB");
    case Scambio::Tabelle: return QStringLiteral("AGGIORNATABELLE");
    case Scambio::Aziende: return QStringLiteral("AZIENDE");
    case Scambio::Assistenza: return QStringLiteral("ASSISTENZA");
  }
  return QString();
}

// Three kinds get the shared server credentials inserted and the upload gets its own, decoded from
// the settings. The version check and the Anagrafica and Tabelle downloads use the address as
// stored.
QString IndirizzoScambio(Scambio scambio) {
  const QString indirizzo = Connessione().leggi(ChiaveScambio(scambio));
  switch (scambio) {
    case Scambio::NumeroDomanda:
    case Scambio::Aziende:
    case Scambio::Assistenza:
      return InserisciCredenziali(indirizzo, gCredenzialiServer);
    case Scambio::Upload:
      return InserisciCredenziali(indirizzo, Connessione().decodifica(Connessione().leggi(QStringLiteral("PWDUPLOAD"))));
    default:
      return indirizzo;
  }
}

namespace {

// Each setting falls back to its default separately when missing, not a number, zero, negative or
// too large. "2048" KB gives 2097152 bytes. The upper bounds keep the products in range: 2^30 KB
// is 2^40 bytes in a 64-bit number, and 86400 seconds is 86400000 ms in an int.
LimitiRisposta Limiti(const QString& chiaveKb, qint64 kbPredefiniti, const QString& chiaveSec, int secPredefiniti) {
  bool ok = false;
  qint64 kb = Connessione().leggi(chiaveKb).trimmed().toLongLong(&ok);
  if (!ok || kb <= 0 || kb > (qint64(1) << 30)) kb = kbPredefiniti;
  int sec = Connessione().leggi(chiaveSec).trimmed().toInt(&ok);
  if (!ok || sec <= 0 || sec > 24 * 3600) sec = secPredefiniti;
  return {kb * 1024, sec * 1000};
}

}  // namespace

LimitiRisposta LimitiRispostaBreve() {
  return Limiti(QStringLiteral("MAXKBRISPOSTA"), 1024, QStringLiteral("MAXSECRISPOSTA"), 120);
}

// Without settings a download may reach 65536 KB, or 67108864 bytes, in 600000 ms, while the other
// exchanges stop at 1048576 bytes and 120000 ms.
LimitiRisposta LimitiScambio(Scambio scambio) {
  switch (scambio) {
    case Scambio::Anagrafica:
    case Scambio::Tabelle:
    case Scambio::Aziende: return Limiti(QStringLiteral("MAXKBSCARICO"), 65536, QStringLiteral("MAXSECSCARICO"), 600);
    default: return LimitiRispostaBreve();
  }
}

// The NumeroDomanda style returns its short text at once, even for a certificate error. The other
// styles add installation advice only for that error code, worded according to the style.
QString MessaggioErroreTrasmissione(long codice, const QString& informazione, const QString& nomeServer,
                                    StileErrore stile) {
  if (stile == StileErrore::NumeroDomanda)
    return QStringLiteral("Si è verificato un errore: ") + QString::number(codice) + QStringLiteral(" : ") + informazione;
  QString testo = QStringLiteral("Si è verificato un errore in trasmissione, ") + QString::number(codice) +
                  QStringLiteral(" : ") + informazione;
  if (stile == StileErrore::Trasmis) testo += QStringLiteral(" (servizio: ") + gServizio + ')';
  if (codice != net::kErrCertificate) return testo;
  testo += kCrLf + kCrLf;
  if (stile == StileErrore::Trasmis) {
    testo += QStringLiteral("E' necessario installare il certificato di autorizzazione per l'accesso al server ") +
             nomeServer + '.' + kCrLf +
             QStringLiteral("Il certificato e le istruzioni per l'installazione sono reperibili all'indirizzo:") +
             kCrLf + kCrLf + Connessione().leggi(QStringLiteral("CERTIFICATO")) + kCrLf + kCrLf +
             QStringLiteral("Se, dopo l'installazione, il problema persiste contattare il servizio assistenza "
                            "ORVEK riportando questo messaggio");
  } else {
    testo += QStringLiteral("E' necessario installare il certificato di autorizzazione per l'accesso al server sicuro ") +
             nomeServer + '.' + kCrLf +
             QStringLiteral("Per procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire "
                            "un doppio click su di esso.") +
             kCrLf + QStringLiteral("Se il file è assente dal sistema, contattare il servizio assistenza");
  }
  return testo;
}

QString NomeServerUpload() {
  return NomeServer(Connessione().leggi(ChiaveScambio(Scambio::Upload))).toUpper();
}

// The buffers must be emptied first because Completata appends to them. The address is kept in
// gUrl, from which StateChanged takes the server name for its error message.
void CanaleServer::RichiestaServer(Scambio scambio, const QByteArray& corpo) {
  SvuotaRisposta();
  gUrl = IndirizzoScambio(scambio);
  Esegui(scambio, gUrl, corpo);
}

// Does not clear earlier data. The reply of post is handled before this returns, so the outcome
// can be read straight after the call.
void CanaleServer::Esegui(Scambio scambio, const QString& indirizzo, const QByteArray& corpo) {
  const LimitiRisposta limiti = LimitiScambio(scambio);
  net::Request richiesta;
  richiesta.maxReplyBytes = limiti.byteMassimi;
  richiesta.maxDurationMs = limiti.msMassimi;
  richiesta.address = indirizzo;
  richiesta.body = corpo;
  richiesta.headerText = scambio != Scambio::Upload ? IntestazioniRichiesta() : QString();
  richiesta.timeoutMs = timeoutMs;
  richiesta.caFile = FileCertificatoRadice();
  StateChanged(scambio, inet_.post(richiesta));
}

bool CanaleServer::MostraPaginaErrore(Scambio scambio) const {
  return scambio == Scambio::Assistenza || (scambio == Scambio::Versione && stile_ == StileErrore::Trasmis);
}

void CanaleServer::StateChanged(Scambio scambio, const net::Reply& reply) {
  // A maintenance or gateway page sent with an error status reaches the windows that show the
  // server's error page as their reply.
  const QString pagina = net::fromAnsi(reply.errorBody);
  if (reply.state == net::kStateError && MostraPaginaErrore(scambio) && ContieneHtml(pagina)) {
    // The page is stored as a completed reply with error code 0, and no message box appears.
    // Risposto still refuses it for these exchanges, because it contains HTML.
    Completata(scambio, reply.errorBody);
  } else if (reply.state == net::kStateError) {
    const QString server = serverCertificato_ ? serverCertificato_() : NomeServer(gUrl);
    const QString testo = MessaggioErroreTrasmissione(reply.responseCode, reply.responseInfo, server, stile_);
    // The Installazione style puts the message in Risposta for the caller to show; the other
    // styles open a box here.
    switch (stile_) {
      case StileErrore::Installazione: Risposta = testo; break;
      case StileErrore::NumeroDomanda: ui::MsgBox(testo, ui::vbCritical, QStringLiteral("Errore")); break;
      default: ui::MsgBox(testo, ui::vbCritical, QStringLiteral("Errore di trasmissione")); break;
    }
    CodiceErrore = reply.responseCode;
    RispostaCompleta = false;
  } else if (reply.state == net::kStateCompleted) {
    Completata(scambio, reply.body);
  }
}

// Appends to the buffer that suits the kind of exchange, so a caller that wants only the new reply
// must have emptied them before.
void CanaleServer::Completata(Scambio scambio, const QByteArray& dati) {
  RispostaCompleta = true;
  CodiceErrore = 0;
  FineDati = false;
  // A download's reply is taken as it came, shared with the transfer's: no copy, no text.
  if (Scarico(scambio)) byte_ += dati;
  else Risposta += net::fromAnsi(dati);
  FineDati = true;
}

// Converts the bytes again at each call, which is costly for a large download.
QString CanaleServer::TestoRisposta() const { return byte_.isEmpty() ? Risposta : Risposta + net::fromAnsi(byte_); }

// Hands the bytes over without copying and leaves both buffers empty, so any check of the content
// must come first. A second call returns an empty array.
QByteArray CanaleServer::PrendiRisposta() {
  Risposta.clear();
  return std::exchange(byte_, QByteArray());
}

void CanaleServer::SvuotaRisposta() {
  Risposta.clear();
  byte_.clear();
}

namespace {

// The mark whose presence refuses a download's reply: exactly so written.
txt::Mark SegnoRifiuto(Scambio scambio) {
  // Upper and lower case matter: "Errore" refuses an Aziende reply but not the other downloads,
  // which look for "ERRORE".
  return {scambio == Scambio::Aziende ? QByteArrayView("Errore") : QByteArrayView("ERRORE"), true, 1};
}

}  // namespace

// An incomplete reply is refused whatever it contains. Version and support replies are refused for
// "errore" in any case, an upload needs its success sentence, and for NumeroDomanda completion is
// enough, leaving the content to the caller.
bool CanaleServer::Risposto(Scambio scambio) const {
  if (!RispostaCompleta) return false;
  const auto erroreMaiuscolo = [this] { return Risposta.toUpper().contains(QLatin1String("ERRORE")); };
  switch (scambio) {
    case Scambio::Versione:
      return !erroreMaiuscolo() && (stile_ != StileErrore::Trasmis || !ContieneHtml(Risposta));
    case Scambio::Assistenza: return !erroreMaiuscolo() && !ContieneHtml(Risposta);
    case Scambio::Upload: return Risposta.contains(QLatin1String("Trasmissione completata con successo"));
    // The downloads' marks are plain ASCII and every character of the code page is one byte: found
    // in the bytes, they are found exactly where the text would show them.
    case Scambio::Anagrafica:
    case Scambio::Tabelle:
    case Scambio::Aziende: return txt::countMark(RispostaByte(), SegnoRifiuto(scambio)) == 0;
    case Scambio::NumeroDomanda: return true;
  }
  return false;
}

// Looks for the refusal mark and the caller's mark in one pass over a download, which spares a
// second scan of a large reply. The count is filled in even when the reply is refused; it stays 0
// for incomplete replies and for exchanges that are not downloads.
bool CanaleServer::Risposto(Scambio scambio, const txt::Mark& segno, int& occorrenze) const {
  occorrenze = 0;
  if (!RispostaCompleta) return false;
  if (!Scarico(scambio)) return Risposto(scambio);
  const txt::Mark segni[] = {SegnoRifiuto(scambio), segno};
  int conte[2];
  txt::countMarks(RispostaByte(), segni, conte);
  // The counts follow the order of segni: the refusal mark first, the caller's second.
  occorrenze = conte[1];
  return conte[0] == 0;
}
