/*
 * Switches an overlay on and off over a form's window and steps it through a replay of the last
 * layout pass. Two window shortcuts lead to SetOn and SetReplay; while the overlay is on, signals
 * of the form and its splitters and an event filter pass changes on to it. A step above zero is
 * what marks a replay as running, and during one the filter also sits on the application to take
 * the replay's keys. Connections and filters are set up after the overlay exists and are undone
 * when it is switched off.
 */
#include "components/inspector/LayoutInspector.h"

#include "components/controls/Splitter.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/inspector/InspectorOverlay.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

LayoutInspector& LayoutInspector::Attach(TForm& form)
{
    if (LayoutInspector* existing = Of(form))
        return *existing;
    return *new LayoutInspector(form);
}

LayoutInspector* LayoutInspector::Of(const TForm& form)
{
    // This finds the inspector because the constructor makes it a direct child of the form; with
    // another parent, Attach would create a second one.
    return form.findChild<LayoutInspector*>(QString(), Qt::FindDirectChildrenOnly);
}

LayoutInspector::LayoutInspector(TForm& form) : QObject{&form}, m_form{form}
{
    if (form.HandleAllocated())
        WindowCreated();
    else
        connect(&form, &TForm::WindowCreated, this, &LayoutInspector::WindowCreated);
}

void LayoutInspector::WindowCreated()
{
    // A repeated signal must not add a second pair of shortcuts, since two on the same key are
    // ambiguous and neither would fire activated. The shortcuts are children of the window, so
    // m_key turns null when that window is deleted and they can be made anew.
    if (m_key || !m_form.Handle())
        return;
    // The keys belong to the window, whichever control has the focus; they never reach one.
    const auto windowKey = [this](Qt::Key key) {
        auto* shortcut = new QShortcut(QKeySequence(key), m_form.Handle(), nullptr, nullptr, Qt::WindowShortcut);
        // With auto-repeat, holding the key down would switch the overlay or the replay on and off
        // repeatedly.
        shortcut->setAutoRepeat(false);
        return shortcut;
    };
    m_key = windowKey(Qt::Key_F12);
    connect(m_key, &QShortcut::activated, this, [this] { Guarded([this] { Toggle(); }); });
    m_replayKey = windowKey(Qt::Key_F11);
    connect(m_replayKey, &QShortcut::activated, this, [this] { Guarded([this] { SetReplay(Replaying() ? Replay::End : Replay::Start); }); });
}

void LayoutInspector::SetOn(bool on)
{
    QWidget* window = m_form.Handle();
    // Switching on without a window is refused and leaves m_on false, which SetReplay checks
    // afterwards. Switching off needs no window.
    if (on == m_on || (on && !window))
        return;
    m_on = on;
    if (!on) {
        // The replay ends first, which takes the filter off the application and sets the step to
        // zero. The overlay is only hidden and is used again next time.
        SetReplay(Replay::End);
        Disconnect();
        if (m_overlay)
            m_overlay->hide();
        return;
    }
    if (!m_overlay)
        m_overlay = new InspectorOverlay(m_form, window);
    m_overlay->setGeometry(window->rect());
    m_overlay->ModelChanged();
    // Connect needs the overlay to exist, because it is the receiver of the splitters' signals.
    Connect();
    m_overlay->raise();
    m_overlay->show();
}

void LayoutInspector::SetReplay(Replay replay)
{
    if (replay == Replay::Start) {
        SetOn(true);
        if (!m_on)
            return;
        // The replay's keys are taken before any control of the window sees them.
        if (!Replaying())
            qApp->installEventFilter(this);
        // Starting during a replay goes back to the first step, with the filter already in place.
        ShowStep(1);
        return;
    }
    if (!Replaying())
        return;
    qApp->removeEventFilter(this);
    ShowStep(0);
}

void LayoutInspector::StepBy(int steps)
{
    const InspectorScene* scene = Scene();
    if (!Replaying() || !scene)
        return;
    // The inner maximum keeps the upper bound from falling below 1, which std::clamp requires; a
    // pass without steps thus stays at 1. With 12 steps, moving 5 on from step 10 stops at 12.
    ShowStep(std::clamp(m_step + steps, 1, std::max(scene->StepCount(), 1)));
}

void LayoutInspector::ShowStep(int step)
{
    m_step = step;
    if (m_overlay)
        m_overlay->SetStep(step);
}

const InspectorScene* LayoutInspector::Scene() const
{
    // The hidden overlay still exists after switching off, so m_on has to be tested as well.
    return m_on && m_overlay ? &m_overlay->Scene() : nullptr;
}

InspectorOverlay* LayoutInspector::Overlay() const
{
    return m_overlay;
}

void LayoutInspector::Connect()
{
    connect(&m_form, &TForm::ContentsChanged, this, &LayoutInspector::ContentsChanged);
    ConnectDividers();
    // On the window this filter serves Resize and Hide; pointer events are taken from the Qt
    // window below.
    m_form.Handle()->installEventFilter(this);
    // The window's own Qt window hears every movement of the pointer over it, whichever widget
    // is under it and whether or not that widget tracks the mouse.
    m_pointerWindow = m_form.Handle()->windowHandle();
    if (m_pointerWindow)
        m_pointerWindow->installEventFilter(this);
}

void LayoutInspector::Disconnect()
{
    if (m_form.Handle())
        m_form.Handle()->removeEventFilter(this);
    if (m_pointerWindow)
        m_pointerWindow->removeEventFilter(this);
    disconnect(&m_form, &TForm::ContentsChanged, this, &LayoutInspector::ContentsChanged);
    for (TComponent* component : m_form.Components())
        if (auto* splitter = qobject_cast<TSplitter*>(component)) {
            disconnect(splitter, &TSplitter::DragChanged, m_overlay, nullptr);
            disconnect(splitter, &QObject::destroyed, this, nullptr);
        }
    m_dividers.clear();
    // The overlay forgets the pointer as it does on Leave, so that it does not keep an old
    // position while no movements are heard.
    if (m_overlay)
        m_overlay->PointerMoved(std::nullopt);
}

void LayoutInspector::ConnectDividers()
{
    // Runs again after every change of contents, so m_dividers must tell which splitters are
    // already connected; otherwise each drag would be reported several times.
    for (TComponent* component : m_form.Components())
        if (auto* splitter = qobject_cast<TSplitter*>(component))
            if (!m_dividers.contains(splitter)) {
                m_dividers.insert(splitter);
                // The overlay is the context object, so Qt drops this connection when the overlay
                // is deleted and the captured pointer is not used after that.
                connect(splitter, &TSplitter::DragChanged, m_overlay, [overlay = m_overlay.data(), splitter] { overlay->DragChanged(splitter->Drag().Dragging()); });
                // Only the address is used here, as the splitter is already being destroyed.
                // Removing it lets a later splitter at the same address be connected.
                connect(splitter, &QObject::destroyed, this, [this, splitter] { m_dividers.remove(splitter); });
            }
}

void LayoutInspector::ContentsChanged()
{
    // Controls made while the overlay is shown (by an edit, or the window built again) have
    // widgets above it, and may be dividers whose drags it has not heard of.
    ConnectDividers();
    m_overlay->raise();
    m_overlay->ModelChanged();
}

bool LayoutInspector::InWindow(const QObject* receiver) const
{
    QWidget* window = m_form.Handle();
    if (!window)
        return false;
    // Key events reach the Qt window before Qt hands them to the focused widget, so both kinds of
    // receiver count.
    if (receiver == window->windowHandle())
        return true;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    // A dialog is its own window() even when it is a child of this one, so its keys are left
    // alone.
    return widget && widget->window() == window;
}

bool LayoutInspector::IsReplayKey(const QKeyEvent& key)
{
    // Ctrl+Right and the like still go to the controls. The keypad flag is allowed because it only
    // tells where on the keyboard the key lies.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_Left:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

void LayoutInspector::ActOnReplayKey(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Space: StepBy(1); break;
    case Qt::Key_Left:
    case Qt::Key_Backspace: StepBy(-1); break;
    case Qt::Key_Home: ShowStep(1); break;
    // Moving by the full count overshoots from any step, and StepBy clamps it to the last: from
    // step 3 of 12, 15 becomes 12.
    case Qt::Key_End: StepBy(Scene() ? Scene()->StepCount() : 0); break;
    case Qt::Key_Escape: SetReplay(Replay::End); break;
    default: break;
    }
}

// During a replay this also hears objects all over the application, so each case checks the
// watched object before acting. Apart from the replay's keys, events are passed on by returning
// false.
bool LayoutInspector::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F11 is not among the replay's keys, so it goes on to its shortcut, which ends the
        // replay.
        if (!Replaying() || !InWindow(watched) || !IsReplayKey(*key))
            return false;
        // Accepting the override keeps any shortcut of the window from taking the key; the key
        // press that follows is the replay's, and no control sees it.
        event->accept();
        // One stroke can arrive as an override and then as a press; acting on the press alone
        // moves the replay once.
        if (event->type() == QEvent::KeyPress)
            Guarded([this, key] { ActOnReplayKey(key->key()); });
        return true;
    }
    case QEvent::MouseMove:
        // Widgets may get the same movement in their own coordinates; only the Qt window's event
        // has the position relative to the whole window.
        if (watched == m_pointerWindow && m_overlay)
            Guarded([&] { m_overlay->PointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint()); });
        return false;
    case QEvent::Leave:
        if (watched == m_pointerWindow && m_overlay)
            Guarded([&] { m_overlay->PointerMoved(std::nullopt); });
        return false;
    case QEvent::Resize:
        if (watched == m_form.Handle())
            Guarded([this] {
                m_overlay->setGeometry(m_form.Handle()->rect());
                m_overlay->ModelChanged();
            });
        return false;
    case QEvent::Hide:
        // Shown again, the window starts without the overlay.
        if (watched == m_form.Handle())
            Guarded([this] { SetOn(false); });
        return false;
    default:
        return false;
    }
}
