#include "components/playground/FormSession.h"

#include "components/core/Application.h"
#include "components/core/Exception.h"
#include "components/core/Guard.h"
#include "components/inspector/LayoutInspector.h"
#include "components/playground/ControlPlacement.h"
#include "components/playground/DefinitionFile.h"
#include "components/playground/FaultPanel.h"
#include "components/playground/FormEditor.h"
#include "components/playground/HelpGuide.h"
#include "components/playground/PropertyWindow.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"
#include "components/reader/StoredSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolTip>

#include <cstdio>
#include <memory>

namespace {

QString AskFileName(QWidget* window, const QString& suggested)
{
    return QFileDialog::getSaveFileName(window, QStringLiteral("정의 저장"), suggested,
                                        QStringLiteral("창 정의 (*.json);;모든 파일 (*)"));
}

// A question with the program's own Korean buttons; the first button given is the default.
QMessageBox::ButtonRole Ask(QWidget* window, const QString& title, const QString& text,
                            std::initializer_list<std::pair<QString, QMessageBox::ButtonRole>> buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, window);
    box.setTextFormat(Qt::PlainText);
    QPushButton* first = nullptr;
    for (const auto& [label, role] : buttons) {
        QPushButton* button = box.addButton(label, role);
        if (!first)
            first = button;
        if (role == QMessageBox::RejectRole)
            box.setEscapeButton(button);
    }
    box.setDefaultButton(first);
    box.exec();
    return box.buttonRole(box.clickedButton());
}

FormSession::Answer AskUnsavedEdits(QWidget* window, const QString& question, FormSession::Questions::Offer offer)
{
    const QString title = QStringLiteral("저장하지 않은 변경");
    QMessageBox::ButtonRole role = QMessageBox::RejectRole;
    if (offer == FormSession::Questions::Offer::SaveDiscardCancel) {
        role = Ask(window, title, question,
                   {{QStringLiteral("저장"), QMessageBox::AcceptRole},
                    {QStringLiteral("저장 안 함"), QMessageBox::DestructiveRole},
                    {QStringLiteral("취소"), QMessageBox::RejectRole}});
    } else {
        role = Ask(window, title, question,
                   {{QStringLiteral("취소"), QMessageBox::RejectRole}, {QStringLiteral("버리기"), QMessageBox::DestructiveRole}});
    }
    if (role == QMessageBox::AcceptRole)
        return FormSession::Answer::Save;
    return role == QMessageBox::DestructiveRole ? FormSession::Answer::Discard : FormSession::Answer::Cancel;
}

bool AskOverwriteChanged(QWidget* window, const QString& path)
{
    return Ask(window, QStringLiteral("파일이 바뀌었습니다"),
               QStringLiteral("%1 파일이 이 창이 읽은 뒤에 다른 곳에서 바뀌었습니다. 그 내용을 지우고 이 창으로 덮어쓸까요?")
                   .arg(QDir::toNativeSeparators(path)),
               {{QStringLiteral("취소"), QMessageBox::RejectRole}, {QStringLiteral("덮어쓰기"), QMessageBox::DestructiveRole}})
        == QMessageBox::DestructiveRole;
}

FormSession::Questions::Recovery AskRecover(QWidget* window, const QString& what)
{
    using Recovery = FormSession::Questions::Recovery;
    const QMessageBox::ButtonRole role =
        Ask(window, QStringLiteral("복구"),
            QStringLiteral("%1의 저장하지 않은 변경이 지난번 실행이 끝날 때 복구 사본으로 남았습니다. 복구할까요? "
                           "지우면 사본이 없어지고, 나중에를 고르면 다음에 다시 묻습니다.")
                .arg(what),
            {{QStringLiteral("복구"), QMessageBox::AcceptRole},
             {QStringLiteral("지우기"), QMessageBox::DestructiveRole},
             {QStringLiteral("나중에"), QMessageBox::RejectRole}});
    if (role == QMessageBox::AcceptRole)
        return Recovery::Recover;
    return role == QMessageBox::DestructiveRole ? Recovery::Delete : Recovery::Later;
}

FormSession::Questions CurrentQuestions = FormSession::DefaultQuestions();

// The settings of the form itself that the definition leaves out go back to a plain form's, so
// that the window is what a new one from the definition would be. The place stays (the window
// keeps it), and so do the showing and the window state, which only a first showing acts on.
// Settings the definition gives are left to it: going through the default first would change
// the window twice (a frame style would make the window system's window anew).
void ResetSettingsLeftOut(TForm& form, const QByteArray& definition)
{
    const QStringList given = FormReader::RootSettingNames(definition);
    TForm fresh(nullptr);
    for (const StoredSettings::Setting& setting : StoredSettings::Of(TForm::staticMetaObject)) {
        const QString& name = setting.name;
        if (given.contains(name) || !setting.property.isWritable() || StoredSettings::IsHandler(setting.property)
            || StoredSettings::IsReference(setting.property) || name == QLatin1String("Left") || name == QLatin1String("Top")
            || name == QLatin1String("Visible") || name == QLatin1String("WindowState"))
            continue;
        QObject* target = setting.Target(form);
        QObject* freshTarget = setting.Target(fresh);
        if (!target || !freshTarget)
            continue;
        const QVariant value = setting.property.read(freshTarget);
        if (setting.property.read(target) != value)
            setting.property.write(target, value);
    }
}

// Takes every control off the form and reads the definition into it: the form object and its
// window stay, so that whoever holds them (the main dialog's handlers, the window manager, a
// screen reader) still reaches them.
void ReadAgainInPlace(TForm& form, const QByteArray& definition)
{
    const std::vector<layout::LayoutNode*> children = form.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        ControlPlacement::Discard(*static_cast<TControl*>(*child));
    ResetSettingsLeftOut(form, definition);
    FormReader::ReadAndScale(form, definition);
}

// What is written must open again: a definition the reader would refuse, or a file larger than it
// reads, is not written at all.
void CheckReadsBack(const QByteArray& text, const QString& path)
{
    if (text.size() > DefinitionFile::LargestSize)
        throw Exception(QStringLiteral("Cannot save %1: the definition would have more than %2 bytes, the most a definition may have")
                            .arg(path)
                            .arg(DefinitionFile::LargestSize));
    try {
        TForm probe(nullptr);
        FormReader::ReadFrom(probe, text);
    } catch (const EReadError& error) {
        throw Exception(QStringLiteral("Cannot save %1: it would not open again: %2").arg(path, error.Message()));
    }
}

} // namespace

FormSession::Questions FormSession::DefaultQuestions()
{
    return {AskFileName, AskUnsavedEdits, AskOverwriteChanged, AskRecover};
}

void FormSession::SetQuestions(Questions questions)
{
    CurrentQuestions = questions;
}

FormSession& FormSession::Equip(TForm& form)
{
    if (FormSession* existing = Of(form))
        return *existing;
    // F12 shows how the arrangement placed everything; F1 says what to try here; Shift+F12
    // opens the property window, whose changes re-arrange the window at once.
    LayoutInspector::Attach(form);
    HelpGuide::Attach(form);
    auto* session = new FormSession(form);
    session->m_editor = &FormEditor::Attach(form);
    connect(&session->m_editor->UndoStack(), &QUndoStack::cleanChanged, session,
            [session](bool clean) { Guarded([session, clean] { session->CleanChanged(clean); }); });
    connect(&session->m_editor->UndoStack(), &QUndoStack::indexChanged, session, [session] {
        if (session->IsModified())
            session->m_recoveryTimer.start();
    });
    return *session;
}

void FormSession::EquipMainDialog(TForm& form)
{
    HelpGuide::Attach(form);
}

FormSession* FormSession::Of(const TForm& form)
{
    return form.findChild<FormSession*>(QString(), Qt::FindDirectChildrenOnly);
}

FormSession::FormSession(TForm& form) : QObject{&form}, m_form{form}
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { Guarded([this] { Reload(); }); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
    m_missingPoll.setInterval(MissingPollMilliseconds);
    connect(&m_missingPoll, &QTimer::timeout, this, [this] {
        if (QFileInfo::exists(m_path))
            Changed();
    });
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(RecoveryMilliseconds);
    connect(&m_recoveryTimer, &QTimer::timeout, this, [this] { Guarded([this] { WriteRecoveryCopy(); }); });
    if (Application)
        connect(Application, &TApplication::EndingUnasked, this, [this] { Guarded([this] { WriteRecoveryCopy(); }); });

    form.SetCloseQuery([this](TForm::Closing closing) {
        bool mayClose = true;
        Guarded([this, closing, &mayClose] { mayClose = MayClose(closing); });
        return mayClose;
    });
    if (form.HandleAllocated())
        WindowCreated();
    else
        connect(&form, &TForm::WindowCreated, this, &FormSession::WindowCreated);
}

void FormSession::WindowCreated()
{
    QWidget* window = m_form.Handle();
    if (!window || window->findChild<QShortcut*>(QStringLiteral("saveKey")))
        return;
    const auto key = [this, window](const char* name, QKeySequence sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, window, nullptr, nullptr, Qt::WindowShortcut);
        shortcut->setObjectName(QLatin1String(name));
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [action] { Guarded(action); });
    };
    key("saveKey", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    key("saveAsKey", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    key("resetKey", QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Reset(); });
    window->installEventFilter(this);
}

bool FormSession::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.Handle()) {
        if (event->type() == QEvent::Show && !m_shownOnce) {
            m_shownOnce = true;
            // After the window is on the screen, so that the question stands above it.
            QTimer::singleShot(0, this, [this] { Guarded([this] { OfferRecovery(); }); });
        } else if (event->type() == QEvent::Hide && m_editor) {
            // The window's tools go with it, once it is really gone: a new frame hides the window
            // for a moment only.
            QTimer::singleShot(0, this, [this] {
                if (m_editor && !m_form.IsShown())
                    Guarded([this] { m_editor->SetWindowShown(false, FormEditor::Activation::Keep); });
            });
        }
    }
    return false;
}

FaultPanel* FormSession::Fault() const
{
    return m_faultPanel;
}

bool FormSession::IsModified() const
{
    return m_editor && !m_editor->UndoStack().isClean();
}

void FormSession::CleanChanged(bool clean)
{
    m_form.SetModified(!clean);
    if (clean) {
        m_recoveryTimer.stop();
        RemoveRecoveryCopy();
    }
}

void FormSession::Bind(const QString& path, const QByteArray& text)
{
    ClearError();
    m_path = path;
    m_fileText = text;
    m_caption = m_form.Caption();
    if (const QStringList watched = m_watcher.files() + m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    Watch();
}

bool FormSession::Save()
{
    if (m_path.isEmpty())
        return SaveAs();
    // Someone else's text on disk is not overwritten unasked; a file that is gone is made again.
    if (QFileInfo::exists(m_path)) {
        QByteArray onDisk;
        try {
            onDisk = DefinitionFile::Read(m_path).Text();
        } catch (const EReadError&) {
            // Unreadable as a definition (a device, too large): certainly not what was read.
        }
        if (onDisk != m_fileText && !CurrentQuestions.overwriteChanged(m_form.Handle(), m_path))
            return false;
    }
    SaveTo(m_path);
    return true;
}

bool FormSession::SaveAs()
{
    QString suggested = m_lastPath;
    if (suggested.isEmpty())
        suggested = m_path.isEmpty() ? QDir::current().filePath(m_form.Name() + QStringLiteral(".json")) : m_path;
    const QString path = CurrentQuestions.fileName(m_form.Handle(), suggested);
    if (path.isEmpty())
        return false;
    SaveTo(path);
    return true;
}

void FormSession::SaveTo(const QString& path)
{
    // The learner's comments and schema, as the bound file holds them now (or held them when the
    // window read it, if it does not read now), are written again, under any name.
    FormWriter::Notes notes;
    if (!m_path.isEmpty()) {
        try {
            notes = FormWriter::NotesIn(DefinitionFile::Read(m_path).Text());
        } catch (const EReadError&) {
        }
        if (notes.schema.isEmpty() && notes.comments.empty())
            notes = FormWriter::NotesIn(m_fileText);
    }
    // The window's own caption, without the fault of an earlier change of the file, which this
    // save writes over.
    ClearError();
    const QByteArray written = FormWriter::Write(m_form, FormWriter::RootClass::PlainForm, notes);
    CheckReadsBack(written, path);
    FormWriter::SaveText(written, path);
    // Saved under another name, the window's copy goes by that name from now on.
    if (m_path.isEmpty() || QFileInfo(path).absoluteFilePath() != QFileInfo(m_path).absoluteFilePath()) {
        RemoveRecoveryCopy();
        m_lastPath = path;
    }
    Bind(path, written);
    m_editor->UndoStack().setClean();
    if (PropertyWindow* window = m_editor->Window())
        window->ShowFileChanged(false);
    Tell(QStringLiteral("저장했습니다: %1").arg(QDir::toNativeSeparators(path)));
}

void FormSession::Reset()
{
    if (IsModified()) {
        const QString question = QStringLiteral("창을 정의대로 다시 만들면 지금까지 바꾼 것과 실행 취소 기록이 사라집니다. 되돌릴까요?");
        if (CurrentQuestions.unsavedEdits(m_form.Handle(), question, Questions::Offer::DiscardCancel) != Answer::Discard)
            return;
    }
    if (!m_path.isEmpty()) {
        Reload(Rebuild::Always);
        return;
    }
    RebuildFrom(std::nullopt);
    Tell(QStringLiteral("저장된 정의대로 창을 다시 만들었습니다."));
}

void FormSession::Reload(Rebuild rebuild)
{
    if (m_path.isEmpty())
        return;
    // The text is kept for the fault's lines, when it is read but does not build.
    QByteArray text;
    try {
        const DefinitionFile file = DefinitionFile::Read(m_path);
        text = file.Text();
        if (file.Text() == m_fileText && rebuild == Rebuild::WhenChanged) {
            // The text of the window is back (a bad save undone, a deleted file made again).
            ClearError();
            return;
        }
        if (IsModified() && rebuild == Rebuild::WhenChanged) {
            // The learner's edits stay; the property window says what happened and offers both.
            m_editor->SetWindowShown(true, FormEditor::Activation::Keep);
            if (PropertyWindow* window = m_editor->Window())
                window->ShowFileChanged(true);
            return;
        }
        RebuildFrom(file);
        m_fileText = file.Text();
        m_caption = m_form.Caption();
        ClearError();
        // A window the learner closed comes back: saving the file asks to see it.
        if (!m_form.IsShown())
            m_form.Show(TForm::Activation::KeepFocus);
        Tell(QStringLiteral("파일에서 창을 다시 만들었습니다."));
    } catch (const Exception& error) {
        // Whatever the file does wrong is shown where the window shows its faults, never in a box
        // that stops the learner's editing elsewhere.
        ShowError(error.Message(), text);
    }
}

void FormSession::KeepEditsOverFile()
{
    try {
        m_fileText = DefinitionFile::Read(m_path).Text();
    } catch (const EReadError&) {
        m_fileText.clear();
    }
    if (PropertyWindow* window = m_editor->Window())
        window->ShowFileChanged(false);
}

void FormSession::RebuildFrom(const std::optional<DefinitionFile>& file)
{
    // 1. The definition must read as a whole before anything of the window goes.
    if (file) {
        file->CheckSyntax();
        try {
            TForm probe(nullptr);
            FormReader::ReadAndScale(probe, file->Text());
        } catch (const EReadError& error) {
            throw file->Locate(error);
        }
    }
    // 2. What carries over names controls that are about to go: it is kept by name.
    const QString chosen = m_editor->Chosen().Name();
    const bool formWasActive = m_form.HandleAllocated() && m_form.Handle()->isActiveWindow();
    const QString focused = formWasActive && m_form.ActiveControl() ? m_form.ActiveControl()->Name() : QString();
    const layout::Rect place = m_form.Bounds();

    // 3. The same window, its controls made anew, at its place with the size the definition gives.
    ReadAgainInPlace(m_form, file ? file->Text() : FormReader::StoredDefinition(m_form));
    m_form.SetBounds({place.left, place.top, m_form.Width(), m_form.Height()});

    // 4. The edits named the old controls: the stack goes, clean. The focus goes back to the
    //    control of the same name, or to the one the definition makes active.
    m_editor->Rebuilt(chosen);
    m_editor->UndoStack().setClean();
    if (PropertyWindow* window = m_editor->Window())
        window->ShowFileChanged(false);
    if (formWasActive) {
        auto* control = qobject_cast<TWinControl*>(m_form.FindComponent(focused));
        if (!control)
            control = m_form.ActiveControl();
        if (control && control->CanFocus())
            control->SetFocus();
    }
}

void FormSession::DiscardEdits()
{
    if (!IsModified())
        return;
    if (m_path.isEmpty()) {
        RebuildFrom(std::nullopt);
    } else {
        try {
            RebuildFrom(DefinitionFile::Read(m_path));
        } catch (const EReadError&) {
            // The file does not read now: the edits are dropped from the record all the same, and
            // the window follows the file once it reads again.
            m_editor->UndoStack().clear();
        }
    }
    RemoveRecoveryCopy();
}

bool FormSession::MayClose(TForm::Closing closing)
{
    if (!IsModified())
        return true;
    // A window of the program's own is only hidden, with everything in it kept for its next
    // showing; a learner's window does not come back.
    if (closing == TForm::Closing::Window && m_form.Owner() == Application)
        return true;
    if (m_form.IsShown())
        m_form.Handle()->activateWindow();
    const QString what = m_path.isEmpty() ? m_form.Caption() : QDir::toNativeSeparators(m_path);
    const QString question = QStringLiteral("%1 창에 저장하지 않은 변경이 있습니다. 닫기 전에 저장할까요?").arg(what);
    switch (CurrentQuestions.unsavedEdits(m_form.Handle(), question, Questions::Offer::SaveDiscardCancel)) {
    case Answer::Save:
        return Save();
    case Answer::Discard:
        if (closing == TForm::Closing::Window)
            DiscardEdits();
        else
            RemoveRecoveryCopy();
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

QString FormSession::RecoveryPath() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
    if (m_path.isEmpty())
        return folder + QLatin1Char('/') + QString::fromLatin1(m_form.metaObject()->className()) + QStringLiteral(".json");
    const QByteArray key = QFileInfo(m_path).absoluteFilePath().toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    return folder + QStringLiteral("/%1-%2.json").arg(QFileInfo(m_path).completeBaseName(), hash);
}

void FormSession::WriteRecoveryCopy()
{
    if (!IsModified())
        return;
    const QString path = RecoveryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Cannot make the folder of %1").arg(path)));
        return;
    }
    try {
        FormWriter::Save(m_form, path, FormWriter::RootClass::PlainForm, FormWriter::NotesIn(m_fileText));
    } catch (const Exception& error) {
        // Nobody may be there to see a box: the terminal is told.
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
    }
}

void FormSession::RemoveRecoveryCopy() const
{
    QFile::remove(RecoveryPath());
}

void FormSession::OfferRecovery()
{
    const QString path = RecoveryPath();
    if (!QFileInfo::exists(path))
        return;
    const QString what = m_path.isEmpty() ? m_form.Caption() : QDir::toNativeSeparators(m_path);
    switch (CurrentQuestions.recover(m_form.Handle(), what)) {
    case Questions::Recovery::Recover:
        break;
    case Questions::Recovery::Delete:
        RemoveRecoveryCopy();
        return;
    case Questions::Recovery::Later:
        return;
    }
    const QByteArray fileText = m_fileText;
    RebuildFrom(DefinitionFile::Read(path));
    // What the window shows now is not in its file: it is modified from the start, the copy kept
    // until it is saved or dropped.
    m_fileText = fileText;
    m_editor->UndoStack().resetClean();
    Tell(QStringLiteral("복구 사본에서 창을 다시 만들었습니다. 저장하면 파일에 씁니다."));
}

void FormSession::ShowError(const QString& message, const QByteArray& text)
{
    // A change elsewhere in the folder reads the same broken file again.
    if (message == m_lastError)
        return;
    m_lastError = message;
    // The full text for whoever started the program from a terminal; the caption shows it too,
    // and the panel over the window the lines of the file at fault.
    std::fprintf(stderr, "%s\n", qPrintable(message));
    m_form.SetCaption(QStringLiteral("%1 — %2").arg(m_caption, message));
    if (!m_faultPanel && m_form.Handle())
        m_faultPanel = new FaultPanel(m_form.Handle());
    if (m_faultPanel)
        m_faultPanel->ShowFault(message, text, DefinitionFile::PlaceIn(message, m_path));
}

void FormSession::ClearError()
{
    if (m_lastError.isEmpty())
        return;
    m_lastError.clear();
    m_form.SetCaption(m_caption);
    if (m_faultPanel)
        m_faultPanel->hide();
}

void FormSession::Watch()
{
    if (m_path.isEmpty())
        return;
    const QString absolutePath = QFileInfo(m_path).absoluteFilePath();
    // 1. The file is watched afresh each time: a watch follows the file it was set on, which a
    //    save by renaming over the name leaves behind (and, with a second hard link, keeps alive
    //    elsewhere); a symbolic link may now point to another file.
    if (m_watcher.files().contains(absolutePath))
        m_watcher.removePath(absolutePath);
    const bool fileExists = QFileInfo::exists(absolutePath);
    if (fileExists)
        m_watcher.addPath(absolutePath);
    // 2. Its folder tells of a new file under the name; while the folder is gone, the nearest
    //    folder above it that exists tells of it coming back.
    QString folder = QFileInfo(absolutePath).absolutePath();
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty() && watched != QStringList{folder})
        m_watcher.removePaths(watched);
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    // 3. A folder made again deeper than the one watched tells nothing: while the file is missing
    //    it is also looked for now and then.
    if (fileExists)
        m_missingPoll.stop();
    else if (!m_missingPoll.isActive())
        m_missingPoll.start();
}

void FormSession::Changed()
{
    Watch();
    m_settle.start();
}

void FormSession::Tell(const QString& text) const
{
    if (m_editor && m_editor->IsWindowShown()) {
        m_editor->Window()->ShowStatus(text);
        return;
    }
    if (QWidget* window = m_form.Handle(); window && window->isVisible())
        QToolTip::showText(window->mapToGlobal(QPoint(8, 8)), text.toHtmlEscaped(), window);
}
