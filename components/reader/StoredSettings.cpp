#include "components/reader/StoredSettings.h"

#include "components/core/Events.h"
#include "components/core/Form.h"
#include "components/reader/SettingKind.h"

#include <QByteArray>
#include <QMetaObject>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The properties of a class that may be settings: its own and its bases' below TComponent (whose
// Name, the QObject's objectName, is the node's "name"), and of a form only those of the plain
// form class, as the properties a form class adds are its members that reach its components.
std::pair<int, int> CandidateRange(const QMetaObject& metaObject)
{
    const int first = TComponent::staticMetaObject.propertyCount();
    const bool formClass = metaObject.inherits(&TForm::staticMetaObject);
    return {first, formClass ? TForm::staticMetaObject.propertyCount() : metaObject.propertyCount()};
}

std::optional<QMetaProperty> Candidate(const QMetaObject& metaObject, QStringView name)
{
    const int index = metaObject.indexOfProperty(name.toLatin1().constData());
    const auto [first, end] = CandidateRange(metaObject);
    if (index < first || index >= end)
        return std::nullopt;
    const QMetaProperty property = metaObject.property(index);
    if (!property.isStored() || !property.isReadable())
        return std::nullopt;
    return property;
}

// A part is an object the component publishes read-only and that has settings of its own.
const QMetaObject* PartClass(const QMetaProperty& property)
{
    if (property.isWritable() || !property.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return nullptr;
    return property.metaType().metaObject();
}

// Settings with a place of their own, in a definition and in the property window. A definition
// writes the place and size and the pointer first, then the others alphabetically, handlers after
// them, and a form's design metrics last: the order of the program's own stored forms. The
// property window shows first what a learner of layout changes most, then the others in the order
// a definition writes them.
constexpr int Unplaced = -1;
constexpr int WrittenOthers = 10;
constexpr int WrittenHandlers = 20;
struct Placed {
    const char* name;
    int written;
    int shown;
};
constexpr Placed Places[] = {
    // name                  written    shown
    {"Left",                 0,         0},
    {"Top",                  1,         1},
    {"Width",                2,         2},
    {"Height",               3,         3},
    {"Cursor",               4,         Unplaced},
    {"Align",                Unplaced,  4},
    {"Visible",              Unplaced,  5},
    {"Constraints.MinWidth", Unplaced,  6},
    {"Constraints.MinHeight", Unplaced, 7},
    {"Constraints.MaxWidth", Unplaced,  8},
    {"Constraints.MaxHeight", Unplaced, 9},
    {"Caption",              Unplaced,  10},
    {"PixelsPerInch",        30,        Unplaced},
    {"TextHeight",           31,        Unplaced},
};
constexpr int ShownOthers = 11;

const Placed* PlaceOf(QStringView name)
{
    for (const Placed& placed : Places)
        if (name == QLatin1String(placed.name))
            return &placed;
    return nullptr;
}

int Rank(const StoredSettings::Setting& setting)
{
    if (const Placed* placed = PlaceOf(setting.name); placed && placed->written != Unplaced)
        return placed->written;
    return StoredSettings::IsHandler(setting.property) ? WrittenHandlers : WrittenOthers;
}

// Whether the class, or a class it derives from, lists the setting under the class info of this
// name (Q_CLASSINFO("NeverStored", "Visible,TabOrder")).
bool ClassLists(const QObject& component, const char* info, QStringView name)
{
    const QMetaObject& metaObject = *component.metaObject();
    for (int i = 0; i < metaObject.classInfoCount(); ++i) {
        const QMetaClassInfo classInfo = metaObject.classInfo(i);
        if (qstrcmp(classInfo.name(), info) != 0)
            continue;
        for (const QByteArray& listed : QByteArray(classInfo.value()).split(','))
            if (name == QLatin1String(listed))
                return true;
    }
    return false;
}

} // namespace

QObject* StoredSettings::Setting::Target(QObject& component) const
{
    return part.isValid() ? part.read(&component).value<QObject*>() : &component;
}

bool StoredSettings::IsHandler(const QMetaProperty& property)
{
    return KindOf(property) == SettingKind::Handler;
}

bool StoredSettings::IsReference(const QMetaProperty& property)
{
    return KindOf(property) == SettingKind::Reference;
}

std::vector<StoredSettings::Setting> StoredSettings::Of(const QMetaObject& metaObject)
{
    // A property declared again by a derived class (the divider's Align) is found once, as the
    // derived class declares it.
    std::map<QString, QMetaProperty> properties;
    const auto [first, end] = CandidateRange(metaObject);
    for (int i = first; i < end; ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (property.isStored() && property.isReadable())
            properties.insert_or_assign(QString::fromLatin1(property.name()), property);
    }

    std::vector<Setting> settings;
    for (const auto& [name, property] : properties) {
        const QMetaObject* partClass = PartClass(property);
        if (!partClass) {
            if (property.isWritable())
                settings.push_back({name, QMetaProperty(), property});
            continue;
        }
        for (int i = QObject::staticMetaObject.propertyCount(); i < partClass->propertyCount(); ++i) {
            const QMetaProperty member = partClass->property(i);
            if (member.isStored() && member.isWritable())
                settings.push_back({name + QLatin1Char('.') + QLatin1String(member.name()), property, member});
        }
    }
    std::stable_sort(settings.begin(), settings.end(), [](const Setting& a, const Setting& b) {
        return std::make_tuple(Rank(a), a.name) < std::make_tuple(Rank(b), b.name);
    });
    return settings;
}

std::optional<StoredSettings::Setting> StoredSettings::Find(const QMetaObject& metaObject, QStringView name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const std::optional<QMetaProperty> property = Candidate(metaObject, name.left(dot));
    if (!property)
        return std::nullopt;
    if (dot < 0)
        return Setting{name.toString(), QMetaProperty(), *property};
    const QMetaObject* partClass = PartClass(*property);
    const QStringView memberName = name.mid(dot + 1);
    if (!partClass || memberName.contains(QLatin1Char('.')))
        return std::nullopt;
    const int index = partClass->indexOfProperty(memberName.toLatin1().constData());
    if (index < QObject::staticMetaObject.propertyCount() || !partClass->property(index).isStored())
        return std::nullopt;
    return Setting{name.toString(), *property, partClass->property(index)};
}

int StoredSettings::ShownRank(QStringView name)
{
    if (const Placed* placed = PlaceOf(name); placed && placed->shown != Unplaced)
        return placed->shown;
    return ShownOthers;
}

StoredSettings::Storing StoredSettings::StoringOf(const QObject& component, const QObject* fresh, const Setting& setting)
{
    const auto* control = qobject_cast<const TControl*>(&component);
    const auto* freshControl = qobject_cast<const TControl*>(fresh);
    const auto* form = qobject_cast<const TForm*>(&component);
    const QString& name = setting.name;
    const auto is = [&name](const char* candidate) { return name == QLatin1String(candidate); };

    // 1. A part is written whole or not at all: a control that takes its container's font
    // stores none of it. A form has no container, so its font is its own whatever ParentFont
    // says; setting it to the values it has already leaves ParentFont as it was, so a read back
    // gives the same form.
    if (setting.part.isValid() && name.startsWith(QLatin1String("Font.")))
        return !form && control && control->ParentFont() ? Storing::Never : Storing::Always;

    // 2. What other settings or the component's state give: what the class says follows from
    // them (a tab sheet's place, a form's visibility); setting a colour or a font ends taking the
    // container's.
    if (ClassLists(component, "NeverStored", name))
        return Storing::Never;
    if (control && is("ParentFont"))
        return control->ParentFont() ? Storing::WhenChanged : Storing::Never;
    if (control && is("ParentColor"))
        return control->ParentColor() ? Storing::WhenChanged : Storing::Never;
    if (control && is("Color") && control->ParentColor())
        return Storing::Never;
    // Where the class takes its container's colour, only a colour set tells the reader to stop
    // taking it, even one equal to the class's default.
    if (control && is("Color") && freshControl && freshControl->ParentColor())
        return Storing::Always;

    // 3. A form is stored by its outer size or by its client size, whichever it was given.
    if (form && (is("Width") || is("Height")))
        return form->ClientSizeStored() ? Storing::Never : Storing::Always;
    if (form && (is("ClientWidth") || is("ClientHeight")))
        return form->ClientSizeStored() ? Storing::Always : Storing::Never;

    // 4. What the program's stored forms always hold, whatever its value: every control's place
    // and size, and what the class says.
    if (control && (is("Left") || is("Top") || is("Width") || is("Height") || is("TabOrder")))
        return Storing::Always;
    if (ClassLists(component, "AlwaysStored", name))
        return Storing::Always;
    return Storing::WhenChanged;
}
