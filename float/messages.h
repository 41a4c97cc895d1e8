// The messages the float engine shows: their identifiers, their fixed texts, and the call that shows one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "float/constants.h"
#include "platform/message_box.h"

namespace zorvan {

inline constexpr std::string_view kMsgMisplacedSign = "Misplaced + or - sign";
inline constexpr std::string_view kMsgInvalidCharacter = "Invalid character in number";
inline constexpr std::string_view kMsgConvertToExtended = "ConvertToExtended ERROR: Number too big";
inline constexpr std::string_view kMsgDivideByZero = "Can't divide by 0";
inline constexpr std::string_view kMsgExpTooBig = "EXP ERROR:  Number too big for TZorvan!";
inline constexpr std::string_view kMsgExponentRange = "Exponent out of range";
inline constexpr std::string_view kMsgSqrtNegative = "Can't take the square root of a negative number";
inline constexpr std::string_view kMsgEvenRootNegative = "Can't take an even root of a negative number";
inline constexpr std::string_view kMsgRootOrder = "Root order must be at least 1";
inline constexpr std::string_view kMsgPrecision = "Precision must be at least 1";
inline constexpr std::string_view kMsgPrecisionTooLarge = "Precision must be at most 10000000";
inline constexpr std::string_view kMsgLogNonPositive = "Can't take the log of a number <= 0";
inline constexpr std::string_view kMsgNegativePower = "Can't raise a negative number to a non-integer power";

static_assert(kMaxPrecision == 10000000, "kMsgPrecisionTooLarge names the largest precision accepted");

// Names each message the float engine shows. The value travels beside the text to the installed
// handler (the code of TMessage, platform/message_box.h), so a layer above tells messages apart by
// identifier, never by comparing texts. 0 is left to messages without an identifier (those of the
// integer layer); End follows the last identifier.
enum class TMessageId : int {
    MisplacedSign = 1,
    InvalidCharacter,
    ConvertToExtended,
    DivideByZero,
    ExpTooBig,
    ExponentRange,
    SqrtNegative,
    EvenRootNegative,
    RootOrder,
    Precision,
    PrecisionTooLarge,
    LogNonPositive,
    NegativePower,
    End
};

// The number of identifiers, 1 .. kMessageIdCount.
inline constexpr std::size_t kMessageIdCount = static_cast<std::size_t>(TMessageId::End) - 1;

struct TMessageText {
    TMessageId id;
    std::string_view text;
};

// The text of every identifier, in the order of the identifiers. An identifier added without its
// text leaves a trailing entry empty, which the check below refuses at compile time.
inline constexpr std::array<TMessageText, kMessageIdCount> kMessageTexts{{
    {TMessageId::MisplacedSign, kMsgMisplacedSign},
    {TMessageId::InvalidCharacter, kMsgInvalidCharacter},
    {TMessageId::ConvertToExtended, kMsgConvertToExtended},
    {TMessageId::DivideByZero, kMsgDivideByZero},
    {TMessageId::ExpTooBig, kMsgExpTooBig},
    {TMessageId::ExponentRange, kMsgExponentRange},
    {TMessageId::SqrtNegative, kMsgSqrtNegative},
    {TMessageId::EvenRootNegative, kMsgEvenRootNegative},
    {TMessageId::RootOrder, kMsgRootOrder},
    {TMessageId::Precision, kMsgPrecision},
    {TMessageId::PrecisionTooLarge, kMsgPrecisionTooLarge},
    {TMessageId::LogNonPositive, kMsgLogNonPositive},
    {TMessageId::NegativePower, kMsgNegativePower},
}};

namespace messages_detail {

constexpr bool EveryIdHasItsText() {
    for (std::size_t i = 0; i < kMessageTexts.size(); ++i) {
        if (static_cast<std::size_t>(kMessageTexts[i].id) != i + 1 || kMessageTexts[i].text.empty())
            return false;
    }
    return true;
}

}  // namespace messages_detail

static_assert(messages_detail::EveryIdHasItsText(),
              "kMessageTexts holds one text per identifier, in their order");

// The identifier's text; id lies in 1 .. kMessageIdCount.
constexpr std::string_view MessageText(TMessageId id) {
    return kMessageTexts[static_cast<std::size_t>(id) - 1].text;
}

// Shows the message id names, its identifier beside its text.
inline void ShowMessage(TMessageId id) { ShowMessage(MessageText(id), static_cast<int>(id)); }

}  // namespace zorvan
