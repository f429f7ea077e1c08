/*
 * Puts into lines of Korean text why a control has its place and size, and why a window or
 * container cannot get smaller. ForControl draws on two sources: the control's step in a
 * PassReplay tells what was offered, asked and taken, and ExplainLimits names the limit behind a
 * changed size. SmallestChain hands over to AddChain, which writes one line per level and recurses
 * into the child that raised the minimum. DecidingControl walks the same links without writing,
 * and GrowthNote words its answer. Nothing is kept between calls.
 */
#include "components/inspector/LayoutReasons.h"

#include "components/core/Form.h"
#include "components/inspector/InspectorTexts.h"
#include "components/inspector/PassReplay.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using layout::Axis;
using Decider = layout::MinimumReason::Decider;
using InspectorTexts::AlignName;

QString Word(Axis axis) { return axis == Axis::Vertical ? QStringLiteral("높이") : QStringLiteral("너비"); }
QString SettingWord(Axis axis) { return axis == Axis::Vertical ? QStringLiteral("Height") : QStringLiteral("Width"); }

// Returns a reference into its argument, so a caller that passes a temporary must read or copy
// what it needs within the same statement; AddChain and DecidingControl copy the reason for that.
const layout::MinimumReason& Of(const layout::LimitsReason& reason, Axis axis)
{
    return axis == Axis::Vertical ? reason.height : reason.width;
}

// The cast is unchecked: the node must be a TControl and must not be null, which is why callers
// test raisedBy before coming here.
const TControl& AsControl(const layout::LayoutNode* node) { return *static_cast<const TControl*>(node); }

// What the alignment took of the free area it was offered.
QString AlignTakes(layout::Align align, layout::Size asked)
{
    // For the four edge alignments the first number is the extent that is filled and the second
    // the control's own, so the width leads for top and bottom and the height for left and right.
    // None takes nothing and gives an empty text.
    switch (align) {
    case layout::Align::Top: return QStringLiteral("alTop: 남은 영역의 맨 위에서 너비 전체(%1)와 자기 높이(%2)를 가져갑니다").arg(asked.width).arg(asked.height);
    case layout::Align::Bottom:
        return QStringLiteral("alBottom: 남은 영역의 맨 아래에서 너비 전체(%1)와 자기 높이(%2)를 가져갑니다").arg(asked.width).arg(asked.height);
    case layout::Align::Left:
        return QStringLiteral("alLeft: 남은 영역의 왼쪽 끝에서 높이 전체(%1)와 자기 너비(%2)를 가져갑니다").arg(asked.height).arg(asked.width);
    case layout::Align::Right:
        return QStringLiteral("alRight: 남은 영역의 오른쪽 끝에서 높이 전체(%1)와 자기 너비(%2)를 가져갑니다").arg(asked.height).arg(asked.width);
    case layout::Align::Client: return QStringLiteral("alClient: 남은 영역을 모두 가져갑니다 (%1×%2)").arg(asked.width).arg(asked.height);
    case layout::Align::Custom:
        return QStringLiteral("alCustom: 다른 그룹이 모두 놓인 뒤, 제자리에 자기 크기(%1×%2) 그대로 둡니다. 자리는 컨트롤 자신이 정합니다")
            .arg(asked.width)
            .arg(asked.height);
    case layout::Align::None: break;
    }
    return {};
}

// Why the size check gave another extent than the one asked, in one axis; empty if it did not.
QString SizeCheck(const TControl& control, Axis axis, int asked, int taken)
{
    if (asked == taken)
        return {};
    const QString head = QStringLiteral("%1: 요청 %2 → %3, ").arg(Word(axis)).arg(asked).arg(taken);
    if (taken < asked) {
        // Two maximums can cut a size. Asked 400 and taken 300, an own maximum of 300 is named as
        // the Constraints setting; with an own maximum of another value the cut is put down to the
        // controls inside.
        const int ownMaximum = layout::MaximumAlong(control.Constraints().AsLimits(), axis);
        return head + (ownMaximum == taken ? QStringLiteral("자기 최대 %1 (Constraints.Max%2)").arg(taken).arg(SettingWord(axis))
                                           : QStringLiteral("안의 컨트롤이 정한 최대 %1").arg(taken));
    }
    // From here on the control became larger than asked, so a minimum is looked for: asked 100 and
    // taken 150 with decider Own reads "요청 100 → 150, 자기 최소 150". Maximum and Nothing name no such
    // minimum and end in the general wording below the switch.
    switch (Of(control.ExplainLimits(), axis).decider) {
    case Decider::Own: return head + QStringLiteral("자기 최소 %1 (Constraints.Min%2)").arg(taken).arg(SettingWord(axis));
    case Decider::Children: return head + QStringLiteral("안의 컨트롤들이 요구하는 최소 %1 (아래 최소 %2 참고)").arg(taken).arg(Word(axis));
    case Decider::Maximum:
    case Decider::Nothing: break;
    }
    return head + QStringLiteral("크기 제한");
}

// The terms of a minimum that the children decided, in the container's child order.
QString ChildTerms(const layout::MinimumReason& reason)
{
    std::vector<std::pair<int, QString>> terms;
    for (const layout::MinimumReason::Stacked& stacked : reason.stacked)
        terms.emplace_back(stacked.control->ChildIndex(), QStringLiteral("%1 %2").arg(AsControl(stacked.control).Name()).arg(stacked.extent));
    if (reason.raisedBy != nullptr)
        terms.emplace_back(reason.raisedBy->ChildIndex(), QStringLiteral("%1 최소 %2").arg(AsControl(reason.raisedBy).Name()).arg(reason.raise));
    // The raising child was appended last, wherever it stands in the container. With stacked
    // children at indexes 0 and 2 and the raising one at 1, sorting puts it back between them, so
    // the sum reads in child order.
    std::stable_sort(terms.begin(), terms.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& term : terms)
        texts.append(term.second);
    return texts.join(QStringLiteral(" + "));
}

// What the children would need without the maximum, in the terms the chain shows.
std::int64_t Wanted(const layout::MinimumReason& reason, int frame)
{
    // Widened to 64 bits before the first addition, so that several very large minimums cannot
    // overflow an int on the way.
    std::int64_t wanted = reason.raise + std::int64_t{frame};
    for (const layout::MinimumReason::Stacked& stacked : reason.stacked)
        wanted += stacked.extent;
    return wanted;
}

// Appends one line for this control and, where a child's own children decided the minimum, the
// lines of that child two spaces further in. Every other case ends the chain at this line. Each
// recursion goes to a child, so its depth is bounded by the nesting of the controls.
void AddChain(QStringList& lines, const TControl& control, Axis axis, const QString& indent)
{
    const layout::MinimumReason reason = Of(control.ExplainLimits(), axis);
    const auto* form = qobject_cast<const TForm*>(&control);
    // A window's limits are told in client terms, as the window system takes them; a container's
    // in outer terms, the frame as a term of its own.
    const int frame = form != nullptr ? reason.frame : 0;
    // For a window of minimum 277 with a frame of 16 this gives 261, and never less than 0. For a
    // container the local frame is 0, so its whole minimum stays.
    const int arranged = std::max(reason.minimum - frame, 0);
    const int shown = form != nullptr ? layout::Along(form->SmallestClientSize(), axis) : reason.minimum;
    const QString subject = form != nullptr ? QStringLiteral("창 최소 %1").arg(Word(axis))
                                            : QStringLiteral("%1 최소 %2").arg(control.Name(), Word(axis));
    const QString setting = QStringLiteral("Constraints.Min%1").arg(SettingWord(axis));

    // The window's smallest client size can exceed what the arrangement needs: 120 against 80 is
    // told as 120, with 80 in brackets. The children then decide nothing, so no chain follows.
    if (form != nullptr && shown > arranged) {
        lines.append(indent + QStringLiteral("%1 %2: 창 관리자가 창을 보일 수 있는 가장 작은 %3 (배치로는 %4)").arg(subject).arg(shown).arg(Word(axis)).arg(arranged));
        return;
    }
    switch (reason.decider) {
    case Decider::Nothing: lines.append(indent + QStringLiteral("%1 없음: 0까지 줄어듭니다").arg(subject)); return;
    // For a window the two numbers can differ, since the frame is taken off the first but not off
    // the setting: a MinHeight of 316 with a frame of 16 is told as 300, followed by 316.
    case Decider::Own: lines.append(indent + QStringLiteral("%1 %2: 자기 %3 %4").arg(subject).arg(arranged).arg(setting).arg(reason.own)); return;
    case Decider::Maximum:
        // The second argument fills both places marked %2. If the children want 100 + 80 + 60 and
        // the maximum is 200, the line gives 200 as the minimum and 240 as what they need.
        lines.append(indent + QStringLiteral("%1 %2: 최대 %3 %2에 묶임 (안의 컨트롤들은 %4 필요)")
                                  .arg(subject)
                                  .arg(arranged)
                                  .arg(Word(axis))
                                  .arg(Wanted(reason, reason.frame - frame)));
        return;
    case Decider::Children: break;
    }
    QString terms = ChildTerms(reason);
    // The difference is 0 for a window, whose frame was already taken off, and the full frame for
    // a container, so that the terms add up to the number before the equals sign.
    if (reason.frame - frame > 0)
        terms += QStringLiteral(" + 테두리 %1").arg(reason.frame - frame);
    lines.append(indent + QStringLiteral("%1 %2 = %3").arg(subject).arg(arranged).arg(terms));
    // The control whose minimum raised it may owe that minimum to its own children.
    if (reason.raisedBy != nullptr && !reason.raisedBy->Children().empty()
        && Of(reason.raisedBy->ExplainLimits(), axis).decider == Decider::Children)
        AddChain(lines, AsControl(reason.raisedBy), axis, indent + QStringLiteral("  "));
}

} // namespace

QStringList LayoutReasons::SmallestChain(const TControl& control, Axis axis)
{
    QStringList lines;
    AddChain(lines, control, axis, {});
    return lines;
}

// Follows raisedBy from the form downwards as long as children decide. If the form is raised by a
// panel and the panel by Notes with an own minimum of 150, the answer is Notes and 150. The form
// itself is the answer when its own limit decides.
LayoutReasons::Deciding LayoutReasons::DecidingControl(const TForm& form, Axis axis)
{
    const TControl* control = &form;
    layout::MinimumReason reason = Of(form.ExplainLimits(), axis);
    while (reason.decider == layout::MinimumReason::Decider::Children && reason.raisedBy != nullptr) {
        control = &AsControl(reason.raisedBy);
        reason = Of(control->ExplainLimits(), axis);
    }
    // The walk can also end at a maximum, at no limit, or at children that are only stacked with
    // none raising the minimum. No single control's setting is responsible then, so the control
    // stays null.
    if (reason.decider != layout::MinimumReason::Decider::Own)
        return {};
    return {control, reason.minimum};
}

QString LayoutReasons::GrowthNote(const TForm& form, Axis axis, int growth)
{
    const Deciding deciding = DecidingControl(form, axis);
    const QString grew = QStringLiteral("창 %1 +%2").arg(Word(axis)).arg(growth);
    // Without a deciding control only the growth is told, as in "창 높이 +98".
    return deciding.control != nullptr ? QStringLiteral("%1 최소 %2 → %3").arg(deciding.control->Name()).arg(deciding.minimum).arg(grew) : grew;
}

// Client, Custom and None do not stack along an edge, so they give an empty text.
QString LayoutReasons::TieNote(layout::Align align)
{
    switch (align) {
    case layout::Align::Top: return QStringLiteral("Top 같음 → 순서");
    case layout::Align::Bottom: return QStringLiteral("아래 끝 같음 → 순서");
    case layout::Align::Left: return QStringLiteral("Left 같음 → 순서");
    case layout::Align::Right: return QStringLiteral("오른쪽 끝 같음 → 순서");
    default: return {};
    }
}

QStringList LayoutReasons::ForControl(const TControl& control)
{
    QStringList lines;
    const auto* form = qobject_cast<const TForm*>(&control);
    if (form != nullptr) {
        lines.append(QStringLiteral("%1 (%2) · 창").arg(control.Name(), QString::fromLatin1(control.metaObject()->className())));
    } else {
        lines.append(QStringLiteral("%1 (%2) · %3").arg(control.Name(), QString::fromLatin1(control.metaObject()->className()), AlignName(control.GetAlign())));
        const TForm* owner = control.ParentForm();
        // Kept in a local for the whole branch because step points into its list. A control
        // without a parent form gets an empty replay, hence no step.
        const PassReplay replay = owner != nullptr ? PassReplay::Of(*owner) : PassReplay();
        const PassReplay::Step* step = replay.StepOf(control);
        // Tested before the missing step: the replay leaves out hidden controls, so a hidden one
        // would otherwise be reported as not yet arranged. The same goes for alNone in the next
        // branch, which has its own explanation.
        if (!control.Visible()) {
            lines.append(QStringLiteral("숨김 (Visible 꺼짐): 배치가 건너뛰고, 남은 영역에서 아무것도 가져가지 않습니다"));
        } else if (control.GetAlign() == layout::Align::None) {
            lines.append(QStringLiteral("alNone: 배치가 옮기지도 크기를 바꾸지도 않습니다. Left, Top, Width, Height 그대로입니다"));
            lines.append(QStringLiteral("지금: %1").arg(InspectorTexts::Area(control.Bounds())));
        } else if (step == nullptr) {
            lines.append(QStringLiteral("아직 배치되지 않았습니다 (창이 보인 뒤에 배치됩니다)"));
        } else {
            lines.append(QStringLiteral("단계 %1/%2: %3 배치 %4/%5, %6 그룹")
                             .arg(step->number)
                             .arg(replay.Steps().size())
                             .arg(step->container->Name())
                             .arg(step->inPass)
                             .arg(step->passSteps)
                             .arg(AlignName(step->align)));
            if (step->tiedWithPrevious)
                lines.append(QStringLiteral("%1: 앞 단계의 컨트롤과 가장자리가 같아서, 컨테이너 안의 순서(또는 방금 움직인 컨트롤)가 먼저 놓을 것을 정했습니다")
                                 .arg(TieNote(step->align)));
            lines.append(QStringLiteral("받은 영역: %1").arg(InspectorTexts::Area(step->offered)));
            lines.append(AlignTakes(step->align, step->asked));
            const QStringList checks{SizeCheck(control, Axis::Horizontal, step->asked.width, step->bounds.width),
                                     SizeCheck(control, Axis::Vertical, step->asked.height, step->bounds.height)};
            bool changed = false;
            for (const QString& check : checks) {
                if (!check.isEmpty()) {
                    lines.append(check);
                    changed = true;
                }
            }
            if (!changed)
                lines.append(QStringLiteral("크기 제한에 걸리지 않아 요청한 크기 그대로입니다"));
            lines.append(QStringLiteral("결과: %1").arg(InspectorTexts::Area(step->bounds)));
            // The step holds the bounds of the last pass, while the control may have been moved or
            // resized since; both are shown when they differ.
            if (!(control.Bounds() == step->bounds))
                lines.append(QStringLiteral("지금: %1 (마지막 배치 뒤에 바뀜)").arg(InspectorTexts::Area(control.Bounds())));
        }
    }
    // The window's smallest size always; a container's where it has one.
    for (const Axis axis : {Axis::Vertical, Axis::Horizontal}) {
        if (form != nullptr || (!control.Children().empty() && Of(control.ExplainLimits(), axis).decider != Decider::Nothing))
            lines.append(SmallestChain(control, axis));
    }
    return lines;
}
