// What peer_bench shares with its Boost part: the operands of one digit count and the Boost cells.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvan_peer {

// The operands of one digit count, as decimal texts.
struct TOperands {
    int32_t digits = 0;
    std::string a, b, x, y;
};

// One Boost cell: the operands read once at the type's precision, the result in a variable made once.
class TBoostCell {
public:
    virtual ~TBoostCell() = default;
    // The timed call, or nullptr for an operation this peer does not provide.
    virtual std::function<void()> Call() = 0;
    // Why this peer does not provide the operation at this size ("" when it does).
    virtual std::string Missing() const = 0;
    // The result of the latest call, in scientific notation with `digits` significant digits.
    virtual std::string Result(int32_t digits) const = 0;
};

// The digit counts cpp_dec_float is compiled at here (its digits are a template parameter).
const std::vector<int32_t>& BoostDigits();

// The version of the Boost headers, as "1_74".
std::string BoostVersion();

// The cell of one operation at one of BoostDigits(), or nullptr at another digit count.
std::unique_ptr<TBoostCell> MakeBoostCell(const TOperands& o, const std::string& op);

}  // namespace zorvan_peer
