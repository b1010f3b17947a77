#pragma once
// The checks a site passes before the site editor writes it: the rules in their order, each
// failing with its message, title, icon and the control that takes the focus.
#include <QString>
#include <functional>
#include <optional>

#include "sites/dati_sede.h"

namespace db {
class Connection;
}

struct AnomaliaSede {
  QString messaggio;
  QString titolo;
  int icona = 0;   // ui::vbCritical or ui::vbInformation
  QString campo;   // the control that takes the focus (when it can); "" for none
  bool operator==(const AnomaliaSede&) const = default;
};

// The first rule the shown site breaks, none when it passes them all. `esplicito`: the user asked
// to save (a component then needs its reference person). `esisteSedLeg` answers whether another
// component of the operator is the legal seat; it is asked only for a component shown as one.
std::optional<AnomaliaSede> ControllaDati(const DatiSede& sede, bool esplicito,
                                          const std::function<bool()>& esisteSedLeg);

// True when the operator has a component other than `componente` whose type is the legal seat.
bool EsisteSedLeg(db::Connection& db, const QString& gruppo, qint64 operatore, qint64 componente);

// One "@", not first; the last "." after it and not last ("a@.b" passes).
bool FormatoEmailValido(const QString& testo);
