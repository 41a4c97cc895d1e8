// Helpers shared by the integer tests: integers from raw limbs and their decimal text, and a
// fixture for tests that change the engine's base.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "integer/integer.h"
#include "support/test_support.h"

namespace zorvan::testing {

// An integer of the current BaseVal with exactly these limbs and this Sign, not trimmed.
inline TInteger FromLimbs(std::vector<int64_t> limbs, int32_t sign) {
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
