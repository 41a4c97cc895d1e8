// Prints the first 10,000 digits of pi ("3." and 9,999 decimals), 100 to a line after the first.
#include <zorvan/decimal.h>

#include <cstdio>
#include <string>

int main() {
    constexpr int kDigits = 10000;
    // A few guard digits, then cut: the printed digits are pi's own, not a rounded last one.
    const std::string text = zorvan::pi(kDigits + 10).to_string();
    const std::string decimals = text.substr(2, kDigits - 1);
    std::printf("3.\n");
    for (std::size_t i = 0; i < decimals.size(); i += 100) {
        std::printf("%s\n", decimals.substr(i, 100).c_str());
    }
    return 0;
}
