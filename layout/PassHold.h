#pragma once

#include <exception>
#include <vector>

namespace layout {

class LayoutNode;

// Holds the arrangement passes of containers for one scope, so that many bound changes end in
// one pass each: every container held is suspended at once, and resumed when the hold ends,
// the innermost first (the last held), so that each pass sees its children's final sizes.
//
// The passes are released whatever happens in the scope, or a container would never be arranged
// again. A pass that throws at the release (a toolkit hook) still reaches the caller, after every
// other container is released; while an exception already leaves the scope, it is that one that
// goes on. The containers must outlive the hold.
class PassHold {
public:
    PassHold() = default;
    explicit PassHold(LayoutNode& container) { Hold(container); }
    ~PassHold() noexcept(false);

    PassHold(const PassHold&) = delete;
    PassHold& operator=(const PassHold&) = delete;

    void Hold(LayoutNode& container);

private:
    std::vector<LayoutNode*> m_held;
    int m_uncaughtAtStart{std::uncaught_exceptions()};
};

} // namespace layout
