// The two algorithms of the signed sum behind TZorvan::Add and Subtract, for the tests to call directly.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace add_detail {

// Both leave what AddSigned (float/add_signed.h) and the rule of Add in float/zorvan.h say.
//
// s := s + sign * x in local words, for non-zero base-1000000 mantissas of at most
// kWordSumMaxLimbs limbs neither of which is dropped, whose aligned digits reach at most
// kWordSumMaxDigits and whose sum's Exponent cannot leave the range. Otherwise false, s unchanged.
bool WordSum(TZorvan& s, const TZorvan& x, int32_t sign);
// s := s + sign * x for every s and x: the early exits, then the aligned sum of the mantissas.
bool GeneralSum(TZorvan& s, const TZorvan& x, int32_t sign);

}  // namespace add_detail
}  // namespace zorvan
