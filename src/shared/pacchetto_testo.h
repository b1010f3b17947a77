#pragma once
// Between the server's downloads and the program folder: the text package that carries several
// files, the check that every requested company arrived, and the body of the upload.
#include <QString>
#include <QStringList>

// Stores a server reply as the package file nomeFile of the program folder: the reply as received,
// then CR LF.
bool ScriviPacchetto(const QString& nomeFile, const QString& risposta);

// Unpacks the package file nomeFile of the program folder into its member files. Only the names a
// download may carry are written (table files, register files, the flag files, Operatori.txt), and
// never a path; any other name drops its lines. Reports nothing.
void EstraiFileDaPacchetto(const QString& nomeFile);
// Whether a text package may write a file of this name.
bool NomeFilePacchettoAmmesso(const QString& nome);

// The companies the user asked for, as VoceOperatore items; the company-download window provides
// them while it is loaded.
class SorgenteAziendeRichieste {
 public:
  virtual ~SorgenteAziendeRichieste() = default;
  virtual QStringList AziendeRichieste() const = 0;
};
// Sets the window that holds the requested list (nullptr when it closes).
void ImpostaSorgenteAziende(const SorgenteAziendeRichieste* sorgente);

// After a company download: logs in Scarico.log and shows the requested companies that did not
// arrive in Operatori.txt, when the counts differ.
void ControllaScarico();

// The list item of an operator or company: group, "      - ", code right-aligned in five.
QString VoceOperatore(const QString& gruppo, const QString& codice);

// The upload body: nomeFile, LF, then each line of the file of the program folder followed by LF.
// A missing file raises error 53.
QString LeggiFileTesto(const QString& nomeFile);
