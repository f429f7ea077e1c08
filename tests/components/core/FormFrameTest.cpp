// What a form knows of its window's frame: each step from each state it can meet, what the form
// then knows and which change of frame it has to fit itself to.
#include "components/core/FormFrame.h"
#include "tests/layout/GeometryPrinting.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using State = FormFrame::State;
using Change = FormFrame::Change;

// The five frames differ from each other in both width and height, so a size that comes from the
// wrong source cannot pass for the expected one.
constexpr layout::Size Designed{8, 27};
constexpr layout::Size Told{10, 30};
constexpr layout::Size Borrowed{4, 20};
constexpr layout::Size Shown{6, 24};
constexpr layout::Size Redecorated{2, 2};

// Answer and Unanswered both end in FormFrame::Answer, the first with a size and the second with
// nullopt. Ask and Unanswered bring no frame.
enum class Event { Ask, Answer, Unanswered, Borrow, Learn, Redecorate };

struct Step {
    Event event;
    // The frame the event brings, where it brings one.
    layout::Size frame{};
};

// What one step gave the form: a question to send, a change to fit itself to.
struct Outcome {
    bool asks{false};
    // Empty when there is nothing to fit to. The defaulted comparison tells an empty change from a
    // present one, so an unexpected change fails a row just as a missing one does.
    std::optional<Change> change{};
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Steps the frame in place and brings the differing results of its methods into one form. Only Ask
// can set asks, and Redecorate gives the empty outcome even where it alters the size.
Outcome Apply(FormFrame& frame, const Step& step)
{
    switch (step.event) {
    case Event::Ask: return {frame.Ask(), std::nullopt};
    case Event::Answer: return {false, frame.Answer(step.frame)};
    case Event::Unanswered: return {false, frame.Answer(std::nullopt)};
    case Event::Borrow: return {false, frame.Borrow(step.frame)};
    case Event::Learn: return {false, frame.Learn(step.frame)};
    case Event::Redecorate: frame.Redecorate(step.frame); return {};
    }
    return {};
}

// States are compared by these names, so that a failure reads "Told" and not a number. A state
// without a case here gives "?" and would match any other such state.
const char* Name(State state)
{
    switch (state) {
    case State::Designed: return "Designed";
    case State::Asked: return "Asked";
    case State::Borrowed: return "Borrowed";
    case State::Told: return "Told";
    case State::Learnt: return "Learnt";
    }
    return "?";
}

// Lets a failed comparison print readably: a change from Designed to Told with no question reads
// "asks not, changes 8x27 to 10x30".
std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    out << (outcome.asks ? "asks" : "asks not");
    if (outcome.change)
        out << ", changes " << outcome.change->from.width << 'x' << outcome.change->from.height << " to " << outcome.change->to.width << 'x'
            << outcome.change->to.height;
    return out;
}

struct Transition {
    const char* name;
    // How the frame came to the state the step starts from.
    std::vector<Step> before;
    // The only step whose outcome is compared; those in before just set the scene.
    Step step;
    State state;
    layout::Size size;
    Outcome outcome;
};

using case_names::PrintTo;

// An empty before starts from Designed at 8x27. In UnansweredGoesBackToBorrowed the frame borrows
// 4x20, asks, and gets no answer: it must return to Borrowed with 4x20, not to Designed. An answer
// equal to the size already held still leads to Told, but with no change to fit to.
const Transition Transitions[] = {
    // Before the first showing: the question.
    {"DesignedAsks", {}, {Event::Ask}, State::Asked, Designed, {.asks = true}},
    {"AskedAsksNoMore", {{Event::Ask}}, {Event::Ask}, State::Asked, Designed, {}},
    {"AnswerIsTold", {{Event::Ask}}, {Event::Answer, Told}, State::Told, Told, {.change = Change{Designed, Told}}},
    {"AnswerOfTheDesignedFrameChangesNothing", {{Event::Ask}}, {Event::Answer, Designed}, State::Told, Designed, {}},
    {"UnansweredGoesBackToDesigned", {{Event::Ask}}, {Event::Unanswered}, State::Designed, Designed, {}},
    {"AnswerNeverAskedForIsIgnored", {}, {Event::Answer, Told}, State::Designed, Designed, {}},
    {"ToldAsksNoMore", {{Event::Ask}, {Event::Answer, Told}}, {Event::Ask}, State::Told, Told, {}},
    // Before the first showing: a framed window's frame.
    {"DesignedBorrows", {}, {Event::Borrow, Borrowed}, State::Borrowed, Borrowed, {.change = Change{Designed, Borrowed}}},
    {"BorrowedMayStillAsk", {{Event::Borrow, Borrowed}}, {Event::Ask}, State::Asked, Borrowed, {.asks = true}},
    {"UnansweredGoesBackToBorrowed", {{Event::Borrow, Borrowed}, {Event::Ask}}, {Event::Unanswered}, State::Borrowed, Borrowed, {}},
    {"ToldBorrowsNot", {{Event::Ask}, {Event::Answer, Told}}, {Event::Borrow, Borrowed}, State::Told, Told, {}},
    // Once shown.
    {"DesignedLearns", {}, {Event::Learn, Shown}, State::Learnt, Shown, {.change = Change{Designed, Shown}}},
    {"BorrowedLearns", {{Event::Borrow, Borrowed}}, {Event::Learn, Shown}, State::Learnt, Shown, {.change = Change{Borrowed, Shown}}},
    {"AskedLearns", {{Event::Ask}}, {Event::Learn, Shown}, State::Learnt, Shown, {.change = Change{Designed, Shown}}},
    {"ToldLearnsNot", {{Event::Ask}, {Event::Answer, Told}}, {Event::Learn, Shown}, State::Told, Told, {}},
    {"LearntLearnsNot", {{Event::Learn, Shown}}, {Event::Learn, Told}, State::Learnt, Shown, {}},
    {"LearntFollowsANewDecoration", {{Event::Learn, Shown}}, {Event::Redecorate, Redecorated}, State::Learnt, Redecorated, {}},
    {"ToldFollowsANewDecoration", {{Event::Ask}, {Event::Answer, Told}}, {Event::Redecorate, Redecorated}, State::Told, Redecorated, {}},
    {"BorrowedIgnoresADecoration", {{Event::Borrow, Borrowed}}, {Event::Redecorate, Redecorated}, State::Borrowed, Borrowed, {}},
};

class FormFrameTransitions : public testing::TestWithParam<Transition> {};

TEST_P(FormFrameTransitions, LeadToTheStateSizeAndChange)
{
    const Transition& row = GetParam();
    // A new frame for each row, so no row depends on another.
    FormFrame frame{Designed};
    for (const Step& step : row.before)
        Apply(frame, step);

    const Outcome outcome = Apply(frame, row.step);

    EXPECT_EQ(outcome, row.outcome);
    EXPECT_STREQ(Name(frame.CurrentState()), Name(row.state));
    EXPECT_EQ(frame.Size(), row.size);
    // A borrowed size is in use but does not count as known, nor does the size held while a
    // question is open.
    EXPECT_EQ(frame.Known(), row.state == State::Told || row.state == State::Learnt);
}

// Each row runs as a test of its own, so a new transition needs only a new row.
INSTANTIATE_TEST_SUITE_P(FormFrame, FormFrameTransitions, testing::ValuesIn(Transitions), CaseName<Transition>);

} // namespace
