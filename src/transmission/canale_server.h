#pragma once
// One window's link to the region's server: it sends a request, waits while events keep running,
// and keeps the window-level values the window then tests (reply text, error code, completion).
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/net/https_post.h"
#include "platform/text/marks.h"

// The exchanges with the region's server.
enum class Scambio {
  Versione,       // VERSIONE, no account
  NumeroDomanda,  // NREG, server account
  Upload,         // UPLOAD, upload account, no header text
  Anagrafica,     // AGGIORNADB, no account
  Tabelle,        // AGGIORNATABELLE, no account
  Aziende,        // AZIENDE, server account
  Assistenza,     // ASSISTENZA, server account
};

// How a window's state handler reports a failed transfer.
enum class StileErrore {
  Trasmis,        // box with the service part and the send dialog's certificate advice
  FrmInet,        // box with the general certificate advice (upload, main window, support request)
  Installazione,  // no box: the text becomes the reply, the caller's failure box shows it
  NumeroDomanda,  // short box titled "Errore", no certificate advice
};

// The settings key of an exchange.
QString ChiaveScambio(Scambio scambio);
// The exchange's address with its account put in, as sent.
QString IndirizzoScambio(Scambio scambio);

// How long and how large the reply of an exchange may be: installation settings of section
// CONNESSIONE, MAXKBSCARICO and MAXSECSCARICO for the downloads of the register, the tables and
// the companies (defaults 65536 KB and 600 s), MAXKBRISPOSTA and MAXSECRISPOSTA for the other
// exchanges (defaults 1024 KB and 120 s). A missing or unusable value takes the default.
struct LimitiRisposta {
  qint64 byteMassimi;
  int msMassimi;
};
LimitiRisposta LimitiScambio(Scambio scambio);
// The limits of the exchanges that are not downloads.
LimitiRisposta LimitiRispostaBreve();

// The text a failed transfer reports, in the window's wording.
QString MessaggioErroreTrasmissione(long codice, const QString& informazione, const QString& nomeServer,
                                    StileErrore stile);

// The upload server's host name in capitals (settings key UPLOAD).
QString NomeServerUpload();

class CanaleServer {
 public:
  // serverCertificato, when given, is the server the certificate advice names; without it the
  // advice names the host of the request.
  explicit CanaleServer(StileErrore stile, std::function<QString()> serverCertificato = {})
      : stile_(stile), serverCertificato_(std::move(serverCertificato)) {}
  CanaleServer(const CanaleServer&) = delete;
  CanaleServer& operator=(const CanaleServer&) = delete;

  // The window-level values; they live as long as the window. A download's reply (register, tables,
  // companies) may be large: it is kept as received, in bytes, and never decoded whole; Risposta
  // then holds only the text of a failed transfer.
  QString Risposta;
  long CodiceErrore = 0;
  bool RispostaCompleta = false;
  bool FineDati = false;

  // Longest wait without any transferred byte.
  int timeoutMs = 60000;

  // Clears the reply, puts the exchange's address (account included) into gUrl, sends the body
  // with the exchange's header text and waits, within the exchange's limits; the state handler has
  // run when it returns. Past a limit the transfer fails as a time-out.
  void RichiestaServer(Scambio scambio, const QByteArray& corpo);
  // The same on an address already in gUrl form.
  void Esegui(Scambio scambio, const QString& indirizzo, const QByteArray& corpo);
  bool StillExecuting() const { return inet_.stillExecuting(); }
  // Ends a running request; no state follows.
  void Cancel() { inet_.cancel(); }
  StileErrore stile() const { return stile_; }

  // Whether the reply counts as answered for the exchange (the application number is judged by its
  // window). The version check's rule depends on the window's wording.
  bool Risposto(Scambio scambio) const;
  // The same for a download, with a mark of the caller's counted in the same pass over the reply's
  // bytes, up to what the caller needs to know (its `enough`): occorrenze, 0 for a transfer that did
  // not complete.
  bool Risposto(Scambio scambio, const txt::Mark& segno, int& occorrenze) const;
  // Whether the exchange, in this window, shows an HTML reply as the server's error page (the send
  // dialog's version check, the support request). For these a page sent with an error status is
  // the reply, as the server's own word on what went wrong.
  bool MostraPaginaErrore(Scambio scambio) const;
  // A download's reply as received, in bytes; empty for the other exchanges.
  QByteArrayView RispostaByte() const { return byte_; }
  // The reply as text, for a message that shows it: a download's bytes are decoded only here.
  QString TestoRisposta() const;
  // A download's reply handed over: the channel keeps neither its bytes nor its text.
  QByteArray PrendiRisposta();
  // Empties the reply, text and bytes.
  void SvuotaRisposta();

  // The state handler: state 11 reports the failure in the window's way, state 12 takes the reply.
  void StateChanged(Scambio scambio, const net::Reply& reply);
  // A download's reply found cut short once it came (its package does not end as a package ends):
  // the state handler reports it as a reply the transfer found cut short (12030).
  void RispostaTroncata(Scambio scambio) { StateChanged(scambio, net::failedReply(net::kErrConnectionAborted)); }

 private:
  // State 12: the reply is appended and the transfer counts as completed.
  void Completata(Scambio scambio, const QByteArray& dati);

  QByteArray byte_;  // a download's reply as received
  StileErrore stile_;
  std::function<QString()> serverCertificato_;
  net::Transfer inet_;
};
