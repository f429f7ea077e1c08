#pragma once

#include "components/playground/DefinitionFile.h"

#include <QByteArray>
#include <QFrame>
#include <QString>

#include <optional>

class QLabel;

// A definition file's fault, shown over the top of the window built from it until the file reads
// again: the whole message (which a window's title cuts short), wrapped to the window's width,
// and the line of the file at the fault with the one before it and the column marked, as a
// compiler shows them. Plain text; it takes no input, so the window below stays usable.
class FaultPanel : public QFrame {
    Q_OBJECT
public:
    explicit FaultPanel(QWidget* window);

    // Shows the message; with a place in the text, the lines there too.
    void ShowFault(const QString& message, const QByteArray& text, std::optional<TextPosition> place);
    QString Message() const;
    QString Lines() const;

    // The lines before and at the place, numbered, and a caret under its column; a line longer
    // than the columns given is shown around the place only.
    static QString Excerpt(const QByteArray& text, TextPosition place, int columns = 100);

protected:
    // Follows the window's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Spans the window's width, as tall as its text.
    void Fit();

    QLabel* m_message;
    QLabel* m_lines;
    QByteArray m_text;
    std::optional<TextPosition> m_place;
};
