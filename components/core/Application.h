#pragma once

#include "components/core/Form.h"

#include "components/core/Component.h"

#include <QIcon>
#include <QPointer>
#include <QString>

#include <deque>
#include <new>
#include <vector>

// The application object: its title and icon, the forms it owns, the main form, and the message
// loop. One instance, alive from before the main routine until after it.
class TApplication : public TComponent {
    Q_OBJECT
public:
    // The title comes from the executable's path; see TitleFromExecutablePath.
    explicit TApplication(const QString& executablePath);
    ~TApplication() override;

    QString Title() const { return m_title; }
    QIcon Icon() const { return m_icon; }
    // The program's icon, from the raw pixels among the program's resources; empty without them.
    static QIcon LoadIcon();
    TForm* MainForm() const { return m_mainForm; }
    bool Terminated() const { return m_terminated; }

    // Stores the new form in its reference before constructing it, so that code running during
    // construction can reach it; on failure the reference is null again and the fault goes on.
    template <typename FormClass>
    void CreateForm(FormClass*& reference)
    {
        void* memory = ::operator new(sizeof(FormClass));
        reference = static_cast<FormClass*>(memory);
        try {
            new (memory) FormClass(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        FormCreated(reference);
    }

    // Shows the main form in its window state and runs the loop until terminated. A launcher on
    // this system cannot ask for another state at start; a window manager's own rules act on the
    // window instead.
    void Run();
    // Ends the loop after the message in hand.
    void Terminate();
    // The program is about to end, or may be ended, without anyone to ask (a termination signal,
    // the desktop session ending): whoever holds unsaved work keeps a copy of it now.
    void PrepareForUnaskedEnd() { emit EndingUnasked(); }
    // Shows the exception report.
    void ShowException(const class Exception& exception);

    // Gives the activation to the program's front-most visible window other than this one.
    void ActivateFrontmostForm(TForm* leaving);

    // The main form was minimised: every other window of the program goes with it, and comes
    // back in its own window state when the main form is restored.
    void ProgramMinimized();
    void ProgramRestored();

    // Hides every window at once and destroys the forms, newest first.
    void DestroyForms();

    // Keep only what follows the last folder separator, cut at the first "." and lower-case all
    // but the first character.
    static QString TitleFromExecutablePath(const QString& path);

signals:
    void EndingUnasked();

protected:
    // Offers every key press to the focused control's form as a dialog key first, and turns the
    // quit message into the end of the loop.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreated(TForm* form);
    // Prepares the next form that waits, and the one after at the next turn of the loop.
    void PrepareNextForm();

    QString m_title;
    QIcon m_icon;
    QPointer<TForm> m_mainForm;
    std::vector<QPointer<TForm>> m_hiddenWithProgram;
    // Forms not yet prepared for their first showing, oldest first.
    std::deque<QPointer<TForm>> m_formsToPrepare;
    bool m_mainFormPainted{false};
    QPointer<TForm> m_activeBeforeMinimizing;
    bool m_terminated{false};
    bool m_running{false};
};

extern TApplication* Application;
