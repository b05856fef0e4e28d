/*
 * Grows the arena by chaining blocks taken with malloc, each starting with a header that links to
 * the block before it, and frees the whole chain at once. The fast path of allocation lives in the
 * header, and only when the current block lacks room does allocateInNewBlock take a bigger block
 * and retry. Moves hand over the chain and leave the source empty but still able to allocate.
 */
#include "platform/soap/arena.h"

#include <algorithm>
#include <cstdlib>

namespace zulka::soap {

namespace {
// Doubling of the block size stops here, though a single request larger than this still gets a
// block big enough for it.
constexpr std::size_t largestBlock = 4 * 1024 * 1024;
}

Arena::Arena(Arena&& other) noexcept
    : last_(std::exchange(other.last_, nullptr)),
      cursor_(std::exchange(other.cursor_, nullptr)),
      end_(std::exchange(other.end_, nullptr)),
      nextBlock_(other.nextBlock_),
      reserved_(std::exchange(other.reserved_, 0))
{
}

Arena& Arena::operator=(Arena&& other) noexcept
{
    // Without this guard a self-move would free the blocks and then take the freed pointers back.
    if (this != &other) {
        release();
        last_ = std::exchange(other.last_, nullptr);
        cursor_ = std::exchange(other.cursor_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
        nextBlock_ = other.nextBlock_;
        reserved_ = std::exchange(other.reserved_, 0);
    }
    return *this;
}

Arena::~Arena()
{
    release();
}

void Arena::release() noexcept
{
    while (last_ != nullptr) {
        Block* previous = last_->previous;
        std::free(last_);
        last_ = previous;
    }
    cursor_ = end_ = nullptr;
}

void* Arena::allocateInNewBlock(std::size_t size, std::size_t alignment)
{
    // Room for the header, the request and the padding that aligning the cursor may skip: 100
    // bytes aligned to 8 after an 8-byte header need 116.
    const std::size_t needed = sizeof(Block) + size + alignment;
    const std::size_t blockSize = std::max(nextBlock_, needed);
    auto* block = static_cast<Block*>(std::malloc(blockSize));
    if (block == nullptr)
        throw std::bad_alloc();
    block->previous = last_;
    last_ = block;
    reserved_ += blockSize;
    cursor_ = reinterpret_cast<char*>(block + 1);
    end_ = reinterpret_cast<char*>(block) + blockSize;
    // From a 16 KiB first block the next ones are 32, 64 and so on up to 4 MiB; an oversized block
    // doubles the size from there.
    nextBlock_ = std::min(largestBlock, std::max(nextBlock_, blockSize) * 2);
    // The retry goes through allocate again, which now fits because the new block was sized for
    // it.
    return allocate(size, alignment);
}

}  // namespace zulka::soap
