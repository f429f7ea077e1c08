/*
 * Tracks how the form came to know its frame, from the designed size through asking or borrowing
 * to told or learnt. Changes of state and size go through Take, while a call that does not fit the
 * current state does nothing.
 */
#include "components/core/FormFrame.h"

bool FormFrame::Ask()
{
    if (m_state != State::Designed && m_state != State::Borrowed)
        return false;
    m_askedFrom = m_state;
    m_state = State::Asked;
    return true;
}

std::optional<FormFrame::Change> FormFrame::Answer(std::optional<layout::Size> told)
{
    if (m_state != State::Asked)
        return std::nullopt;
    if (!told) {
        m_state = m_askedFrom;
        return std::nullopt;
    }
    return Take(State::Told, *told);
}

std::optional<FormFrame::Change> FormFrame::Borrow(layout::Size framed)
{
    if (m_state != State::Designed && m_state != State::Borrowed)
        return std::nullopt;
    return Take(State::Borrowed, framed);
}

std::optional<FormFrame::Change> FormFrame::Learn(layout::Size shown)
{
    if (Known())
        return std::nullopt;
    // Also reached while a question is still open; a later Answer then finds the state Learnt and
    // is ignored.
    return Take(State::Learnt, shown);
}

void FormFrame::Redecorate(layout::Size shown)
{
    if (Known())
        m_size = shown;
}

std::optional<FormFrame::Change> FormFrame::Take(State state, layout::Size size)
{
    m_state = state;
    // The state has already moved on: a told frame equal to the designed 8 by 27 becomes known
    // though no change is returned.
    if (size == m_size)
        return std::nullopt;
    const Change change{m_size, size};
    m_size = size;
    return change;
}
