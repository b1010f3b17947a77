#pragma once
// The data layer's one error type. Each kind carries the platform number and standard text that
// callers print or branch on (3021, 3704, 3709, the provider's 0x80040E38 and 0x80004005 ...).
#include "platform/runtime_error.h"

#include <QString>

namespace db {

enum class ErrorKind {
  Closed,              // 3704: operation on a closed recordset or connection
  AlreadyOpen,         // 3705: opening a recordset that is open
  ConnectionUnusable,  // 3709: the recordset has no usable connection
  NoCurrentRow,        // 3021: BOF or EOF, or the current row was deleted
  NoSuchField,         // 3265: no field of that name or index
  DuplicateKey,        // 0x80004005 (-2147467259): the provider's generic failure
  RowChanged,          // 0x80040E38 (-2147217864): row changed or deleted by another connection
  WrongPassword,       // 0x80040E4D (-2147217843): wrong password or not a database
  Locked,              // 0x80004005: file in use (exclusive opening refused, database busy)
  FileNotFound,        // 0x80004005: the database file does not exist
  DataConversion,      // 0x80040E21 (-2147217887): value does not fit the column
  DiskFull,            // 61: the disk took no more (the run-time's own number and text)
  PermissionDenied,    // 70: a link, a file of more than one link or no file at a name of the
                       // database's folder, refused (the run-time's own number and text)
  Other,               // 0x80004005: any other error of the database
};

struct ErrorInfo {
  ErrorKind kind;
  int number;
  const char* text;  // UTF-8; "%1" stands for the detail (a file or column name) where it has one
};

// The one table of kinds, numbers and standard texts.
const ErrorInfo& errorInfo(ErrorKind kind);
inline int errorNumber(ErrorKind kind) { return errorInfo(kind).number; }

// Numbers callers compare with.
constexpr int kErrNoCurrentRow = 3021;
constexpr int kErrClosed = 3704;
constexpr int kErrAlreadyOpen = 3705;
constexpr int kErrConnection = 3709;
constexpr int kErrNoSuchField = 3265;
constexpr int kErrRowChanged = -2147217864;   // 0x80040E38
constexpr int kErrGenericFailure = -2147467259;  // 0x80004005
constexpr int kErrWrongPassword = -2147217843;   // 0x80040E4D
constexpr int kErrDataConversion = -2147217887;  // 0x80040E21

class Error : public plat::RuntimeError {
 public:
  // Standard text of the kind, "%1" replaced by detail.
  explicit Error(ErrorKind kind, const QString& detail = QString());
  // A description of its own (the database's message), with the kind's number.
  Error(ErrorKind kind, const QString& description, int sqliteCode);
  ErrorKind kind() const { return kind_; }
  int sqliteCode() const { return sqliteCode_; }

 private:
  ErrorKind kind_;
  int sqliteCode_ = 0;
};

// Whether an error is the storage's own rather than the data's: the disk took no more or failed,
// or the database was closed, busy, damaged or could not be opened. The same work, unchanged, may
// go through later; a refused value (a duplicate key, a value the column does not take) never does.
bool isStorageFailure(const plat::RuntimeError& e);

}  // namespace db
