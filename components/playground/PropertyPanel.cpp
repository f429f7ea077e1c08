#include "components/playground/PropertyPanel.h"

#include "components/core/Control.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/playground/FormEditor.h"
#include "components/playground/PropertyWindow.h"
#include "components/reader/SettingKind.h"
#include "components/reader/SettingPath.h"
#include "components/reader/SettingValue.h"
#include "components/reader/StoredSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The editor of each setting keeps the setting's name here.
constexpr char SettingProperty[] = "aligndemoSetting";

using Change = std::function<void(const QVariant&)>;

// One row per kind of value that has an editor: how the editor is made, wired to hand every new
// value to the edit path; how it shows the model's value; and, for an editor typed into, the
// value typed so far, which Enter or the focus leaving takes. A kind without a row has no editor.
struct EditorRow {
    SettingKind kind;
    QWidget* (*make)(QWidget* parent, const QMetaProperty& property, const Change& change);
    void (*show)(QWidget& editor, const QMetaProperty& property, const QVariant& value);
    std::optional<QVariant> (*typed)(QWidget& editor);
};

QWidget* MakeEnumerationEditor(QWidget* parent, const QMetaProperty& property, const Change& change)
{
    auto* box = new QComboBox(parent);
    const QMetaEnum enumerator = property.enumerator();
    for (int i = 0; i < enumerator.keyCount(); ++i)
        box->addItem(QString::fromLatin1(enumerator.key(i)), enumerator.value(i));
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, change](int index) {
        if (index >= 0)
            change(box->itemData(index));
    });
    return box;
}

void ShowEnumeration(QWidget& editor, const QMetaProperty&, const QVariant& value)
{
    auto& box = static_cast<QComboBox&>(editor);
    const int number = value.toInt();
    int index = box.findData(number);
    // A value without an identifier (a colour given as a number) is shown as the number.
    if (index < 0) {
        box.addItem(QString::number(number), number);
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

// A set: one check box for each identifier of the flag type, two to a row, so that the
// property window keeps its width.
QWidget* MakeSetEditor(QWidget* parent, const QMetaProperty& property, const Change& change)
{
    auto* row = new QWidget(parent);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    constexpr int columns = 2;
    const QMetaEnum enumerator = property.enumerator();
    QList<QCheckBox*> boxes;
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (enumerator.value(i) == 0)
            continue;
        auto* box = new QCheckBox(QString::fromLatin1(enumerator.key(i)), row);
        box->setProperty("aligndemoFlag", enumerator.value(i));
        layout->addWidget(box, static_cast<int>(boxes.size()) / columns, static_cast<int>(boxes.size()) % columns);
        boxes << box;
    }
    for (QCheckBox* box : boxes)
        QObject::connect(box, &QCheckBox::toggled, row, [boxes, change] {
            int value = 0;
            for (const QCheckBox* each : boxes)
                if (each->isChecked())
                    value |= each->property("aligndemoFlag").toInt();
            change(value);
        });
    return row;
}

void ShowSet(QWidget& editor, const QMetaProperty& property, const QVariant& value)
{
    // The identifiers as a definition writes them: the one conversion of a set.
    const QJsonArray keys = SettingValue::ToJson(property, value).toArray();
    for (QCheckBox* box : editor.findChildren<QCheckBox*>()) {
        const QSignalBlocker blocker(box);
        box->setChecked(keys.contains(box->text()));
    }
}

QWidget* MakeBooleanEditor(QWidget* parent, const QMetaProperty&, const Change& change)
{
    auto* box = new QCheckBox(parent);
    QObject::connect(box, &QCheckBox::toggled, box, [change](bool checked) { change(checked); });
    return box;
}

void ShowBoolean(QWidget& editor, const QMetaProperty&, const QVariant& value)
{
    static_cast<QCheckBox&>(editor).setChecked(value.toBool());
}

QWidget* MakeIntegerEditor(QWidget* parent, const QMetaProperty&, const Change& change)
{
    auto* box = new QSpinBox(parent);
    box->setRange(-QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A number typed in is one edit, taken with Enter or when the focus leaves; the arrows step
    // the layout live.
    box->setKeyboardTracking(false);
    QObject::connect(box, &QSpinBox::valueChanged, box, [change](int value) { change(value); });
    return box;
}

void ShowInteger(QWidget& editor, const QMetaProperty&, const QVariant& value)
{
    static_cast<QSpinBox&>(editor).setValue(value.toInt());
}

std::optional<QVariant> TypedInteger(QWidget& editor)
{
    // Without keyboard tracking a typed number becomes a value here, which signals the edit.
    static_cast<QSpinBox&>(editor).interpretText();
    return std::nullopt;
}

QWidget* MakeTextEditor(QWidget* parent, const QMetaProperty&, const Change&)
{
    // Taken by the panel when editing finishes (Commit).
    return new QLineEdit(parent);
}

void ShowText(QWidget& editor, const QMetaProperty&, const QVariant& value)
{
    auto& line = static_cast<QLineEdit&>(editor);
    if (line.text() != value.toString())
        line.setText(value.toString());
}

std::optional<QVariant> TypedText(QWidget& editor)
{
    return QVariant(static_cast<QLineEdit&>(editor).text());
}

// A list of texts, one a line; taken when the focus leaves or with Ctrl+Enter, as Enter alone
// starts another line. Plain text: no markup in a line is ever shown as such.
QWidget* MakeListEditor(QWidget* parent, const QMetaProperty&, const Change&)
{
    auto* lines = new QPlainTextEdit(parent);
    lines->setTabChangesFocus(true);
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setFixedHeight(lines->fontMetrics().lineSpacing() * 4 + 2 * lines->frameWidth() + 8);
    return lines;
}

QStringList Lines(const QPlainTextEdit& editor)
{
    const QString text = editor.toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void ShowList(QWidget& editor, const QMetaProperty&, const QVariant& value)
{
    auto& lines = static_cast<QPlainTextEdit&>(editor);
    const QStringList shown = value.toStringList();
    if (Lines(lines) != shown)
        lines.setPlainText(shown.join(QLatin1Char('\n')));
}

std::optional<QVariant> TypedList(QWidget& editor)
{
    return QVariant(Lines(static_cast<QPlainTextEdit&>(editor)));
}

const EditorRow EditorRows[] = {
    {SettingKind::Enumeration, MakeEnumerationEditor, ShowEnumeration, nullptr},
    {SettingKind::Set, MakeSetEditor, ShowSet, nullptr},
    {SettingKind::Boolean, MakeBooleanEditor, ShowBoolean, nullptr},
    {SettingKind::Integer, MakeIntegerEditor, ShowInteger, TypedInteger},
    {SettingKind::Text, MakeTextEditor, ShowText, TypedText},
    {SettingKind::List, MakeListEditor, ShowList, TypedList},
};

const EditorRow* EditorOf(const QMetaProperty& property)
{
    const SettingKind kind = KindOf(property);
    for (const EditorRow& row : EditorRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

} // namespace

PropertyPanel::PropertyPanel(FormEditor& editor, QWidget* parent)
    : QWidget{parent}
    , m_editor{editor}
    , m_layout{new QFormLayout(this)}
{
    m_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

QStringList PropertyPanel::EditableSettings(const QObject& component)
{
    QStringList settings;
    const bool isForm = qobject_cast<const TForm*>(&component) != nullptr;
    for (const StoredSettings::Setting& setting : StoredSettings::Of(*component.metaObject()))
        if (setting.property.isWritable() && EditorOf(setting.property) && !(isForm && setting.name == QLatin1String("Visible")))
            settings << setting.name;
    std::stable_sort(settings.begin(), settings.end(),
                     [](const QString& one, const QString& other) { return StoredSettings::ShownRank(one) < StoredSettings::ShownRank(other); });
    return settings;
}

void PropertyPanel::Show(TControl& control)
{
    // Later, not now: the choice may come from a signal of one of these editors.
    while (m_layout->rowCount() > 0) {
        const QFormLayout::TakeRowResult row = m_layout->takeRow(0);
        for (const QLayoutItem* item : {row.labelItem, row.fieldItem}) {
            if (item && item->widget()) {
                // Hidden at once, so that Tab no longer stops at it.
                item->widget()->hide();
                item->widget()->deleteLater();
            }
            delete item;
        }
    }
    m_control = &control;
    for (const QString& setting : EditableSettings(control)) {
        QWidget* editor = MakeEditor(setting);
        editor->setProperty(SettingProperty, setting);
        // Screen readers name the editor after its setting, as the label beside it does.
        editor->setAccessibleName(setting);
        editor->setFocusPolicy(Qt::StrongFocus);
        editor->installEventFilter(this);
        for (QWidget* inner : editor->findChildren<QWidget*>())
            inner->installEventFilter(this);
        auto* label = new QLabel(setting, this);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(editor);
        m_layout->addRow(label, editor);
        // Now rather than when the layout gets round to it, so that Tab reaches them at once.
        label->show();
        editor->show();
    }
    Refresh();
}

QList<QWidget*> PropertyPanel::Editors() const
{
    QList<QWidget*> editors;
    for (int row = 0; row < m_layout->rowCount(); ++row)
        if (QLayoutItem* field = m_layout->itemAt(row, QFormLayout::FieldRole); field && field->widget())
            editors << field->widget();
    return editors;
}

QWidget* PropertyPanel::MakeEditor(const QString& setting)
{
    const std::optional<SettingPath> path = SettingPath::Find(*m_control, setting);
    const QMetaProperty& property = path->Property();
    // Each editor writes through the form's editor, so that every change is a step of undo.
    QWidget* editor = EditorOf(property)->make(this, property, [this, setting](const QVariant& value) { Change(setting, value); });
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::editingFinished, this, [this, line] { Commit(line); });
    return editor;
}

void PropertyPanel::Change(const QString& setting, const QVariant& value)
{
    Guarded([this, &setting, &value] {
        if (!m_control)
            return;
        try {
            m_editor.Change(*m_control, setting, value);
        } catch (const Exception& refused) {
            Refresh();
            if (PropertyWindow* window = m_editor.Window())
                window->ShowStatus(QStringLiteral("바꾸지 않았습니다: %1").arg(refused.Message()));
        }
    });
}

void PropertyPanel::Commit(QWidget* editor)
{
    if (!m_control || !editor)
        return;
    const QString setting = editor->property(SettingProperty).toString();
    const std::optional<SettingPath> current = SettingPath::Find(*m_control, setting);
    if (!current)
        return;
    const EditorRow* row = EditorOf(current->Property());
    if (!row || !row->typed)
        return;
    if (const std::optional<QVariant> typed = row->typed(*editor); typed && current->Read() != *typed)
        Change(setting, *typed);
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // The editor itself, for a field inside a spin box.
    QWidget* editor = widget;
    while (editor && !editor->property(SettingProperty).isValid())
        editor = editor->parentWidget();
    if (!editor)
        return false;
    if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
        if (event->type() == QEvent::FocusOut && widget == editor) {
            Guarded([this, editor] { Commit(editor); });
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::ControlModifier) {
                Guarded([this, lines] { Commit(lines); });
                return true;
            }
        }
    }
    if (event->type() == QEvent::Wheel && !editor->hasFocus()) {
        // Ignored, it goes on to the scrolling list around the editors.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool isUndo = pressed == m_editor.UndoAction()->shortcut();
        const bool isRedo = pressed == m_editor.RedoAction()->shortcut();
        if (isUndo || isRedo) {
            Guarded([this, editor] { Commit(editor); });
            // Not overridden: the key goes on to the form's undo or redo action, not to the
            // field's own undo of its text.
            event->ignore();
            return true;
        }
    }
    return false;
}

void PropertyPanel::Refresh(FocusedField focused)
{
    if (!m_control)
        return;
    for (QWidget* editor : Editors()) {
        const std::optional<SettingPath> path = SettingPath::Find(*m_control, editor->property(SettingProperty).toString());
        if (!path)
            continue;
        const EditorRow* row = EditorOf(path->Property());
        if (!row)
            continue;
        if (focused == FocusedField::Keep && row->typed && editor->hasFocus())
            continue;
        const QSignalBlocker blocker(editor);
        row->show(*editor, path->Property(), path->Read());
    }
}
