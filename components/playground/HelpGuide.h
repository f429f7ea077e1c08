#pragma once

#include <QObject>
#include <QPointer>
#include <QTextBrowser>

class QShortcut;
class TForm;

// The short guide in the program: what each window shows, what to try and what to notice, the
// keys and the colours of the layout inspector. F1 in a window opens it at that window's part.
// The guide is a window of its own, owned by the form's window and made at the first F1.
class HelpGuide : public QObject {
    Q_OBJECT
public:
    // Gives the form its F1 key; it takes the key once the window exists.
    static HelpGuide& Attach(TForm& form);
    static HelpGuide* Of(const TForm& form);

    void Open();
    // Esc: closes the guide, the focus going back to the form's window.
    void Close();
    // The guide's window; null until it was first opened.
    QTextBrowser* Window() const { return m_window; }

    // The guide's text: the stored page with the colour key filled in from the inspector's own
    // colours, so that the two never differ.
    static QString Text();

private:
    explicit HelpGuide(TForm& form);
    void WindowCreated();

    TForm& m_form;
    QPointer<QShortcut> m_key;
    QPointer<QTextBrowser> m_window;
};
