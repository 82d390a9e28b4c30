#pragma once

union SDL_Event;

// Whether an SDL window-manager event is a scene window losing the keyboard
// focus to a window outside it (not to a window inside it, and not the
// pointer's focus).
bool IsSdlFocusLoss(const SDL_Event& event);
