#pragma once

#include <QString>
#include <stdexcept>

// A failure of the fare table raised to its caller: a row or column outside
// the table, or a value that does not fit a 16-bit field.
class FareTableError : public std::runtime_error {
public:
    enum class Kind { Subscript, Overflow, TypeMismatch };

    explicit FareTableError(Kind kind);

    Kind kind() const { return m_kind; }
    // The description the board shows for it, as the system words it.
    QString description() const;

private:
    Kind m_kind;
};
