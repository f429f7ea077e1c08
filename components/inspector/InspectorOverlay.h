#pragma once

#include "components/inspector/InspectorScene.h"

#include <QRegion>
#include <QWidget>

class TForm;

// A see-through layer over a form's client area that paints the layout inspector's scene. It
// takes no input and no focus. When the model changes it works out the scene once, when next
// needed, and repaints only where the old or the new scene lies.
class InspectorOverlay : public QWidget {
public:
    InspectorOverlay(const TForm& form, QWidget* window);

    // The scene as the model stands now.
    const InspectorScene& Scene();
    // The model may have changed: the scene is worked out again before it is next painted or read.
    void ModelChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void EnsureFresh();
    // Repaints what changed since the last paint.
    void Refresh();

    const TForm& m_form;
    InspectorScene m_scene;
    bool m_stale{true};
    bool m_refreshPosted{false};
    // Where the screen may still show an older scene.
    QRegion m_unpainted;
};
