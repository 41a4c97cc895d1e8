// Sums and comparisons of TZorvan worked on decimal digit strings, the model the engine's limb kernels are
// checked against.
#include "oracles/add_oracles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace zorvan::oracles {
namespace {

bool Fits(int64_t e) {
    return e >= std::numeric_limits<int32_t>::min() && e <= std::numeric_limits<int32_t>::max();
}

// Decimal digits per limb of a power-of-ten base.
int32_t DigitsPerLimb(int64_t base) {
    int32_t d = 0;
    for (int64_t p = 1; p < base; p *= 10) ++d;
    return d;
}

// The magnitude's decimal digits, without leading zeros ("" for zero), written out limb by limb.
std::string MagnitudeDigits(const TInteger& m) {
    const int32_t d = DigitsPerLimb(m.Base);
    std::string text;
    for (std::size_t i = m.fDigits.size(); i-- > 0;) {
        std::string limb = std::to_string(m.fDigits[i]);
        text += std::string(static_cast<std::size_t>(d) - limb.size(), '0') + limb;
    }
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// m := the digit string (no leading zero, not empty) with the given sign, cut into limbs of m's Base.
void AssignDigits(TInteger& m, const std::string& digits, int32_t sign) {
    const auto d = static_cast<std::size_t>(DigitsPerLimb(m.Base));
    m.fDigits.clear();
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t begin = end > d ? end - d : 0;
        m.fDigits.push_back(std::stoll(digits.substr(begin, end - begin)));
        end = begin;
    }
    m.Sign = sign;
}

// a + b and a - b (a >= b) of digit strings of one length, digit by digit from the last; the
// result may start with zeros (a sum has one digit more).
std::string AddStrings(const std::string& a, const std::string& b) {
    std::string out(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int t = (a[i] - '0') + (b[i] - '0') + carry;
        out[i + 1] = static_cast<char>('0' + t % 10);
        carry = t / 10;
    }
    out[0] = static_cast<char>('0' + carry);
    return out;
}
std::string SubtractStrings(const std::string& a, const std::string& b) {
    std::string out(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int t = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = t < 0 ? 1 : 0;
        out[i] = static_cast<char>('0' + t + 10 * borrow);
    }
    return out;
}

std::string WithoutLeadingZeros(const std::string& s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

bool SumByDigits(TZorvan& s, const TZorvan& x, int32_t sign) {
    const int32_t xSign = x.Mantissa.Sign * sign;
    const std::string dx = MagnitudeDigits(x.Mantissa);
    if (dx.empty()) return true;
    const std::string ds = MagnitudeDigits(s.Mantissa);
    if (ds.empty() || int64_t{s.Exponent} < int64_t{x.Exponent} - int64_t{x.SigDigits}) {
        const int32_t exponent = x.Exponent;
        AssignDigits(s.Mantissa, dx, xSign);
        s.Exponent = exponent;
        return true;
    }
    if (int64_t{s.Exponent} - int64_t{s.SigDigits} > int64_t{x.Exponent}) return true;

    const int64_t fs = static_cast<int64_t>(ds.size()) - s.Exponent;
    const int64_t fx = static_cast<int64_t>(dx.size()) - x.Exponent;
    const int64_t f = std::max(fs, fx);
    std::string a = ds + std::string(static_cast<std::size_t>(f - fs), '0');
    std::string b = dx + std::string(static_cast<std::size_t>(f - fx), '0');
    const std::size_t n = std::max(a.size(), b.size());
    a.insert(0, n - a.size(), '0');
    b.insert(0, n - b.size(), '0');
    std::string sum;
    int32_t sumSign = s.Mantissa.Sign;
    if (s.Mantissa.Sign == xSign) {
        sum = AddStrings(a, b);
    } else if (a >= b) {  // one length: the text order is the order of the values
        sum = SubtractStrings(a, b);
    } else {
        sum = SubtractStrings(b, a);
        sumSign = xSign;
    }
    sum = WithoutLeadingZeros(sum);
    if (sum.empty()) {
        s.Mantissa.AssignZero();
        s.Exponent = Fits(-f) ? static_cast<int32_t>(-f) : 1;
        return true;
    }
    const int64_t exponent = static_cast<int64_t>(sum.size()) - f;
    if (!Fits(exponent)) return false;
    AssignDigits(s.Mantissa, sum, sumSign);
    s.Exponent = static_cast<int32_t>(exponent);
    return true;
}

int32_t CompareByDigits(const TZorvan& a, const TZorvan& b) {
    std::string da = MagnitudeDigits(a.Mantissa);
    std::string db = MagnitudeDigits(b.Mantissa);
    const int32_t sa = da.empty() ? 0 : a.Mantissa.Sign;
    const int32_t sb = db.empty() ? 0 : b.Mantissa.Sign;
    if (sa != sb) return sa > sb ? 1 : -1;
    if (sa == 0) return 0;
    int32_t magnitude = 0;
    if (a.Exponent != b.Exponent) {
        magnitude = a.Exponent > b.Exponent ? 1 : -1;
    } else {
        const std::size_t n = std::max(da.size(), db.size());
        da.append(n - da.size(), '0');
        db.append(n - db.size(), '0');
        magnitude = da == db ? 0 : (da > db ? 1 : -1);
    }
    return sa > 0 ? magnitude : -magnitude;
}

}  // namespace zorvan::oracles
