#pragma once

#include "components/core/Control.h"

// A caption drawn on its container's surface: one line from the top-left corner, clipped at the
// label's edges, never wrapping and never resizing itself unless AutoSize asks it to. It takes no
// focus and does not react to the mouse.
class TLabel : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

public:
    Q_INVOKABLE explicit TLabel(TComponent* owner);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    // Paints the label into its own rectangle.
    void Paint(QPainter& painter) const;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void CaptionChanged() override { AdjustSizeToText(); }
    void FontChanged() override;
    void Loaded() override;

private:
    void AdjustSizeToText();

    bool m_autoSize{true};
};
