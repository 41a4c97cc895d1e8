// Newton's iteration at 200 digits: the omega constant, the root of x e^x = 1, to 190 digits.
#include <zorvan/decimal.h>

#include <cstdio>
#include <string>

int main() {
    using zorvan::Decimal;
    const zorvan::Precision scope(200);
    Decimal x("0.5");
    for (int step = 1; step <= 12; ++step) {
        const Decimal ex = zorvan::exp(x);
        const Decimal next = x - (x * ex - 1) / (ex * (x + 1));
        // The digits the step left unchanged: a measure of how far it has come.
        const Decimal change = zorvan::abs(next - x);
        x = next;
        if (change.is_zero()) break;
        std::printf("step %2d: change %s\n", step,
                    change.to_string(zorvan::TViewFormat::Scientific, 3).c_str());
    }
    std::printf("omega = %s\n", x.to_string(zorvan::TViewFormat::Normal, 190).c_str());
    std::printf("check: omega e^omega - 1 = %s\n",
                (x * zorvan::exp(x) - 1).to_string(zorvan::TViewFormat::Scientific, 2).c_str());
    return 0;
}
