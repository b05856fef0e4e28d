#include "platform/report/page_model.h"

namespace zulka::report {

// The page vector's capacity counts every Page struct once, so each page adds only its heap use.
std::size_t Document::pageCacheMemory() const {
    std::size_t total = pages.capacity() * sizeof(Page);
    for (const Page& page : pages) total += page.memoryUsed() - sizeof(Page);
    return total;
}

}  // namespace zulka::report
