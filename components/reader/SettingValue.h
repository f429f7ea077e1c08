#pragma once

#include <QJsonValue>
#include <QMetaProperty>
#include <QString>
#include <QStringView>
#include <QVariant>

// The value of a setting as a definition writes it, for every kind of plain value: an identifier,
// a set of identifiers, a whole number, True or False, a text, a list of texts. One conversion
// each way, used by the reader, the writer and the property window, so that a value given in the
// property window is taken, or refused with the same message, exactly as the same value in a
// file. Handlers and references to other components need the form and are the reader's own.
class SettingValue {
public:
    // The largest number a definition may give: Qt's largest widget extent.
    static constexpr int LargestNumber = 16777215;
    // The longest text in a list of texts (a memo's line, a status panel's text). The toolkit lays
    // out one line in time that grows with the square of its length: a line of 10,000 characters
    // takes a few milliseconds, one of 100,000 seconds.
    static constexpr int LongestLine = 10000;

    // Whether the property holds a plain value of one of the kinds above.
    static bool IsPlain(const QMetaProperty& property);

    // The value in the property's own type; an Exception saying what was expected and found when
    // the JSON is not a value of this setting.
    static QVariant FromJson(const QMetaProperty& property, const QJsonValue& value);
    // The value as a definition writes it. An identifier may be given by its name or its number;
    // a number that names none is an Exception.
    static QJsonValue ToJson(const QMetaProperty& property, const QVariant& value);

    // A value as a message shows it: a text quoted with what a line cannot show escaped, whole
    // numbers in full, True and False.
    static QString Describe(const QJsonValue& value);
    static QString Quote(QStringView text);
};
