// Uses the installed engine the way a library user would, through both interfaces; exits 0 when both are
// right.
#include <zorvan/decimal.h>
#include <zorvan/engine.h>

#include <cstdio>
#include <string>

namespace {

// The in-place interface: 41 + 4.91234567891e-5.
bool InPlaceSumIsRight() {
    zorvan::SetRegionalSeparators('.', ',');
    zorvan::ZorvanEngineStart();
    bool right = false;
    {
        zorvan::TZorvan x(30), y(30);
        x.Assign("41");
        y.Assign("4.91234567891e-5");
        x.Add(y);
        const std::string text = x.ConvertToString(zorvan::TViewFormat::Normal);
        std::printf("%s\n", text.c_str());
        right = text == "41.0000491234567891";
    }
    zorvan::ZorvanEngineStop();
    zorvan::ResetRegionalSeparators();
    return right;
}

// The value type: 0.1 + 0.2, a square root at 50 digits, a division by zero caught.
bool ValueTypeIsRight() {
    const zorvan::Decimal a("0.1"), b("0.2");
    zorvan::Precision scope(50);
    const std::string root = zorvan::sqrt(zorvan::Decimal(2)).to_string();
    std::printf("%s %s\n", (a + b).to_string().c_str(), root.c_str());
    bool caught = false;
    try {
        (void)(a / zorvan::Decimal(0));
    } catch (const zorvan::DomainError& e) {
        caught = std::string(e.what()) == "Can't divide by 0";
    }
    return a + b == zorvan::Decimal("0.3") && root == "1.4142135623730950488016887242096980785696718753769" &&
           caught;
}

}  // namespace

int main() {
    const bool inPlace = InPlaceSumIsRight();
    const bool value = ValueTypeIsRight();
    return inPlace && value ? 0 : 1;
}
