#include "components/controls/Memo.h"

#include "components/core/Guard.h"
#include "components/inputmethod/InputMethodRule.h"
#include "components/inputmethod/InputMethodService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace {

class MemoWidget : public QPlainTextEdit {
public:
    MemoWidget(TMemo& memo, QWidget* parent) : QPlainTextEdit{parent}, m_memo{&memo}
    {
        setFocusPolicy(Qt::StrongFocus);
        // No text is dragged out of the memo, and none is dropped into it.
        setAcceptDrops(false);
        viewport()->setAcceptDrops(false);
    }

    // The memo goes before its widget; from then on the widget reports nothing.
    void Detach() { m_memo = nullptr; }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusInEvent(event);
        if (m_memo)
            Guarded([this] { m_memo->FocusEntered(); });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (m_memo)
            Guarded([this] { m_memo->FocusLeft(); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_memo && !Accepts(*event)) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    // Every paste ends here: Ctrl+V, Shift+Insert, the middle button and the context menu. The
    // memo holds plain text and takes only the text of what is pasted; the editor's own handling
    // is never asked, as it reads past the end of data that offers no format at all (an empty
    // clipboard on X11).
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!canInsertFromMimeData(source) || isReadOnly())
            return;
        const int room = m_memo ? std::max(0, m_memo->RoomLeft()) : INT_MAX;
        insertPlainText(source->text().left(room));
        ensureCursorVisible();
    }

    // The memo drags no text: a press inside the selection starts a new selection there, as a
    // press anywhere else does. The editor would otherwise begin a drag as soon as the pointer
    // moves, or when its autoscroll moves it, and hold the whole program until the drop.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) && textCursor().hasSelection()) {
            const QTextCursor pressed = cursorForPosition(event->position().toPoint());
            const QTextCursor selection = textCursor();
            if (pressed.position() >= selection.selectionStart() && pressed.position() <= selection.selectionEnd())
                setTextCursor(pressed);
        }
        QPlainTextEdit::mousePressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        const int room = m_memo ? m_memo->RoomLeft() : INT_MAX;
        if (event->commitString().size() <= room) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent shortened(event->preeditString(), event->attributes());
        shortened.setCommitString(event->commitString().left(std::max(0, room)), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&shortened);
    }

private:
    bool Accepts(const QKeyEvent& event) const
    {
        const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
        if (enter && !m_memo->WantReturns() && !(event.modifiers() & Qt::ControlModifier))
            return false;
        // Typing beyond MaxLength is refused; keys that type nothing always pass.
        const QString text = event.text();
        const bool types = !text.isEmpty() && text.at(0).isPrint();
        return !types || m_memo->RoomLeft() >= text.size();
    }

    TMemo* m_memo;
};

Qt::Alignment ToQtAlignment(TMemo::TAlignment alignment)
{
    switch (alignment) {
    case TMemo::taLeftJustify: return Qt::AlignLeft;
    case TMemo::taRightJustify: return Qt::AlignRight;
    case TMemo::taCenter: return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

} // namespace

TMemo::TMemo(TComponent* owner)
    : TWinControl{owner}
    , m_document{new QTextDocument(this)}
{
    m_caret = QTextCursor(m_document);
    SetTabStop(true);
    SetColor(TColors::clWindow);
    SetBounds({0, 0, 185, 89});
}

TMemo::~TMemo()
{
    if (auto* widget = static_cast<MemoWidget*>(Handle()))
        widget->Detach();
}

QStringList TMemo::Lines() const
{
    QStringList lines = Text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TMemo::SetLines(const QStringList& lines)
{
    // Set by the program, the text starts a fresh history: there is nothing to undo.
    m_document->setUndoRedoEnabled(false);
    QTextCursor cursor(m_document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    for (const QString& line : lines)
        cursor.insertText(line + QLatin1Char('\n'));
    m_document->setUndoRedoEnabled(true);
    SetCaret(cursor);
}

QString TMemo::Text() const
{
    return m_document->toPlainText();
}

int TMemo::SelStart() const
{
    return Caret().selectionStart();
}

int TMemo::SelLength() const
{
    const QTextCursor caret = Caret();
    return caret.selectionEnd() - caret.selectionStart();
}

void TMemo::SetSelStart(int selStart)
{
    QTextCursor caret = Caret();
    caret.setPosition(std::clamp(selStart, 0, m_document->characterCount() - 1));
    SetCaret(caret);
}

void TMemo::SetSelLength(int selLength)
{
    QTextCursor caret = Caret();
    const int start = caret.selectionStart();
    caret.setPosition(start);
    caret.setPosition(std::clamp(start + selLength, 0, m_document->characterCount() - 1), QTextCursor::KeepAnchor);
    SetCaret(caret);
}

QPoint TMemo::CaretPos() const
{
    const QTextCursor caret = Caret();
    return {caret.positionInBlock(), caret.blockNumber()};
}

void TMemo::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    UpdateWrapping();
}

void TMemo::SetScrollBars(TScrollStyle scrollBars)
{
    m_scrollBars = scrollBars;
    UpdateScrollBars();
}

void TMemo::SetWantTabs(bool wantTabs)
{
    m_wantTabs = wantTabs;
    if (auto* widget = Editor())
        widget->setTabChangesFocus(!wantTabs);
}

void TMemo::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    auto* widget = Editor();
    if (!widget)
        return;
    widget->setReadOnly(readOnly);
    // A read-only memo still lets the insertion point move and select with the keyboard.
    if (readOnly)
        widget->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

int TMemo::RoomLeft() const
{
    if (m_maxLength <= 0)
        return INT_MAX;
    const int length = m_document->characterCount() - 1;
    return m_maxLength - (length - SelLength());
}

void TMemo::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    QTextOption option = m_document->defaultTextOption();
    option.setAlignment(ToQtAlignment(alignment));
    m_document->setDefaultTextOption(option);
}

void TMemo::SetHideSelection(bool hideSelection)
{
    m_hideSelection = hideSelection;
    UpdatePalette();
}

void TMemo::SetBorderStyle(TBorderStyle borderStyle)
{
    m_borderStyle = borderStyle;
    if (auto* widget = Editor())
        widget->setFrameStyle(borderStyle == TStyles::bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

bool TMemo::WantsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return m_wantReturns;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab stays the tabbed area's, whatever the memo does with Tab.
        return m_wantTabs && !modifiers.testFlag(Qt::ControlModifier);
    default: return false;
    }
}

void TMemo::FocusEntered()
{
    InputMethodRule(InputMethodService::Current()).FocusEntered(m_imeName);
}

void TMemo::FocusLeft()
{
    InputMethodRule(InputMethodService::Current()).FocusLeft(m_imeName);
}

QWidget* TMemo::CreateWidget(QWidget* parentWidget)
{
    // The document is laid out only from here on, and in the control's font: a layout made
    // with the text alone would load the application's default font, which nothing else shows.
    if (!m_documentLaidOut) {
        m_document->setDefaultFont(Font()->ToQFont());
        m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
        m_documentLaidOut = true;
    }
    auto* widget = new MemoWidget(*this, parentWidget);
    widget->setDocument(m_document);
    widget->setTextCursor(m_caret);
    return widget;
}

void TMemo::InitializeWidget()
{
    TWinControl::InitializeWidget();
    UpdateWrapping();
    UpdateScrollBars();
    SetWantTabs(m_wantTabs);
    SetReadOnly(m_readOnly);
    SetBorderStyle(m_borderStyle);
    UpdatePalette();
}

void TMemo::ColorChanged()
{
    UpdatePalette();
}

void TMemo::FontChanged()
{
    TWinControl::FontChanged();
    UpdatePalette();
}

QPlainTextEdit* TMemo::Editor() const
{
    return static_cast<QPlainTextEdit*>(Handle());
}

QTextCursor TMemo::Caret() const
{
    if (auto* widget = Editor())
        return widget->textCursor();
    return m_caret;
}

void TMemo::SetCaret(const QTextCursor& caret)
{
    m_caret = caret;
    if (auto* widget = Editor())
        widget->setTextCursor(caret);
}

void TMemo::UpdateScrollBars()
{
    auto* widget = Editor();
    if (!widget)
        return;
    // Bars that are asked for are always there; without them the text still scrolls to keep the
    // insertion point in view.
    const layout::ScrollBars bars = TStyles::AllowedScrollBars(m_scrollBars);
    widget->setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    widget->setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::UpdateWrapping()
{
    auto* widget = Editor();
    if (!widget)
        return;
    widget->setLineWrapMode(m_wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    widget->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::UpdatePalette()
{
    QWidget* widget = Handle();
    if (!widget)
        return;
    QPalette palette = widget->palette();
    const QColor background = TColors::ToQColor(Color());
    const QColor text = TColors::ToQColor(Font()->Color());
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    // The editor paints the selection of an unfocused memo in the inactive colours; drawn as
    // plain text, it disappears until the focus comes back, and it is still there when it does.
    const QPalette application = QApplication::palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, m_hideSelection ? background : application.color(QPalette::Inactive, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     m_hideSelection ? text : application.color(QPalette::Inactive, QPalette::HighlightedText));
    widget->setPalette(palette);
}
