#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zulka::soap {

// Memory for the nodes and texts of one parsed message: taken in large blocks, handed out by
// moving a cursor, given back all at once when the arena goes. Only trivially destructible
// objects live here, so nothing is destroyed one by one.
class Arena {
public:
    explicit Arena(std::size_t firstBlock = 16 * 1024) noexcept : nextBlock_(firstBlock) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    Arena(Arena&& other) noexcept;
    Arena& operator=(Arena&& other) noexcept;
    ~Arena();

    void* allocate(std::size_t size, std::size_t alignment)
    {
        auto address = reinterpret_cast<std::uintptr_t>(cursor_);
        const std::uintptr_t aligned = (address + alignment - 1) & ~(alignment - 1);
        if (cursor_ == nullptr || aligned + size > reinterpret_cast<std::uintptr_t>(end_))
            return allocateInNewBlock(size, alignment);
        cursor_ = reinterpret_cast<char*>(aligned + size);
        return reinterpret_cast<void*>(aligned);
    }

    template <class T, class... Args>
    T* make(Args&&... args)
    {
        static_assert(std::is_trivially_destructible_v<T>);
        return new (allocate(sizeof(T), alignof(T))) T{std::forward<Args>(args)...};
    }

    // Room for size characters, filled by the caller.
    char* characters(std::size_t size) { return static_cast<char*>(allocate(size, 1)); }

    // The bytes taken from the system so far.
    std::size_t reserved() const noexcept { return reserved_; }

private:
    struct Block {
        Block* previous;
    };

    void* allocateInNewBlock(std::size_t size, std::size_t alignment);
    void release() noexcept;

    Block* last_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextBlock_;
    std::size_t reserved_ = 0;
};

}  // namespace zulka::soap
