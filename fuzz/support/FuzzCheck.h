#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

/// A property of the reader broke: the fuzzer (or the replay test) stops on it with the reason.
[[noreturn]] inline void Die(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

/// The readers log every defect they meet; millions of lines would only slow the fuzzer down.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        return true;
    }();
    static_cast<void>(quiet);
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
