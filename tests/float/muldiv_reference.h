// The reference vectors of products, quotients, powers and roots (tests/data/gen_muldiv.py) and
// the check of what the window shows of a result against them.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zorvan::testing {

// One line of muldiv_ref.txt: op p x arg sig normal sciM sciX.
struct TMulDivRow {
    std::string op;
    int32_t p = 0;
    std::string x;
    std::string arg;
    int32_t sig = 0;
    std::string normal;
    std::string scientific;
};

inline std::vector<TMulDivRow> MulDivRows(const std::set<std::string>& ops) {
    std::vector<TMulDivRow> rows;
    for (const std::vector<std::string>& f : ReadDataFile("muldiv_ref.txt")) {
        if (f.size() != 8) {
            ADD_FAILURE() << "malformed line starting " << f[0];
            continue;
        }
        if (ops.count(f[0]) == 0) continue;
        rows.push_back({f[0], std::stoi(f[1]), f[2], f[3], static_cast<int32_t>(std::stoi(f[4])), f[5],
                        f[6] + " E " + f[7]});
    }
    EXPECT_FALSE(rows.empty()) << "no reference rows";
    return rows;
}

// The Normal text of the data is the one of a mantissa that reaches past the shown digits; a
// mantissa that ends at or before the decimal point prints the same without the final ".0".
inline bool NormalMatches(const TZorvan& z, const std::string& expected) {
    const std::string actual = Normal(z);
    if (actual == expected) return true;
    return z.Mantissa.DigitCount() <= z.Exponent && actual + ".0" == expected;
}

// After the first failure this many more rows are checked: a few broken rows tell enough.
inline constexpr int32_t kMaxReportedRows = 10;

// Runs `apply` on the row's receiver x (read with SigDigits p) and checks both text forms, the
// SigDigits and that no message was shown.
inline void CheckMulDivRows(const std::set<std::string>& ops, const std::vector<std::string>& messages,
                            const std::function<void(const TMulDivRow&, TZorvan&)>& apply) {
    int32_t rowsAfterFailure = 0;
    for (const TMulDivRow& row : MulDivRows(ops)) {
        SCOPED_TRACE(row.op + " p=" + std::to_string(row.p) + " x=" + row.x + " arg=" + row.arg);
        TZorvan x(static_cast<int32_t>(row.p));
        x.Assign(row.x);
        apply(row, x);
        EXPECT_EQ(Scientific(x), row.scientific);
        EXPECT_TRUE(NormalMatches(x, row.normal)) << Normal(x) << " expected " << row.normal;
        EXPECT_EQ(x.SigDigits, row.sig);
        EXPECT_TRUE(x.CheckInvariants());
        EXPECT_TRUE(messages.empty()) << messages.front();
        if (::testing::Test::HasFailure() && ++rowsAfterFailure > kMaxReportedRows) return;
    }
}

}  // namespace zorvan::testing
