#pragma once
// The members of an application's temporary association (ATS), rows of CorsiOperAtt: one row per
// member and site, told apart by the application, the member's group and code and its site. The
// lead member is the applying operator with Capofila 1; the composition window and the printed
// page list the members in kOrdineMembriATS, which puts it first. Errors (db::Error) reach the
// caller.
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The order of QryATSAtt wherever the members are listed: the lead member first.
inline const QString kOrdineMembriATS = QStringLiteral("Capofila desc, GrupOpe, Operatore, Componente");

struct MembroATS {
  int numDoma = 0;
  QString gruppo;
  qint64 operatore = 0;
  // The member's accredited site: a component's code, 0 for none; Null only once its site was
  // taken away.
  QVariant componente;
};

// The site picker's answer as it is stored: "" (nothing chosen) is Null, "0" and a code are
// whole numbers; anything else is refused with the conversion error.
QVariant SedeDaRisposta(const QString& risposta);

// Rows of the application, all and lead ones.
int ContaComponentiATS(db::Connection& db, int numDoma);
int ContaCapofila(db::Connection& db, int numDoma);
// Every row of the application, the lead member's included.
void CancellaComponentiATS(db::Connection& db, int numDoma);
// Adds the row; DuplicateKey when the application already holds it.
void InserisciMembroATS(db::Connection& db, const MembroATS& membro, bool capofila);
// Removes exactly that row (a Null site matches only Null); the rows removed, 0 or 1.
int RimuoviMembroATS(db::Connection& db, const MembroATS& membro);
// Gives that row the site `sede` (Null takes it away); the rows changed, 0 or 1.
int ImpostaSedeMembroATS(db::Connection& db, const MembroATS& membro, const QVariant& sede);
// The first row of a member, in the order the rows were written; Null site when there is none.
std::optional<MembroATS> PrimaRigaMembroATS(db::Connection& db, int numDoma, const QString& gruppo, qint64 operatore);

// Courses of the application.
int ContaCorsiCollegati(db::Connection& db, int numDoma);
