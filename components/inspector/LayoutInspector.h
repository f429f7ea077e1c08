#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class InspectorOverlay;
class InspectorScene;
class QKeyEvent;
class QShortcut;
class QWindow;
class TForm;

// The layout inspector of one form: F12 in the form's window shows or hides an overlay with each
// control's bounds, alignment, constraints and the step at which the last pass placed it, the
// free area each alignment group left, the window's smallest height and a divider's drag. F11
// replays the last pass one placement at a time: while it does, Right or Space steps forward,
// Left or Backspace back, Home and End go to the first and the last step, and F11 or Esc end
// the replay; those keys reach no control meanwhile. Otherwise it only reads the layout model and
// the pointer's position; with the overlay hidden it is not connected to anything. Hiding the
// window hides the overlay too.
class LayoutInspector : public QObject {
    Q_OBJECT
public:
    // Gives the form an inspector, owned by the form; it takes the keys once the window exists.
    static LayoutInspector& Attach(TForm& form);
    // The form's inspector, if it has one.
    static LayoutInspector* Of(const TForm& form);

    bool IsOn() const { return m_on; }
    void SetOn(bool on);
    void Toggle() { SetOn(!m_on); }

    // The replay of the last pass: 0 while there is none, else the step shown, from 1.
    int Step() const { return m_step; }
    bool Replaying() const { return m_step > 0; }
    // Starts the replay at its first step, with the overlay on; or ends it, leaving the overlay on.
    enum class Replay { Start, End };
    void SetReplay(Replay replay);
    // Moves the replay by this many steps, stopping at its first and last.
    void StepBy(int steps);

    // The overlay's scene as the model stands now; empty while the overlay is off.
    const InspectorScene* Scene() const;
    InspectorOverlay* Overlay() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayoutInspector(TForm& form);
    void WindowCreated();
    // Listens to the form's passes, its dividers' drags and the pointer, or stops listening.
    void Connect();
    void Disconnect();
    void ConnectDividers();
    void ContentsChanged();
    // The replay's keys, wherever in the window the focus is.
    static bool IsReplayKey(const QKeyEvent& key);
    void ActOnReplayKey(int key);
    bool InWindow(const QObject* receiver) const;
    void ShowStep(int step);

    TForm& m_form;
    QPointer<QShortcut> m_key;
    QPointer<QShortcut> m_replayKey;
    QPointer<InspectorOverlay> m_overlay;
    QPointer<QWindow> m_pointerWindow;
    // The dividers whose drags the overlay hears of.
    QSet<const QObject*> m_dividers;
    bool m_on{false};
    int m_step{0};
};
