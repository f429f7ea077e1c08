#pragma once

#include "components/core/Form.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class DefinitionFile;

// A learner's definition file and the window built from it. The file is watched: each save
// builds the window anew, at the place it has on the screen and with the size the file gives. A
// save that cannot be read leaves the last good window as it was and shows the fault in its
// caption until a good save follows.
class OpenedDefinition : public QObject {
    Q_OBJECT
public:
    // How long the watch waits after a change before reading: an editor's save is often a few
    // writes, which are read once.
    static constexpr int SettleMilliseconds = 50;

    // Reads the file and builds its window, hidden. A file that cannot be read is an EReadError
    // naming the file, the line and the column, and nothing is built.
    explicit OpenedDefinition(QString path, QObject* parent = nullptr);
    ~OpenedDefinition() override;

    // The window of the last good save, owned by this.
    TForm* Form() const { return m_form; }
    const QString& Path() const { return m_path; }
    // Why the last save was not taken; empty while the window shows the file as it is.
    const QString& LastError() const { return m_lastError; }

    void Show();
    // Writes the window as it is now over its file (FormWriter::Save). The watch then finds the
    // file as the window shows it and builds nothing: the window keeps its state (the memo's
    // text, the page, the focus), which a new window from the file would not.
    void Save();
    // Reads the file again now (the watch calls it once a change has settled). A text the window
    // already shows builds it again only when asked to (the learner going back to the file).
    enum class Rebuild { WhenChanged, Always };
    void Reload(Rebuild rebuild = Rebuild::WhenChanged);

private:
    // A form of the plain form class, read and scaled from the file; it owns no window yet.
    static TForm* Build(const DefinitionFile& file);
    void Replace(TForm* built);
    void ShowError(const QString& message);
    // Watches the file and its folder; an editor that saves by renaming a new file over the old
    // one ends the watch on the old file, which is then watched again by name.
    void Watch();
    void Changed();

    QString m_path;
    QString m_absolutePath;
    QPointer<TForm> m_form;
    // The form's caption as the file gives it, which the fault is added to.
    QString m_caption;
    QByteArray m_shownText;
    QString m_lastError;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
