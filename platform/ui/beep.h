#pragma once

#include <functional>

namespace zulka::ui {

// The default system beep, by which controls refuse a key or a value.
void beep();

// Lets a test or an accessibility aid hear the beeps (the offscreen platform has no sound).
// The previous listener is restored when the object goes.
class ScopedBeepListener {
public:
    explicit ScopedBeepListener(std::function<void()> listener);
    ~ScopedBeepListener();
    ScopedBeepListener(const ScopedBeepListener&) = delete;
    ScopedBeepListener& operator=(const ScopedBeepListener&) = delete;

private:
    std::function<void()> previous_;
};

}  // namespace zulka::ui
