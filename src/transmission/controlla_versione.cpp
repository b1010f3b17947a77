/*
 * Asks the server whether this version may transmit and turns the answer into message boxes and a
 * yes or no. The reply is a line of fields parted by "#": minimum version, latest version, a state
 * letter, a message. ControllaVersione lets the state letter decide first, then compares the
 * versions number by number. When the reply does not count as answered, the window's wording picks
 * the failure message and the answer is no.
 */
#include "transmission/controlla_versione.h"

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/ui/interaction.h"
#include "transmission/canale_server.h"
#include "transmission/connessione.h"
#include "transmission/errori_server.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitolo = QStringLiteral("Controllo Versione");

// Gives {2, 0, 10} for "2.0.10". An empty part, as in "2..1", or a negative one rejects the whole
// version; the blank test is needed because toLongLong skips blanks around a number.
std::optional<std::vector<long long>> Numeri(const QString& versione) {
  const QStringList parti = versione.trimmed().split('.');
  std::vector<long long> out;
  for (const QString& p : parti) {
    bool ok = false;
    const long long n = p.toLongLong(&ok);
    if (!ok || n < 0 || p.contains(' ')) return std::nullopt;
    out.push_back(n);
  }
  return out;
}

}  // namespace

QString TestoVersione() { return QStringLiteral(VESTRAMIL_VERSIONE); }

int ConfrontaVersioni(const QString& a, const QString& b) {
  const auto na = Numeri(a), nb = Numeri(b);
  if (!na || !nb) return 0;
  const size_t n = std::max(na->size(), nb->size());
  for (size_t i = 0; i < n; ++i) {
    // Missing parts count as 0, so "2.0" equals "2.0.0".
    const long long x = i < na->size() ? (*na)[i] : 0, y = i < nb->size() ? (*nb)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The separator is collected with the field and then chopped off. With "1.0#2.1#S", n = 2 gives
// "2.1" and n = 5 gives "S". A separator ending the text opens no further field: "a#" with n = 2
// gives "a".
QString EstraiCampo(const QString& testo, QChar separatore, int n) {
  QString campo;
  int contati = 0;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QChar c = testo[i];
    campo += c;
    const bool ultimo = i == testo.size() - 1;
    if (c != separatore && !ultimo) continue;
    ++contati;
    if (contati == n || ultimo) {
      if (c == separatore) campo.chop(1);
      return campo;
    }
    campo.clear();
  }
  return QString();
}

bool ControllaVersione(CanaleServer& inet, const QString& versione) {
  const bool trasmis = inet.stile() == StileErrore::Trasmis;
  inet.Risposta.clear();
  gUrl = Connessione().leggi(QStringLiteral("VERSIONE"));
  // Set before the request because the failure messages below name the service from it.
  if (trasmis) gServizio = ServizioDi(gUrl);
  inet.Esegui(Scambio::Versione, gUrl, QByteArrayLiteral("applicativo=VESTRAMIL&anno=2012"));

  if (inet.Risposto(Scambio::Versione)) {
    const QString minimo = EstraiCampo(inet.Risposta, '#', 1);
    const QString ultima = EstraiCampo(inet.Risposta, '#', 2);
    // A reply of only two fields yields the latest version again here; it matches no letter, so
    // the comparisons decide.
    const QString stato = EstraiCampo(inet.Risposta, '#', 3);
    if (stato == QLatin1String("S")) {
      ui::service().resetCursor();
      ui::MsgBox(QStringLiteral("La presente versione dell'applicativo ( ") + versione +
                     QStringLiteral(" ) non è più gestita dalla Regione.") + kCrLf +
                     QStringLiteral("Impossibile effettuare la trasmissione, per ulteriori informazioni contattare il "
                                    "servizio di assistenza ORVEK."),
                 ui::vbExclamation, kTitolo);
      return false;
    }
    if (stato == QLatin1String("A")) {
      ui::MsgBox(EstraiCampo(inet.Risposta, '#', 4), ui::vbCritical, QStringLiteral("Trasmissione"));
      return false;
    }
    // Unlike "S" and "A", this state only informs: the version comparisons still follow.
    if (stato == QLatin1String("M")) {
      ui::MsgBox(EstraiCampo(inet.Risposta, '#', 4), ui::vbInformation, QStringLiteral("Trasmissione"));
      ui::service().resetCursor();
    }
    if (ConfrontaVersioni(versione, minimo) < 0) {
      ui::service().resetCursor();
      ui::MsgBox(QStringLiteral("La presente versione dell'applicativo ( ") + versione +
                     QStringLiteral(" ) non è autorizzata a trasmettere.") + kCrLf +
                     QStringLiteral("Scaricare da Internet la nuova versione: ") + ultima,
                 ui::vbCritical, kTitolo);
      return false;
    }
    // Advice only. With minimum 2.0.9 and latest 2.0.10, version 2.0.9 gets this box and still
    // transmits, while 2.0.8 was stopped above.
    if (ConfrontaVersioni(versione, ultima) < 0) {
      ui::MsgBox(QStringLiteral("La presente versione dell'applicativo ( ") + versione +
                     QStringLiteral(" ) non è la più recente.") + kCrLf +
                     QStringLiteral("Si consiglia di scaricare da Internet la nuova versione: ") + ultima + kCrLf +
                     QStringLiteral("La trasmissione avverrà comunque."),
                 ui::vbExclamation, kTitolo);
    }
    return true;
  }

  if (trasmis) {
    if (inet.CodiceErrore != 0) {
      if (inet.CodiceErrore != net::kErrCertificate)
        ui::MsgBox(QStringLiteral("Errore di connessione al server (server: ") + NomeServer(gUrl) +
                       QStringLiteral(", servizio: ") + gServizio +
                       QStringLiteral("). Riprovare in un secondo momento, oppure contattare il servizio di "
                                      "assistenza ORVEK riportando questo messaggio."),
                   ui::vbCritical, QStringLiteral("Errore di connessione"));
    } else if (inet.Risposta.contains(QLatin1String("<h")) || inet.Risposta.contains(QLatin1String("<H"))) {
      // A page is recognised by "<h" or "<H", as in "<html" or "<HTML".
      MostraErroreServerHtml(NomeServer(gUrl), gServizio, inet.Risposta);
    } else {
      MostraErroreRestituito(gServizio, inet.Risposta);
    }
  } else if (inet.CodiceErrore != net::kErrCertificate) {
    // Also reached with CodiceErrore 0, when a reply came but does not count as answered.
    ui::MsgBox(QStringLiteral("Errore di connessione al server. Si consiglia di riprovare in un secondo momento."),
               ui::vbCritical, QStringLiteral("Errore di connessione"));
  }
  inet.Cancel();
  ui::service().resetCursor();
  return false;
}
