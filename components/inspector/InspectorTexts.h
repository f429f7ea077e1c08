#pragma once

#include "components/inspector/PassReplay.h"
#include "layout/LayoutNode.h"

#include <QString>
#include <QStringList>

class TControl;

// Every text the layout inspector shows over a window, in one place. Where a text has shorter
// forms for less room, they come as a list, longest first, each made of whole words; the label
// takes the first that fits.
namespace InspectorTexts {

// "alTop": the alignment as the definition names it.
QString AlignName(layout::Align align);
// "0,0 694×118": bounds in a label, relative to the container.
QString Bounds(const layout::Rect& bounds);
// "(0,241) 694×195": bounds or an area inside a sentence.
QString Area(const layout::Rect& area);
// " min 30", " min 10×30", " min 10×–", " max …": the limits set; nothing when none are.
QString Constraints(const layout::Limits& limits);
// "Form2 배치 3/4": a step within its container's pass.
QString PassStep(const PassReplay::Step& step);
// " · Top 같음 → 순서" after a step that the order decided, else nothing.
QString TieSuffix(const PassReplay::Step* step);

// A control's label: name, alignment, bounds, limits and a tie; the chip alone last (empty).
QStringList ControlLabel(const TControl& control, const PassReplay::Step* step);
// The readout beside the pointer: one line, one line per part, the name alone.
QStringList PointerReadout(const TControl& control, const PassReplay::Step* step);
// What a container left free after one alignment group.
QStringList FreeAreaLabel(const QString& container, layout::Align align, const layout::Rect& area);
// What the replayed step did: on one line, on two or three, then shortened.
QStringList StepLine(const PassReplay::Step& step, int stepCount);
// The smallest client height or width of the window.
QStringList SmallestHeight(int height);
QStringList SmallestWidth(int width);
// A drag's proposed size, and the size the control's own limits made of it where they did.
QStringList ProposedSize(int proposed, int taken);
// A drag's two ends: the divider's MinSize, or the resized control's own tighter minimum; the
// drag maximum, or its own tighter maximum.
QStringList DragMinimum(int minimum, const QString& ownerOfTighter);
QStringList DragMaximum(int maximum, const QString& ownerOfTighter);

// The colour key's entries and its keys.
QString FreeAreaKey();
QString SmallestSizeKey(bool withWidth);
QStringList KeyHelp(bool replaying);

} // namespace InspectorTexts
