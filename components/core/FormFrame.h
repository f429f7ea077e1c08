#pragma once

#include "layout/Geometry.h"

#include <optional>

// The frame that the window system puts around a form's window, as far as the form knows it, and
// how it came to know it. It starts as the frame the stored sizes were made for. Before the window
// is first shown the form may ask the window manager for it (a question that is answered or not)
// or take an already framed window's with the same border; once the window is shown it reads the
// frame it really got. Only the window system's own word makes the frame known; a known frame is
// neither asked nor borrowed again, and follows later changes of decoration.
//
// Every step that gives the frame another size returns the change, so that the form can keep the
// size its definition stored, the client size or the outer size, across it.
class FormFrame {
public:
    enum class State {
        // The frame the stored outer sizes were made for.
        Designed,
        // The window manager was asked before the window is first shown; no answer taken yet.
        Asked,
        // An already framed window's with the same border, until this window is shown.
        Borrowed,
        // The window manager's answer, taken before the window was first shown. Known.
        Told,
        // Read from the window system once the window was shown. Known.
        Learnt,
    };

    struct Change {
        layout::Size from;
        layout::Size to;
        friend bool operator==(const Change&, const Change&) = default;
    };

    explicit FormFrame(layout::Size designed) : m_size{designed} {}

    State CurrentState() const { return m_state; }
    layout::Size Size() const { return m_size; }
    // Whether the window system has said which frame it gave the window.
    bool Known() const { return m_state == State::Told || m_state == State::Learnt; }

    // Designed or Borrowed: Asked. True when the question is to go to the window manager now; a
    // frame asked for or known is not asked for again.
    bool Ask();
    // Asked: Told, or, where the window manager gave no answer in time, back to the state it was
    // asked from. Ignored in any other state.
    std::optional<Change> Answer(std::optional<layout::Size> told);
    // Designed or Borrowed: Borrowed, with a framed window's frame. Ignored in any other state.
    std::optional<Change> Borrow(layout::Size framed);
    // Any state but a known one: Learnt, with the frame of the shown window.
    std::optional<Change> Learn(layout::Size shown);
    // Told or Learnt: the shown window has another decoration now. The form takes the window's
    // geometry right after, so no change is returned. Ignored while the frame is not known.
    void Redecorate(layout::Size shown);

private:
    std::optional<Change> Take(State state, layout::Size size);

    State m_state{State::Designed};
    // Where an unanswered question goes back to.
    State m_askedFrom{State::Designed};
    layout::Size m_size;
};
