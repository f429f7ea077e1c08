#pragma once

#include "layout/Axis.h"
#include "layout/LayoutNode.h"

#include <QString>
#include <QStringList>

class TControl;
class TForm;

// Why a control stands where it stands and has the size it has, and why a window or a container
// cannot be made smaller than it is, as plain Korean lines a learner (or a screen reader) reads.
// Everything comes from what the layout model recorded: the last pass's placements (the free area
// offered, the size asked, the bounds taken, ties) and the terms of the effective limits
// (LayoutNode::ExplainLimits). Nothing is worked out again beside the model.
class LayoutReasons {
public:
    // The whole readout for a control: its step, the area it was offered, what its alignment took,
    // the limit that changed the size asked (and which one won), its bounds; then, for a
    // container or the window, its smallest width and height with the chain that decides them.
    static QStringList ForControl(const TControl& control);

    // "창 최소 높이 261 = Panel1 41 + Notes 최소 180 + Header 40": the smallest extent of the
    // window (in client terms, as the window system takes it) or of a container (outer terms),
    // followed by the chains of the controls in it whose minimum decided, indented.
    static QStringList SmallestChain(const TControl& control, layout::Axis axis);

    // The control whose own limit decides the window's smallest extent, following the chain down
    // through containers, and that limit; null when nothing in the window does.
    struct Deciding {
        const TControl* control{nullptr};
        int minimum{0};
    };
    static Deciding DecidingControl(const TForm& form, layout::Axis axis);

    // "Notes 최소 150 → 창 높이 +98": the window grew by `growth` along the axis to keep the
    // minimum of the control that decides its smallest extent there.
    static QString GrowthNote(const TForm& form, layout::Axis axis, int growth);

    // What a tie means, short ("Top 같음 → 순서") for labels, for an alignment that stacks.
    static QString TieNote(layout::Align align);
};
