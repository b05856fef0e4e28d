#pragma once
// What every fuzz target shares: a failed check of a result aborts with the reason and the
// input, so libFuzzer keeps it as a finding just like a crash.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zulka::fuzz {

[[noreturn]] inline void fail(const std::string& reason, std::string_view input) {
    std::fprintf(stderr, "\nCHECK FAILED: %s\ninput (%zu bytes): %.*s\n", reason.c_str(), input.size(),
                 static_cast<int>(input.size() < 2000 ? input.size() : 2000), input.data());
    std::abort();
}

inline void check(bool condition, const std::string& reason, std::string_view input) {
    if (!condition) fail(reason, input);
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zulka::fuzz
