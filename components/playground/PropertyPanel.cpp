#include "components/playground/PropertyPanel.h"

#include "components/core/Control.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/playground/FormEditor.h"
#include "components/playground/PropertyWindow.h"
#include "components/reader/SettingPath.h"
#include "components/reader/StoredSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// The editor of each setting keeps the setting's name here.
constexpr char SettingProperty[] = "aligndemoSetting";

bool HasEditor(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (property.isEnumType())
        return !property.isFlagType();
    return type == QMetaType::fromType<int>() || type == QMetaType::fromType<bool>() || type == QMetaType::fromType<QString>();
}

// What a learner of layout changes most, shown first; the other settings follow in the order
// a definition stores them.
const QStringList LayoutSettings{
    QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height"),
    QStringLiteral("Align"), QStringLiteral("Visible"), QStringLiteral("Constraints.MinWidth"),
    QStringLiteral("Constraints.MinHeight"), QStringLiteral("Constraints.MaxWidth"),
    QStringLiteral("Constraints.MaxHeight"), QStringLiteral("Caption"),
};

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
        if (setting.property.isWritable() && HasEditor(setting.property) && !(isForm && setting.name == QLatin1String("Visible")))
            settings << setting.name;
    std::stable_sort(settings.begin(), settings.end(), [](const QString& one, const QString& other) {
        const auto rank = [](const QString& name) {
            const qsizetype place = LayoutSettings.indexOf(name);
            return place < 0 ? LayoutSettings.size() : place;
        };
        return rank(one) < rank(other);
    });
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
    const auto change = [this, setting](const QVariant& value) { Change(setting, value); };
    if (property.isEnumType()) {
        auto* box = new QComboBox(this);
        const QMetaEnum enumerator = property.enumerator();
        for (int i = 0; i < enumerator.keyCount(); ++i)
            box->addItem(QString::fromLatin1(enumerator.key(i)), enumerator.value(i));
        connect(box, &QComboBox::currentIndexChanged, this, [box, change](int index) {
            if (index >= 0)
                change(box->itemData(index));
        });
        return box;
    }
    if (property.metaType() == QMetaType::fromType<bool>()) {
        auto* box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, [change](bool checked) { change(checked); });
        return box;
    }
    if (property.metaType() == QMetaType::fromType<int>()) {
        auto* box = new QSpinBox(this);
        box->setRange(-QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // A number typed in is one edit, taken with Enter or when the focus leaves; the arrows
        // step the layout live.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, [change](int value) { change(value); });
        return box;
    }
    auto* line = new QLineEdit(this);
    connect(line, &QLineEdit::editingFinished, this, [this, line] { Commit(line); });
    return line;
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
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Without keyboard tracking a typed number becomes a value here, which signals the edit.
        spin->interpretText();
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !m_control)
        return;
    const QString setting = line->property(SettingProperty).toString();
    const std::optional<SettingPath> current = SettingPath::Find(*m_control, setting);
    if (current && current->Read().toString() != line->text())
        Change(setting, line->text());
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
        const bool typedInto = qobject_cast<QSpinBox*>(editor) || qobject_cast<QLineEdit*>(editor);
        if (focused == FocusedField::Keep && typedInto && editor->hasFocus())
            continue;
        const std::optional<SettingPath> path = SettingPath::Find(*m_control, editor->property(SettingProperty).toString());
        if (!path)
            continue;
        const QVariant value = path->Read();
        const QSignalBlocker blocker(editor);
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int number = value.toInt();
            int index = box->findData(number);
            // A value without an identifier (a colour given as a number) is shown as the number.
            if (index < 0) {
                box->addItem(QString::number(number), number);
                index = box->count() - 1;
            }
            box->setCurrentIndex(index);
        } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
            check->setChecked(value.toBool());
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(value.toInt());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != value.toString()) {
            line->setText(value.toString());
        }
    }
}
