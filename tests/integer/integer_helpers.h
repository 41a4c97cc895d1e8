// Helpers shared by the integer tests: integers from raw limbs and their decimal text, and a
// fixture for tests that change the engine's base.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "integer/integer.h"
#include "integer/limbs.h"
#include "support/test_support.h"

namespace zorvan::testing {

// n random limbs below `base`, in one of three patterns drawn per call: every limb base - 1 (the
// largest sums and carries), sparse, or uniform.
inline std::vector<int64_t> RandomLimbs(std::mt19937_64& rng, size_t n, int64_t base) {
    std::vector<int64_t> limbs(n);
    const int pattern = static_cast<int>(rng() % 4);
    for (int64_t& limb : limbs) {
        if (pattern == 0) {
            limb = base - 1;
        } else if (pattern == 1) {
            limb = rng() % 8 == 0 ? static_cast<int64_t>(rng() % static_cast<uint64_t>(base)) : 0;
        } else {
            limb = static_cast<int64_t>(rng() % static_cast<uint64_t>(base));
        }
    }
    return limbs;
}

// An integer of the current BaseVal with exactly these limbs and this Sign, not trimmed.
inline TInteger FromLimbs(TDigits limbs, int32_t sign) {
    TInteger x;
    x.fDigits = std::move(limbs);
    x.Sign = sign;
    return x;
}

inline TInteger FromText(const std::string& text) {
    TInteger x;
    x.Assign(text);
    return x;
}

// Decimal text of a copy, so the integer itself is not trimmed by the conversion.
inline std::string TextOf(const TInteger& x) {
    TInteger copy = x;
    return copy.ConvertToDecimalString(false);
}

// Drops the leading zero limbs of a product (all but one of an all-zero one), as TInteger::Trim does.
inline void TrimLimbs(std::vector<int64_t>& limbs) {
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
}

// For tests that change the base: afterwards the engine is at base 1000000 again, as the test
// program starts it.
class BaseRestoringTest : public EngineTest {
protected:
    void TearDown() override {
        SetBaseVal(1000000);
        EngineTest::TearDown();
    }
};

}  // namespace zorvan::testing
