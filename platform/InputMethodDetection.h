#pragma once

#include "components/inputmethod/InputMethodService.h"

#include <memory>

// The input-method framework of this desktop session: Fcitx 5 if it runs on the session bus,
// otherwise IBus if its daemon runs, otherwise a service without input methods. Every probe gives
// up after a short time.
std::unique_ptr<InputMethodService> DetectInputMethodService();
