// Calls a kernel with the limb base as a compile-time constant, so its divisions become multiplications.
#pragma once

#include <cstdint>
#include <type_traits>

namespace zorvan {

template <int64_t kBase>
using LimbBase = std::integral_constant<int64_t, kBase>;

// Runs f(LimbBase<base>{}) for a power-of-ten base from 10 to 1000000 and f(base) for any other
// value, so kernels written for a `BaseT base` argument (read as `const int64_t b = base;`) see a
// constant whenever the base is one of the six.
template <class F>
decltype(auto) WithLimbBase(int64_t base, F&& f) {
    switch (base) {
        case 10:
            return f(LimbBase<10>{});
        case 100:
            return f(LimbBase<100>{});
        case 1000:
            return f(LimbBase<1000>{});
        case 10000:
            return f(LimbBase<10000>{});
        case 100000:
            return f(LimbBase<100000>{});
        case 1000000:
            return f(LimbBase<1000000>{});
        default:
            return f(base);
    }
}

}  // namespace zorvan
