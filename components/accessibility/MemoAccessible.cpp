/*
 * Answers an accessibility client's text queries and edits from a live plain-text editor, keeping
 * no copy of text or cursor. Each call fetches the control and widget afresh through Memo() and
 * Editor() and falls back to an empty or neutral answer when they are gone. Offsets pass through
 * Span(), which clamps them and yields a cursor for reading, selecting or editing. Edits go
 * straight to the document, so ReadOnly and MaxLength are enforced here, the latter through
 * Room().
 */
#include "components/accessibility/MemoAccessible.h"

#include "components/controls/Memo.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <climits>

MemoAccessible::MemoAccessible(QWidget* widget, TMemo& memo) : ControlAccessible{widget, memo, QAccessible::EditableText} {}

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so the cast to the exact base must happen here: with several
    // bases, each one sits at its own address within the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return ControlAccessible::interface_cast(type);
}

TMemo* MemoAccessible::Memo() const
{
    return qobject_cast<TMemo*>(Control());
}

QPlainTextEdit* MemoAccessible::Editor() const
{
    // Null as soon as either the control or a widget of the expected type is lacking, so one test
    // of Editor() covers both.
    return Memo() ? qobject_cast<QPlainTextEdit*>(widget()) : nullptr;
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = ControlAccessible::state();
    state.multiLine = true;
    state.selectableText = true;
    if (const TMemo* memo = Memo()) {
        state.editable = !memo->ReadOnly();
        state.readOnly = memo->ReadOnly();
    }
    return state;
}

QString MemoAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return text(0, characterCount());
    return ControlAccessible::text(kind);
}

int MemoAccessible::characterCount() const
{
    const QPlainTextEdit* editor = Editor();
    // The document counts the separator that ends its last paragraph, which is no text: "ab"
    // counts 3 and gives 2, an empty memo counts 1 and gives 0.
    return editor ? editor->document()->characterCount() - 1 : 0;
}

// Dereferences Editor() unchecked, so there must be one. The anchor lands on startOffset and the
// position on endOffset; reversed offsets therefore still span the same text, with the insertion
// point at its front.
QTextCursor MemoAccessible::Span(int startOffset, int endOffset) const
{
    QTextCursor cursor(Editor()->document());
    const int count = characterCount();
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    return cursor;
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    if (!Editor())
        return {};
    // Paragraphs come out of a cursor with Unicode's paragraph separator between them.
    return Span(startOffset, endOffset).selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

int MemoAccessible::cursorPosition() const
{
    const QPlainTextEdit* editor = Editor();
    return editor ? editor->textCursor().position() : 0;
}

void MemoAccessible::setCursorPosition(int position)
{
    // Anchor and position coincide, so moving the insertion point also drops any selection.
    if (QPlainTextEdit* editor = Editor())
        editor->setTextCursor(Span(position, position));
}

int MemoAccessible::selectionCount() const
{
    const QPlainTextEdit* editor = Editor();
    return editor && editor->textCursor().hasSelection() ? 1 : 0;
}

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    const QPlainTextEdit* editor = Editor();
    if (!editor || selectionIndex != 0 || !editor->textCursor().hasSelection())
        return;
    *startOffset = editor->textCursor().selectionStart();
    *endOffset = editor->textCursor().selectionEnd();
}

// The memo has one selection; adding one replaces it.
void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The insertion point ends up at endOffset. Any index but 0 is ignored, as there is at most
    // one selection.
    if (QPlainTextEdit* editor = Editor(); editor && selectionIndex == 0)
        editor->setTextCursor(Span(startOffset, endOffset));
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    QPlainTextEdit* editor = Editor();
    if (!editor || selectionIndex != 0)
        return;
    // textCursor() hands out a copy, so the change shows only once it is set back. The insertion
    // point stays where it was.
    QTextCursor cursor = editor->textCursor();
    cursor.clearSelection();
    editor->setTextCursor(cursor);
}

QRect MemoAccessible::characterRect(int offset) const
{
    const QPlainTextEdit* editor = Editor();
    if (!editor)
        return {};
    // The insertion point before the character, as wide as the character.
    QRect rect = editor->cursorRect(Span(offset, offset));
    // At the end of the text both offsets clamp to the same place and the string is empty; there,
    // as at a line break, the width is 1 so that the rectangle is not empty.
    const QString character = text(offset, offset + 1);
    rect.setWidth(character.isEmpty() || character == QLatin1String("\n") ? 1 : QFontMetrics(editor->font()).horizontalAdvance(character));
    return rect.translated(editor->viewport()->mapToGlobal(QPoint(0, 0)));
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPlainTextEdit* editor = Editor();
    if (!editor)
        return -1;
    const QPoint local = editor->viewport()->mapFromGlobal(point);
    // Checked first because cursorForPosition() would answer with the nearest position even for a
    // point outside the text area.
    if (!editor->viewport()->rect().contains(local))
        return -1;
    return editor->cursorForPosition(local).position();
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QPlainTextEdit* editor = Editor();
    if (!editor)
        return;
    // The memo scrolls by lines, up and down only: its end into view, then its start, which
    // wins when the span is taller than the memo.
    const QRect viewport = editor->viewport()->rect();
    QScrollBar* bar = editor->verticalScrollBar();
    for (const int offset : {endIndex, startIndex}) {
        // The rectangle is relative to the viewport and moves with every scroll step, so it is
        // measured anew each time. The bar's own limits end the loops when the line cannot be
        // brought fully into view.
        const auto line = [&] { return editor->cursorRect(Span(offset, offset)); };
        while (line().top() < viewport.top() && bar->value() > bar->minimum())
            bar->setValue(bar->value() - 1);
        while (line().bottom() > viewport.bottom() && bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
    }
}

QString MemoAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

int MemoAccessible::Room(int replaced) const
{
    const TMemo* memo = Memo();
    // A MaxLength of 0 or less means no limit.
    if (!memo || memo->MaxLength() <= 0)
        return INT_MAX;
    // With MaxLength 10, 8 characters present and 3 replaced, 10 - (8 - 3) leaves room for 5. A
    // text already over the limit gives 0, not a negative count, which left() would take as the
    // whole string.
    return std::max(0, memo->MaxLength() - (characterCount() - replaced));
}

void MemoAccessible::deleteText(int startOffset, int endOffset)
{
    if (const TMemo* memo = Memo(); memo && !memo->ReadOnly())
        Span(startOffset, endOffset).removeSelectedText();
}

void MemoAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const TMemo* memo = Memo();
    if (!memo || memo->ReadOnly())
        return;
    // Room is reckoned from the clamped span, not the offsets passed in: 2 to 50 in a text of 8
    // replaces 6 characters, not 48. Inserting removes the selected span first, and whatever
    // exceeds the room is cut off the end.
    QTextCursor span = Span(startOffset, endOffset);
    span.insertText(text.left(Room(span.selectionEnd() - span.selectionStart())));
}
