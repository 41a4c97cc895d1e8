// Operand lengths on both sides of the engine's switch-over sizes, for the tests that set one
// algorithm against another: callers pass the named sizes from integer/thresholds.h and
// float/thresholds.h, so that the lengths move when a threshold does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace zorvan::testing {

// Every length from s - spread to s + spread for each size s (lengths below 1 left out), in
// increasing order without repeats.
inline std::vector<int64_t> LengthsAround(std::initializer_list<int64_t> sizes, int64_t spread = 2) {
    std::vector<int64_t> lengths;
    for (const int64_t s : sizes) {
        for (int64_t k = s - spread; k <= s + spread; ++k) {
            if (k >= 1) lengths.push_back(k);
        }
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

// One random length: half the draws next to one of the sizes (within spread on either side), the
// other half uniform in 1 .. twice the largest size, so that every range between the sizes is drawn.
template <class Rng>
int64_t DrawLength(Rng& rng, std::initializer_list<int64_t> sizes, int64_t spread = 2) {
    const int64_t largest = std::max<int64_t>(1, *std::max_element(sizes.begin(), sizes.end()));
    if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
        const auto pick = std::uniform_int_distribution<std::size_t>(0, sizes.size() - 1)(rng);
        const int64_t s = *(sizes.begin() + static_cast<std::ptrdiff_t>(pick));
        return std::max<int64_t>(1, s + std::uniform_int_distribution<int64_t>(-spread, spread)(rng));
    }
    return std::uniform_int_distribution<int64_t>(1, 2 * largest)(rng);
}

}  // namespace zorvan::testing
