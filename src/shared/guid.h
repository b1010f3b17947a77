#pragma once
// Identifiers for rows with no natural key: 32 capital hexadecimal digits, no braces or dashes.
#include <QString>
#include <QUuid>

// A new identifier, or "" when none can be made.
QString NuovoGuid();
// The text of a given identifier: the three fields, then the eight bytes in their stored order.
QString TestoGuid(const QUuid& id);
