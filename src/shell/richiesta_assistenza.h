#pragma once
// The support request: the archive of the database sent with it, the request's parameters and
// the address of the support server's upload page that carries them.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/net/form_body.h"

// Full path of the last support archive, and the last request's parameters (address-encoded).
extern QString gFileZipAssistenza;
extern QString gParametriAssistenza;

// "VESTRAMIL_dd-mm-yyyy_" + group + operator + "-" + the progressive right-aligned to 4 + ".zip".
QString NomeArchivioAssistenza(const QDate& data, const QString& gruppo, const QString& operatore, int domanda);
// "VESTRAMIL (ver. 1.0.1)".
QString OggettoAssistenza(const QString& versione);

// Installation settings of section CONNESSIONE: the support server's host name (HOSTASSISTENZA)
// and the support service's e-mail address (EMAILASSISTENZA), with the installation's defaults.
QString HostAssistenza();
QString EMailAssistenza();

// The values of one request, in the request's words.
struct DatiRichiesta {
  QString mittente;       // fr
  QString oggetto;        // su
  QString gruppo;         // g
  QString operatore;      // c
  QString denominazione;  // d
  QString sistema;        // so
  QString assistenza;     // h (the upload page only)
  QString browser;        // ie
  QString memoria;        // mem
  QString telefono;       // tel
  QString riferimento;    // rif
  QString problema;       // prb
  QString file;           // file (the upload page only)
};
// The upload page's pairs: fr su g c d cp so h ie mem tel rif prb ap file.
net::FormFields CampiPagina(const DatiRichiesta& dati);
// The direct post's pairs: the same without h and file.
net::FormFields CampiPost(const DatiRichiesta& dati);
// "https://" + host + the upload form's path + "?" + the encoded pairs.
QString IndirizzoPagina(const QString& host, const QString& parametri);

// The request of the current operator and workstation: context, user's e-mail address, probes.
DatiRichiesta DatiCorrenti();

// Zips the database file (setting BaseDati/Database) into the program folder under the name of
// the day and the current application, replacing an archive of the same name only once the new
// one is whole, and sets gFileZipAssistenza. Throws plat::RuntimeError when it cannot.
void ZippaBaseDati(const QDate& oggi = QDate::currentDate());
// Sets gParametriAssistenza from the current data and the archive's path.
void PreparaRichiesta();

// How the request reaches the connection; tests put their own.
struct GanciConnessione {
  std::function<bool()> apriEsclusivo;  // closes the connection and opens it exclusively
  std::function<void()> chiudi;
  std::function<void()> riapri;         // the installation's usual opening
};
GanciConnessione GanciPredefiniti();
