#include "components/playground/OpenedDefinition.h"

#include "components/core/Guard.h"
#include "components/inspector/LayoutInspector.h"
#include "components/playground/DefinitionFile.h"
#include "components/playground/HelpGuide.h"
#include "components/playground/StoredDefinition.h"
#include "components/playground/FormEditor.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>

OpenedDefinition::OpenedDefinition(QString path, QObject* parent)
    : QObject{parent}
    , m_path{std::move(path)}
    , m_absolutePath{QFileInfo(m_path).absoluteFilePath()}
{
    const DefinitionFile file = DefinitionFile::Read(m_path);
    m_form = Build(file);
    // Ctrl+S saves over this file and Ctrl+R builds the window from it again.
    StoredDefinition::Attach(*m_form).SetFile(this);
    m_caption = m_form->Caption();
    m_shownText = file.Text();

    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { Guarded([this] { Reload(); }); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
    Watch();
}

OpenedDefinition::~OpenedDefinition()
{
    delete m_form.data();
}

void OpenedDefinition::Show()
{
    if (m_form)
        m_form->Show();
}

TForm* OpenedDefinition::Build(const DefinitionFile& file)
{
    file.CheckSyntax();
    // Not owned by the application: an owner's components have names unique among them, and the
    // learner's form may be named as one of the program's forms, or as the window it replaces
    // while both exist.
    auto form = std::make_unique<TForm>(nullptr);
    try {
        FormReader::ReadAndScale(*form, file.Text());
    } catch (const EReadError& error) {
        throw file.Locate(error);
    }
    // F12 shows how the learner's layout came out, as in the demonstration windows.
    LayoutInspector::Attach(*form);
    HelpGuide::Attach(*form);
    FormEditor::Attach(*form);
    return form.release();
}

void OpenedDefinition::Reload(Rebuild rebuild)
{
    try {
        const DefinitionFile file = DefinitionFile::Read(m_path);
        if (file.Text() != m_shownText || rebuild == Rebuild::Always) {
            Replace(Build(file));
            m_shownText = file.Text();
            m_caption = m_form->Caption();
        } else if (!m_lastError.isEmpty()) {
            // The text of the window is back (a bad save undone, a deleted file made again).
            m_form->SetCaption(m_caption);
        }
        m_lastError.clear();
    } catch (const EReadError& error) {
        ShowError(error.Message());
    }
}

void OpenedDefinition::Save()
{
    // The window's own caption, without the fault of an earlier save that it may show.
    if (!m_lastError.isEmpty())
        m_form->SetCaption(m_caption);
    m_lastError.clear();
    // The learner's comments and schema, as the file holds them now (or held them when the
    // window was built, if it does not read now), are written again.
    FormWriter::Notes notes;
    try {
        notes = FormWriter::NotesIn(DefinitionFile::Read(m_path).Text());
    } catch (const EReadError&) {
    }
    if (notes.schema.isEmpty() && notes.comments.empty())
        notes = FormWriter::NotesIn(m_shownText);
    m_shownText = FormWriter::Save(*m_form, m_path, FormWriter::RootClass::PlainForm, notes);
    m_caption = m_form->Caption();
}

void OpenedDefinition::Replace(TForm* built)
{
    const std::unique_ptr<TForm> old(m_form.data());
    // The learner saves in an editor beside the window: the new window leaves the focus in the
    // editor, unless the old one had it.
    const bool oldWasActive = old->HandleAllocated() && old->Handle()->isActiveWindow();
    m_form = built;
    StoredDefinition::Attach(*built).SetFile(this);
    // The new window takes the old one's place on the screen, whatever the file says about it.
    const layout::Rect place = old->Bounds();
    built->SetPosition(TForm::poDesigned);
    built->SetBounds({place.left, place.top, built->Width(), built->Height()});
    // Shown before the old one goes, so that nothing behind the two shows through in between. A
    // window the learner closed comes back too: saving the file asks to see it.
    built->Show(oldWasActive ? TForm::Activation::Activate : TForm::Activation::KeepFocus);
    // A learner who watches the layout while editing goes on watching it.
    if (const LayoutInspector* inspector = LayoutInspector::Of(*old); inspector && inspector->IsOn())
        LayoutInspector::Attach(*built).SetOn(true);
    // The property window goes on to the new window; what was changed in the old one is gone.
    if (const FormEditor* editor = FormEditor::Of(*old))
        FormEditor::Attach(*built).FollowFrom(*editor);
    // Showing moves a window onto the monitor of the active form, which may be another.
    if (built->Left() != place.left || built->Top() != place.top)
        built->SetBounds({place.left, place.top, built->Width(), built->Height()});
    old->Hide();
}

void OpenedDefinition::ShowError(const QString& message)
{
    // A change elsewhere in the folder reads the same broken file again.
    if (message == m_lastError)
        return;
    m_lastError = message;
    // The full text for whoever started the program from a terminal; the caption shows it too.
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (m_form)
        m_form->SetCaption(QStringLiteral("%1 — %2").arg(m_caption, message));
}

void OpenedDefinition::Watch()
{
    if (QFileInfo::exists(m_absolutePath) && !m_watcher.files().contains(m_absolutePath))
        m_watcher.addPath(m_absolutePath);
    const QString folder = QFileInfo(m_absolutePath).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
}

void OpenedDefinition::Changed()
{
    Watch();
    m_settle.start();
}
