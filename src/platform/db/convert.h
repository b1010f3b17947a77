#pragma once
// Conversion of a value written to a column into the column's declared type, numbers and dates
// read as Italian text (decimal comma, thousands point, dd/mm/yyyy). A value that does not
// convert, does not fit, or a text longer than the column's size throws Error(DataConversion).
#include "platform/db/catalog.h"

#include <QString>
#include <QVariant>

namespace db {

QVariant convertForColumn(const QVariant& value, const ColumnType& type, const QString& column);
// The same conversion in place: a text or a whole number that already fits the column is left as
// it is, with no copy.
void conformToColumn(QVariant& value, const ColumnType& type, const QString& column);

}  // namespace db
