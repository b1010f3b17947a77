/*
 * Builds row conditions as trees and renders them as parameterised SQL or readable text; it also
 * parses sort lists. Nodes are constant once built and shared between filters, so combining two
 * filters creates a new root and leaves both operands unchanged. The operators settle the "every
 * row" and "no row" cases themselves, so And and Or nodes hold only leaves and other compound
 * nodes.
 */
#include "platform/db/filter.h"

#include "platform/db/error.h"
#include "platform/db/sqlite_util.h"

#include <QRegularExpression>

namespace db {

using detail::quoteIdent;

namespace {

using Node = Filter::Node;
using NodePtr = std::shared_ptr<const Node>;

NodePtr makeNode(Filter::NodeKind kind) {
  auto n = std::make_shared<Node>();
  n->kind = kind;
  return n;
}

// An operand of the same kind gives its children instead of itself, so (a AND b) AND c becomes one
// And with three children. The children are shared, not copied.
NodePtr combine(Filter::NodeKind kind, const Node& a, const NodePtr& pa, const Node& b, const NodePtr& pb) {
  auto n = std::make_shared<Node>();
  n->kind = kind;
  for (const auto& [node, ptr] : {std::pair{&a, pa}, std::pair{&b, pb}}) {
    if (node->kind == kind)
      n->children += node->children;
    else
      n->children += ptr;
  }
  return n;
}

// The two halves are quoted apart; quoted whole, "T.C" would name a single column containing a
// dot.
QString sqlColumn(const QString& column) {
  const int dot = column.indexOf('.');
  if (dot <= 0) return quoteIdent(column);
  return quoteIdent(column.left(dot)) + '.' + quoteIdent(column.mid(dot + 1));
}

QString escapeLike(QString text) {
  // The backslash goes first, otherwise those added for '%' and '_' would be doubled in turn.
  // "5%_a" becomes "5\%\_a".
  text.replace('\\', QLatin1String("\\\\"));
  text.replace('%', QLatin1String("\\%"));
  text.replace('_', QLatin1String("\\_"));
  return text;
}

const char* opText(Op op) {
  switch (op) {
    case Op::Eq: return "=";
    case Op::Ne: return "<>";
    case Op::Lt: return "<";
    case Op::Le: return "<=";
    case Op::Gt: return ">";
    case Op::Ge: return ">=";
    case Op::Like: return "LIKE";
    case Op::StartsWith: return "STARTS WITH";
    case Op::Contains: return "CONTAINS";
    case Op::IsNull: return "IS NULL";
    case Op::NotNull: return "IS NOT NULL";
  }
  return "?";
}

QString leafSql(const Condition& c, QVariantList& params) {
  const QString col = sqlColumn(c.column);
  const bool nullValue = c.value.isNull();
  switch (c.op) {
    case Op::IsNull: return col + QLatin1String(" IS NULL");
    case Op::NotNull: return col + QLatin1String(" IS NOT NULL");
    // In SQL "= NULL" and "<> NULL" are true for no row, so a Null value has to become an IS test,
    // which binds no parameter.
    case Op::Eq:
      if (nullValue) return col + QLatin1String(" IS NULL");
      break;
    case Op::Ne:
      if (nullValue) return col + QLatin1String(" IS NOT NULL");
      break;
    // No ESCAPE here: '%' and '_' in the pattern stay wildcards, and "A*" is bound as "A%".
    case Op::Like: {
      QString p = c.value.toString();
      p.replace('*', '%').replace('?', '_');
      params << p;
      return col + QLatin1String(" LIKE ?");
    }
    case Op::StartsWith:
      // The user's own wildcards are escaped before the closing one is added: "50%" is bound as
      // "50\%%".
      params << escapeLike(c.value.toString()) + '%';
      return col + QLatin1String(" LIKE ? ESCAPE '\\'");
    case Op::Contains:
      params << '%' + escapeLike(c.value.toString()) + '%';
      return col + QLatin1String(" LIKE ? ESCAPE '\\'");
    default: break;
  }
  // Only the six comparison operators arrive here, so opText yields valid SQL. The value's type,
  // not the column's, decides on the collation: 5 gives "= ?", 'A' gives "= ? COLLATE NOCASE".
  params << c.value;
  // Text compares without regard to case, as the record filters do.
  const bool text = c.value.typeId() == QMetaType::QString;
  return col + ' ' + QLatin1String(opText(c.op)) + QLatin1String(" ?") +
         (text ? QLatin1String(" COLLATE NOCASE") : QLatin1String(""));
}

// Values are appended in the same left-to-right walk that writes the markers, so the two orders
// must stay in step. Each child is parenthesised because AND binds tighter than OR: (a = 1 OR b =
// 2) AND c = 3 binds 1, 2, 3.
QString nodeSql(const Node& n, QVariantList& params) {
  switch (n.kind) {
    case Filter::NodeKind::All: return QStringLiteral("1");
    case Filter::NodeKind::None: return QStringLiteral("0");
    case Filter::NodeKind::Leaf: return leafSql(n.condition, params);
    case Filter::NodeKind::And:
    case Filter::NodeKind::Or: {
      QStringList parts;
      for (const auto& ch : n.children) parts << '(' + nodeSql(*ch, params) + ')';
      return parts.join(n.kind == Filter::NodeKind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
    }
  }
  return QStringLiteral("0");
}

// Quotes are doubled as in SQL ("L'Aquila" reads 'L''Aquila'), but the result is for display;
// toSql binds its values instead.
QString valueText(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("Null");
  if (v.typeId() == QMetaType::QString) return '\'' + v.toString().replace('\'', QLatin1String("''")) + '\'';
  return v.toString();
}

QString nodeText(const Node& n) {
  switch (n.kind) {
    case Filter::NodeKind::All: return QString();
    case Filter::NodeKind::None: return QStringLiteral("(nessuna riga)");
    case Filter::NodeKind::Leaf: {
      const auto& c = n.condition;
      if (c.op == Op::IsNull || c.op == Op::NotNull) return c.column + ' ' + QLatin1String(opText(c.op));
      return c.column + ' ' + QLatin1String(opText(c.op)) + ' ' + valueText(c.value);
    }
    case Filter::NodeKind::And:
    case Filter::NodeKind::Or: {
      QStringList parts;
      for (const auto& ch : n.children) {
        const bool paren = ch->kind == Filter::NodeKind::And || ch->kind == Filter::NodeKind::Or;
        parts << (paren ? '(' + nodeText(*ch) + ')' : nodeText(*ch));
      }
      return parts.join(n.kind == Filter::NodeKind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
    }
  }
  return QString();
}

}  // namespace

// Every constructor path sets a root, which the other methods dereference without a test.
Filter::Filter() : root_(makeNode(NodeKind::All)) {}

Filter::Filter(Condition condition) {
  auto n = std::make_shared<Node>();
  n->kind = NodeKind::Leaf;
  n->condition = std::move(condition);
  root_ = n;
}

Filter Filter::none() { return Filter(makeNode(NodeKind::None)); }

bool Filter::isEmpty() const { return root_->kind == NodeKind::All; }

// An empty filter is neutral here and none() absorbs. The empty tests come first, so Filter() &&
// none() returns none().
Filter Filter::operator&&(const Filter& o) const {
  if (isEmpty()) return o;
  if (o.isEmpty()) return *this;
  if (root_->kind == NodeKind::None || o.root_->kind == NodeKind::None) return none();
  return Filter(combine(NodeKind::And, *root_, root_, *o.root_, o.root_));
}

// The reverse of AND: an empty filter absorbs and none() is neutral. A chain built with |= must
// therefore start from none(); started from Filter() it would stay at every row.
Filter Filter::operator||(const Filter& o) const {
  if (isEmpty() || o.isEmpty()) return Filter();
  if (root_->kind == NodeKind::None) return o;
  if (o.root_->kind == NodeKind::None) return *this;
  return Filter(combine(NodeKind::Or, *root_, root_, *o.root_, o.root_));
}

// Appends without clearing params, so values already there must belong to markers earlier in the
// statement.
QString Filter::toSql(QVariantList& params) const { return nodeSql(*root_, params); }

QString Filter::toString() const { return nodeText(*root_); }

Sort parseSort(const QString& text) {
  static const QRegularExpression item(
      QStringLiteral(R"(^\s*\[?([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)\]?(?:\s+(asc|desc))?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  Sort sort;
  // Blank text means no sorting. Without this test, split would give one blank part, which the
  // pattern rejects.
  if (text.trimmed().isEmpty()) return sort;
  for (const QString& part : text.split(',')) {
    const auto m = item.match(part);
    if (!m.hasMatch()) throw Error(ErrorKind::Other, QStringLiteral("Ordinamento non valido: ") + part.trimmed(), 0);
    // With no direction the second capture is empty and compares unequal, hence ascending:
    // "GrupOpe, Operatore desc" gives false, then true.
    sort.append({m.captured(1), m.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0});
  }
  return sort;
}

}  // namespace db
