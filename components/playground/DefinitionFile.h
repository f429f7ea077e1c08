#pragma once

#include "components/core/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// A line and a column in a text, both counted from 1; the column counts characters, a tab as one.
struct TextPosition {
    int line{1};
    int column{1};

    bool operator==(const TextPosition&) const = default;
};

// A form definition as a learner wrote it: the file's name as they gave it and its text. Every
// fault is told the way compilers tell theirs ("form.json:12:5: ..."), so that an editor can
// jump to it.
class DefinitionFile {
public:
    // A definition file from anywhere is read only up to this size.
    static constexpr qint64 LargestSize = 1024 * 1024;

    DefinitionFile(QString path, QByteArray text);

    // Reads a regular file of at most LargestSize bytes; any other is an EReadError naming it.
    static DefinitionFile Read(const QString& path);
    // Read without its first look at the path: opens whatever stands there now, without waiting
    // for it, and reads it only if the opened file is a regular one. Read ends with it; on its
    // own it is what Read does when something else was put at the path after that look.
    static DefinitionFile ReadOpened(const QString& path);

    const QString& Path() const { return m_path; }
    const QByteArray& Text() const { return m_text; }

    // Parses the text; malformed JSON is an EReadError at the line and column where the parser
    // stopped.
    void CheckSyntax() const;
    // The reader's error, placed at the node or setting it names where that is found in the text,
    // else at the file.
    EReadError Locate(const EReadError& error) const;

    TextPosition PositionOf(qsizetype offset) const;
    // The place a fault of the file at path gives at its start ("form.json:12:5: ..."), if any.
    static std::optional<TextPosition> PlaceIn(const QString& message, const QString& path);
    // Where the value that a JSON pointer ("/children/0/settings/2") names begins in the text,
    // or as near to it as the pointer could be followed; nothing where not even the root is found.
    std::optional<qsizetype> OffsetOf(QStringView pointer) const;

private:
    // "form.json:12:5" at an offset, "form.json" without one.
    QString Place(std::optional<qsizetype> offset) const;

    QString m_path;
    QByteArray m_text;
};
