#include "components/reader/FormReader.h"

#include "components/reader/ComponentRegistry.h"
#include "components/reader/SettingKind.h"
#include "components/reader/SettingPath.h"
#include "components/reader/SettingValue.h"
#include "components/reader/StoredSettings.h"
#include "components/core/Events.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Screen.h"

#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Positions and sizes as large as a definition may give still add up, and scale by MostScaling,
// without leaving the 32-bit range.
static_assert(SettingValue::LargestNumber == QWIDGETSIZE_MAX, "a stored extent is one a widget can take");
// A form is scaled to the screen by at most this factor either way; beyond it the definition was
// not made for any screen (a window hundreds of times its size takes seconds only to paint).
constexpr int MostScaling = 10;

// Rounds a * numerator / denominator to the nearest integer, halves away from zero.
int Scale(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Writes a component into a property typed as a pointer to its class (or a base of it). Every
// component class has QObject as its first base, so the pointer value is the same in both types.
bool WriteReference(QObject& target, const QMetaProperty& property, QObject* component)
{
    return property.write(&target, QVariant(property.metaType(), &component));
}

// The members a node may have; "comment" is for whoever reads the file, and the root's "$schema"
// for the editor that completes and checks it. Both are passed over.
bool IsNodeMember(const QString& key, FormReader::Node node)
{
    return key == QLatin1String("class") || key == QLatin1String("name") || key == QLatin1String("settings")
        || key == QLatin1String("children") || key == QLatin1String("comment")
        || (node == FormReader::Node::Root && key == QLatin1String("$schema"));
}

// A component's name, as the format has it: letters, digits and "_", not starting with a digit.
// Names reach the form's members by name and are shown in many places; nothing else may be one.
bool IsIdentifier(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// What no text of a definition may hold, or nothing. Qt's JSON parser takes a raw NUL and an
// escaped lone surrogate; the first cuts the text short for whatever reads it as a C string, the
// second is no character at all and cannot be written back as UTF-8.
std::optional<QString> TextFault(QStringView text)
{
    if (text.contains(QChar(u'\0')))
        return QStringLiteral("the text %1 holds a NUL character").arg(SettingValue::Quote(text));
    if (!text.isValidUtf16())
        return QStringLiteral("the text %1 holds half of a surrogate pair").arg(SettingValue::Quote(text));
    return std::nullopt;
}

// The first fault of the texts in a value, keys of objects included, or nothing. Settings' values
// nest at most a list in a list, and the parser bounds the nesting of anything else.
std::optional<QString> TextFaultIn(const QJsonValue& value)
{
    if (value.isString())
        return TextFault(value.toString());
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            if (auto fault = TextFaultIn(element))
                return fault;
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            if (auto fault = TextFault(member.key()))
                return fault;
            if (auto fault = TextFaultIn(member.value()))
                return fault;
        }
    }
    return std::nullopt;
}


} // namespace

FormReader::LocationStep::LocationStep(QString& location, QStringView key, qsizetype index)
    : m_location{location}
    , m_length{location.size()}
{
    m_location.append(QLatin1Char('/')).append(key).append(QLatin1Char('/')).append(QString::number(index));
}

FormReader::FormReader(TForm& form) : m_form{form}, m_formClass{QString::fromLatin1(form.metaObject()->className())} {}

void FormReader::Read(TForm& form)
{
    ReadAndScale(form, StoredDefinition(form));
}

QByteArray FormReader::StoredDefinition(const TForm& form)
{
    const QString className = QString::fromLatin1(form.metaObject()->className());
    QFile file(QStringLiteral(":/forms/%1.json").arg(className));
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(className));
    return file.readAll();
}

QStringList FormReader::RootSettingNames(const QByteArray& definition)
{
    QStringList names;
    for (const QJsonValue pair : QJsonDocument::fromJson(definition).object().value(QStringLiteral("settings")).toArray())
        names << pair.toArray().at(0).toString();
    return names;
}

void FormReader::ReadAndScale(TForm& form, const QByteArray& definition)
{
    ReadFrom(form, definition);
    const QFontMetrics metrics(form.Font()->ToQFont());
    // A fault of the scaling lies with the form's setting that made it for another screen: its
    // place is that setting's, where the definition gives it (the last, which is the one taken).
    const auto placeOf = [&definition](const char* setting) {
        const QJsonArray settings = QJsonDocument::fromJson(definition).object().value(QStringLiteral("settings")).toArray();
        for (qsizetype i = settings.size() - 1; i >= 0; --i)
            if (settings.at(i).toArray().at(0).toString() == QLatin1String(setting))
                return QStringLiteral("/settings/%1").arg(i);
        return QString();
    };
    ScaleToScreenAt(form, Screen ? Screen->PixelsPerInch() : form.PixelsPerInch(), metrics.height(), placeOf);
}

void FormReader::ReadFrom(TForm& form, const QByteArray& definition)
{
    FormReader reader(form);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(definition, &error);
    if (error.error != QJsonParseError::NoError)
        reader.Fail(QString(), QStringLiteral("malformed definition at offset %1: %2").arg(error.offset).arg(error.errorString()));
    if (!document.isObject())
        reader.Fail(QString(), QStringLiteral("the definition is not an object"));

    // Settings and references may run code of the components; the whole read is one load. The
    // passes held on the way are released as the reader goes, innermost first.
    form.SetLoading(true);
    reader.HoldPasses(form);
    try {
        reader.ReadRoot(document.object());
        reader.ResolveReferences();
    } catch (...) {
        form.SetLoading(false);
        throw;
    }
    form.SetLoading(false);
    for (TComponent* component : form.Components())
        component->Loaded();
    form.Loaded();
}

void FormReader::HoldPasses(TWinControl& container)
{
    // Only a form read again in place has windows, which arrange their children at each setting.
    if (m_form.HandleAllocated())
        m_heldPasses.Hold(container);
}

void FormReader::ReadRoot(const QJsonObject& root)
{
    const QString className = root.value(QStringLiteral("class")).toString();
    const QString name = root.value(QStringLiteral("name")).toString();
    // Any form takes a plain form's definition, as a window of the program's own does when a
    // learner binds it to a file of their own.
    const QString plainForm = QString::fromLatin1(TForm::staticMetaObject.className());
    if (className != m_formClass && className != plainForm) {
        const QString roots = m_formClass == plainForm ? plainForm : QStringLiteral("%1 or %2").arg(m_formClass, plainForm);
        FailAtMember(u"class", IsIdentifier(name) ? name : m_formClass,
                     QStringLiteral("the definition is for class %1; its root must be %2")
                         .arg(SettingValue::Describe(root.value(QStringLiteral("class"))), roots));
    }
    // The form may be left without a name; one that is given is a name like any other.
    if (!name.isEmpty())
        CheckName(name, QString());
    const QString path = name.isEmpty() ? m_formClass : name;
    CheckMembers(root, Node::Root, path);
    try {
        m_form.SetName(name);
    } catch (const Exception& exception) {
        Fail(path, exception.Message());
    }
    ApplySettings(m_form, root.value(QStringLiteral("settings")), path);
    const QJsonArray children = ChildrenOf(root, path);
    for (qsizetype i = 0; i < children.size(); ++i) {
        const LocationStep step(m_location, u"children", i);
        ReadChild(children.at(i), &m_form, path, 1);
    }
    m_form.ApplyStoredTabOrders();
}

void FormReader::ReadChild(const QJsonValue& node, TWinControl* parent, const QString& parentPath, int depth)
{
    const QJsonObject object = node.toObject();
    const QString name = object.value(QStringLiteral("name")).toString();
    if (!node.isObject())
        Fail(parentPath, QStringLiteral("a child is %1, not a component").arg(SettingValue::Describe(node)));
    if (name.isEmpty())
        Fail(parentPath + QStringLiteral(".<unnamed>"), QStringLiteral("a component has no name"));
    CheckName(name, parentPath);
    const QString path = parentPath + QLatin1Char('.') + name;
    CheckMembers(object, Node::Child, path);
    if (depth > MostNesting)
        Fail(path, QStringLiteral("controls are nested more than %1 deep").arg(MostNesting));
    if (++m_componentCount > MostComponents)
        Fail(path, QStringLiteral("a form may have at most %1 components").arg(MostComponents));

    const QString className = object.value(QStringLiteral("class")).toString();
    if (!ComponentRegistry::Instance().Find(className))
        Fail(path, QStringLiteral("unknown class %1").arg(SettingValue::Describe(object.value(QStringLiteral("class")))));
    const QJsonArray children = ChildrenOf(object, path);

    const auto setUp = [&](TComponent& component) {
        // The form's member of the same name, if it declares one, now reaches the component.
        const int member = m_form.metaObject()->indexOfProperty(name.toLatin1().constData());
        if (member >= 0) {
            const QMetaProperty property = m_form.metaObject()->property(member);
            const QMetaObject* memberClass = property.metaType().metaObject();
            if (!memberClass || !component.metaObject()->inherits(memberClass))
                Fail(path, QStringLiteral("the form declares %1 as %2, not %3").arg(name, QString::fromLatin1(property.typeName()), className));
            WriteReference(m_form, property, &component);
        }
        // Attached to its container when made, then given its stored settings and its children.
        auto* container = qobject_cast<TWinControl*>(&component);
        if (container)
            HoldPasses(*container);
        ApplySettings(component, object.value(QStringLiteral("settings")), path);
        if (!children.isEmpty() && !container)
            Fail(path, QStringLiteral("a %1 cannot hold other controls").arg(className));
        for (qsizetype i = 0; i < children.size(); ++i) {
            const LocationStep step(m_location, u"children", i);
            ReadChild(children.at(i), container, path, depth + 1);
        }
        if (container)
            container->ApplyStoredTabOrders();
    };
    try {
        ComponentRegistry::Instance().Make(className, name, m_form, parent, setUp);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& exception) {
        Fail(path, exception.Message());
    }
}

void FormReader::CheckMembers(const QJsonObject& object, Node node, const QString& path) const
{
    // A misspelt "children" or "settings" would otherwise leave its part out without a word.
    for (auto member = object.constBegin(); member != object.constEnd(); ++member)
        if (!IsNodeMember(member.key(), node))
            FailAtMember(member.key(), path, QStringLiteral("unknown member %1").arg(SettingValue::Quote(member.key())));
    // The texts a node holds besides its settings, which are checked with each setting.
    for (const char16_t* key : {u"class", u"comment", u"$schema"})
        if (auto fault = TextFaultIn(object.value(QStringView(key))))
            FailAtMember(key, path, *fault);
}

void FormReader::CheckName(const QString& name, const QString& parentPath) const
{
    if (!IsIdentifier(name))
        FailAtMember(u"name", parentPath,
                     QStringLiteral("%1 is not a name: a name has letters, digits and _ and does not start with a digit").arg(SettingValue::Describe(name)));
}

QJsonArray FormReader::ChildrenOf(const QJsonObject& node, const QString& path) const
{
    // Anything but a list would be passed over, and its controls lost at the next save.
    const QJsonValue children = node.value(QStringLiteral("children"));
    if (!children.isUndefined() && !children.isArray())
        FailAtMember(u"children", path, QStringLiteral("children must be a list of components, found %1").arg(SettingValue::Describe(children)));
    return children.toArray();
}

void FormReader::FailAtMember(QStringView member, const QString& where, const QString& problem) const
{
    FailAt(QString(m_location).append(QLatin1Char('/')).append(member), where, problem);
}

void FormReader::ApplySettings(QObject& component, const QJsonValue& settings, const QString& path)
{
    if (settings.isUndefined())
        return;
    if (!settings.isArray())
        Fail(path, QStringLiteral("settings must be a list of [name, value] pairs"));
    const QJsonArray list = settings.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const LocationStep step(m_location, u"settings", i);
        const QJsonArray pair = list.at(i).toArray();
        if (pair.size() != 2 || !pair.at(0).isString())
            Fail(path, QStringLiteral("a setting is not a [name, value] pair"));
        if (auto fault = TextFaultIn(pair))
            Fail(path, *fault);
        const QString name = pair.at(0).toString();
        const QString where = path + QStringLiteral(", setting ") + name;
        try {
            ApplySetting(component, name, pair.at(1), where);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& exception) {
            Fail(where, exception.Message());
        }
    }
}

void FormReader::ApplySetting(QObject& component, const QString& name, const QJsonValue& value, const QString& where)
{
    // Only what the class stores may be set; a dotted name goes through a part of it.
    const std::optional<SettingPath> setting = SettingPath::Find(component, name);
    if (!setting)
        Fail(where, QStringLiteral("unknown setting"));
    QObject* target = &setting->Target();
    const QMetaProperty& property = setting->Property();
    if (!property.isWritable())
        Fail(where, QStringLiteral("the setting cannot be written"));

    QVariant converted;
    switch (KindOf(property)) {
    case SettingKind::Handler: {
        // An event names a handler of the form, bound now.
        if (!value.isString())
            Fail(where, QStringLiteral("expected the name of a handler, found %1").arg(SettingValue::Describe(value)));
        const QByteArray handler = value.toString().toLatin1();
        const QMetaObject* formClass = m_form.metaObject();
        QMetaMethod found;
        for (int i = formClass->methodOffset(); i < formClass->methodCount(); ++i) {
            const QMetaMethod method = formClass->method(i);
            if (method.name() == handler && method.parameterCount() == 1)
                found = method;
        }
        if (!found.isValid())
            Fail(where, QStringLiteral("the form has no handler %1").arg(value.toString()));
        converted = QVariant::fromValue(TNotifyEvent(&m_form, found));
        break;
    }
    case SettingKind::Reference:
        // A reference to a component, possibly one defined further on: resolved at the end.
        if (!value.isString())
            Fail(where, QStringLiteral("expected the name of a component, found %1").arg(SettingValue::Describe(value)));
        m_pendingReferences.push_back({target, property.name(), value.toString(), where, m_location});
        return;
    case SettingKind::Unsupported:
        Fail(where, QStringLiteral("settings of type %1 cannot be stored").arg(QString::fromLatin1(property.metaType().name())));
    case SettingKind::Enumeration:
    case SettingKind::Set:
    case SettingKind::Boolean:
    case SettingKind::Integer:
    case SettingKind::Text:
    case SettingKind::List:
        try {
            converted = SettingValue::FromJson(property, value);
        } catch (const Exception& exception) {
            Fail(where, exception.Message());
        }
        break;
    }
    if (!setting->Write(converted))
        Fail(where, QStringLiteral("the value %1 was not accepted").arg(SettingValue::Describe(value)));
}

void FormReader::ResolveReferences()
{
    for (const PendingReference& reference : m_pendingReferences) {
        const QMetaProperty property = reference.target->metaObject()->property(
            reference.target->metaObject()->indexOfProperty(reference.property.constData()));
        TComponent* component = m_form.FindComponent(reference.componentName);
        const QMetaObject* expected = property.metaType().metaObject();
        if (!component)
            FailAt(reference.location, reference.where, QStringLiteral("no component is named %1").arg(reference.componentName));
        if (expected && !component->metaObject()->inherits(expected))
            FailAt(reference.location, reference.where, QStringLiteral("%1 is not a %2").arg(reference.componentName, QString::fromLatin1(expected->className())));
        // The setter may refuse the component with an exception of its own (a page control's
        // ActivePage naming a sheet of another): it is a fault of this setting, at its place.
        bool written = false;
        try {
            written = WriteReference(*reference.target, property, component);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& exception) {
            FailAt(reference.location, reference.where, exception.Message());
        }
        if (!written)
            FailAt(reference.location, reference.where, QStringLiteral("%1 cannot be used here").arg(reference.componentName));
    }
}

void FormReader::Fail(const QString& where, const QString& problem) const
{
    FailAt(m_location, where, problem);
}

void FormReader::FailAt(const QString& location, const QString& where, const QString& problem) const
{
    const QString place = where.isEmpty() ? QString() : QStringLiteral(", ") + where;
    throw EReadError(QStringLiteral("Error reading %1%2: %3").arg(m_formClass, place, problem), location);
}

void FormReader::ScaleToScreen(TForm& form, int screenPixelsPerInch, int measuredTextHeight)
{
    ScaleToScreenAt(form, screenPixelsPerInch, measuredTextHeight, [](const char*) { return QString(); });
}

void FormReader::ScaleToScreenAt(TForm& form, int screenPixelsPerInch, int measuredTextHeight, const std::function<QString(const char*)>& placeOf)
{
    if (!form.Scaled())
        return;
    // A definition made for a screen or a font far from this one is refused rather than scaled.
    const auto requireScalable = [&form, &placeOf](const char* setting, int designed, int actual) {
        if (std::int64_t{actual} * MostScaling >= designed && std::int64_t{designed} * MostScaling >= actual)
            return;
        const QString where = form.Name().isEmpty() ? QString() : QStringLiteral(", ") + form.Name();
        throw EReadError(QStringLiteral("Error reading %1%2, setting %3: made for %4, which is more than %5 times from this screen's %6")
                             .arg(QString::fromLatin1(form.metaObject()->className()), where, QLatin1String(setting))
                             .arg(designed).arg(MostScaling).arg(actual),
                         placeOf(setting));
    };

    // 1. The font follows the resolution; controls that take the form's font follow it.
    if (screenPixelsPerInch != form.PixelsPerInch() && form.PixelsPerInch() > 0) {
        requireScalable("PixelsPerInch", form.PixelsPerInch(), screenPixelsPerInch);
        form.Font()->SetHeight(Scale(form.Font()->Height(), screenPixelsPerInch, form.PixelsPerInch()));
        form.SetParentFont(false);
        measuredTextHeight = QFontMetrics(form.Font()->ToQFont()).height();
        // From here on the form's sizes are this screen's, as the writer stores them.
        form.SetPixelsPerInch(screenPixelsPerInch);
    }
    // 2. Positions and sizes follow the height of "0"; right and bottom edges scale as edges.
    const int designed = form.TextHeight();
    if (measuredTextHeight == designed || designed <= 0)
        return;
    requireScalable("TextHeight", designed, measuredTextHeight);
    for (TComponent* component : form.Components()) {
        auto* control = qobject_cast<TControl*>(component);
        if (!control)
            continue;
        const layout::Rect b = control->Bounds();
        const int left = Scale(b.left, measuredTextHeight, designed);
        const int top = Scale(b.top, measuredTextHeight, designed);
        control->SetBounds({left, top, Scale(b.Right(), measuredTextHeight, designed) - left,
                            Scale(b.Bottom(), measuredTextHeight, designed) - top});
    }
    if (form.ClientSizeStored()) {
        form.SetClientWidth(Scale(form.ClientWidth(), measuredTextHeight, designed));
        form.SetClientHeight(Scale(form.ClientHeight(), measuredTextHeight, designed));
    }
    form.SetTextHeight(measuredTextHeight);
}
