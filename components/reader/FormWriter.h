#pragma once

#include <QByteArray>
#include <QString>

#include <map>

class TForm;

// Writes a form's definition as it is now, in the format FormReader reads: the tree of its
// components, each with its class, its name, its settings and its children. What is stored, and
// in which order, is StoredSettings' table, which the reader reads by; a setting is written
// where the table always stores it or where it differs from a freshly created component's.
//
// Positions and sizes are written as they are, with the metrics of the screen they were scaled
// to (PixelsPerInch, TextHeight, which the reader's scaling leaves in the form), so that reading
// the definition back on the same screen scales nothing and gives the same window.
class FormWriter {
public:
    // The class named at the root of the definition.
    enum class RootClass {
        // The form's own class (TForm2): the definition reads back into that class.
        AsIs,
        // The plain form class, as a learner's own file must name it: the form class's handlers
        // are left out, as the plain form has none to bind them to.
        PlainForm,
    };

    // What a definition holds for its readers alone, which the form does not keep: the root's
    // "$schema" and each node's "comment", by the component's name ("" for the root). Saving a
    // learner's window over their file writes them again.
    struct Notes {
        QString schema;
        std::map<QString, QString> comments;
    };
    // The notes of a definition's text; none where the text is no definition.
    static Notes NotesIn(const QByteArray& definition);

    // The definition as JSON text: two-space indents, one setting per line, UTF-8.
    static QByteArray Write(const TForm& form, RootClass rootClass, const Notes& notes = {});
    // Writes the definition to the file, replacing it only once all of it is written, and gives
    // the text written. Any failure is an Exception naming the file.
    static QByteArray Save(const TForm& form, const QString& path, RootClass rootClass, const Notes& notes = {});
    // Writes a definition's text to the file in the same way: the file is replaced only once all
    // of the text is on the disk.
    static void SaveText(const QByteArray& text, const QString& path);
};
