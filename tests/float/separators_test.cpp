// Tests that the regional separators shape only the texts a user types and reads, never a result.
#include <functional>
#include <string>
#include <vector>

#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Make;
using testing::Scientific;

class SeparatorsTest : public testing::EngineTest {};

struct TTextOp {
    const char* name;
    const char* x;
    std::function<void(TZorvan&, int32_t)> run;
};

// Operations whose internals convert values: the 80-bit start values of every Newton iteration
// (Assign from an 80-bit float), the constants of the exponential's reduction, the logarithms.
const std::vector<TTextOp>& TextOps() {
    static const std::vector<TTextOp> ops = {
        {"Sqrt", "2", [](TZorvan& x, int32_t p) { x.Sqrt(p); }},
        {"Reciprocal", "3", [](TZorvan& x, int32_t p) { x.Reciprocal(p); }},
        {"Divide", "1", [](TZorvan& x, int32_t p) { x.Divide(Make("3"), p); }},
        {"NRoot", "10", [](TZorvan& x, int32_t p) { x.NRoot(3, p); }},
        {"Exp", "1", [](TZorvan& x, int32_t p) { x.Exp(p); }},
        {"Exp-", "-2.5", [](TZorvan& x, int32_t p) { x.Exp(p); }},
        {"Log", "2", [](TZorvan& x, int32_t p) { x.Log(p); }},
        {"Log10", "3", [](TZorvan& x, int32_t p) { x.Log10(p); }},
        {"Power", "2",
         [](TZorvan& x, int32_t p) {
             TZorvan half;
             half.AssignHalf();
             x.Power(half, p);
         }},
        {"Pi", "0", [](TZorvan& x, int32_t p) { x.ComputePi(p); }},
    };
    return ops;
}

// s with its '.' written as `decimal`.
std::string WithSeparator(std::string s, char decimal) {
    for (char& c : s)
        if (c == '.') c = decimal;
    return s;
}

// With any pair of separators a user may have (also letters and marks no number uses), every
// operation gives the digits it gives with '.' and ',', and no message: internal values are
// never written as text with the regional separator and read back.
TEST_F(SeparatorsTest, InternalConversionsIgnoreTheRegionalSeparators) {
    struct TPair {
        char decimal;
        char thousands;
    };
    for (const TTextOp& op : TextOps()) {
        for (int32_t p : {2, 30, 200}) {
            SetRegionalSeparators('.', ',');
            TZorvan reference = Make(op.x, p);
            op.run(reference, p);
            const std::string expected = Scientific(reference);
            for (const TPair pair : {TPair{',', '.'}, TPair{'x', ' '}, TPair{'\'', '_'}, TPair{'.', 'Q'}}) {
                SCOPED_TRACE(std::string(op.name) + " p=" + std::to_string(p) + " decimal '" + pair.decimal +
                             "'");
                SetRegionalSeparators(pair.decimal, pair.thousands);
                TZorvan x = Make(WithSeparator(op.x, pair.decimal), p);
                op.run(x, p);
                EXPECT_EQ(Scientific(x), WithSeparator(expected, pair.decimal));
            }
        }
    }
    SetRegionalSeparators('.', ',');
    EXPECT_TRUE(Messages().empty());
}

// Assign from an 80-bit float reads its text with '.', whatever the regional decimal separator.
TEST_F(SeparatorsTest, AssignFromExtendedIsIndependentOfTheSeparator) {
    SetRegionalSeparators('x', ' ');
    TZorvan x(30);
    x.Assign(2.5L);
    SetRegionalSeparators('.', ',');
    EXPECT_EQ(Scientific(x), "2.5 E 0");
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zorvan
