#pragma once

#include "components/core/Form.h"
#include "components/playground/FormEditor.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

class DefinitionFile;
class FaultPanel;
class QShortcut;

// A window that a learner can change, as a document: the definition it is built from (the
// program's stored definition of its class, or a file of the learner's own, which it is then bound
// to), its edits with their undo stack and clean state, whether it differs from its file, and the
// tools attached to it (the layout inspector, the guide, the property window through the editor).
// The tools are attached in one place, Equip, and reach each other through the session.
//
// Its keys act on the window as a whole: Ctrl+S saves it over its file (or asks for one),
// Ctrl+Shift+S saves it under another name and binds it to that file, Ctrl+R builds it again from
// its definition. Every rebuild from a definition (Ctrl+R, the bound file changed on disk) goes
// through one path that keeps the same top-level window, its place, the chosen control and the
// focus. Nothing is thrown away without asking: closing a learner's window or the program with
// unsaved edits, Ctrl+R over edits, saving over a file changed on disk since it was read. A file
// changed on disk while the window holds edits keeps the edits and says so in the property
// window. When the program ends without anyone to ask, each modified window leaves a recovery copy
// that is offered the next time the same window or file is opened.
class FormSession : public QObject {
    Q_OBJECT
public:
    // Gives the form its session and its tools, owned by the form.
    static FormSession& Equip(TForm& form);
    // The main dialog has the guide; closing it asks about every modified window.
    static void EquipMainDialog(TForm& form);
    static FormSession* Of(const TForm& form);

    TForm& Form() const { return m_form; }
    FormEditor& Editor() const { return *m_editor; }
    // The file the window is bound to; empty while it follows the program's stored definition.
    const QString& FilePath() const { return m_path; }
    // Why the file's last change was not taken; empty while the window shows the file.
    const QString& LastError() const { return m_lastError; }
    // The panel over the window that shows that fault with the file's lines; null until the
    // first fault.
    FaultPanel* Fault() const;
    // Whether the window holds edits that are not in its file: the undo stack is not clean.
    bool IsModified() const;

    // Binds the window to a file whose text is as given: Ctrl+S writes it, a change of it on disk
    // builds the window again.
    void Bind(const QString& path, const QByteArray& text);

    // Ctrl+S: over the bound file, after asking if it changed on disk since; else as SaveAs. True
    // once the window is in its file.
    bool Save();
    // Ctrl+Shift+S: under a name asked for; false when the learner cancels.
    bool SaveAs();
    // Writes the window as a plain form to the file and binds the window to it. A failure is an
    // Exception naming the file.
    void SaveTo(const QString& path);
    // Ctrl+R: the window built again from its definition, after asking when it holds edits.
    void Reset();
    // Reads the bound file again (the watch calls it once a change has settled). A text the
    // window already shows builds it again only when asked to; edits are never dropped unasked.
    enum class Rebuild { WhenChanged, Always };
    void Reload(Rebuild rebuild = Rebuild::WhenChanged);
    // Keeps the window's edits over a change of its file: the next save writes over it unasked.
    void KeepEditsOverFile();

    // Whether the window may close: it asks Save / Discard / Cancel when closing would lose edits.
    bool MayClose(TForm::Closing closing);

    // Where the copy of unsaved edits goes, in the standard data location, named after the file
    // or, for a window of the program's own, its class.
    QString RecoveryPath() const;
    // Writes the copy now, if the window is modified.
    void WriteRecoveryCopy();

    // How long the watch waits after a change before reading: an editor's save is often a few
    // writes, which are read once.
    static constexpr int SettleMilliseconds = 50;
    // How often a missing file is looked for.
    static constexpr int MissingPollMilliseconds = 500;
    // A modified window is copied this long after its last edit.
    static constexpr int RecoveryMilliseconds = 30'000;

    // What the learner is asked where the program needs an answer; tests answer in its place.
    enum class Answer { Save, Discard, Cancel };
    struct Questions {
        // The file to save to, or empty to cancel.
        QString (*fileName)(QWidget* window, const QString& suggested);
        // What to do with unsaved edits; Save is offered only where saving makes sense.
        enum class Offer { SaveDiscardCancel, DiscardCancel };
        Answer (*unsavedEdits)(QWidget* window, const QString& question, Offer offer);
        // Whether to write over a file that changed on disk since the window read it.
        bool (*overwriteChanged)(QWidget* window, const QString& path);
        // What to do with the edits of an earlier run, copied when it ended unasked.
        enum class Recovery { Recover, Delete, Later };
        Recovery (*recover)(QWidget* window, const QString& what);
    };
    static void SetQuestions(Questions questions);
    static Questions DefaultQuestions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FormSession(TForm& form);
    void WindowCreated();
    void Shown();
    void CleanChanged(bool clean);
    // The one path of every rebuild: the definition checked first, so that one that does not read
    // leaves the window as it was; the controls made anew in the same window; the chosen control,
    // the place and the focus carried over; the edits gone.
    void RebuildFrom(const std::optional<DefinitionFile>& file);
    // Takes the window's edits away by building it again from its definition.
    void DiscardEdits();
    // Shows a fault of the file in the caption and, with the file's lines, over the window.
    void ShowError(const QString& message, const QByteArray& text = {});
    void ClearError();
    // Watches the file, its folder (or the nearest that exists), and polls while the file is
    // missing.
    void Watch();
    void Changed();
    void OfferRecovery();
    void RemoveRecoveryCopy() const;
    // Says what was done where the learner looks: the property window's status line if it is
    // shown, else a tip over the window.
    void Tell(const QString& text) const;

    TForm& m_form;
    QPointer<FormEditor> m_editor;
    QString m_path;
    // The file's text as the window last read or wrote it: a different text on disk is a change
    // made by someone else.
    QByteArray m_fileText;
    // The form's caption as the file gives it, which a fault is added to.
    QString m_caption;
    QString m_lastError;
    // Where the last Save As went, offered again by the next one.
    QString m_lastPath;
    QPointer<FaultPanel> m_faultPanel;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_missingPoll;
    QTimer m_recoveryTimer;
    bool m_shownOnce{false};
};
