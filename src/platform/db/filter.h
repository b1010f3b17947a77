#pragma once
// Structured row conditions for recordset filters and finds, and for WHERE clauses with bound
// parameters: a column, an operator and a value, combined with AND / OR. Never text to execute.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

enum class Op {
  Eq, Ne, Lt, Le, Gt, Ge,
  Like,        // pattern: '%' or '*' any run of characters, '_' or '?' one character
  StartsWith,  // literal text, no wildcards
  Contains,    // literal text, no wildcards
  IsNull, NotNull,
};

struct Condition {
  QString column;  // a field name of the recordset ("CorsiProp.GrupOpe" and "GrupOpe" both resolve)
  Op op = Op::Eq;
  QVariant value;
};

// Text compares without regard to case; Null equals only Null (Eq with a Null value is IsNull).
class Filter {
 public:
  Filter();                    // no condition: every row
  Filter(Condition condition);  // NOLINT: one condition
  static Filter none();        // no row at all

  Filter operator&&(const Filter& other) const;
  Filter operator||(const Filter& other) const;
  Filter& operator&=(const Filter& other) { return *this = *this && other; }
  Filter& operator|=(const Filter& other) { return *this = *this || other; }

  bool isEmpty() const;  // true for Filter(): every row passes

  // The condition as SQL for a WHERE clause; values are appended to params as bound parameters.
  // A dotted column "T.C" is written "T"."C". An empty filter gives "1", none() gives "0".
  QString toSql(QVariantList& params) const;
  // Readable form for logs and debug messages ("GrupOpe = 'A' AND Operatore = 5").
  QString toString() const;

  enum class NodeKind { All, None, Leaf, And, Or };
  struct Node {
    NodeKind kind = NodeKind::All;
    Condition condition;
    QList<std::shared_ptr<const Node>> children;
  };
  const Node& root() const { return *root_; }

 private:
  explicit Filter(std::shared_ptr<const Node> node) : root_(std::move(node)) {}
  std::shared_ptr<const Node> root_;
};

inline Filter eq(const QString& c, const QVariant& v) { return Condition{c, Op::Eq, v}; }
inline Filter ne(const QString& c, const QVariant& v) { return Condition{c, Op::Ne, v}; }
inline Filter lt(const QString& c, const QVariant& v) { return Condition{c, Op::Lt, v}; }
inline Filter le(const QString& c, const QVariant& v) { return Condition{c, Op::Le, v}; }
inline Filter gt(const QString& c, const QVariant& v) { return Condition{c, Op::Gt, v}; }
inline Filter ge(const QString& c, const QVariant& v) { return Condition{c, Op::Ge, v}; }
inline Filter like(const QString& c, const QString& pattern) { return Condition{c, Op::Like, pattern}; }
inline Filter startsWith(const QString& c, const QString& t) { return Condition{c, Op::StartsWith, t}; }
inline Filter contains(const QString& c, const QString& t) { return Condition{c, Op::Contains, t}; }
inline Filter isNull(const QString& c) { return Condition{c, Op::IsNull, {}}; }
inline Filter notNull(const QString& c) { return Condition{c, Op::NotNull, {}}; }

struct SortKey {
  QString column;
  bool descending = false;
};
using Sort = QList<SortKey>;
// "GrupOpe, Operatore desc, CorsiSediOccUtil.SedeOcc": column names only, each optionally followed
// by ASC or DESC. Throws db::Error(Other) on anything else.
Sort parseSort(const QString& text);

}  // namespace db
