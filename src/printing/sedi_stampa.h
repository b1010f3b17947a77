#pragma once
// The choices of the print dialogs as plain rules: the rows of the site list, a chosen row read
// back, the globals a choice sets, the pause typed in seconds, and the province check.
//
// A row of the site list: a component "001 - name - address" (code of three digits), an occasional
// site "10001 - name - address  (SEDE OCCASIONALE)"; a Null column adds nothing. Each row carries
// its kind and code as item data, so a choice is read from the key and the description is what
// follows the code and " - ".
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

struct SedeStampa {
  QString tipo;  // "UL" a component, "SO" an occasional site
  qint64 codice = 0;
  QString testo;  // the row as the list shows it
  QVariant chiave() const;  // the item data of the row
  bool operator==(const SedeStampa&) const = default;
};

inline const QString kSedeStampaComponente = QStringLiteral("UL");
inline const QString kSedeStampaOccasionale = QStringLiteral("SO");

QString RigaSedeStampaComponente(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo);
QString RigaSedeStampaOccasionale(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo);

// The sites of the current application (gFiltroOpe) that have courses: the components of
// QryCompoCorsi, then the occasional sites of QrySediOccUtilCorsi, each in the view's order, read
// through their named recordsets, which are left closed and without filter.
QList<SedeStampa> SediConCorsiStampa();

struct SceltaSede {
  QString tipo;         // "UL" or "SO"
  qint64 codice = 0;
  QString codiceTesto;  // the code as the row shows it
  QString descrizione;  // the row after the code and " - "
  bool operator==(const SceltaSede&) const = default;
};
// A row read back from its text and item data; none when the item data is no site's key.
std::optional<SceltaSede> LeggiRigaSede(const QString& testo, const QVariant& chiave);

// The globals of the site choice. One site: gTipoSedeStampa, the filter of its kind
// (gFiltroSedeStampa or gFiltroSedeOccStampa, the other none), gSedeInteressata, gDesSede and
// gFiltroSede. All sites (none): gTipoSedeStampa "", both filters none, gSedeInteressata "0",
// gDesSede "", gFiltroSede as it was.
void ImpostaSceltaSede(const std::optional<SceltaSede>& scelta);

// The pause after each printed page, in milliseconds, for the seconds typed: the whole seconds
// before any comma (at most 99) times 1000; 0 for a text that begins with no digit.
int IntervalloStampaMs(const QString& secondi);

// True when every site with courses of the current application lies in a municipality of a known
// province; false at the first one that does not (components first, then occasional sites).
bool SediConProvincia();
