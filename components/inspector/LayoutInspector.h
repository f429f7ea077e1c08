#pragma once

#include <QObject>
#include <QPointer>

class InspectorOverlay;
class InspectorScene;
class QShortcut;
class TForm;

// The layout inspector of one form: F12 in the form's window shows or hides an overlay with each
// control's bounds, alignment and constraints, the free area each alignment group left, the
// window's smallest size and a divider's drag. It only reads the layout model; with the overlay
// hidden it is not connected to anything. Hiding the window hides the overlay too.
class LayoutInspector : public QObject {
    Q_OBJECT
public:
    // Gives the form an inspector, owned by the form; it takes the key once the window exists.
    static LayoutInspector& Attach(TForm& form);
    // The form's inspector, if it has one.
    static LayoutInspector* Of(const TForm& form);

    bool IsOn() const { return m_on; }
    void SetOn(bool on);
    void Toggle() { SetOn(!m_on); }

    // The overlay's scene as the model stands now; empty while the overlay is off.
    const InspectorScene* Scene() const;
    InspectorOverlay* Overlay() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayoutInspector(TForm& form);
    void WindowCreated();
    // Listens to the form's passes and to its dividers' drags, or stops listening.
    void Connect();
    void Disconnect();

    TForm& m_form;
    QPointer<QShortcut> m_key;
    QPointer<InspectorOverlay> m_overlay;
    bool m_on{false};
};
