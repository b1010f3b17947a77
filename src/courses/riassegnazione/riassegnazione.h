#pragma once
// Moving courses of an application from one site of its operator to another, and the three lists
// the reassignment window offers. Every list item carries its key (a site's code, a course's
// number) beside its text, so nothing is read back from the text.
//
// A course moves with its merged courses: every CorsiProp row of its number at the source site
// takes the target site, and so does every cost, partner and delegated sub-item row of the number
// there, whatever its Accorp; the check-box answers stay where they are. A move is one transaction: it moves everything or nothing.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "sites/elenco_sedi.h"

namespace db {
class Connection;
}

// The application whose courses move.
struct DomandaRiass {
  int numDoma = 0;
  QString grupOpe;
  qint64 operatore = 0;
};

// A code below 1000 is a component; from 1000 up, an occasional site.
bool CodiceComponente(qint64 codice);

// Item texts: a component right-aligned in 3 with its name (35), type and address; an occasional
// site right-aligned in 5 with its name (35), address and "   (SEDE OCCASIONALE)".
QString RigaSedeRiass(qint64 codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo);

// The sites where the application has courses, in code order (components first). A site missing
// from the register is listed by its code alone.
QList<VoceSede> SediDaRiass(db::Connection& c, const DomandaRiass& d);

// A course item: its number (the key) and its text, number, three blanks, Accorp, three blanks and
// the qualification.
struct VoceCorsoRiass {
  QString corso;
  QString testo;
  bool operator==(const VoceCorsoRiass&) const = default;
};
// The courses of a site in number order: at a component every row, merged courses included; at an
// occasional site the main courses only.
QList<VoceCorsoRiass> CorsiSedeRiass(db::Connection& c, const DomandaRiass& d, qint64 sede);

// The sites a course can move to: the operator's other components, then every occasional site
// the operator uses (the source too), each once, in code order.
QList<VoceSede> SediARiass(db::Connection& c, const DomandaRiass& d, qint64 sedeDa);

// What a move does to the responsible component of the rows it moves.
enum class CompoRespRiass { Invariato, Imposta, Azzera };

struct Spostamento {
  DomandaRiass domanda;
  qint64 da = 0, a = 0;
  QStringList corsi;  // the numbers to move; a number met twice moves once
  CompoRespRiass compoResp = CompoRespRiass::Invariato;
  qint64 compoRespScelto = 0;  // with Imposta
};

// Component to occasional site sets the responsible component, occasional site to component clears
// it, anything else leaves it.
CompoRespRiass CompoRespPer(qint64 da, qint64 a);

// The move, in one transaction; returns the course rows moved. A database error rolls everything
// back and reaches the caller.
int SpostaCorsi(db::Connection& c, const Spostamento& s);
