#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class OpenedDefinition;
class QShortcut;
class TForm;

// The definition a window was built from, and the keys that act on it as a whole: Ctrl+S saves
// the window as it is now, Ctrl+Shift+S saves it under another name, and Ctrl+R builds the window
// again from the definition it came from. A learner's window was built from their file, which
// Ctrl+S saves over; a demonstration window from the program's stored definition of its class,
// which is never written: Ctrl+S asks for a file of the learner's own, saved as a plain form so
// that the program opens it beside the demonstration.
//
// Building the window again is no step of undo: the controls it makes are new, and the edits on
// the undo stack name the old ones. The stack is cleared, after asking when it holds edits.
class StoredDefinition : public QObject {
    Q_OBJECT
public:
    // Gives the form its keys, owned by the form; they are taken once the window exists.
    static StoredDefinition& Attach(TForm& form);
    static StoredDefinition* Of(const TForm& form);

    // The learner's file the window was built from, which Save writes and Reset reads.
    void SetFile(OpenedDefinition* file);

    // Ctrl+S: over the learner's file, or under a name asked for.
    void Save();
    // Ctrl+Shift+S: under a name asked for; nothing happens when the learner cancels.
    void SaveAs();
    // Writes the window as a plain form to a file of the learner's choice. A failure is an
    // Exception naming the file.
    void SaveTo(const QString& path);
    // Ctrl+R: the window built again from its definition, at its place on the screen.
    void Reset();

    // What the learner is asked where the program needs an answer; tests answer in its place.
    struct Questions {
        // The file to save to, or empty to cancel.
        QString (*fileName)(QWidget* window, const QString& suggested);
        // Whether the edits on the undo stack may go.
        bool (*dropEdits)(QWidget* window);
    };
    static void SetQuestions(Questions questions);

private:
    explicit StoredDefinition(TForm& form);
    void WindowCreated();
    // Says what was done where the learner looks: the property window's status line if it is
    // shown, else a tip over the window.
    void Tell(const QString& text) const;

    TForm& m_form;
    QPointer<OpenedDefinition> m_file;
    QPointer<QShortcut> m_saveKey;
    QPointer<QShortcut> m_saveAsKey;
    QPointer<QShortcut> m_resetKey;
    // Where the last Save As went, offered again by the next one.
    QString m_lastPath;
};
