// Reading numbers as a user types them and printing them in the common forms: plain, fixed to
// cents with grouping, standard scientific; text that is not a number is refused saying where.
#include <zorvan/decimal.h>

#include <cstdio>
#include <string>

int main() {
    const char* inputs[] = {"1234567.891", "-0.000123", "1.5e-3", "12.50", "7E+2",
                            "1,000",       "12.3.4",    "2e",     "99.995"};
    zorvan::Decimal total;
    int count = 0;
    for (const char* text : inputs) {
        try {
            const zorvan::Decimal x(text);
            total += x;
            ++count;
            std::printf("%-12s plain %s | cents %s | scientific %s\n", text, zorvan::format(x, "").c_str(),
                        zorvan::format(x, ",.2f").c_str(), zorvan::format(x, ".3e").c_str());
        } catch (const zorvan::ParseError& e) {
            std::printf("%-12s refused: %s at position %zu\n", text, e.message().c_str(), e.position());
        }
    }
    const zorvan::Decimal mean = total / count;
    std::printf("total %s\n", zorvan::format(total, ",.2f").c_str());
    std::printf("mean %s\n", zorvan::format(mean, ".6g").c_str());
    return 0;
}
