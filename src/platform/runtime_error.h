#pragma once
// A run-time error with the platform's number (6 overflow, 9 index out of range, 52 bad file name,
// 53 file not found, 70 permission denied, 3021 no current record, ...): the numbers the callers
// print or branch on.
#include <QString>
#include <stdexcept>

namespace plat {

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
  int number() const { return number_; }
  const QString& description() const { return description_; }

 private:
  int number_;
  QString description_;
};

}  // namespace plat
