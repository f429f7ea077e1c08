#pragma once

#include "layout/Geometry.h"

#include <QColor>
#include <QPoint>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

#include <vector>

class QPainter;
class TForm;

// What the layout inspector shows over one form at one moment, read from the layout model: each
// visible control's outline and label, the free area that each alignment group of a container
// left, the window's smallest client size, and a divider's drag with its limits. Everything is
// in the window's client coordinates. The scene only reads the model; where a label goes is its
// own business (inside the outline it belongs to, never over another label).
class InspectorScene {
public:
    enum class Subject { Control, FreeArea, SmallestSize, DragLimit, ProposedSize };

    // Something drawn without text.
    struct Mark {
        enum class Shape {
            Frame,       // a solid outline of `thickness` inside rect
            DashedFrame, // a dashed outline inside rect
            DashedLine,  // a dashed line filling rect (one of its sides is `thickness`)
            Band,        // rect filled with a see-through colour
        };
        Subject subject{Subject::Control};
        QString name;
        Shape shape{Shape::Frame};
        QRect rect;
        QColor colour;
        int thickness{1};
        // How deep the control lies below the form: 0 for the form's own children.
        int depth{0};
        friend bool operator==(const Mark&, const Mark&) = default;
    };

    struct Label {
        Subject subject{Subject::Control};
        QString name;
        QString text;
        QRect rect;
        QFont font;
        QColor colour;
        friend bool operator==(const Label&, const Label&) = default;
    };

    // The scene of a shown form, in an overlay covering `area` of its client area; empty for a
    // form without a window.
    static InspectorScene Of(const TForm& form, QRect area, const QFont& font);

    const std::vector<Mark>& Marks() const { return m_marks; }
    const std::vector<Label>& Labels() const { return m_labels; }
    // The first mark or label of this subject and name (any name when empty); null if none.
    const Mark* FindMark(Subject subject, const QString& name = {}) const;
    const Label* FindLabel(Subject subject, const QString& name = {}) const;

    // Where two scenes differ: the pixels of what one of them draws and the other does not.
    static QRegion Difference(const InspectorScene& before, const InspectorScene& after);
    // The marks that reach into `within`; the labels are painted one by one, so that a painter
    // can keep their images.
    void PaintMarks(QPainter& painter, const QRect& within) const;
    static void PaintLabel(QPainter& painter, const Label& label, QPoint at);

    // The outline colour of an alignment.
    static QColor AlignColour(layout::Align align);

private:
    class Builder;

    std::vector<Mark> m_marks;
    std::vector<Label> m_labels;
};
