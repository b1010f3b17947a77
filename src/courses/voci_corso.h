#pragma once
// The look-up lists of the course window, read from the decoding tables and the site register:
// one function per list, giving its entries after the blank one in the order the rows come. The
// course loader selects stored values by these texts, so they must match its texts character for
// character: "code  description" (two blanks) for most lists, the description alone for the
// typology, "code - name - type - address" for the responsible component.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "courses/valori_corso.h"

namespace db {
class Connection;
}

// One entry of a list: its text and the key the list keeps with it (item data).
struct Voce {
  QString testo;
  QVariant dato;
  bool operator==(const Voce&) const = default;
};

// The action cascade.
QList<Voce> VociAsse(db::Connection& c);
QList<Voce> VociMisura(db::Connection& c, const QString& codAsse);
QList<Voce> VociAzione(db::Connection& c, const QString& codAsse, const QString& codMisura);
// The typologies of the action, in the order the database gives them, each with its code as data.
QList<Voce> VociTipologia(db::Connection& c, const ChiaveAzione& azione);
// The recipients of the action and typology (codTipologia as the decimal text the window keeps).
QList<Voce> VociDestinatari(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia);

// The course parameters.
// The components of the operator associated with the occasional site `sede` in the application
// `numDoma`, by code, each with its code as data. A component site gets none.
QList<Voce> VociCompoResp(db::Connection& c, const QString& grupOpe, qint64 operatore, int numDoma,
                          const QString& sede);
QList<Voce> VociOrari(db::Connection& c);
QList<Voce> VociScolarita(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia);
// One entry per row, repeated years included, in the order the database gives them.
QList<Voce> VociDurata(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia);
// The largest ParC1 of the action and typology, none when no row holds one.
std::optional<double> MassimoAllievi(db::Connection& c, const ChiaveAzione& azione, const QString& codTipologia);
// The territorial areas but "OO", and the sectors of an area but sector "99" of area "OO".
QList<Voce> VociAmbitiTerr(db::Connection& c);
QList<Voce> VociSettoriProd(db::Connection& c, const QString& ambito);

// A responsible-component entry: the code padded to three, " - ", the first 35 characters of the
// name, " - ", the type, " - ", the address. The course loader builds the same text.
QString VoceCompoResp(const QString& codice, const QString& denominazione, const QString& tipo,
                      const QString& indirizzo);
