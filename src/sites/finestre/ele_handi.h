#pragma once
// EleHandi, "Elenco Schede Handicap inseriti": the handicap sheets of the current site's courses
// (gFiltroSede), with the sheet gSchedaHandi names selected, else the first. Conferma gives the
// chosen sheet in gSchedaHandiScelta and closes; Annulla closes.
#include <QDialog>
#include <QList>
#include <optional>

#include "platform/db/filter.h"

class QListWidget;
namespace db {
class Connection;
}

struct VoceScheda {
  QString scheda;  // the sheet's code (the course number)
  QString testo;   // the code, " - ", the description
  bool operator==(const VoceScheda&) const = default;
};

// The sheets of the courses the filter selects, in code order, each once.
QList<VoceScheda> SchedeHandicap(db::Connection& db, const db::Filter& filtroSede);

class EleHandi : public QDialog {
  Q_OBJECT
 public:
  explicit EleHandi(QWidget* parent = nullptr);

  void cmdSele2_Click();
  void cmdEsci2_Click();

 protected:
  void reject() override {}

 private:
  void Form_Load();

  QListWidget* lstAllHandi_;
};

// Opens the list on the sheets of gFiltroSede with gSchedaHandi offered first; the chosen sheet,
// none when the user cancelled or the site has no sheet.
std::optional<QString> MostraEleHandi(QWidget* parent = nullptr);
