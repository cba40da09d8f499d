#pragma once
// The one error type of the program: a number and a description, as the legacy
// runtime and database engine reported them. Callers branch on the number.
#include <QString>
#include <stdexcept>

namespace vb {

class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Runtime error numbers the program relies on.
namespace err {
constexpr int InvalidCall = 5;       // "Invalid procedure call or argument"
constexpr int Overflow = 6;          // "Overflow"
constexpr int SubscriptRange = 9;    // "Subscript out of range"
constexpr int DivisionByZero = 11;   // "Division by zero"
constexpr int TypeMismatch = 13;     // "Type mismatch"
constexpr int FileNotFound = 53;     // "File not found"
constexpr int PermissionDenied = 70; // "Permission denied"
constexpr int FileAlreadyExists = 58; // "File already exists"
constexpr int DiskFull = 61;         // "Disk full"
constexpr int PathFileAccess = 75;   // "Path/File access error"
constexpr int PathNotFound = 76;     // "Path not found"
// Database engine
constexpr int ObjectMissing = 3011;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int NotValidPassword = 3031;
constexpr int NullKey = 3058;
constexpr int ItemNotFound = 3265;
constexpr int UnrecognisedFormat = 3343;
constexpr int DataTypeConversion = 3421;
constexpr int FieldTooSmall = 3163;
} // namespace err

// Throws vb::Error with the runtime's standard description for the number.
[[noreturn]] void raise(int number);
// The standard description of a runtime error number ("Overflow", ...).
QString describe(int number);

} // namespace vb
