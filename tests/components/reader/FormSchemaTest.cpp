// docs/form.schema.json tells editors which settings each class has and what values they take.
// Here it is held against what the reader really accepts, the table of stored settings that the
// reader and the writer share: a change to a class's settings that the schema does not follow
// fails here.
#include "components/core/Form.h"
#include "components/reader/ComponentRegistry.h"
#include "components/reader/StoredSettings.h"

#include "tests/support/QtPrinting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

// A setting's name and the schema of its value, as the reader converts it.
using Settings = std::map<QString, QJsonObject>;

// The schema must hold exactly this object, such as {"$ref": "#/$defs/wholeNumber"}: the
// comparison is by equality, so an extra key beside the reference counts as a difference.
QJsonObject Reference(const QString& definition)
{
    return QJsonObject{{QStringLiteral("$ref"), QStringLiteral("#/$defs/") + definition}};
}

// The scope comes first so that equally named enumerations of two classes stay apart. The result
// is both the key in the map and the name looked up in the schema's definitions.
QString EnumerationName(const QMetaEnum& enumerator)
{
    return QString::fromLatin1(enumerator.scope()) + QLatin1Char('.') + QString::fromLatin1(enumerator.name());
}

// Adds to both maps without clearing them: the caller passes fresh settings for each class but one
// map of enumerations for all classes.
void CollectSettings(const QMetaObject& metaObject, Settings& settings, std::map<QString, QMetaEnum>& enumerations)
{
    for (const StoredSettings::Setting& setting : StoredSettings::Of(metaObject)) {
        const QMetaProperty& property = setting.property;
        const QString& name = setting.name;
        const QMetaType type = property.metaType();
        if (property.isEnumType()) {
            // Kept for the second half of the test, which checks the identifiers; the reference
            // below only proves that the setting points to the right definition.
            enumerations[EnumerationName(property.enumerator())] = property.enumerator();
            settings[name] = Reference(EnumerationName(property.enumerator()));
        } else if (type == QMetaType::fromType<int>()) {
            settings[name] = Reference(QStringLiteral("wholeNumber"));
        } else if (type == QMetaType::fromType<bool>()) {
            settings[name] = Reference(QStringLiteral("boolean"));
        } else if (type == QMetaType::fromType<QString>()) {
            settings[name] = Reference(QStringLiteral("text"));
        } else if (type == QMetaType::fromType<QStringList>()) {
            settings[name] = Reference(QStringLiteral("texts"));
        } else if (StoredSettings::IsReference(property)) {
            settings[name] = Reference(QStringLiteral("componentName"));
        } else if (StoredSettings::IsHandler(property)) {
            settings[name] = Reference(QStringLiteral("handlerName"));
        } else {
            // Does not stop the loop: the setting stays out of the map and the remaining ones are
            // still collected.
            ADD_FAILURE() << "no schema for the type " << type.name() << " of " << name.toStdString();
        }
    }
}

class FormSchema : public testing::Test {
protected:
    void SetUp() override
    {
        QFile file(QStringLiteral(ALIGNDEMO_DOCS_DIR "/form.schema.json"));
        // A fatal failure in SetUp keeps the test body from running, so it never compares against
        // definitions that were not loaded.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        definitions = document.object().value(QStringLiteral("$defs")).toObject();
    }

    // The settings that the schema lists for a class: each item of its settings is one pair.
    Settings SchemaSettings(const QString& className) const
    {
        Settings settings;
        // A missing step in this chain gives an empty value instead of an error, so a class that
        // the schema lacks comes out with no settings and differs from any class that has some.
        const QJsonArray pairs = definitions.value(className).toObject().value(QStringLiteral("properties")).toObject()
            .value(QStringLiteral("settings")).toObject().value(QStringLiteral("items")).toObject().value(QStringLiteral("anyOf")).toArray();
        for (const QJsonValue& pair : pairs) {
            const QJsonArray items = pair.toObject().value(QStringLiteral("prefixItems")).toArray();
            // A pair of {"const": "Left"} and {"$ref": "#/$defs/wholeNumber"} becomes the entry
            // Left with that reference. Of two pairs with the same name, the later one stays.
            settings[items.at(0).toObject().value(QStringLiteral("const")).toString()] = items.at(1).toObject();
        }
        return settings;
    }

    // Holds classes, enumerations and the shared kinds of value side by side, keyed by name.
    QJsonObject definitions;
};

TEST_F(FormSchema, ListsEverySettingOfEveryClassWithTheKindOfItsValue)
{
    std::map<QString, QMetaEnum> enumerations;
    QStringList classes = ComponentRegistry::Instance().ClassNames();
    // TForm's meta-object is taken directly below, not looked up in the registry.
    classes << QStringLiteral("TForm");
    for (const QString& className : classes) {
        SCOPED_TRACE(className.toStdString());
        const QMetaObject* metaObject = className == QLatin1String("TForm") ? &TForm::staticMetaObject
                                                                             : ComponentRegistry::Instance().Find(className);
        ASSERT_NE(metaObject, nullptr);
        Settings expected;
        CollectSettings(*metaObject, expected, enumerations);
        // Comparing whole maps catches a setting missing on either side as well as a wrong kind of
        // value.
        EXPECT_EQ(SchemaSettings(className), expected);
    }

    // Every identifier that the reader knows, and no other.
    for (const auto& [name, enumerator] : enumerations) {
        SCOPED_TRACE(name.toStdString());
        QJsonArray keys;
        // Keys come in the order of declaration and arrays compare by position, so the schema must
        // list the identifiers in that same order.
        for (int i = 0; i < enumerator.keyCount(); ++i)
            keys.append(QString::fromLatin1(enumerator.key(i)));
        const QJsonObject definition = definitions.value(name).toObject();
        // A set is stored as an array, such as ["fsBold", "fsItalic"], so its identifiers are
        // listed under the array's items; a single value has them directly in the definition.
        if (enumerator.isFlag())
            EXPECT_EQ(definition.value(QStringLiteral("items")).toObject().value(QStringLiteral("enum")).toArray(), keys);
        else
            EXPECT_EQ(definition.value(QStringLiteral("enum")).toArray(), keys);
    }
}

} // namespace
