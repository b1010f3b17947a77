/*
 * Builds the Italian sentences for a failed transfer. failureText maps a code to its fixed
 * wording; the other functions add the limit, proxy, setting or coding that the code alone cannot
 * tell. Two local helpers, size and withReason, keep the form of limits and of a proxy's own words
 * the same in the sentences that carry them.
 */
#include "platform/net/failure_text.h"

#include "platform/net/codes.h"
#include "platform/net/form_body.h"

namespace net {

namespace {

// The size as the settings give it, in KB, when it is a whole number of them.
QString size(qint64 bytes) {
  // Only exact multiples turn into KB, so a limit is not rounded: 2048 gives "2 KB", 1536 gives
  // "1536 byte". Zero divides evenly too, and the first test keeps it as "0 byte".
  if (bytes > 0 && bytes % 1024 == 0) return QString::number(bytes / 1024) + QStringLiteral(" KB");
  return QString::number(bytes) + QStringLiteral(" byte");
}

// An empty reason adds nothing, not even the parentheses; "Forbidden" would end the sentence in "
// (Forbidden)".
QString withReason(const QString& text, const QByteArray& reason) {
  return reason.isEmpty() ? text : text + QStringLiteral(" (") + fromAnsi(reason) + ')';
}

}  // namespace

QString failureText(int code) {
  switch (code) {
    case kErrTimeout: return QStringLiteral("Timeout dell'operazione");
    case kErrInvalidUrl: return QStringLiteral("L'URL non è valido");
    case kErrBadScheme: return QStringLiteral("Lo schema dell'URL non è supportato (è richiesto https)");
    case kErrNameNotResolved: return QStringLiteral("Impossibile risolvere il nome del server");
    case kErrCannotConnect: return QStringLiteral("Impossibile stabilire una connessione con il server");
    case kErrConnectionAborted: return QStringLiteral("La connessione con il server è stata interrotta");
    case kErrCertificate: return QStringLiteral("Autorità di certificazione non valida o non corretta");
    // kErrBadResponse has no case of its own and lands here, as does a code not listed above.
    default: return QStringLiteral("Risposta del server non valida");
  }
}

QString replyTooLargeText(qint64 limitBytes) {
  return QStringLiteral("La risposta del server supera la dimensione massima accettata dal programma (") +
         size(limitBytes) + ')';
}

// For kMaxHeadBytes, 1 << 20, the sentence ends in "(1024 KB)".
QString headsTooLargeText(qint64 limitBytes) {
  return QStringLiteral("Le intestazioni della risposta del server superano la dimensione massima accettata dal "
                        "programma (") +
         size(limitBytes) + ')';
}

QString proxySettingText(const QString& setting) {
  return QStringLiteral("Impostazione del proxy non utilizzabile: ") + setting;
}

// The proxy's name goes in unchanged, here and below, so keeping an account out of it is up to the
// caller.
QString proxyUnreachableText(const QString& proxy) {
  return QStringLiteral("Impossibile stabilire una connessione con il proxy ") + proxy;
}

QString proxyNameText(const QString& proxy) { return QStringLiteral("Impossibile risolvere il nome del proxy ") + proxy; }

QString proxyRefusedAccountText(const QString& proxy, const QByteArray& reason) {
  return withReason(QStringLiteral("Il proxy ") + proxy + QStringLiteral(" non ha accettato l'account"), reason);
}

QString proxyCannotReachServerText(const QString& proxy, const QByteArray& reason) {
  return withReason(QStringLiteral("Il proxy ") + proxy + QStringLiteral(" non è riuscito a raggiungere il server"),
                    reason);
}

QString proxyRefusedText(const QString& proxy, const QByteArray& reason) {
  return withReason(QStringLiteral("Il proxy ") + proxy + QStringLiteral(" ha rifiutato la richiesta"), reason);
}

// Built on the server's certificate wording, so a change to that text shows here too.
QString proxyCertificateText(const QString& proxy) {
  return failureText(kErrCertificate) + QStringLiteral(" per il proxy ") + proxy;
}

QString proxySilentText(const QString& proxy) {
  return QStringLiteral("Il proxy ") + proxy + QStringLiteral(" non ha risposto entro il tempo limite");
}

QString proxyClosedText(const QString& proxy) {
  return QStringLiteral("Il proxy ") + proxy + QStringLiteral(" ha chiuso la connessione senza rispondere");
}

QString proxyClosedTunnelText(const QString& proxy) {
  return QStringLiteral("Il proxy ") + proxy + QStringLiteral(" ha chiuso il tunnel verso il server");
}

// Trimmed first, so an answer of blanks alone counts as empty in withReason and gets no
// parentheses.
QString proxyUnreadableText(const QString& proxy, const QByteArray& what) {
  return withReason(QStringLiteral("Risposta del proxy ") + proxy + QStringLiteral(" non valida"), what.trimmed());
}

QString proxyLookupTimeText(const QString& setting) {
  return QStringLiteral("Ricerca del proxy non conclusa entro il tempo limite: ") + setting;
}

// The parentheses come without withReason's test for an empty text: BodyDecoder::start takes an
// empty coding as none, so what it refuses has a name to show.
QString unaskedCodingText(const QByteArray& coding) {
  return failureText(kErrBadResponse) + QStringLiteral(" (codifica non richiesta: ") + fromAnsi(coding) + ')';
}

}  // namespace net
