#include "components/reader/FormWriter.h"

#include "components/controls/PageControl.h"
#include "components/controls/TabSheet.h"
#include "components/core/Events.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/reader/ComponentRegistry.h"
#include "components/reader/SettingKind.h"
#include "components/reader/SettingValue.h"
#include "components/reader/StoredSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// A setting's value as the reader takes it; null where there is nothing to write (no handler,
// no component named).
QJsonValue ToJson(const QMetaProperty& property, const QVariant& value)
{
    switch (KindOf(property)) {
    case SettingKind::Handler: {
        const auto handler = value.value<TNotifyEvent>();
        return handler ? QJsonValue(handler.HandlerName()) : QJsonValue();
    }
    case SettingKind::Reference: {
        const QObject* component = value.value<QObject*>();
        return component ? QJsonValue(component->objectName()) : QJsonValue();
    }
    default: return SettingValue::ToJson(property, value);
    }
}

// A value in JSON on one line.
QByteArray Compact(const QJsonValue& value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

class Writer {
public:
    Writer(const TForm& form, FormWriter::RootClass rootClass, const FormWriter::Notes& notes);
    QByteArray Write();

private:
    struct ClassTable {
        std::vector<StoredSettings::Setting> settings;
        // A component as the class creates it: the defaults a setting is compared with.
        std::unique_ptr<TComponent> fresh;
    };

    const ClassTable& TableOf(const TComponent& component);
    QByteArray WriteNode(const TComponent& component, int depth);
    std::vector<const TControl*> ChildrenOf(const TComponent& component) const;

    const TForm& m_form;
    const FormWriter::RootClass m_rootClass;
    const FormWriter::Notes& m_notes;
    std::map<const QMetaObject*, ClassTable> m_tables;
};

Writer::Writer(const TForm& form, FormWriter::RootClass rootClass, const FormWriter::Notes& notes)
    : m_form{form}
    , m_rootClass{rootClass}
    , m_notes{notes}
{
}

QByteArray Writer::Write()
{
    return WriteNode(m_form, 0) + '\n';
}

const Writer::ClassTable& Writer::TableOf(const TComponent& component)
{
    const QMetaObject* metaObject = component.metaObject();
    auto found = m_tables.find(metaObject);
    if (found != m_tables.end())
        return found->second;
    ClassTable table{StoredSettings::Of(*metaObject), nullptr};
    // A form class differs from the plain form only by its members: the plain form gives the
    // defaults, without reading the form class's own definition.
    if (metaObject->inherits(&TForm::staticMetaObject))
        table.fresh = std::make_unique<TForm>(nullptr);
    else
        table.fresh.reset(ComponentRegistry::Instance().Create(QString::fromLatin1(metaObject->className()), nullptr));
    return m_tables.emplace(metaObject, std::move(table)).first->second;
}

std::vector<const TControl*> Writer::ChildrenOf(const TComponent& component) const
{
    // 1. The controls placed in this one, in the order they were made, which is the order of
    // the definition they were read from.
    std::vector<const TControl*> children;
    for (const TComponent* other : m_form.Components())
        if (const auto* control = qobject_cast<const TControl*>(other); control && control->Parent() == &component)
            children.push_back(control);
    // 2. A page control's sheets go in page order, which is what makes their pages.
    if (const auto* pageControl = qobject_cast<const TPageControl*>(&component)) {
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (qobject_cast<const TTabSheet*>(children[i]))
                places.push_back(i);
        for (std::size_t page = 0; page < places.size() && static_cast<int>(page) < pageControl->PageCount(); ++page)
            children[places[page]] = pageControl->Pages(static_cast<int>(page));
    }
    return children;
}

QByteArray Writer::WriteNode(const TComponent& component, int depth)
{
    const QByteArray indent(2 * depth, ' ');
    const QByteArray memberIndent = indent + "  ";
    const ClassTable& table = TableOf(component);
    const bool plainForm = m_rootClass == FormWriter::RootClass::PlainForm;
    const bool root = &component == &m_form;

    QByteArrayList settings;
    for (const StoredSettings::Setting& setting : table.settings) {
        const StoredSettings::Storing storing = StoredSettings::StoringOf(component, table.fresh.get(), setting);
        if (storing == StoredSettings::Storing::Never)
            continue;
        if (plainForm && StoredSettings::IsHandler(setting.property))
            continue;
        // Reading a property changes nothing; the meta-object only wants a modifiable object.
        QObject* target = setting.Target(const_cast<TComponent&>(component));
        if (!target)
            continue;
        const QJsonValue value = ToJson(setting.property, setting.property.read(target));
        if (value.isNull())
            continue;
        if (storing == StoredSettings::Storing::WhenChanged && table.fresh) {
            QObject* fresh = setting.Target(*table.fresh);
            if (fresh && ToJson(setting.property, setting.property.read(fresh)) == value)
                continue;
        }
        settings << memberIndent + "  [" + Compact(setting.name) + ", " + Compact(value) + "]";
    }

    QByteArrayList members;
    if (root && !m_notes.schema.isEmpty())
        members << memberIndent + "\"$schema\": " + Compact(m_notes.schema);
    if (const auto comment = m_notes.comments.find(root ? QString() : component.Name()); comment != m_notes.comments.end())
        members << memberIndent + "\"comment\": " + Compact(comment->second);
    const QMetaObject* metaObject = root && plainForm ? &TForm::staticMetaObject : component.metaObject();
    members << memberIndent + "\"class\": " + Compact(QString::fromLatin1(metaObject->className()));
    members << memberIndent + "\"name\": " + Compact(component.Name());
    if (!settings.isEmpty())
        members << memberIndent + "\"settings\": [\n" + settings.join(",\n") + "\n" + memberIndent + "]";
    QByteArrayList children;
    for (const TControl* child : ChildrenOf(component))
        children << WriteNode(*child, depth + 2);
    if (!children.isEmpty())
        members << memberIndent + "\"children\": [\n" + children.join(",\n") + "\n" + memberIndent + "]";
    return indent + "{\n" + members.join(",\n") + "\n" + indent + "}";
}

} // namespace

namespace {

void CollectComments(const QJsonObject& node, const QString& name, FormWriter::Notes& notes)
{
    if (const QJsonValue comment = node.value(QStringLiteral("comment")); comment.isString())
        notes.comments[name] = comment.toString();
    for (const QJsonValue child : node.value(QStringLiteral("children")).toArray()) {
        const QJsonObject object = child.toObject();
        const QString childName = object.value(QStringLiteral("name")).toString();
        if (!childName.isEmpty())
            CollectComments(object, childName, notes);
    }
}

} // namespace

FormWriter::Notes FormWriter::NotesIn(const QByteArray& definition)
{
    Notes notes;
    const QJsonObject root = QJsonDocument::fromJson(definition).object();
    notes.schema = root.value(QStringLiteral("$schema")).toString();
    CollectComments(root, QString(), notes);
    return notes;
}

QByteArray FormWriter::Write(const TForm& form, RootClass rootClass, const Notes& notes)
{
    return Writer(form, rootClass, notes).Write();
}

QByteArray FormWriter::Save(const TForm& form, const QString& path, RootClass rootClass, const Notes& notes)
{
    const QByteArray text = Write(form, rootClass, notes);
    SaveText(text, path);
    return text;
}

void FormWriter::SaveText(const QByteArray& text, const QString& path)
{
    // The old file stays as it was until the new one is complete. QSaveFile buffers: a write
    // that only reached the buffer reports the full count, and a failure while commit() flushes
    // that buffer (a full disk, a file-size limit) is not seen by commit(), which would then put
    // the short file in place of the old one. The explicit flush is what finds it.
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        file.cancelWriting();
        throw Exception(QStringLiteral("Cannot save %1: %2").arg(path, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // Qt gives a write cut short (part of the text written, then the disk full) no reason of its
    // own: the system's, from the write that failed, is the one to tell.
    errno = 0;
    const bool written = file.write(text) == text.size() && file.flush();
    const int systemError = errno;
    if (!written)
        fail(systemError != 0 ? qt_error_string(systemError) : file.errorString());
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
}
