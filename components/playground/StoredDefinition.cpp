/*
 * Writes a form out as a definition and builds it again from one, on key presses in its window.
 * One object for each form does this, living as the form's direct child. Whether SetFile gave it a
 * file decides the path: with one, Save and Reset go through OpenedDefinition; without one, Save
 * asks for a name and Reset refills the same form object.
 */
#include "components/playground/StoredDefinition.h"

#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/playground/ControlPlacement.h"
#include "components/playground/FormEditor.h"
#include "components/playground/OpenedDefinition.h"
#include "components/playground/PropertyWindow.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QShortcut>
#include <QToolTip>

namespace {

QString AskFileName(QWidget* window, const QString& suggested)
{
    // Cancelling gives an empty text, which SaveAs takes as no.
    return QFileDialog::getSaveFileName(window, QStringLiteral("정의 저장"), suggested,
                                        QStringLiteral("창 정의 (*.json);;모든 파일 (*)"));
}

bool AskDropEdits(QWidget* window)
{
    return QMessageBox::question(window, QStringLiteral("처음으로 되돌리기"),
                                 QStringLiteral("창을 정의대로 다시 만들면 지금까지 바꾼 것과 실행 취소 기록이 사라집니다. "
                                                "되돌릴까요?"))
        == QMessageBox::Yes;
}

// Shared by all forms; SetQuestions replaces both functions at once.
StoredDefinition::Questions CurrentQuestions{AskFileName, AskDropEdits};

// Takes every control off the form and reads the definition of its class again into it: the
// form object stays, so that whoever holds it (the main dialog's handlers) still reaches it.
void ReadStoredDefinitionAgain(TForm& form)
{
    // A copy, so that the loop does not walk the form's own list while controls are being taken
    // off it.
    const std::vector<layout::LayoutNode*> children = form.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        ControlPlacement::Discard(*static_cast<TControl*>(*child));
    FormReader::Read(form);
}

} // namespace

StoredDefinition& StoredDefinition::Attach(TForm& form)
{
    if (StoredDefinition* existing = Of(form))
        return *existing;
    // The form owns the new object as its QObject parent, so nobody deletes it by hand.
    return *new StoredDefinition(form);
}

StoredDefinition* StoredDefinition::Of(const TForm& form)
{
    return form.findChild<StoredDefinition*>(QString(), Qt::FindDirectChildrenOnly);
}

void StoredDefinition::SetQuestions(Questions questions)
{
    CurrentQuestions = questions;
}

StoredDefinition::StoredDefinition(TForm& form) : QObject{&form}, m_form{form}
{
    if (form.HandleAllocated())
        WindowCreated();
    else
        connect(&form, &TForm::WindowCreated, this, &StoredDefinition::WindowCreated);
}

void StoredDefinition::SetFile(OpenedDefinition* file)
{
    // Held weakly: once the OpenedDefinition is destroyed, Save asks for a name again.
    m_file = file;
}

void StoredDefinition::WindowCreated()
{
    // A second call for the same window does nothing. The shortcuts are children of the window and
    // go with it, which nulls the pointer and lets a later call make them anew.
    if (m_saveKey || !m_form.Handle())
        return;
    const auto key = [this](QKeySequence sequence, void (StoredDefinition::*action)()) {
        auto* shortcut = new QShortcut(sequence, m_form.Handle(), nullptr, nullptr, Qt::WindowShortcut);
        // A key held down acts once instead of saving or asking over and over.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, action] { Guarded([this, action] { (this->*action)(); }); });
        return shortcut;
    };
    m_saveKey = key(QKeySequence(Qt::CTRL | Qt::Key_S), &StoredDefinition::Save);
    m_saveAsKey = key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &StoredDefinition::SaveAs);
    m_resetKey = key(QKeySequence(Qt::CTRL | Qt::Key_R), &StoredDefinition::Reset);
}

void StoredDefinition::Save()
{
    if (!m_file) {
        SaveAs();
        return;
    }
    m_file->Save();
    Tell(QStringLiteral("저장했습니다: %1").arg(QDir::toNativeSeparators(m_file->Path())));
}

void StoredDefinition::SaveAs()
{
    // The last Save As path comes first, then the opened file, then the form's name in the current
    // directory: a form named Main suggests Main.json.
    QString suggested = m_lastPath;
    if (suggested.isEmpty())
        suggested = m_file ? m_file->Path() : QDir::current().filePath(m_form.Name() + QStringLiteral(".json"));
    const QString path = CurrentQuestions.fileName(m_form.Handle(), suggested);
    if (!path.isEmpty())
        SaveTo(path);
}

void StoredDefinition::SaveTo(const QString& path)
{
    FormWriter::Save(m_form, path, FormWriter::RootClass::PlainForm);
    // Set only after the write, so a path that failed with an Exception is not offered next time.
    m_lastPath = path;
    Tell(QStringLiteral("저장했습니다: %1 (열기: aligndemo %1)").arg(QDir::toNativeSeparators(path)));
}

void StoredDefinition::Reset()
{
    FormEditor* editor = FormEditor::Of(m_form);
    // The count includes undone steps that could still be redone, so these are asked about too.
    if (editor && editor->UndoStack().count() > 0 && !CurrentQuestions.dropEdits(m_form.Handle()))
        return;
    if (m_file) {
        // The learner's file builds a new window in place of this one, which goes with it.
        m_file->Reload(OpenedDefinition::Rebuild::Always);
        // Nothing of this object may be used after Reload, since it belongs to the form being
        // replaced.
        return;
    }
    // The edits name controls that are about to go.
    const QString chosen = editor ? editor->Chosen().Name() : QString();
    if (editor)
        editor->UndoStack().clear();
    // Taken before the rebuild: the position is the old one, the size the definition's. A window
    // at 300, 200 whose definition gives 640 by 480 ends at 300, 200 with that size.
    const layout::Rect place = m_form.Bounds();
    ReadStoredDefinitionAgain(m_form);
    m_form.SetBounds({place.left, place.top, m_form.Width(), m_form.Height()});
    if (editor)
        editor->Rebuilt(chosen);
    Tell(QStringLiteral("저장된 정의대로 창을 다시 만들었습니다."));
}

void StoredDefinition::Tell(const QString& text) const
{
    if (const FormEditor* editor = FormEditor::Of(m_form); editor && editor->IsWindowShown()) {
        editor->Window()->ShowStatus(text);
        return;
    }
    // Without a window there is nowhere to show the tip, and nothing is said.
    if (QWidget* window = m_form.Handle())
        QToolTip::showText(window->mapToGlobal(QPoint(8, 8)), text, window);
}
