// The references of the tests at tens of thousands of digits (tests/data/high_precision_ref.txt,
// written by gen_high_precision.py), their operands, and the check of what a result shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zorvan::testing {

// One reference result: SigDigits, and the value 0.digits * 10^exponent (sign first).
struct TLongRef {
    int32_t sig = 0;
    int64_t exponent = 0;
    bool negative = false;
    std::string digits;
};

// The digit strings R1 and R2 and the results of high_precision_ref.txt, read once.
struct TLongData {
    std::string r1, r2;
    std::map<std::string, TLongRef> results;  // "case p" -> reference
};

inline const TLongData& LongData() {
    static const TLongData data = [] {
        TLongData d;
        for (const auto& row : ReadDataFile("high_precision_ref.txt")) {
            if (row[0] == "operand" && row.size() == 3) {
                (row[1] == "R1" ? d.r1 : d.r2) = row[2];
            } else if (row[0] == "result" && row.size() == 6) {
                TLongRef ref;
                ref.sig = std::stoi(row[3]);
                ref.exponent = std::stoll(row[4]);
                ref.negative = row[5][0] == '-';
                ref.digits = ref.negative ? row[5].substr(1) : row[5];
                d.results[row[1] + " " + row[2]] = ref;
            } else {
                ADD_FAILURE() << "malformed line starting " << row[0];
            }
        }
        return d;
    }();
    return data;
}

// The operand texts for precision p, built from R1 and R2 as the generator builds them.
struct TOperands {
    std::string x, y, z, w, s, n, q;
};

inline TOperands OperandsFor(int32_t p) {
    const TLongData& d = LongData();
    const size_t n = static_cast<size_t>(p);
    TOperands o;
    o.x = d.r1.substr(0, 1) + "." + d.r1.substr(1, n - 1);
    o.y = "0.0000" + d.r2.substr(0, n);
    o.z = d.r1.substr(0, 1) + "." + d.r1.substr(1, n / 2 - 1) + d.r2.substr(0, n - n / 2);
    o.w = d.r1.substr(0, 1) + "." + d.r1.substr(1) + d.r2;
    o.s = "0." + d.r1.substr(0, 40) + "e-15000";
    o.n = "1." + std::string(11999, '0') + d.r1.substr(0, 40);
    o.q = "-3.25";
    return o;
}

// The number a long text reads as, with SigDigits sig ('.' is the decimal separator here).
inline TZorvan Read(const std::string& text, int32_t sig) {
    TZorvan z(sig);
    z.Assign(text);
    return z;
}

inline std::string StripFractionZeros(std::string t) {
    const size_t point = t.find('.');
    if (point == std::string::npos) return t;
    const size_t last = t.find_last_not_of('0');
    t.erase(std::max(last + 1, point + 2));
    return t;
}

// The two text forms of 0.digits * 10^e with SigDigits sig, as the window shows them: Normal cuts
// to sig digits and prints "****" when the number is wider, Scientific cuts to sig + 1 digits,
// both drop trailing fraction zeros but one.
inline std::string ShownNormal(const TLongRef& r) {
    std::string d = r.digits.substr(0, static_cast<size_t>(r.sig));
    const int64_t len = static_cast<int64_t>(d.size());
    if (std::max<int64_t>(len, r.exponent < 0 ? -r.exponent : r.exponent) > r.sig) return "****";
    if (r.exponent > 0 && r.exponent < len) {
        d.insert(static_cast<size_t>(r.exponent), ".");
    } else if (r.exponent > len) {
        d.append(static_cast<size_t>(r.exponent - len), '0');
    } else if (r.exponent <= 0) {
        d = "0." + std::string(static_cast<size_t>(-r.exponent), '0') + d;
    }
    return StripFractionZeros((r.negative ? "-" : "") + d);
}

inline std::string ShownScientific(const TLongRef& r) {
    const std::string d = r.digits.substr(0, static_cast<size_t>(r.sig) + 1);
    const std::string mantissa =
        (r.negative ? "-" : "") + d.substr(0, 1) + "." + (d.size() > 1 ? d.substr(1) : "0");
    return StripFractionZeros(mantissa) + " E " + std::to_string(r.exponent - 1);
}

// Equal long texts, or a failure naming the first differing position and the text around it.
inline void ExpectSameText(const std::string& actual, const std::string& expected, const char* form) {
    if (actual == expected) return;
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    const size_t from = i < 20 ? 0 : i - 20;
    ADD_FAILURE() << form << " text differs at position " << i << " (lengths " << actual.size() << " and "
                  << expected.size() << "):\n  actual   ..." << actual.substr(from, 60) << "\n  expected ..."
                  << expected.substr(from, 60);
}

class HighPrecisionTest : public EngineTest {
protected:
    // x must show the reference result `name` at p in both forms, with its SigDigits.
    void ExpectResult(const TZorvan& x, const std::string& name, int32_t p) {
        SCOPED_TRACE(name + " at " + std::to_string(p) + " digits");
        const auto found = LongData().results.find(name + " " + std::to_string(p));
        ASSERT_NE(found, LongData().results.end()) << "no reference";
        const TLongRef& ref = found->second;
        EXPECT_EQ(x.SigDigits, ref.sig);
        ExpectSameText(Normal(x), ShownNormal(ref), "Normal");
        ExpectSameText(Scientific(x), ShownScientific(ref), "Scientific");
        EXPECT_TRUE(x.CheckInvariants());
        EXPECT_TRUE(Messages().empty());
    }

    struct TCase {
        const char* name;
        std::function<TZorvan(const TOperands&, int32_t)> run;
    };
    void RunCases(const std::vector<TCase>& cases, const std::vector<int32_t>& precisions) {
        for (int32_t p : precisions) {
            // A number that cannot carry p digits would send the roots' iterations round forever.
            ASSERT_EQ(TZorvan(p).SigDigits, p) << "SigDigits cannot hold " << p;
            const TOperands o = OperandsFor(p);
            for (const TCase& c : cases) ExpectResult(c.run(o, p), c.name, p);
        }
    }
};

}  // namespace zorvan::testing
