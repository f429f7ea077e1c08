#pragma once

#include "components/inspector/InspectorScene.h"

#include <QHash>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <optional>

class TForm;

// A see-through layer over a form's client area that paints the layout inspector's scene. It
// takes no input and no focus. When the model changes it works out the scene once, when next
// needed, and repaints only where it differs from the scene on screen.
class InspectorOverlay : public QWidget {
public:
    InspectorOverlay(const TForm& form, QWidget* window);

    // The scene as the model stands now.
    const InspectorScene& Scene();
    // The model may have changed: the scene is worked out again before it is next painted or read.
    void ModelChanged();
    // Replays the last pass up to this step; 0 shows it whole.
    void SetStep(int step);
    // The pointer moved over the window, or left it. The readout follows it from control to
    // control; within one control it stays where it is unless the pointer reaches it.
    void PointerMoved(std::optional<QPoint> pointer);
    // A divider's drag began or ended: the window's size at its start is what a growth is told
    // against.
    void DragChanged(bool dragging);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void EnsureFresh();
    // Repaints what changed since the last paint.
    void Refresh();

    // Each label's image, drawn once: most labels stay the same from one movement to the next.
    const QPixmap& LabelImage(const InspectorScene::Label& label);

    const TForm& m_form;
    QHash<QString, QPixmap> m_labelImages;
    InspectorScene m_scene;
    InspectorScene::View m_view;
    bool m_stale{true};
    bool m_refreshPosted{false};
    // Where the screen may still show an older scene.
    QRegion m_unpainted;
};
