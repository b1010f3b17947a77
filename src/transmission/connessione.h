#pragma once
// Where the server exchanges take their addresses and accounts: the settings section CONNESSIONE,
// and the conventions every exchange shares (account in the address, header text, names shown in
// messages).
#include <QString>
#include <memory>

// Address of the request being made, account included; each exchange overwrites it. Never shown.
extern QString gUrl;
// Service part of the address of the last version check of the send dialog or support request.
extern QString gServizio;

// The installation's connection settings: the ones of the settings file unless tests install their
// own.
class ImpostazioniConnessione {
 public:
  virtual ~ImpostazioniConnessione() = default;
  // The value of a key of section CONNESSIONE, "" when missing.
  virtual QString leggi(const QString& chiave) const = 0;
  // A credential stored scrambled (PWD, PWDUPLOAD), unscrambled with the installation's key.
  virtual QString decodifica(const QString& cifrato) const = 0;
};
const ImpostazioniConnessione& Connessione();
// Installs the settings and returns the previous ones.
std::unique_ptr<ImpostazioniConnessione> ImpostaConnessione(std::unique_ptr<ImpostazioniConnessione> nuove);

// The header text of every form request: three lines, each ended by CR LF.
QString IntestazioniRichiesta();
// The address with the account text put right after its "//".
QString InserisciCredenziali(const QString& indirizzo, const QString& credenziali);
// The host of an address, without any account in front of it.
QString NomeServer(const QString& indirizzo);
// The text after the first "/" found from the eighth character on; the whole address when none.
QString ServizioDi(const QString& indirizzo);
// The program's trusted extra root certificate, in the program folder.
QString FileCertificatoRadice();
