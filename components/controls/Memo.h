#pragma once

#include "components/controls/Styles.h"
#include "components/core/WinControl.h"

#include <QPoint>
#include <QStringList>
#include <QTextCursor>

class QPlainTextEdit;
class QTextDocument;

// A multi-line text editor. The text lives in a document of the control's own, so that lines
// set before the widget exists, and everything the user wrote, outlive the widget's state; the
// widget shows and edits that document.
//
// Keys it keeps from the dialog: the arrows, Home, End, Page Up and Page Down always; Enter
// while WantReturns; Tab while WantTabs (otherwise Tab moves the focus on).
class TMemo : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(TStyles::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool WantReturns READ WantReturns WRITE SetWantReturns)
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(TStyles::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)
    Q_PROPERTY(TImeMode ImeMode READ ImeMode WRITE SetImeMode)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel, imHanguel };
    Q_ENUM(TImeMode)

    Q_INVOKABLE explicit TMemo(TComponent* owner);
    ~TMemo() override;

    // The text as lines; a line break at the very end closes the last line, it starts no new one.
    QStringList Lines() const;
    // Empties the memo, then writes each line followed by a line break ("\n"); the insertion
    // point ends after the last line break.
    void SetLines(const QStringList& lines);
    QString Text() const;

    // The insertion point and the selection, in characters from the start of the text.
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int selStart);
    void SetSelLength(int selLength);
    // The insertion point as column (x) and line (y), both counted from 0.
    QPoint CaretPos() const;
    // The insertion point and the selection as a cursor on the memo's text.
    QTextCursor Caret() const;

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle scrollBars);
    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool wantReturns) { m_wantReturns = wantReturns; }
    bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool wantTabs);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // 0: no limit. Limits what the user types, pastes or composes, not what the program sets.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength) { m_maxLength = maxLength; }
    // How many more characters the user may add in place of the selection.
    int RoomLeft() const;
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool hideSelection);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle borderStyle);
    // The input method to switch to while the memo has the focus (see InputMethodRule).
    QString ImeName() const { return m_imeName; }
    void SetImeName(const QString& imeName) { m_imeName = imeName; }
    // FIXME(the open or closed state of input methods is not driven): only imDontCare, which
    // leaves that state alone, is honoured; the other modes are kept but change nothing.
    TImeMode ImeMode() const { return m_imeMode; }
    void SetImeMode(TImeMode imeMode) { m_imeMode = imeMode; }

    bool WantsKey(int key, Qt::KeyboardModifiers modifiers) const override;

    // The widget reports the keyboard focus coming and going; the input method follows.
    void FocusEntered();
    void FocusLeft();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitializeWidget() override;
    void ColorChanged() override;
    void FontChanged() override;

private:
    // The handle as the text editor it is; null until the handle exists.
    QPlainTextEdit* Editor() const;
    void SetCaret(const QTextCursor& caret);
    void UpdateScrollBars();
    void UpdateWrapping();
    void UpdatePalette();

    QTextDocument* m_document{nullptr};
    // Whether the document has its plain-text layout, which it gets with the first widget.
    bool m_documentLaidOut{false};
    // The insertion point while there is no widget to hold it.
    QTextCursor m_caret;
    bool m_wordWrap{true};
    TScrollStyle m_scrollBars{TStyles::ssNone};
    bool m_wantReturns{true};
    bool m_wantTabs{false};
    bool m_readOnly{false};
    int m_maxLength{0};
    TAlignment m_alignment{taLeftJustify};
    bool m_hideSelection{true};
    TBorderStyle m_borderStyle{TStyles::bsSingle};
    QString m_imeName;
    TImeMode m_imeMode{imDontCare};
};
