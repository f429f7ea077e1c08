#pragma once

#include "components/core/Form.h"

#include <QObject>
#include <QPointer>
#include <QString>

class FormSession;

// A learner's definition file and the window built from it, which this owns. The window's session
// is bound to the file: each save of it on disk builds the window again in place (unless the
// window holds edits, which are kept until the learner chooses), a save that cannot be read
// leaves the last good window as it was and shows the fault in its caption until a good save
// follows, and Ctrl+S writes the window over it.
class OpenedDefinition : public QObject {
    Q_OBJECT
public:
    // How long the watch waits after a change before reading.
    static constexpr int SettleMilliseconds = 50;

    // Reads the file and builds its window, hidden. A file that cannot be read is an EReadError
    // naming the file, the line and the column, and nothing is built.
    explicit OpenedDefinition(QString path, QObject* parent = nullptr);
    ~OpenedDefinition() override;

    TForm* Form() const { return m_form; }
    FormSession& Session() const;
    // The file the window is bound to now: Save As binds it to another.
    const QString& Path() const;
    // Why the last save was not taken; empty while the window shows the file as it is.
    const QString& LastError() const;

    void Show();
    // Writes the window as it is now over its file, without building it again: the window keeps
    // its state (the memo's text, the page, the focus), which a window built from the file would
    // not.
    void Save();
    // Reads the file again now. A text the window already shows builds it again only when asked
    // to (the learner going back to the file).
    enum class Rebuild { WhenChanged, Always };
    void Reload(Rebuild rebuild = Rebuild::WhenChanged);

private:
    QPointer<TForm> m_form;
};
