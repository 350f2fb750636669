#pragma once

// The random source that tests hand to ProjectService and to the domain's
// create functions in place of the system's secure source.
//
//   ProjectService service(store, {.identity_source = test_support::identity_source()});
//   Factor::create(taken, test_support::identity_source(), FactorCategory::STRENGTH, "A");
//
// Deterministic and shared by every source of a test binary: each draw mixes
// the next value of one process-wide counter (SplitMix64), so two services
// of one test never start on the same identities, and a rerun draws the
// same ones.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tralvo/domain/identity.hpp"

namespace tralvo::test_support {

inline domain::RandomBytes identity_source() {
    return [](std::span<std::byte> out) {
        static std::atomic<std::uint64_t> counter{0};
        std::size_t filled = 0;
        while (filled < out.size()) {
            std::uint64_t z = (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            for (int i = 0; i < 8 && filled < out.size(); ++i, ++filled)
                out[filled] = static_cast<std::byte>(z >> (8 * i));
        }
    };
}

}  // namespace tralvo::test_support
