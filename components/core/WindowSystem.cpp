/*
 * Holds the installed window system in one function-local static slot. Current() fills an empty
 * slot with the do-nothing base, and Install() swaps the slot's owner, so installing null brings
 * the base back on next use.
 */
#include "components/core/WindowSystem.h"

namespace {

std::unique_ptr<WindowSystem>& Installed()
{
    static std::unique_ptr<WindowSystem> windowSystem;
    return windowSystem;
}

} // namespace

WindowSystem& WindowSystem::Current()
{
    auto& windowSystem = Installed();
    if (!windowSystem)
        windowSystem = std::make_unique<WindowSystem>();
    return *windowSystem;
}

std::unique_ptr<WindowSystem> WindowSystem::Install(std::unique_ptr<WindowSystem> windowSystem)
{
    auto previous = std::move(Installed());
    Installed() = std::move(windowSystem);
    return previous;
}
