#pragma once

#include <string>

// True when a window of ours can be seen and answered: the host runs its own GUI, or our
// application object runs on a real display. A window on the offscreen platform of a process
// without a display would wait for ever, and a host that runs Qt without widgets has no place
// for one at all.
bool userCanAnswerWindows();

// Why no window can be shown, for the error that refuses one; "" when one can.
std::string whyNoWindows();
