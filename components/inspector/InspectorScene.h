#pragma once

#include "layout/Geometry.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;
class TForm;

// What the layout inspector shows over one form at one moment, read from the layout model: each
// visible control's outline and label with the step at which the last pass placed it, the free
// area that each alignment group of a container left, the window's smallest client height, a
// divider's drag with its limits, a colour key, and readouts of the control under the pointer and
// of the step being replayed. Everything is in the window's client coordinates. The scene only
// reads the model; where a label goes is its own business (never over another label, and over a
// control's own text only where there is no other room).
class InspectorScene {
public:
    enum class Subject { Control, FreeArea, SmallestSize, SmallestWidth, DragLimit, ProposedSize, WindowGrowth, StepReadout, PointerReadout };

    // How the scene is looked at.
    struct View {
        // 0 shows the last pass as a whole; k replays it up to its k-th placement (at most the
        // number of steps).
        int step{0};
        // Where the pointer is over the window, if it is.
        std::optional<QPoint> pointer;
        // The window's client size when the divider drag under way began, if one is.
        std::optional<QSize> dragStartClient;
    };

    // Something drawn without text.
    struct Mark {
        enum class Shape {
            Frame,       // a solid outline of `thickness` inside rect
            DashedFrame, // a dashed outline inside rect
            DashedLine,  // a dashed line filling rect (one of its sides is `thickness`)
            DashDotLine, // a line of dashes and dots filling rect: the smallest height only
            Band,        // rect filled with a see-through colour
        };
        // While a pass is replayed: the control of the current step, those placed before it, and
        // those still to come.
        enum class Emphasis { Normal, Current, Faint };
        Subject subject{Subject::Control};
        QString name;
        Shape shape{Shape::Frame};
        QRect rect;
        QColor colour;
        int thickness{1};
        // How deep the control lies below the form: 0 for the form's own children.
        int depth{0};
        Emphasis emphasis{Emphasis::Normal};
        friend bool operator==(const Mark&, const Mark&) = default;
    };

    // A line of text in a box, after a chip of its outline's colour; the chip holds the step
    // number where the label has one. A label too long for its room shows a shorter form, made of
    // whole words, or the chip alone.
    struct Label {
        Subject subject{Subject::Control};
        QString name;
        QString text;
        QRect rect;
        QFont font;
        QColor colour;
        // The step at which the last pass placed the control; 0 for none.
        int step{0};
        friend bool operator==(const Label&, const Label&) = default;
    };

    // Which colour and line stands for what, in a corner of the window.
    struct ColourKey {
        struct Entry {
            Mark::Shape sample{Mark::Shape::Frame};
            QColor colour;
            QString text;
            friend bool operator==(const Entry&, const Entry&) = default;
        };
        QRect rect;
        QFont font;
        std::vector<Entry> entries;
        // The keys that work now, below the entries.
        QStringList keys;
        friend bool operator==(const ColourKey&, const ColourKey&) = default;
    };

    // The scene of a shown form, in an overlay covering `area` of its client area; empty for a
    // form without a window.
    static InspectorScene Of(const TForm& form, QRect area, const QFont& font, const View& view);
    static InspectorScene Of(const TForm& form, QRect area, const QFont& font) { return Of(form, area, font, View()); }

    const std::vector<Mark>& Marks() const { return m_marks; }
    const std::vector<Label>& Labels() const { return m_labels; }
    const ColourKey& Key() const { return m_key; }
    // How many placements the replay of the last pass has.
    int StepCount() const { return m_stepCount; }
    // The first mark or label of this subject and name (any name when empty); null if none.
    const Mark* FindMark(Subject subject, const QString& name = {}) const;
    const Label* FindLabel(Subject subject, const QString& name = {}) const;
    // The name of the innermost control whose outline holds the point; empty if none.
    QString ControlAt(QPoint point) const;

    // Where two scenes differ: the pixels of what one of them draws and the other does not.
    static QRegion Difference(const InspectorScene& before, const InspectorScene& after);
    // The marks and the key that reach into `within`; the labels are painted one by one, so that
    // a painter can keep their images.
    void PaintMarks(QPainter& painter, const QRect& within) const;
    static void PaintLabel(QPainter& painter, const Label& label, QPoint at);
    // The room a label's chip and text take in its font.
    static QSize LabelSize(const QFont& font, int step, const QString& text);

    // The outline colour of an alignment.
    static QColor AlignColour(layout::Align align);

private:
    class Builder;

    void PaintKey(QPainter& painter) const;

    std::vector<Mark> m_marks;
    std::vector<Label> m_labels;
    ColourKey m_key;
    int m_stepCount{0};
};
