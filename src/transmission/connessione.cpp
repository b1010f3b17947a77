#include "transmission/connessione.h"

#include "platform/net/https_post.h"
#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shared/file_ini.h"
#include "shared/globals.h"

QString gUrl;
QString gServizio;

namespace {

// Section CONNESSIONE of the settings file; scrambled accounts with the installation's key.
class ConnessioneDaImpostazioni : public ImpostazioniConnessione {
 public:
  QString leggi(const QString& chiave) const override {
    gIni().setSezione(QStringLiteral("CONNESSIONE"));
    return gIni().Leggi(chiave, QString());
  }
  QString decodifica(const QString& cifrato) const override { return DecodificaXor(cifrato, ChiaveXor()); }
};

std::unique_ptr<ImpostazioniConnessione>& attuale() {
  static std::unique_ptr<ImpostazioniConnessione> c = std::make_unique<ConnessioneDaImpostazioni>();
  return c;
}

}  // namespace

const ImpostazioniConnessione& Connessione() { return *attuale(); }

std::unique_ptr<ImpostazioniConnessione> ImpostaConnessione(std::unique_ptr<ImpostazioniConnessione> nuove) {
  std::unique_ptr<ImpostazioniConnessione> vecchie = std::move(attuale());
  attuale() = nuove ? std::move(nuove) : std::make_unique<ConnessioneDaImpostazioni>();
  return vecchie;
}

QString IntestazioniRichiesta() {
  return QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"
                        "Proxy-Connection: Keep-Alive\r\n"
                        "HTTP: Protocol Version = HTTP/1.1 \r\n");
}

QString InserisciCredenziali(const QString& indirizzo, const QString& credenziali) {
  // Up to and including the character after the first "/", then the account, then the rest.
  const qsizetype p = indirizzo.indexOf('/') + 1;  // 1-based position, 0 when none
  return indirizzo.left(p + 1) + credenziali + indirizzo.mid(p + 1);
}

QString NomeServer(const QString& indirizzo) {
  const QString senzaAccount = net::takeAccount(indirizzo).address;
  const qsizetype inizio = senzaAccount.indexOf(QLatin1String("//"));
  if (inizio < 0) return QString();
  const qsizetype fine = senzaAccount.indexOf('/', inizio + 2);
  return senzaAccount.mid(inizio + 2, fine < 0 ? -1 : fine - inizio - 2);
}

QString ServizioDi(const QString& indirizzo) {
  // The path: for "https://" the eighth character is the second "/" itself, so look past the host.
  const qsizetype doppia = indirizzo.indexOf(QLatin1String("//"));
  const qsizetype i = indirizzo.indexOf('/', doppia >= 0 && doppia < 8 ? doppia + 2 : 7);
  return i < 0 ? indirizzo : indirizzo.mid(i + 1);
}

QString FileCertificatoRadice() { return gPathApp + QStringLiteral("CA_ROOT.DER"); }
