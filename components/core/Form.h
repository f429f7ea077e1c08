#pragma once

#include "components/core/FormFrame.h"
#include "components/core/WinControl.h"

#include <QWidget>

#include <functional>

class QKeyEvent;
class QWindow;

// A window built from its stored definition. Left, Top, Width and Height are the outer bounds,
// frame included; the children are arranged in the client area that the frame leaves.
class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(TDefaultMonitor DefaultMonitor READ DefaultMonitor WRITE SetDefaultMonitor)
    Q_PROPERTY(TWinControl* ActiveControl READ ActiveControl WRITE SetActiveControl)
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE SetOldCreateOrder)
    Q_PROPERTY(bool Scaled READ Scaled WRITE SetScaled)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)
    // What a definition leaves out and what it always holds, whatever the value (StoredSettings
    // reads them): the program shows its forms; the stored forms hold their colour and design
    // metrics. Whether the outer or the client size is stored depends on which the form was given.
    Q_CLASSINFO("NeverStored", "Visible,TabOrder")
    Q_CLASSINFO("AlwaysStored", "Color,OldCreateOrder,PixelsPerInch,TextHeight")

public:
    enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
    Q_ENUM(TFormBorderStyle)
    enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)
    enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
    Q_ENUM(TPosition)
    enum TWindowState { wsNormal, wsMinimized, wsMaximized };
    Q_ENUM(TWindowState)
    enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
    Q_ENUM(TDefaultMonitor)

    // The frame for which stored outer sizes were made, used until the window system tells the
    // real one.
    static constexpr layout::Size DesignedFrame{8, 27};

    explicit TForm(TComponent* owner);
    ~TForm() override;

    int ClientWidth() const { return Width() - m_frame.Size().width; }
    int ClientHeight() const { return Height() - m_frame.Size().height; }
    void SetClientWidth(int clientWidth);
    void SetClientHeight(int clientHeight);
    bool ClientSizeStored() const { return m_storedSize == StoredSize::Client; }
    layout::Size Frame() const { return m_frame.Size(); }
    // Whether the window system has told the frame it gave the window.
    bool FrameKnown() const { return m_frame.Known(); }

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState state);
    TDefaultMonitor DefaultMonitor() const { return m_defaultMonitor; }
    void SetDefaultMonitor(TDefaultMonitor monitor) { m_defaultMonitor = monitor; }
    TWinControl* ActiveControl() const { return m_activeControl; }
    void SetActiveControl(TWinControl* control);
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void SetOldCreateOrder(bool value) { m_oldCreateOrder = value; }
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool value) { m_scaled = value; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int value) { m_pixelsPerInch = value; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int value) { m_textHeight = value; }

    // Creates the form's own window without its controls' handles, which the first Show
    // creates, as it creates the window system's own window.
    void CreateWindowHandle();
    // Makes all that the first showing needs short of showing: the window system's window with
    // the question for its frame, the controls' handles, the style's settings. Show does it
    // first; done earlier, in idle time, it spares the first showing.
    void Prepare();
    // Whether showing a form takes the focus from the window the user works in.
    enum class Activation { Activate, KeepFocus };
    // Makes the form visible if hidden (monitor rule, window state), then brings it to the front
    // and, unless told to keep the focus where it is, activates it. A minimised window stays
    // minimised.
    void Show(Activation activation = Activation::Activate);
    void Hide();
    // Main form: ends the program. Any other form: hides it. Either only once the form's close
    // query agrees, and for the main form every other form's too, asked as the program ends.
    void Close();
    // Why a form is asked whether it may close: its own window closes (it is only hidden), or the
    // program ends with it.
    enum class Closing { Window, Program };
    // Asked before the form closes; false keeps it open. Without one a form always closes.
    using CloseQuery = std::function<bool(Closing)>;
    void SetCloseQuery(CloseQuery query) { m_closeQuery = std::move(query); }
    bool MayClose(Closing closing) const { return !m_closeQuery || m_closeQuery(closing); }
    // Whether the window shows something not kept anywhere yet: its title carries the toolkit's
    // modified mark.
    bool Modified() const { return m_modified; }
    void SetModified(bool modified);
    bool IsShown() const;
    // Shows the window in the form's window state: normal, minimised or maximised.
    void ShowWindowInState();

    // Offers a key to the form before the focused control gets it; true when taken.
    bool DialogKey(const QKeyEvent& event);
    // Moves the focus to the next (or previous) tab stop after the current control, cyclically.
    void SelectNext(TWinControl* current, Direction direction);

    // The smallest outer size the window may take now, from the heights of this moment.
    layout::Limits SmallestSize() const;
    // The smallest client size, as the window system is told it; 0 means no limit.
    layout::Size SmallestClientSize() const;
    // The smallest client area a window may have: room for the four buttons of a title bar
    // (window menu, minimise, maximise, close) across, one pixel down.
    static layout::Size SmallestUsableClientSize();
    // The frame around the smallest client area.
    layout::Size WindowSystemSmallest() const override;
    // The screens together, or 4096 pixels a side where they are smaller: the most of a window
    // anyone can see, and so the most pixels its window buffer needs.
    layout::Size WindowSystemLargest() const override;
    // A container on the form finished a pass: the window system learns the smallest size anew.
    void ContentsArranged();

    layout::Rect LayoutArea() const override;
    QWidget* FocusWidget() const override { return Handle(); }

signals:
    // The window exists (Handle()), for tools that attach to it.
    void WindowCreated();
    // A pass on the form or on any container inside it has ended: bounds may have changed.
    void ContentsChanged();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitializeWidget() override;
    void UpdateWidgetGeometry() override;
    // Places a window that is not on the screen by its frame, at the form's Left and Top.
    void PlaceUnmappedWindow(QSize clientSize);
    void CaptionChanged() override;
    void VisibleChanged() override {}

private:
    friend class FormWindow;
    // The window system moved or resized the window, or told its frame.
    void WindowGeometryChanged();
    // Whether the window system must know the frame before the window is first shown: where the
    // client area, or the smallest size the window system is told, depends on it.
    bool FrameNeededBeforeMapping() const;
    // Asks the window manager for the frame of the window, once, before it is first shown.
    void AskFrame();
    // Takes the answer to AskFrame before the window is first shown.
    void TakeToldFrame();
    // Before the first showing of a window whose frame was not told: the frame of an already
    // framed window with the same border.
    void BorrowFrame();
    // Fits the form to a frame told, borrowed or learnt: a window stored by its client size keeps
    // that, one stored by its outer size keeps that instead.
    void FitToFrame(std::optional<FormFrame::Change> change);
    // Takes the frame that the window system gave the window, once it is shown, where it was
    // not told before.
    void LearnFrame();
    // The window is about to be mapped: the window manager learns its place in the task list.
    void AboutToMap();
    bool IsMainForm() const;
    // Takes the window system's place and client size as the form's outer bounds.
    void TakeWindowGeometry();
    // Frames that the user cannot drag to another size.
    bool FixedSize() const { return m_borderStyle == bsDialog || m_borderStyle == bsSingle || m_borderStyle == bsToolWindow; }
    void WindowStateChanged();
    // The window's state changed or was asked to change, by us or by the window system.
    void WindowStateRequested(Qt::WindowState state);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Activated();
    // A window whose controls need more room than its definition gives it (a learner's, as a
    // rule) is shown at the smallest size they leave it. Grown once on the screen it would be
    // moved too: the toolkit sends a mapped window's place with each new size, by a frame it may
    // not have seen yet.
    void GrowToSmallestSize();
    void MoveToActiveFormMonitor();
    void UpdateSizeLimits();
    Qt::WindowFlags WindowFlags() const;
    // Gives the window the flags of the frame and icons, keeping it shown if it was.
    void UpdateWindowFlags();

    FormFrame m_frame{DesignedFrame};
    // The size the definition stored, which the form keeps whatever frame it gets.
    enum class StoredSize { Outer, Client };
    StoredSize m_storedSize{StoredSize::Outer};
    // While the window system's own geometry is being taken: only what the size check altered
    // goes back to the window.
    bool m_takingWindowGeometry{false};
    // A fixed frame that the window system maximised, until it is normal again.
    bool m_maximizedDespiteFixedFrame{false};
    QPointer<QWindow> m_stateWatchedWindow;
    TFormBorderStyle m_borderStyle{bsSizeable};
    TBorderIcons m_borderIcons{biSystemMenu | biMinimize | biMaximize};
    TPosition m_position{poDesigned};
    TWindowState m_windowState{wsNormal};
    TDefaultMonitor m_defaultMonitor{dmActiveForm};
    QPointer<TWinControl> m_activeControl;
    CloseQuery m_closeQuery;
    bool m_modified{false};
    bool m_oldCreateOrder{false};
    bool m_scaled{true};
    int m_pixelsPerInch{96};
    int m_textHeight{13};
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)
