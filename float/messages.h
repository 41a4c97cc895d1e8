// The fixed texts of the messages the float engine shows.
#pragma once

#include <string_view>

namespace zorvan {

// Each text is a view of a string literal, which lives for the whole run, so a view can be kept or
// passed by value without copying characters; inline makes each constant one object shared by
// every source file that includes it.
inline constexpr std::string_view kMsgMisplacedSign = "Misplaced + or - sign";
inline constexpr std::string_view kMsgInvalidCharacter = "Invalid character in number";
// ConvertToExtended shows this when Exponent lies beyond kExtendedExponentLimit in either
// direction, so a number with a very negative Exponent gets it too; v is then 0 and the call
// returns false.
inline constexpr std::string_view kMsgConvertToExtended = "ConvertToExtended ERROR: Number too big";
inline constexpr std::string_view kMsgDivideByZero = "Can't divide by 0";
inline constexpr std::string_view kMsgExpTooBig = "EXP ERROR:  Number too big for TZorvan!";
inline constexpr std::string_view kMsgExponentRange = "Exponent out of range";
inline constexpr std::string_view kMsgSqrtNegative = "Can't take the square root of a negative number";
inline constexpr std::string_view kMsgEvenRootNegative = "Can't take an even root of a negative number";
inline constexpr std::string_view kMsgRootOrder = "Root order must be at least 1";
inline constexpr std::string_view kMsgPrecision = "Precision must be at least 1";
// Followed by the largest precision accepted (kMaxPrecision).
inline constexpr std::string_view kMsgPrecisionTooLargePrefix = "Precision must be at most ";
inline constexpr std::string_view kMsgLogNonPositive = "Can't take the log of a number <= 0";
inline constexpr std::string_view kMsgNegativePower = "Can't raise a negative number to a non-integer power";

}  // namespace zorvan
