#pragma once

// True when a window of ours can be seen and answered: the host runs its own GUI, or our
// application object runs on a real display. A modal window or box on the offscreen platform
// of a process without a display would wait for ever.
bool userCanAnswerWindows();
