#include "components/core/Form.h"

#include "components/core/Application.h"
#include "components/core/FormWindow.h"
#include "components/core/Guard.h"
#include "components/core/Screen.h"
#include "components/core/WindowSystem.h"
#include "layout/SizeConstraints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

TForm::TForm(TComponent* owner) : TWinControl{owner}
{
    SetVisible(false);
    SetColor(TColors::clBtnFace);
    if (Screen)
        Screen->AddForm(this);
}

TForm::~TForm()
{
    if (Screen)
        Screen->RemoveForm(this);
    // Each form is hidden before its window goes; the controls go first, newest first.
    if (HandleAllocated())
        Handle()->hide();
    DestroyComponents();
}

void TForm::SetClientWidth(int clientWidth)
{
    m_storedSize = StoredSize::Client;
    SetWidth(clientWidth + m_frame.Size().width);
}

void TForm::SetClientHeight(int clientHeight)
{
    m_storedSize = StoredSize::Client;
    SetHeight(clientHeight + m_frame.Size().height);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    UpdateWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    m_borderIcons = icons;
    UpdateWindowFlags();
}

void TForm::UpdateWindowFlags()
{
    if (!HandleAllocated() || Handle()->windowFlags() == WindowFlags())
        return;
    // Qt hides a window whose flags change: a form on the screen stays there with its new frame.
    const bool shown = Handle()->isVisible();
    Handle()->setWindowFlags(WindowFlags());
    if (shown)
        Handle()->show();
}

void TForm::SetWindowState(TWindowState state)
{
    if (state == m_windowState)
        return;
    m_windowState = state;
    if (!IsShown())
        return;
    switch (state) {
    case wsNormal: Handle()->showNormal(); break;
    case wsMinimized: Handle()->showMinimized(); break;
    case wsMaximized: Handle()->showMaximized(); break;
    }
}

void TForm::SetActiveControl(TWinControl* control)
{
    m_activeControl = control;
    if (Screen && Screen->ActiveForm() == this)
        Screen->SetActiveControl(control);
}

bool TForm::IsShown() const
{
    return HandleAllocated() && Handle()->isVisible();
}

layout::Rect TForm::LayoutArea() const
{
    return {0, 0, ClientWidth(), ClientHeight()};
}

Qt::WindowFlags TForm::WindowFlags() const
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_borderIcons.testFlag(biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A dialog frame keeps only the window menu and the close button.
    if (m_borderStyle != bsDialog) {
        if (m_borderIcons.testFlag(biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_borderIcons.testFlag(biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // Not a Qt::Dialog: that would make the window transient and drop the program's only entry
    // from the task list. A fixed size is what makes the frame a dialog frame.
    return flags;
}

bool TForm::IsMainForm() const
{
    return Application && Application->MainForm() == this;
}

QWidget* TForm::CreateWidget(QWidget*)
{
    // No form's window is owned by another's: the windows stack freely, so the main dialog can
    // come in front of a demonstration window. They belong to the application together, which
    // has one entry in the task list: the main form's window carries it under the program's
    // title, the others stay out of it (AboutToMap).
    auto* window = new FormWindow(*this, WindowFlags());
    window->setAttribute(Qt::WA_QuitOnClose, false);
    if (Application) {
        window->setWindowIcon(Application->Icon());
        if (IsMainForm())
            window->setWindowIconText(Application->Title());
    }
    return window;
}

void TForm::InitializeWidget()
{
    CaptionChanged();
    Handle()->setFocusPolicy(Qt::NoFocus);
    TControl::InitializeWidget();
    // Let the window system choose the place of a window that asks it to.
    if (m_position == poDesigned)
        Handle()->move(Left(), Top());
    UpdateSizeLimits();
    emit WindowCreated();
}

void TForm::UpdateWidgetGeometry()
{
    if (!HandleAllocated())
        return;
    QWidget* window = Handle();
    const QSize clientSize(std::max(0, ClientWidth()), std::max(0, ClientHeight()));
    if (FixedSize())
        window->setFixedSize(clientSize);
    if (m_takingWindowGeometry) {
        // The window system's own change comes back only where the size check altered it.
        if (window->size() != clientSize)
            window->resize(clientSize);
        return;
    }
    if (window->isVisible()) {
        window->move(Left(), Top());
        window->resize(clientSize);
    } else if (m_position == poDesigned) {
        PlaceUnmappedWindow(clientSize);
    } else {
        window->resize(clientSize);
    }
}

void TForm::PlaceUnmappedWindow(QSize clientSize)
{
    QWidget* window = Handle();
    QWindow* native = window->windowHandle();
    if (!native) {
        // Without a native window yet the toolkit takes a position as the frame's own.
        window->move(Left(), Top());
        window->resize(clientSize);
        return;
    }
    // The window manager is told where the frame's top-left corner goes (north-west gravity),
    // and puts the frame there whatever frame it draws and whenever it says which. Told the
    // client area's place instead, as a move of the widget tells it, the window would stand
    // off by any frame the toolkit had not seen by then: it sees one only when a configure
    // notification of the hidden window happens to come after the window manager's answer to
    // the frame question, so a slow window manager, or one started after the program, left
    // the client area where the frame belongs.
    native->setGeometry(QRect(QPoint(Left(), Top()), clientSize));
    native->setFramePosition({Left(), Top()});
    // The widget takes the native window's geometry as it now stands, so that showing the
    // widget does not place the window again by a client area of its own.
    window->setGeometry(native->geometry());
}

void TForm::CaptionChanged()
{
    if (!HandleAllocated())
        return;
    // The toolkit shows its modified mark where the title says "[*]"; a caption's own "[*]" is
    // doubled to stay text.
    QString title = Caption();
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    Handle()->setWindowTitle(title + QStringLiteral("[*]"));
    Handle()->setWindowModified(m_modified);
}

void TForm::SetModified(bool modified)
{
    m_modified = modified;
    if (HandleAllocated())
        Handle()->setWindowModified(modified);
}

void TForm::WindowGeometryChanged()
{
    QWidget* window = Handle();
    if (!window || !window->isVisible() || window->isMinimized() || m_maximizedDespiteFixedFrame)
        return;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // A frame that changed later (another decoration) changes only the outer size.
    m_frame.Redecorate({frame.width() - client.width(), frame.height() - client.height()});
    TakeWindowGeometry();
}

void TForm::TakeWindowGeometry()
{
    const QRect frame = Handle()->frameGeometry();
    const QRect client = Handle()->geometry();
    const QScopedValueRollback<bool> taking(m_takingWindowGeometry, true);
    SetBounds({frame.left(), frame.top(), client.width() + m_frame.Size().width, client.height() + m_frame.Size().height});
}

void TForm::AboutToMap()
{
    // The window manager forgets a window's task-list state whenever the window is withdrawn.
    WindowSystem::Current().PrepareMapping(*Handle(), IsMainForm() ? WindowSystem::TaskListEntry::Program : WindowSystem::TaskListEntry::None);
}

bool TForm::FrameNeededBeforeMapping() const
{
    // A window stored by its client size and of a fixed size shows the same with any frame;
    // the frame is learnt once the window is shown.
    return m_storedSize == StoredSize::Outer || !FixedSize();
}

void TForm::AskFrame()
{
    if (FrameNeededBeforeMapping() && m_frame.Ask())
        WindowSystem::Current().AskFrame(*Handle());
}

void TForm::TakeToldFrame()
{
    if (m_frame.CurrentState() == FormFrame::State::Asked)
        FitToFrame(m_frame.Answer(WindowSystem::Current().FrameBeforeMapping(*Handle())));
}

void TForm::BorrowFrame()
{
    // A window with the same border gets the same frame as one already framed; the designed
    // frame stays only without one. Either is checked once the window is painted.
    if (Screen)
        for (const TForm* form : Screen->Forms())
            if (form != this && form->m_frame.Known() && form->m_borderStyle == m_borderStyle) {
                FitToFrame(m_frame.Borrow(form->m_frame.Size()));
                return;
            }
}

void TForm::FitToFrame(std::optional<FormFrame::Change> change)
{
    if (!change)
        return;
    const layout::Size& frame = change->to;
    const int clientWidth = Width() - change->from.width;
    const int clientHeight = Height() - change->from.height;
    if (m_storedSize == StoredSize::Client) {
        // A window stored by its client size keeps it; its outer size follows the frame. A shown
        // window already has that client size, framed where the window system put it.
        if (HandleAllocated() && Handle()->isVisible())
            TakeWindowGeometry();
        else
            SetBounds({Left(), Top(), clientWidth + frame.width, clientHeight + frame.height});
    } else {
        // One stored by its outer size keeps that; its client area, and so the arrangement,
        // follows.
        Arrange();
        UpdateWidgetGeometry();
    }
    UpdateSizeLimits();
}

void TForm::LearnFrame()
{
    QWidget* window = Handle();
    if (m_frame.Known() || !window || !window->isVisible())
        return;
    // The window system has framed the window by the time it is painted.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    FitToFrame(m_frame.Learn({frame.width() - client.width(), frame.height() - client.height()}));
}

void TForm::WindowStateChanged()
{
    QWidget* window = Handle();
    if (!window || !window->isVisible())
        return;
    const TWindowState old = m_windowState;
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        m_windowState = wsMinimized;
    else if (state & Qt::WindowMaximized)
        m_windowState = wsMaximized;
    else
        m_windowState = wsNormal;
    // Minimising the main form minimises the whole program; restoring it restores the program.
    if (IsMainForm() && (old == wsMinimized) != (m_windowState == wsMinimized)) {
        if (m_windowState == wsMinimized)
            Application->ProgramMinimized();
        else
            Application->ProgramRestored();
    }
}

void TForm::ShowWindowInState()
{
    switch (m_windowState) {
    case wsNormal: Handle()->show(); break;
    case wsMinimized: Handle()->showMinimized(); break;
    case wsMaximized: Handle()->showMaximized(); break;
    }
    // The window exists now; from here on every change of its state is seen as it is asked for.
    if (!m_stateWatchedWindow && Handle()->windowHandle()) {
        m_stateWatchedWindow = Handle()->windowHandle();
        connect(m_stateWatchedWindow, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) { Guarded([&] { WindowStateRequested(state); }); });
        m_stateWatchedWindow->installEventFilter(this);
    }
}

void TForm::WindowStateRequested(Qt::WindowState state)
{
    // A window system that maximises a window must see it take the size it offers; Wayland
    // compositors end the connection of a client that keeps another. Qt's own decoration there
    // offers a maximise button whatever the window asks for, so a fixed frame gives up its fixed
    // size while maximised (the form keeps its bounds, in the window's top-left corner) and takes
    // it back once the window system reports it normal again.
    if (!FixedSize() || state != Qt::WindowMaximized || m_maximizedDespiteFixedFrame)
        return;
    m_maximizedDespiteFixedFrame = true;
    Handle()->setMinimumSize(0, 0);
    Handle()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_stateWatchedWindow && event->type() == QEvent::WindowStateChange && m_maximizedDespiteFixedFrame &&
        !m_stateWatchedWindow->windowStates().testFlag(Qt::WindowMaximized)) {
        // After the report is through, which may come with a size of the window system's choosing.
        QTimer::singleShot(0, this, [this] {
            Guarded([this] {
                m_maximizedDespiteFixedFrame = false;
                UpdateWidgetGeometry();
            });
        });
    }
    // The window is framed by the time it is first exposed, as by the time it is painted; a
    // window whose controls cover it all over with opaque paint gets no paint of its own.
    if (watched == m_stateWatchedWindow && event->type() == QEvent::Expose && !m_frame.Known())
        QTimer::singleShot(0, this, [this] { Guarded([this] { LearnFrame(); }); });
    return TWinControl::eventFilter(watched, event);
}

void TForm::Activated()
{
    if (Screen)
        Screen->SetActiveForm(this);
    // A form that never had a focused control gives the focus to its first tab stop.
    if (!m_activeControl || !m_activeControl->CanFocus()) {
        m_activeControl = nullptr;
        for (TWinControl* control : TabOrderList()) {
            if (control->IsTabStop()) {
                m_activeControl = control;
                break;
            }
        }
    }
    if (m_activeControl)
        m_activeControl->SetFocus();
}

layout::Limits TForm::SmallestSize() const
{
    return layout::SmallestWindowSize(*this, WindowSystemSmallest(), WindowSystemLargest());
}

layout::Size TForm::SmallestUsableClientSize()
{
    // X11 has no smallest window size: a window manager lets a frame shrink to a sliver whose
    // buttons cannot be reached, and a window of no width or height is not shown at all.
    constexpr int titleBarButtons = 4;
    return {titleBarButtons * QApplication::style()->pixelMetric(QStyle::PM_TitleBarButtonSize), 1};
}

layout::Size TForm::WindowSystemSmallest() const
{
    const layout::Size client = SmallestUsableClientSize();
    return {m_frame.Size().width + client.width, m_frame.Size().height + client.height};
}

layout::Size TForm::WindowSystemLargest() const
{
    // A window may still be larger than small screens, as one made on a larger screen is: it
    // can be moved around to see all of it. 4096 pixels a side is 64 MiB of window buffer.
    constexpr int largerThanSmallScreens = 4096;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : QSize();
    return {std::max(desktop.width(), largerThanSmallScreens), std::max(desktop.height(), largerThanSmallScreens)};
}

namespace {

// A limit of the outer size in client terms, as the window system takes it; 0 means none. It
// never exceeds the limit, so it fits an int.
int ClientLimit(int limit, int frame)
{
    return static_cast<int>(layout::InLayoutTerms(limit, frame));
}

// The smallest client size that the smallest outer size leaves inside the frame; 0 means none.
layout::Size SmallestClient(const layout::Limits& outer, layout::Size frame)
{
    return {ClientLimit(outer.minWidth, frame.width), ClientLimit(outer.minHeight, frame.height)};
}

} // namespace

layout::Size TForm::SmallestClientSize() const
{
    return SmallestClient(SmallestSize(), m_frame.Size());
}

void TForm::ContentsArranged()
{
    UpdateSizeLimits();
    emit ContentsChanged();
}

void TForm::UpdateSizeLimits()
{
    if (!HandleAllocated() || FixedSize())
        return;
    const layout::Limits limits = SmallestSize();
    // Handed to the window system in client terms; it adds its own frame.
    const layout::Size frame = m_frame.Size();
    const layout::Size smallest = SmallestClient(limits, frame);
    Handle()->setMinimumSize(smallest.width, smallest.height);
    Handle()->setMaximumSize(limits.maxWidth > 0 ? ClientLimit(limits.maxWidth, frame.width) : QWIDGETSIZE_MAX,
                             limits.maxHeight > 0 ? ClientLimit(limits.maxHeight, frame.height) : QWIDGETSIZE_MAX);
}

void TForm::GrowToSmallestSize()
{
    if (FixedSize())
        return;
    const layout::Limits smallest = SmallestSize();
    const int width = std::max(Width(), smallest.minWidth);
    const int height = std::max(Height(), smallest.minHeight);
    if (width != Width() || height != Height())
        SetBounds({Left(), Top(), width, height});
}

void TForm::MoveToActiveFormMonitor()
{
    TForm* active = Screen ? Screen->ActiveForm() : nullptr;
    if (!active || active == this || QGuiApplication::screens().size() < 2)
        return;
    const QRect bounds(Left(), Top(), Width(), Height());
    QScreen* target = Screen->MonitorOf(QRect(active->Left(), active->Top(), active->Width(), active->Height()));
    QScreen* nearest = Screen->MonitorOf(bounds);
    if (!target || !nearest || target == nearest)
        return;
    // Keep the offset from the monitor's corner, then pull back just enough to end on it.
    const QRect from = nearest->geometry();
    const QRect to = target->geometry();
    int left = to.left() + (Left() - from.left());
    int top = to.top() + (Top() - from.top());
    if (left + Width() > to.left() + to.width())
        left = to.left() + to.width() - Width();
    if (top + Height() > to.top() + to.height())
        top = to.top() + to.height() - Height();
    SetBounds({left, top, Width(), Height()});
}

void TForm::CreateWindowHandle()
{
    TControl::CreateHandle();
}

void TForm::Prepare()
{
    // The window system's window is made, and the window manager asked for the frame, first, so
    // that it answers while the controls get their handles.
    CreateWindowHandle();
    Handle()->winId();
    AskFrame();
    // Creates whatever handles are still missing, the controls' after CreateWindowHandle.
    CreateHandle();
    Handle()->ensurePolished();
}

void TForm::Show(Activation activation)
{
    Prepare();
    QWidget* window = Handle();
    if (!window->isVisible()) {
        // Arranged for the client area the window will really have before it is first mapped,
        // so that nothing moves once it is on the screen.
        TakeToldFrame();
        if (!m_frame.Known())
            BorrowFrame();
        GrowToSmallestSize();
        MoveToActiveFormMonitor();
        UpdateWidgetGeometry();
        SetVisible(true);
        // Qt tells the window manager that the window asks for no focus when mapped.
        window->setAttribute(Qt::WA_ShowWithoutActivating, activation == Activation::KeepFocus);
        ShowWindowInState();
    }
    window->raise();
    // Activating a minimised window would restore it on most window systems; it stays minimised.
    if (m_windowState != wsMinimized && activation == Activation::Activate)
        window->activateWindow();
}

void TForm::Hide()
{
    SetVisible(false);
    if (!HandleAllocated() || !Handle()->isVisible())
        return;
    const bool wasActive = Handle()->isActiveWindow();
    Handle()->hide();
    if (wasActive && Application)
        Application->ActivateFrontmostForm(this);
}

void TForm::Close()
{
    if (!IsMainForm()) {
        if (MayClose(Closing::Window))
            Hide();
        return;
    }
    if (!MayClose(Closing::Program))
        return;
    // Every other window ends with the program; each may still hold what its user would lose. A
    // question activates windows, which reorders the screen's list: a copy is asked.
    if (Screen) {
        std::vector<QPointer<TForm>> others;
        for (TForm* form : Screen->Forms())
            if (form != this)
                others.emplace_back(form);
        for (const QPointer<TForm>& form : others)
            if (form && !form->MayClose(Closing::Program))
                return;
    }
    Application->Terminate();
}

void TForm::SelectNext(TWinControl* current, Direction direction)
{
    if (TWinControl* next = NextInCycle(TabOrderList(), current, direction, [](const TWinControl& control) { return control.IsTabStop(); }))
        next->SetFocus(KeyboardFocusReason(direction));
}

bool TForm::DialogKey(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    TWinControl* focused = m_activeControl && m_activeControl->Focused() ? m_activeControl.data() : nullptr;
    if (focused && focused->WantsKey(key, modifiers))
        return false;

    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        Close();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const Direction direction = key == Qt::Key_Backtab || modifiers.testFlag(Qt::ShiftModifier) ? Direction::Backward : Direction::Forward;
        if (modifiers.testFlag(Qt::ControlModifier)) {
            // Page switching belongs to the tabbed area around the focus; elsewhere nothing.
            for (TWinControl* control = focused; control; control = control->Parent())
                if (control->SwitchPage(direction))
                    break;
            return true;
        }
        if (modifiers.testFlag(Qt::AltModifier))
            return false;
        SelectNext(m_activeControl, direction);
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        if (!focused || !focused->Parent() || modifiers.testFlag(Qt::AltModifier))
            return false;
        // Among the siblings in tab order, cyclically. Only a tab stop takes the focus: a control
        // that is not one (a status bar) shows no focus and would hold it unseen.
        const Direction direction = key == Qt::Key_Right || key == Qt::Key_Down ? Direction::Forward : Direction::Backward;
        if (TWinControl* next = NextInCycle(focused->Parent()->TabList(), focused, direction, [](const TWinControl& control) { return control.IsTabStop(); }))
            next->SetFocus(KeyboardFocusReason(direction));
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return focused && focused->ActOnEnter(modifiers);
    return false;
}
