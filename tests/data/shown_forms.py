"""The two text forms the window shows, for the reference generators beside this file.

A number is given by its sign, its significant digits (value = 0.d1d2...dn * 10^exponent) and
its SigDigits. Normal cuts the digits to SigDigits and prints "****" when |exponent| exceeds
SigDigits; Scientific cuts them to SigDigits + 1. Both drop trailing fraction zeros but one.
"""


def strip_fraction_zeros(text):
    """'1.2500' -> '1.25', '3.000' -> '3.0'; a text without a point is left as it is."""
    if '.' not in text:
        return text
    head, frac = text.split('.')
    return head + '.' + (frac.rstrip('0') or '0')


def normal_text(negative, digits, exponent, sig):
    d = digits[:sig]
    if max(len(d), abs(exponent)) > sig:
        return '****'
    if 0 < exponent < len(d):
        d = d[:exponent] + '.' + d[exponent:]
    elif exponent > len(d):
        d = d + '0' * (exponent - len(d))
    elif exponent <= 0:
        d = '0.' + '0' * (-exponent) + d
    return strip_fraction_zeros(('-' if negative else '') + d)


def scientific_text(negative, digits, exponent, sig):
    """The mantissa text and the exponent text of the Scientific form of a non-zero number."""
    d = digits[:sig + 1]
    mant = strip_fraction_zeros(('-' if negative else '') + d[0] + '.' + (d[1:] or '0'))
    return mant, str(exponent - 1)
