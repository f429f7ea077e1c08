/*
 * Builds the strings shown over an inspected window from layout rectangles, limits and replay
 * steps. Small helpers make the pieces (size, bounds, area, limits, pass step, tie), and the list
 * functions join them into wordings of different length. Pieces that may be empty bring their own
 * leading space or separator, so callers append them directly and an absent piece leaves no stray
 * gap. The functions keep no state of their own.
 */
#include "components/inspector/InspectorTexts.h"

#include "components/core/WinControl.h"
#include "components/inspector/LayoutReasons.h"

#include <QMetaEnum>

namespace InspectorTexts {
namespace {

QString SizeOf(const layout::Rect& rect) { return QStringLiteral("%1×%2").arg(rect.width).arg(rect.height); }

// " min 30" for a height alone, " min 10×30" or " min 10×–" when a width is set too.
QString LimitText(const char* word, int width, int height)
{
    // Zero stands for a limit that is not set, so with both at zero the word itself is dropped
    // too.
    if (width == 0 && height == 0)
        return {};
    if (width == 0)
        return QStringLiteral(" %1 %2").arg(QLatin1String(word)).arg(height);
    // A width is set here, so a missing height needs a dash to keep the number before the ×
    // readable as a width: 10 and 0 give " min 10×–".
    const QString heightText = height == 0 ? QStringLiteral("–") : QString::number(height);
    return QStringLiteral(" %1 %2×%3").arg(QLatin1String(word)).arg(width).arg(heightText);
}

} // namespace

QString AlignName(layout::Align align)
{
    // The name is looked up in TAlign's meta-object data, so it follows the enum's own spelling.
    // For a value without a key, valueToKey returns null and the result is an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<TControl::TAlign>().valueToKey(TControl::ToTAlign(align)));
}

QString Bounds(const layout::Rect& bounds) { return QStringLiteral("%1,%2 %3").arg(bounds.left).arg(bounds.top).arg(SizeOf(bounds)); }

QString Area(const layout::Rect& area) { return QStringLiteral("(%1,%2) %3").arg(area.left).arg(area.top).arg(SizeOf(area)); }

QString Constraints(const layout::Limits& limits)
{
    // Each half is empty or starts with a space, so the two join without a separator: a minimum
    // height of 30 and a maximum width of 200 give " min 30 max 200×–".
    return LimitText("min", limits.minWidth, limits.minHeight) + LimitText("max", limits.maxWidth, limits.maxHeight);
}

QString PassStep(const PassReplay::Step& step)
{
    return QStringLiteral("%1 배치 %2/%3").arg(step.container->Name()).arg(step.inPass).arg(step.passSteps);
}

QString TieSuffix(const PassReplay::Step* step)
{
    // Null is accepted, so labels of controls without a replay step can call this without a check
    // of their own.
    return step != nullptr && step->tiedWithPrevious ? QStringLiteral(" · ") + LayoutReasons::TieNote(step->align) : QString();
}

QStringList ControlLabel(const TControl& control, const PassReplay::Step* step)
{
    const QString name = control.Name();
    const QString align = AlignName(control.GetAlign());
    // A tie is worth the room: it is why this control came after the one before it.
    QStringList texts{
        QStringLiteral("%1 %2 %3%4%5").arg(name, align, Bounds(control.Bounds()), Constraints(control.Constraints().AsLimits()), TieSuffix(step)),
        QStringLiteral("%1 %2").arg(name, align),
        name,
    };
    // The empty text stands for a chip without words. It is offered only with a step, since
    // without one the chip would have no number to show; the name is then the last form.
    if (step != nullptr)
        texts.append(QString());
    return texts;
}

QStringList PointerReadout(const TControl& control, const PassReplay::Step* step)
{
    const QString name = QStringLiteral("%1 %2").arg(control.Name(), AlignName(control.GetAlign()));
    QStringList parts{name, Bounds(control.Bounds()) + Constraints(control.Constraints().AsLimits())};
    if (step != nullptr)
        parts.append(PassStep(*step));
    // There are three parts with a step and two without. Only the pass step is set off by a dot;
    // name and bounds are parted by a space in both cases.
    const QString line = parts.size() > 2 ? QStringLiteral("%1 %2 · %3").arg(parts[0], parts[1], parts[2]) : parts.join(QLatin1Char(' '));
    return {line, parts.join(QLatin1Char('\n')), name};
}

QStringList FreeAreaLabel(const QString& container, layout::Align align, const layout::Rect& area)
{
    const QString after = QStringLiteral("%1 뒤 남은 영역").arg(AlignName(align));
    // The container's name goes first, then the position; the last form keeps just the alignment
    // after which the area was left.
    return {QStringLiteral("%1 %2 %3").arg(container, after, Bounds(area)), QStringLiteral("%1 %2").arg(after, SizeOf(area)), after};
}

QStringList StepLine(const PassReplay::Step& step, int stepCount)
{
    const QString control = step.control->Name();
    const QString align = AlignName(step.align);
    const QString of = QStringLiteral("%1/%2").arg(step.number).arg(stepCount);
    const QString bounds = Area(step.bounds);
    // An alClient control takes all that is left; the free area it leaves is its own bounds.
    const QString remaining = step.align == layout::Align::Client ? QStringLiteral("남은 영역을 모두 차지")
                                                                  : QStringLiteral("남은 영역 %1").arg(Area(step.freeArea));
    const QString pass = PassStep(step);
    const QString tie = TieSuffix(&step);
    // The first three forms hold the same facts and differ only in line breaks. The fourth drops
    // the pass and the remaining area but keeps the tie, the fifth drops the bounds and tie, and
    // the last is the bare counter, such as "3/12".
    return {
        QStringLiteral("%1 · %2 · %3 %4: %5 — %6%7").arg(of, pass, control, align, bounds, remaining, tie),
        QStringLiteral("%1 · %2 · %3 %4: %5\n%6%7").arg(of, pass, control, align, bounds, remaining, tie),
        QStringLiteral("%1 · %2\n%3 %4: %5\n%6%7").arg(of, pass, control, align, bounds, remaining, tie),
        QStringLiteral("%1 · %2 %3: %4%5").arg(of, control, align, bounds, tie),
        QStringLiteral("%1 · %2 %3").arg(of, control, align),
        of,
    };
}

QStringList SmallestHeight(int height)
{
    return {QStringLiteral("창 최소 높이 %1").arg(height), QStringLiteral("최소 높이 %1").arg(height), QStringLiteral("최소 %1").arg(height)};
}

QStringList SmallestWidth(int width)
{
    return {QStringLiteral("창 최소 너비 %1").arg(width), QStringLiteral("최소 너비 %1").arg(width), QStringLiteral("최소 %1").arg(width)};
}

QStringList ProposedSize(int proposed, int taken)
{
    QString text = QStringLiteral("제안 크기 %1").arg(proposed);
    // A size the control's own limits changed (a snap to 0 that became 30) shows both.
    if (taken != proposed)
        text += QStringLiteral(" → %1").arg(taken);
    // The short form keeps the proposed number, not the taken one: proposed 0 and taken 30 give
    // "제안 크기 0 → 30", then "0".
    return {text, QString::number(proposed)};
}

QStringList DragMinimum(int minimum, const QString& ownerOfTighter)
{
    const QString plain = QStringLiteral("최소 %1").arg(minimum);
    // Without an owner there is nothing to shorten, so the list has a single form.
    if (ownerOfTighter.isEmpty())
        return {plain};
    return {QStringLiteral("%1 %2").arg(ownerOfTighter, plain), plain};
}

QStringList DragMaximum(int maximum, const QString& ownerOfTighter)
{
    const QString plain = QStringLiteral("최대 %1").arg(maximum);
    // Both cases give two forms here. A maximum of 200 without an owner reads "드래그 최대 200", then
    // "최대 200"; an owner's name takes the place of the first word.
    return {ownerOfTighter.isEmpty() ? QStringLiteral("드래그 %1").arg(plain) : QStringLiteral("%1 %2").arg(ownerOfTighter, plain), plain};
}

QString FreeAreaKey() { return QStringLiteral("남은 영역"); }

QString SmallestSizeKey(bool withWidth) { return withWidth ? QStringLiteral("최소 높이·너비") : QStringLiteral("최소 높이"); }

QStringList KeyHelp(bool replaying)
{
    // The two replay entries are different hints, not a long and a short form of one text, so both
    // are meant to be shown.
    return replaying ? QStringList{QStringLiteral("→ 다음 · ← 이전"), QStringLiteral("F11·Esc 끝내기")} : QStringList{QStringLiteral("F11 단계별 보기")};
}

} // namespace InspectorTexts
