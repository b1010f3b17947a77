/*
 * Carries values between SQLite cells and QVariant, and turns result codes into the layer's
 * errors. Reading goes by how the cell is stored, refined by the declared type; binding goes by
 * the type the QVariant holds. Dates and booleans have no storage class of their own, so they
 * travel as text and as 0 or 1 and regain their type only through a column declared so.
 */
#include "platform/db/sqlite_util.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <cerrno>

namespace db::detail {

QVariant columnValue(sqlite3_stmt* stmt, int i, DataType type) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
      return QVariant();
    case SQLITE_INTEGER: {
      const qlonglong v = sqlite3_column_int64(stmt, i);
      if (type == DataType::Boolean) return QVariant(v != 0);
      return QVariant(v);
    }
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      const int n = sqlite3_column_bytes(stmt, i);
      if (type == DataType::Date) {
        const QString t = QString::fromLatin1(p, n);
        // The length picks the format: 2024-03-05 has 10 characters and becomes a QDate, anything
        // else is tried with a time. Text that parses as neither falls through and is returned as
        // a plain string.
        if (n == 10) {
          const QDate d = QDate::fromString(t, Qt::ISODate);
          if (d.isValid()) return d;
        } else {
          QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
          if (dt.isValid()) return dt;
        }
      }
      return QString::fromUtf8(p, n);
    }
  }
}

void bindValue(sqlite3_stmt* s, int n, const QVariant& v, BoundTexts* keep) {
  if (v.isNull()) {
    sqlite3_bind_null(s, n);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::QString: {
      // UTF-8 is the database's own encoding: bound as it is stored, with no second conversion.
      const QString& text = *static_cast<const QString*>(v.constData());
      if (keep) {
        // Parameter n owns slot n - 1. Growing the vector moves the byte arrays but not their heap
        // data, so pointers already bound for earlier parameters stay good.
        if (keep->size() < size_t(n)) keep->resize(size_t(n));
        // Encoded into the buffer the parameter had on the previous row: no allocation per value.
        QByteArray& kept = (*keep)[size_t(n) - 1];
        kept.resize(text.size());
        char* d = kept.data();
        qsizetype i = 0;
        // ASCII, most of what is bound, is its own UTF-8.
        for (const QChar* c = text.constData(); i < text.size() && c[i].unicode() < 0x80; ++i) d[i] = char(c[i].unicode());
        // The loop stopped at a character beyond ASCII, so the whole text is encoded again from
        // its start. requiredSpace is an upper bound, hence the truncate: "però" stops at i = 3
        // and ends up as 5 bytes.
        if (i < text.size()) {
          QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
          kept.resize(utf8.requiredSpace(text.size()));
          kept.truncate(utf8.appendToBuffer(kept.data(), text) - kept.data());
        }
        sqlite3_bind_text(s, n, kept.constData(), int(kept.size()), SQLITE_STATIC);
      } else {
        const QByteArray t = text.toUtf8();
        // The local array dies with this block, so SQLite must take its own copy.
        sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
      break;
    }
    case QMetaType::Bool: sqlite3_bind_int(s, n, v.toBool() ? 1 : 0); break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
      sqlite3_bind_int64(s, n, v.toLongLong());
      break;
    case QMetaType::Double: case QMetaType::Float: sqlite3_bind_double(s, n, v.toDouble()); break;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_bind_blob(s, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      break;
    }
    case QMetaType::QDate: {
      const QByteArray t = v.toDate().toString(Qt::ISODate).toLatin1();
      sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      break;
    }
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      // Midnight is written as a bare date, so 2024-03-05 00:00:00 is stored as 2024-03-05 and a
      // Date column reads it back as a QDate. Milliseconds are not kept.
      const QByteArray t = (dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                     : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                               .toLatin1();
      sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

Error sqliteError(sqlite3* db, int rc) {
  const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
  switch (rc) {
    // These are extended codes, so the whole rc is compared; other constraint failures, such as
    // NOT NULL, end as Other with SQLite's message.
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      return Error(ErrorKind::DuplicateKey);
    case SQLITE_NOTADB:
      return Error(ErrorKind::WrongPassword);
    default:
      break;
  }
  // A write the disk did not take, of the database or of its journal.
  const int err = db ? sqlite3_system_errno(db) : 0;
  // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
  // SQLITE_IOERR. An I/O error counts as a full disk only when the system error says space, quota
  // or file size ran out.
  if ((rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT || err == EFBIG)))
    return Error(ErrorKind::DiskFull);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Error(ErrorKind::Locked, QStringLiteral("Impossibile utilizzare la base dati; file già in uso."), rc);
    case SQLITE_NOTADB:
      return Error(ErrorKind::WrongPassword);
    default:
      return Error(ErrorKind::Other, msg, rc);
  }
}

}  // namespace db::detail
