// Division of limb-sized values by one small fixed divisor through a precomputed reciprocal.
#pragma once

#include <cassert>
#include <cstdint>

namespace zorvan {

__extension__ typedef unsigned __int128 TUint128;

// Division by a fixed m < 2^40 of values below 2^60 (a remainder times the base plus a limb) by
// one multiplication with floor((2^64 - 1) / m): the estimate is the quotient or one below it.
class TShortDivider {
public:
    explicit TShortDivider(int64_t m) : m_(static_cast<uint64_t>(m)), inverse_(~uint64_t{0} / m_) {
        assert(m > 0 && m < (int64_t{1} << 40));
    }
    // Returns cur / m and sets rem := cur % m, for 0 <= cur < 2^60.
    int64_t Divide(int64_t cur, int64_t& rem) const {
        assert(cur >= 0 && cur < (int64_t{1} << 60));
        const auto u = static_cast<uint64_t>(cur);
        auto q = static_cast<uint64_t>((static_cast<TUint128>(u) * inverse_) >> 64);
        uint64_t r = u - q * m_;
        if (r >= m_) {
            ++q;
            r -= m_;
        }
        rem = static_cast<int64_t>(r);
        return static_cast<int64_t>(q);
    }

private:
    uint64_t m_;
    uint64_t inverse_;
};

}  // namespace zorvan
