/*
 * Converts setting values between JSON and the property's own type, in both directions, with
 * KindOf choosing the conversion. On the way in, FromJson either gives a QVariant or throws an
 * Exception, whose text shows the refused value through Describe, and strings through Quote. On
 * the way out, ToJson turns enumeration and flag numbers back into identifiers and leaves the
 * other kinds to Qt's own conversion. The functions keep no state between calls, so they can be
 * called in any order.
 */
#include "components/reader/SettingValue.h"

#include "components/core/Control.h"
#include "components/core/Exception.h"
#include "components/core/SizeConstraints.h"
#include "components/reader/SettingKind.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool IsWholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON has one number type, so 3.0 passes as 3 while 3.5 fails. The bounds are inclusive and
    // well inside an int, so a number that passes converts exactly.
    return std::floor(number) == number && number >= -SettingValue::LargestNumber && number <= SettingValue::LargestNumber;
}

// An enumeration's number, whatever the width of its type.
int EnumNumber(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok)
        return number;
    // A type that toInt does not convert is copied as raw bytes. The zero start fills what a
    // narrower type leaves over, and the smaller of the two sizes keeps the copy inside both
    // objects.
    int raw = 0;
    std::memcpy(&raw, value.constData(), std::min<std::size_t>(sizeof raw, static_cast<std::size_t>(value.metaType().sizeOf())));
    return raw;
}

// A control's or a form's size, or a size limit (a font's height is negative by its own rule).
bool IsSize(const QMetaProperty& property)
{
    static const QByteArrayList sizes{"Width", "Height", "ClientWidth", "ClientHeight", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight"};
    // The declaring class decides along with the name: Height of a control counts as a size,
    // Height of a font does not.
    const QMetaObject* owner = property.enclosingMetaObject();
    return sizes.contains(QByteArray(property.name()))
        && (owner->inherits(&TControl::staticMetaObject) || owner->inherits(&TSizeConstraints::staticMetaObject));
}

QString EnumName(const QMetaProperty& property)
{
    return QString::fromLatin1(property.enumerator().name());
}

} // namespace

bool SettingValue::IsPlain(const QMetaProperty& property)
{
    switch (KindOf(property)) {
    case SettingKind::Enumeration:
    case SettingKind::Set:
    case SettingKind::Boolean:
    case SettingKind::Integer:
    case SettingKind::Text:
    case SettingKind::List: return true;
    case SettingKind::Reference:
    case SettingKind::Handler:
    case SettingKind::Unsupported: return false;
    }
    // Reached only by a number outside the enumeration. With no default label, a compiler can warn
    // when a new kind is missing above.
    return false;
}

namespace {

QVariant EnumerationFromJson(const QMetaProperty& property, const QJsonValue& value)
{
    const QMetaEnum enumerator = property.enumerator();
    bool ok = false;
    int number = 0;
    if (property.isFlagType()) {
        // A set of identifiers; the empty set is allowed.
        if (!value.isArray())
            throw Exception(QStringLiteral("expected a set of identifiers, found %1").arg(SettingValue::Describe(value)));
        QStringList keys;
        for (const QJsonValue& key : value.toArray()) {
            // Keys are checked one at a time so that the message quotes the wrong one; the check
            // after the branches could only say "a list". It also refuses a single text such as
            // "fsBold|fsItalic".
            if (!key.isString() || enumerator.keyToValue(key.toString().toLatin1().constData()) < 0)
                throw Exception(QStringLiteral("%1 is not one of the identifiers of %2").arg(SettingValue::Describe(key), EnumName(property)));
            keys << key.toString();
        }
        // The empty set skips keysToValue, so nothing else would set ok for it.
        ok = true;
        // The identifiers are joined the way keysToValue parses them: ["fsBold", "fsItalic"]
        // becomes "fsBold|fsItalic", and the values are combined by OR.
        number = keys.isEmpty() ? 0 : enumerator.keysToValue(keys.join(QLatin1Char('|')).toLatin1().constData(), &ok);
    } else {
        if (!value.isString())
            throw Exception(QStringLiteral("expected an identifier, found %1").arg(SettingValue::Describe(value)));
        number = enumerator.keyToValue(value.toString().toLatin1().constData(), &ok);
    }
    if (!ok)
        throw Exception(QStringLiteral("%1 is not one of the identifiers of %2").arg(SettingValue::Describe(value), EnumName(property)));
    // The number is a plain int up to here; the conversion gives the variant the property's own
    // enumeration or flag type.
    QVariant converted(number);
    if (!converted.convert(property.metaType()))
        throw Exception(QStringLiteral("%1 cannot be stored in this setting").arg(SettingValue::Describe(value)));
    return converted;
}

QVariant IntegerFromJson(const QMetaProperty& property, const QJsonValue& value)
{
    constexpr int largest = SettingValue::LargestNumber;
    // This has to come before toInt, which gives 0 for a number with a fraction instead of
    // failing. Both 2.5 and 16777216 are refused here.
    if (!IsWholeNumber(value))
        throw Exception(QStringLiteral("expected a whole number from %1 to %2, found %3").arg(-largest).arg(largest).arg(SettingValue::Describe(value)));
    // A size or a limit of one is never negative; a size dragged below 0 is clamped by the
    // layout, but a negative one written down is a mistake to point out.
    if (value.toInt() < 0 && IsSize(property))
        throw Exception(QStringLiteral("a size cannot be negative, found %1").arg(SettingValue::Describe(value)));
    return QVariant(value.toInt());
}

QVariant ListFromJson(const QJsonValue& value)
{
    if (!value.isArray())
        throw Exception(QStringLiteral("expected a list of texts, found %1").arg(SettingValue::Describe(value)));
    QStringList lines;
    for (const QJsonValue& line : value.toArray()) {
        if (!line.isString())
            throw Exception(QStringLiteral("expected a list of texts, found %1 in it").arg(SettingValue::Describe(line)));
        // The length counts UTF-16 units, and the limit itself is allowed: 10000 passes, 10001 is
        // refused. Only texts already accepted are in lines, so its size plus one is this text's
        // position counted from 1.
        if (line.toString().size() > SettingValue::LongestLine)
            throw Exception(QStringLiteral("text %1 of the list has %2 characters; a line of a list has at most %3")
                                .arg(lines.size() + 1)
                                .arg(line.toString().size())
                                .arg(SettingValue::LongestLine));
        lines << line.toString();
    }
    return QVariant(lines);
}

} // namespace

QVariant SettingValue::FromJson(const QMetaProperty& property, const QJsonValue& value)
{
    switch (KindOf(property)) {
    case SettingKind::Enumeration:
    case SettingKind::Set: return EnumerationFromJson(property, value);
    case SettingKind::Integer: return IntegerFromJson(property, value);
    case SettingKind::Boolean:
        if (!value.isBool())
            throw Exception(QStringLiteral("expected True or False, found %1").arg(Describe(value)));
        return QVariant(value.toBool());
    case SettingKind::Text:
        if (!value.isString())
            throw Exception(QStringLiteral("expected a text, found %1").arg(Describe(value)));
        return QVariant(value.toString());
    case SettingKind::List: return ListFromJson(value);
    case SettingKind::Reference:
    case SettingKind::Handler:
    case SettingKind::Unsupported: break;
    }
    // Reached by the same three kinds for which IsPlain gives false, whatever the JSON holds.
    throw Exception(QStringLiteral("settings of type %1 cannot be stored").arg(QString::fromLatin1(property.metaType().name())));
}

QJsonValue SettingValue::ToJson(const QMetaProperty& property, const QVariant& value)
{
    const SettingKind kind = KindOf(property);
    // Booleans, whole numbers, texts and lists have a direct JSON form. Enumerations and sets need
    // their identifiers looked up, as a definition holds names and not numbers.
    if (kind != SettingKind::Enumeration && kind != SettingKind::Set)
        return QJsonValue::fromVariant(value);
    // An identifier given by its name stays a name, for FromJson to take or refuse.
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString();
    const QMetaEnum enumerator = property.enumerator();
    const int number = EnumNumber(value);
    if (kind == SettingKind::Set) {
        QJsonArray keys;
        // A key is listed when all its bits are set: with keys worth 1 and 2, the number 3 gives
        // both and 2 only the second. A key worth 0 is skipped, as it would match every number.
        // Keys come out in the enumeration's order, so equal sets give equal arrays, which the
        // writer relies on when it compares a setting with its default.
        for (int i = 0; i < enumerator.keyCount(); ++i)
            if (enumerator.value(i) != 0 && (number & enumerator.value(i)) == enumerator.value(i))
                keys.append(QString::fromLatin1(enumerator.key(i)));
        return keys;
    }
    // Null when no identifier has this number; an enumeration has no other written form, so that
    // is an error.
    const char* key = enumerator.valueToKey(number);
    if (!key)
        throw Exception(QStringLiteral("%1 is not one of the identifiers of %2").arg(number).arg(EnumName(property)));
    return QString::fromLatin1(key);
}

QString SettingValue::Describe(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QJsonValue::Double: {
        // Whole numbers in full: a limit's message must show the number that broke it.
        const double number = value.toDouble();
        // Without this branch 16777216 would read 1.67772e+07, as QString::number keeps six
        // significant digits of a double. The bound keeps the cast within qint64 and leaves out
        // infinity.
        if (std::floor(number) == number && std::abs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    case QJsonValue::String: return Quote(value.toString());
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    // An undefined value is what Qt gives for a key that an object does not have.
    return QStringLiteral("nothing");
}

// A text as an error message quotes it: what a line of a message cannot show (line breaks, NUL and
// other control characters, halves of a surrogate pair without their other half) as a \u escape,
// so that the message shows what is in the file.
QString SettingValue::Quote(QStringView text)
{
    QString quoted(1, QLatin1Char('"'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pairedHigh = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const bool pairedLow = c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.isSurrogate() && !pairedHigh && !pairedLow))
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}
