#pragma once

#include <QString>
#include <stdexcept>

// A failure while the settings file is read, written or applied: the number
// and description the operator is shown as "エラー Code:" ... "内容:" ....
class SettingsError : public std::runtime_error {
public:
    // The error numbers the operator is shown.
    enum Code : int {
        Overflow = 6,              // a stored number its control cannot hold
        DiskFull = 61,             // the disk filled while saving
        EndOfFile = 62,            // the file ended before its last field
        FileAccess = 75,           // the file could not be opened, read or replaced
        InvalidPropertyValue = 380 // a stored value its control does not take
    };

    SettingsError(int code, const QString& description)
        : std::runtime_error(description.toStdString()), m_code(code), m_description(description) {}

    int code() const { return m_code; }
    const QString& description() const { return m_description; }
    // The operator's message: "エラー Code:" number CR LF "内容:" description.
    QString message() const {
        return QStringLiteral("エラー Code:%1\r\n内容:%2").arg(m_code).arg(m_description);
    }

    // A stored value its control does not take (a list index past its list).
    static SettingsError invalidValue(const QString& control, int value) {
        return SettingsError(
            InvalidPropertyValue,
            QStringLiteral("プロパティの値が不正です。(%1 = %2)").arg(control).arg(value));
    }

private:
    int m_code;
    QString m_description;
};
