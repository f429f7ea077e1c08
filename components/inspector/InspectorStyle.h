#pragma once

// How the layout inspector looks: its colours, line patterns and the measures of its labels and
// key, shared by the scene's builder (which sizes and places) and its painter (which draws).

#include <QColor>
#include <QFontMetrics>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <array>

namespace InspectorStyle {

inline const QColor SmallestSizeColour{176, 0, 32};
inline const QColor DragColour{220, 0, 0};
inline const QColor FreeAreaKeyColour{90, 90, 90};
inline const QColor LabelBackground{255, 255, 255, 235};
inline const QColor KeyBorder{120, 120, 120};
inline const QColor BandFill{220, 0, 0, 160};
// Dashes and gaps of whole pixels, so that a line lies exactly on its rows or columns. The
// smallest height has a pattern of its own, which no outline has.
inline constexpr std::array DashedPattern{6, 4};
inline constexpr std::array DashDotPattern{10, 3, 2, 3};
// The room around a label's text, and the chip's least width when it holds no number.
inline constexpr int Padding = 3;
inline constexpr int PlainChipWidth = 6;
// The colour key: its margin, the width of a sample and the room beside it.
inline constexpr int KeyMargin = 4;
inline constexpr int SampleWidth = 18;
// How far a readout stays from the pointer, and from the window's edges.
inline constexpr QPoint PointerOffset{14, 20};
inline constexpr int EdgeInset = 3;
// What faint outlines keep of their colour, and what the current step's tint takes.
inline constexpr int FaintAlpha = 70;
inline constexpr int TintAlpha = 45;

// The width of a label's chip: room for the step number, or a strip of colour without one.
inline int ChipWidth(const QFontMetrics& metrics, int step)
{
    const int height = metrics.height() + 2;
    return step > 0 ? std::max(height, metrics.horizontalAdvance(QString::number(step)) + 2 * Padding) : PlainChipWidth;
}

} // namespace InspectorStyle
