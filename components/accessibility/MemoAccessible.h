#pragma once

#include "components/accessibility/ControlAccessible.h"

#include <QTextCursor>

class QPlainTextEdit;
class TMemo;

// The memo as a named, editable multi-line text. Reading, the insertion point and the selection
// go to the widget's own document and cursor; what is written through here obeys ReadOnly and
// MaxLength as typing does. The widget itself announces every change of the text and cursor.
class MemoAccessible : public ControlAccessible, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    MemoAccessible(QWidget* widget, TMemo& memo);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // The memo has one font and colour for all its text: one run without attributes of its own.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TMemo* Memo() const;
    QPlainTextEdit* Editor() const;
    // A cursor on the document from one offset to another, both brought within the text.
    QTextCursor Span(int startOffset, int endOffset) const;
    // How much of a text may replace this many characters without passing MaxLength.
    int Room(int replaced) const;
};
