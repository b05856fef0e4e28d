#pragma once

#include <functional>
#include <memory>

// The window that lists the accounting inconsistencies the database has just recorded. It is a
// report window, a layer above this one, so the message window is told how to make one; the
// library's session hand-over does that when it installs the message window as exception hook.
class TInconsistencyList {
public:
    virtual ~TInconsistencyList() = default;

    // Closes and reopens the list of recorded inconsistencies; true when it has rows.
    virtual bool ReopenList() = 0;
    // Shows the window modally and returns when the user closes it.
    virtual void ShowModal() = 0;
};

// Makes a new list window, owned by the caller; its destruction releases the window.
using TInconsistencyListFactory = std::function<std::unique_ptr<TInconsistencyList>()>;
