#pragma once
// The host's store of a control's saved properties: name -> value, names matched without regard
// to case, a value equal to its default left out. Order of writing is kept, so the stored form of
// a control is stable.
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace controls {

class PropertyBag {
 public:
  PropertyBag() = default;
  PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

  // Stores value under name; with a valid default, a value equal to it is not stored (and an older
  // value under that name goes away). An invalid default means "no default": always stored.
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());
  // The stored value, or defaultValue when the name is absent.
  QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;

  bool contains(const QString& name) const { return indexOf(name) >= 0; }
  void remove(const QString& name);
  void clear() { items_.clear(); }
  int size() const { return static_cast<int>(items_.size()); }
  // Names as they were first written, in writing order.
  QStringList names() const;

  // Byte form of the whole bag, for keeping a window's design in a file.
  QByteArray toBytes() const;
  static PropertyBag fromBytes(const QByteArray& bytes);

 private:
  int indexOf(const QString& name) const;
  QList<std::pair<QString, QVariant>> items_;
};

// Same face, size, bold, italic, underline and strikethrough.
bool sameFont(const QFont& a, const QFont& b);
// Value equality as the store sees it (fonts by their attributes, numbers by value).
bool sameValue(const QVariant& a, const QVariant& b);

// Conversions of stored values to the property types; a value that does not fit raises the
// platform's overflow error (6), one that is no number its type mismatch (13).
qint16 toInt16(const QVariant& v);
qint32 toInt32(const QVariant& v);
bool toBool(const QVariant& v);
QString toText(const QVariant& v);
// A colour, stored signed or unsigned.
quint32 toOleColor(const QVariant& v);
QFont toFont(const QVariant& v);

}  // namespace controls
