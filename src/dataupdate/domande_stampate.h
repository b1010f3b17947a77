#pragma once
// The operators with an application printed in final form, read once for an update, so that the
// blocked checks put their question to the database only for them: an operator without one has no
// row that an update must leave alone.
#include <QSet>
#include <QString>
#include <utility>

class DomandeStampate {
 public:
  DomandeStampate();
  // False only when no application of the operator is printed in final form.
  bool Possibile(const QString& grupOpe, qint64 operatore) const;

 private:
  // The group as the database compares it (letters A-Z folded), with the operator.
  QSet<std::pair<QString, qint64>> operatori_;
  bool tutti_ = false;  // a row the set cannot match as the database does: every operator is asked
};
