// docs/form.schema.json tells editors which settings each class has and what values they take.
// Here it is held against what the reader really accepts, read from the classes' meta-objects the
// way the reader finds a setting: a change to a class's settings that the schema does not follow
// fails here.
#include "components/core/Form.h"
#include "components/reader/ComponentRegistry.h"

#include "tests/support/QtPrinting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A setting's name and the schema of its value, as the reader converts it.
using Settings = std::map<QString, QJsonObject>;

QJsonObject Reference(const QString& definition)
{
    return QJsonObject{{QStringLiteral("$ref"), QStringLiteral("#/$defs/") + definition}};
}

QString EnumerationName(const QMetaEnum& enumerator)
{
    return QString::fromLatin1(enumerator.scope()) + QLatin1Char('.') + QString::fromLatin1(enumerator.name());
}

void CollectSettings(const QObject& object, const QString& prefix, Settings& settings, std::map<QString, QMetaEnum>& enumerations)
{
    const QMetaObject* metaObject = object.metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        const QString name = prefix + QString::fromLatin1(property.name());
        if (name.endsWith(QLatin1String("objectName")))
            continue;
        const QMetaType type = property.metaType();
        // A settings object, reached by a dotted name.
        if (!property.isWritable() && type.flags().testFlag(QMetaType::PointerToQObject)) {
            if (const QObject* nested = property.read(&object).value<QObject*>())
                CollectSettings(*nested, name + QLatin1Char('.'), settings, enumerations);
            continue;
        }
        if (!property.isWritable())
            continue;
        if (property.isEnumType()) {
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
        } else if (type.flags().testFlag(QMetaType::PointerToQObject)) {
            settings[name] = Reference(QStringLiteral("componentName"));
        } else if (QByteArray(type.name()) == "TNotifyEvent") {
            settings[name] = Reference(QStringLiteral("handlerName"));
        } else {
            ADD_FAILURE() << "no schema for the type " << type.name() << " of " << name.toStdString();
        }
    }
}

class FormSchema : public testing::Test {
protected:
    void SetUp() override
    {
        QFile file(QStringLiteral(ALIGNDEMO_DOCS_DIR "/form.schema.json"));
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
        const QJsonArray pairs = definitions.value(className).toObject().value(QStringLiteral("properties")).toObject()
            .value(QStringLiteral("settings")).toObject().value(QStringLiteral("items")).toObject().value(QStringLiteral("anyOf")).toArray();
        for (const QJsonValue& pair : pairs) {
            const QJsonArray items = pair.toObject().value(QStringLiteral("prefixItems")).toArray();
            settings[items.at(0).toObject().value(QStringLiteral("const")).toString()] = items.at(1).toObject();
        }
        return settings;
    }

    QJsonObject definitions;
};

TEST_F(FormSchema, ListsEverySettingOfEveryClassWithTheKindOfItsValue)
{
    std::map<QString, QMetaEnum> enumerations;
    QStringList classes = ComponentRegistry::Instance().ClassNames();
    classes << QStringLiteral("TForm");
    for (const QString& className : classes) {
        SCOPED_TRACE(className.toStdString());
        const std::unique_ptr<TComponent> component(className == QLatin1String("TForm") ? new TForm(nullptr)
                                                                                         : ComponentRegistry::Instance().Create(className, nullptr));
        ASSERT_NE(component, nullptr);
        Settings expected;
        CollectSettings(*component, QString(), expected, enumerations);
        EXPECT_EQ(SchemaSettings(className), expected);
    }

    // Every identifier that the reader knows, and no other.
    for (const auto& [name, enumerator] : enumerations) {
        SCOPED_TRACE(name.toStdString());
        QJsonArray keys;
        for (int i = 0; i < enumerator.keyCount(); ++i)
            keys.append(QString::fromLatin1(enumerator.key(i)));
        const QJsonObject definition = definitions.value(name).toObject();
        if (enumerator.isFlag())
            EXPECT_EQ(definition.value(QStringLiteral("items")).toObject().value(QStringLiteral("enum")).toArray(), keys);
        else
            EXPECT_EQ(definition.value(QStringLiteral("enum")).toArray(), keys);
    }
}

} // namespace
