#pragma once

#include <QString>

#include <exception>
#include <string>

// Faults a user or a form definition can cause. Every handler runs under a guard that catches
// these; they never unwind through Qt.
class Exception : public std::exception {
public:
    explicit Exception(QString message = {}) : m_message{std::move(message)}, m_utf8{m_message.toStdString()} {}

    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// Ends the handling of one message silently: the guard drops it without a report.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// A form class without a stored definition.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// A definition that cannot be read: malformed, or naming something that does not exist. Location
// is the JSON pointer of the node or setting at fault ("/children/0/settings/2"), so that a tool
// can show where it stands in the text; empty where the fault has no one place.
class EReadError : public Exception {
public:
    explicit EReadError(QString message = {}, QString location = {}) : Exception{std::move(message)}, m_location{std::move(location)} {}

    const QString& Location() const { return m_location; }

private:
    QString m_location;
};
