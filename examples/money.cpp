// A till receipt added up in decimal and in binary doubles: the decimal sums are exact to the cent.
#include <zorvan/decimal.h>

#include <cstdio>
#include <string>

namespace {

struct Item {
    const char* name;
    int quantity;
    const char* price;  // in currency units, exact as written
};

// x with exactly two decimals, rounded at the cent by the thread's mode.
std::string Cents(const zorvan::Decimal& x) { return zorvan::format(x, ".2f"); }

}  // namespace

int main() {
    // Banker's rounding, as accounting does: a tie at the cent goes to the even cent.
    const zorvan::Rounding rounding(zorvan::RoundingMode::HalfEven);
    const Item items[] = {
        {"coffee", 3, "2.10"},    {"croissant", 7, "1.15"}, {"water", 12, "0.70"},
        {"newspaper", 1, "2.30"}, {"stamps", 10, "0.10"},   {"umbrella", 1, "19.99"},
    };
    const zorvan::Decimal taxRate("0.0825");
    const double taxRateDouble = 0.0825;

    zorvan::Decimal subtotal;
    double subtotalDouble = 0.0;
    for (const Item& item : items) {
        const zorvan::Decimal price(item.price);
        zorvan::Decimal line;
        double lineDouble = 0.0;
        for (int k = 0; k < item.quantity; ++k) {  // as a till adds them, one at a time
            line += price;
            lineDouble += std::stod(item.price);
        }
        subtotal += line;
        subtotalDouble += lineDouble;
        std::printf("item %-10s %3d x %6s = %8s   (double %.17g)\n", item.name, item.quantity, item.price,
                    Cents(line).c_str(), lineDouble);
    }
    const zorvan::Decimal tax = zorvan::round_to_places(subtotal * taxRate, 2, zorvan::rounding());
    const zorvan::Decimal total = subtotal + tax;
    const double taxDouble = subtotalDouble * taxRateDouble;
    const double totalDouble = subtotalDouble + taxDouble;

    std::printf("subtotal decimal %s\n", Cents(subtotal).c_str());
    std::printf("subtotal double  %.17g\n", subtotalDouble);
    std::printf("tax rate %s\n", taxRate.to_string().c_str());
    std::printf("tax decimal %s\n", Cents(tax).c_str());
    std::printf("tax double  %.17g\n", taxDouble);
    std::printf("total decimal %s\n", Cents(total).c_str());
    std::printf("total double  %.17g\n", totalDouble);
    // A tie at the cent: half even keeps the even cent, half away from zero (the default) goes up.
    const zorvan::Decimal tie("2.345");
    std::string away;
    {
        const zorvan::Rounding scope(zorvan::RoundingMode::HalfAwayFromZero);
        away = Cents(tie);
    }
    std::printf("tie %s: half even %s, half away %s\n", tie.to_string().c_str(), Cents(tie).c_str(),
                away.c_str());
    // Ten stamps at 0.10: one currency unit exactly in decimal, not in binary.
    zorvan::Decimal stamps;
    double stampsDouble = 0.0;
    for (int k = 0; k < 10; ++k) {
        stamps += zorvan::Decimal("0.10");
        stampsDouble += 0.10;
    }
    std::printf("ten stamps equal 1 in decimal: %s; in double: %s\n",
                stamps == zorvan::Decimal(1) ? "yes" : "no", stampsDouble == 1.0 ? "yes" : "no");
    return 0;
}
