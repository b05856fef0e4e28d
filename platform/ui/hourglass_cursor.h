#pragma once

namespace zulka::ui {

// Shows the hourglass (wait) cursor over the whole application while it lives; the previous
// cursor returns when it goes, also when the work in between throws.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    bool active_ = false;
};

}  // namespace zulka::ui
