#pragma once

#include "components/core/WinControl.h"

#include <QPointer>
#include <QStringList>

class QPainter;
class QSizeGrip;

// A bar along the bottom of a window: one sunken section across its width and, where it sits in
// the window's bottom-right corner, a size grip with which the user resizes the window.
class TStatusBar : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Panels READ Panels WRITE SetPanels)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE SetSizeGrip)
    Q_PROPERTY(bool UseSystemFont READ UseSystemFont WRITE SetUseSystemFont)
    // What a definition leaves out and what it always holds, whatever the value (StoredSettings
    // reads them): a status bar is no tab stop; the program's stored forms name its sections.
    Q_CLASSINFO("NeverStored", "TabOrder")
    Q_CLASSINFO("AlwaysStored", "Panels,SimplePanel")

public:
    Q_INVOKABLE explicit TStatusBar(TComponent* owner);

    // FIXME(the definitions give panels no widths): the texts are kept, but the bar draws its
    // one section only.
    QStringList Panels() const { return m_panels; }
    void SetPanels(const QStringList& panels) { m_panels = panels; }
    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool simplePanel);
    // Shown across the bar while SimplePanel is set.
    QString SimpleText() const { return m_simpleText; }
    void SetSimpleText(const QString& simpleText);
    bool SizeGrip() const { return m_sizeGrip; }
    void SetSizeGrip(bool sizeGrip);
    // The system's status-bar font rather than the parent's.
    bool UseSystemFont() const { return m_useSystemFont; }
    void SetUseSystemFont(bool useSystemFont);

    // Whether the grip is drawn: SizeGrip is set, the bar lies on a form whose frame the user can
    // resize, and the bar's bottom-right corner is exactly the form's client bottom-right corner.
    bool SizeGripShown() const;

    void Paint(QPainter& painter) const;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitializeWidget() override;
    void FontChanged() override;
    void BoundsChanged(const layout::Rect& oldBounds) override;

private:
    // Shows or hides the grip after anything the condition reads has changed.
    void UpdateSizeGrip();

    QPointer<QSizeGrip> m_grip;
    QStringList m_panels;
    bool m_simplePanel{false};
    QString m_simpleText;
    bool m_sizeGrip{true};
    bool m_useSystemFont{true};
};
