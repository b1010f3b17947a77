#pragma once
// The application number handed out by the region's server and the row it becomes.
#include <QList>
#include <QString>
#include <optional>

// True once the application-number window obtained a number and stored its row (the window also
// returns the number).
extern bool gNumRegOttenuto;

// The number in the server's reply: blanks around it removed, digits only, 1 to 32767 (the
// program keeps application numbers as 16-bit integers); nothing for any other reply.
std::optional<int> NumeroDomandaDaRisposta(const QString& risposta);
// The operator's next progressive: one more than the highest, 1 for the first application.
int ProssimoProgressivo(const QList<int>& progressivi);

// Where the new application's row is stored.
class ArchivioDomande {
 public:
  virtual ~ArchivioDomande() = default;
  // The progressives (Domanda) of the operator's applications.
  virtual QList<int> Progressivi(const QString& gruppo, const QString& operatore) = 0;
  // Adds the Installazione row (Prov "000", other columns their defaults). Throws on failure,
  // a number already present included.
  virtual void Aggiungi(const QString& gruppo, const QString& operatore, int numDoma, int domanda) = 0;
};
// The database's own (the data environment's Installazione recordset).
ArchivioDomande& ArchivioDomandeDatabase();
