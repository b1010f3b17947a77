/*
 * Keeps named values in a list, converts the list to bytes and back, and converts single values to
 * property types. Writing, reading and removing find their entry through indexOf, so a name occurs
 * at most once, and fromBytes keeps that rule by storing through WriteProperty. The numeric
 * conversions share toWhole, which rejects what is no number and rounds the rest; the integer and
 * colour ones then check their own range. Failures are thrown as plat::RuntimeError.
 */
#include "controls/boxbase/property_bag.h"

#include <QDataStream>
#include <QIODevice>
#include <cmath>
#include <limits>

#include "platform/runtime_error.h"

namespace controls {

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values) {
  // No default is passed, so each value is stored even if it equals the property's default; a
  // repeated name keeps the last value.
  for (const auto& [name, value] : values) WriteProperty(name, value);
}

int PropertyBag::indexOf(const QString& name) const {
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
  const int i = indexOf(name);
  if (defaultValue.isValid() && sameValue(value, defaultValue)) {
    if (i >= 0) items_.removeAt(i);
    return;
  }
  // Only the value is replaced, so the entry keeps its place and spelling: writing "text" after
  // "Text" leaves the name "Text".
  if (i >= 0)
    items_[i].second = value;
  else
    items_.append({name, value});
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
  const int i = indexOf(name);
  return i >= 0 ? items_[i].second : defaultValue;
}

void PropertyBag::remove(const QString& name) {
  const int i = indexOf(name);
  if (i >= 0) items_.removeAt(i);
}

QStringList PropertyBag::names() const {
  QStringList out;
  for (const auto& item : items_) out << item.first;
  return out;
}

QByteArray PropertyBag::toBytes() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The stream version is fixed so that the bytes do not depend on the Qt release in use;
  // fromBytes must set the same one.
  out.setVersion(QDataStream::Qt_6_0);
  out << qint32(items_.size());
  for (const auto& item : items_) out << item.first << item.second;
  return bytes;
}

PropertyBag PropertyBag::fromBytes(const QByteArray& bytes) {
  PropertyBag bag;
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  qint32 count = 0;
  in >> count;
  // The status test ends the loop at the first failed read, whatever count claims.
  for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    QString name;
    QVariant value;
    in >> name >> value;
    if (in.status() == QDataStream::Ok) bag.WriteProperty(name, value);
  }
  // Cut-off data fails as a whole, and the entries read so far are dropped. Empty input already
  // fails at the count.
  if (in.status() != QDataStream::Ok) throw plat::RuntimeError(plat::ErrorKind::InvalidFileFormat);
  return bag;
}

bool sameFont(const QFont& a, const QFont& b) {
  return a.family().compare(b.family(), Qt::CaseInsensitive) == 0 &&
         std::abs(a.pointSizeF() - b.pointSizeF()) < 0.005 && a.bold() == b.bold() &&
         a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

bool sameValue(const QVariant& a, const QVariant& b) {
  // QFont's own equality also compares attributes that sameFont leaves out.
  if (a.metaType().id() == QMetaType::QFont && b.metaType().id() == QMetaType::QFont)
    return sameFont(a.value<QFont>(), b.value<QFont>());
  return a == b;
}

namespace {
qint64 toWhole(const QVariant& v) {
  bool ok = false;
  if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  const double d = v.toDouble(&ok);
  if (!ok) throw plat::RuntimeError(plat::ErrorKind::TypeMismatch);
  // The bounds lie inside the qint64 range, so the cast below is defined.
  if (!std::isfinite(d) || d > 9.0e18 || d < -9.0e18) throw plat::RuntimeError(plat::ErrorKind::Overflow);
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  // Callers check ranges after this, so 32767.4 still fits a qint16.
  return static_cast<qint64>(std::nearbyint(d));
}
}  // namespace

qint16 toInt16(const QVariant& v) {
  const qint64 n = toWhole(v);
  if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
    throw plat::RuntimeError(plat::ErrorKind::Overflow);
  return static_cast<qint16>(n);
}

qint32 toInt32(const QVariant& v) {
  const qint64 n = toWhole(v);
  if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
    throw plat::RuntimeError(plat::ErrorKind::Overflow);
  return static_cast<qint32>(n);
}

bool toBool(const QVariant& v) {
  if (v.metaType().id() == QMetaType::Bool) return v.toBool();
  if (v.metaType().id() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  }
  // Other text must be a number: "2" is true, "abc" raises the type mismatch. Rounding comes
  // first, so 0.4 is false.
  return toWhole(v) != 0;
}

QString toText(const QVariant& v) { return v.toString(); }

quint32 toOleColor(const QVariant& v) {
  const qint64 n = toWhole(v);
  // The range covers both stored forms: -2147483643 and 2147483653 both become 0x80000005.
  if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<quint32>::max()) throw plat::RuntimeError(plat::ErrorKind::Overflow);
  return static_cast<quint32>(n);
}

QFont toFont(const QVariant& v) {
  if (v.metaType().id() != QMetaType::QFont) throw plat::RuntimeError(plat::ErrorKind::TypeMismatch);
  return v.value<QFont>();
}

}  // namespace controls
