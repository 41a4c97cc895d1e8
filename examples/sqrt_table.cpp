// A table of the square roots of 1 .. 20 to 100 significant digits, each checked by squaring it back.
#include <zorvan/decimal.h>

#include <cstdio>

int main() {
    constexpr int kDigits = 100;
    int failures = 0;
    for (int n = 1; n <= 20; ++n) {
        const zorvan::Decimal root = zorvan::sqrt(zorvan::Decimal(n), kDigits);
        // The square of the 100-digit root lies within one unit of its last digit times 2 * root
        // of n: at 200 digits, |root^2 - n| < 10^-98 for n <= 20.
        zorvan::Precision scope(2 * kDigits);
        const zorvan::Decimal error = zorvan::abs(root * root - zorvan::Decimal(n));
        const bool close = error < zorvan::Decimal("1e-98");
        if (!close) ++failures;
        std::printf("sqrt(%d) = %s%s\n", n, root.to_string().c_str(), close ? "" : "   (squares back badly)");
    }
    return failures == 0 ? 0 : 1;
}
