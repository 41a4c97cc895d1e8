"""The number model of the cross-check: text in and out, the digit-exact operations, true values.

Used by scripts/xcheck.py (see there). Numbers are (sign, mantissa, Exponent, SigDigits) with the
value sign * 0.d1d2...dm * 10^Exponent; the operations follow the digit rules of the engine's
algorithms, the references give a true value's leading digits from exact integer arithmetic or
from mpmath at raised precision.
"""

import sys

import mpmath
from mpmath import mp, mpf

sys.set_int_max_str_digits(0)

INT32_MIN = -2**31
INT32_MAX = 2**31 - 1
LIMB_DIGITS = 6          # digits per limb of the run's base 1000000
CUT_EXTRA = 16           # extra digits of the product cutting rule
EXP_LIMIT_C = '1.44269504089'   # the 12-digit 1/ln 2 of Exp's reduction
INITIAL_FIELDS = {'x_normal': 'xxx', 'x_scientific': 'xxx', 'y_normal': 'xxx',
                  'y_scientific': 'xxx', 'result_normal': '', 'result_scientific': ''}
KINDS = [0, 0, 0, 0, 2, 2, 1, 1, 1, 0, 0, 2, 2, 2, 3, 1, 1, 1, 1, 1]
ROW_NAMES = ['add', 'sub', 'mul', 'div', 'square', 'sqrt', 'recip', 'intpower', 'nroot',
             'compare', 'power', 'log', 'log10', 'exp', 'pi', 'roundtoprec', 'round', 'trunc',
             'floor', 'ceiling', 'blank']

MSG_MISPLACED = 'Misplaced + or - sign'
MSG_INVALID = 'Invalid character in number'
MSG_DIV0 = "Can't divide by 0"
MSG_EXP = 'EXP ERROR:  Number too big for TZorvan!'
MSG_RANGE = 'Exponent out of range'
MSG_SQRT_NEG = "Can't take the square root of a negative number"
MSG_EVEN_NEG = "Can't take an even root of a negative number"
MSG_ORDER = 'Root order must be at least 1'
MSG_PREC = 'Precision must be at least 1'
MAX_PRECISION = 10000000
MSG_PREC_MAX = 'Precision must be at most %d' % MAX_PRECISION
MSG_LOG = "Can't take the log of a number <= 0"
MSG_NEG_POW = "Can't raise a negative number to a non-integer power"


class ConvertError(Exception):
    """The platform's failed text-to-integer conversion."""


class RangeError(Exception):
    """An operation whose result exponent leaves the signed 32-bit range."""


def str_to_int(text):
    i = 0
    while i < len(text) and (text[i] == ' ' or '\t' <= text[i] <= '\r'):
        i += 1
    body = text[i:]
    sign = 1
    if body[:1] in ('+', '-'):
        sign = -1 if body[0] == '-' else 1
        body = body[1:]
    if not body or not all('0' <= c <= '9' for c in body):
        raise ConvertError("'%s' is not a valid integer value" % text)
    v = sign * int(body)
    if not INT32_MIN <= v <= INT32_MAX:
        raise ConvertError("'%s' is not a valid integer value" % text)
    return v


def ndig(m):
    return len(str(m)) if m else 0


# ---------------------------------------------------------------------------------------------
# The number model: value = sign * 0.d1d2...dm * 10^E with m = digits of the mantissa `mant`.
class Num:
    __slots__ = ('sign', 'mant', 'E', 'S')

    def __init__(self, sign=0, mant=0, E=0, S=16):
        self.sign, self.mant, self.E, self.S = (sign if mant else 0), mant, E, S

    def copy(self):
        return Num(self.sign, self.mant, self.E, self.S)

    def zero(self):
        return self.mant == 0

    def exact_parts(self):
        """(signed integer M, k) with value M * 10^k."""
        return self.sign * self.mant, self.E - ndig(self.mant)

    def to_mpf(self):
        M, k = self.exact_parts()
        with mp.workdps(max(mp.dps, ndig(abs(M)) + 20)):
            return mpf(M) * mpf(10) ** k if M else mpf(0)


def check_range(E):
    if not INT32_MIN <= E <= INT32_MAX:
        raise RangeError()
    return E


def parse(text, S, dec='.', thou=','):
    """ParseNumber: returns (Num, messages); raises ConvertError for an unreadable exponent."""
    msgs = []
    E = 0
    digits = []
    exptext = ''
    after_sep = in_exp = neg = False
    s = text.replace(' ', '')
    for i, c in enumerate(s):
        if '0' <= c <= '9':
            if in_exp:
                exptext += c
            else:
                digits.append(c)
                if after_sep:
                    E -= 1
        elif c in 'Ee':
            in_exp = True
        elif c in '+-':
            if i == 0:
                neg = neg or c == '-'
            elif s[i - 1] in 'Ee':
                if c == '-':
                    exptext = '-'
            else:
                msgs.append(MSG_MISPLACED)
                break
        elif c == dec:
            after_sep = True
        elif c == thou:
            continue
        else:
            msgs.append(MSG_INVALID)
            break
    if exptext:
        try:
            E += str_to_int(exptext)
        except ConvertError as e:
            e.messages = msgs
            raise
    d = ''.join(digits).lstrip('0')
    E += len(d)
    if not INT32_MIN <= E <= INT32_MAX:
        msgs.append(MSG_RANGE)
        return Num(0, 0, None, S), msgs      # E None: a zero whose exponent is not pinned
    return Num(-1 if neg else 1, int(d) if d else 0, E, S), msgs


def strip_frac_zeros(t, dec):
    if dec in t:
        while t.endswith('0') and len(t) - t.index(dec) > 2:
            t = t[:-1]
    return t


def to_string(n, sci, dec='.'):
    D = str(n.mant) if n.mant else '0'
    S = n.S
    if sci:
        if len(D) > S + 1:
            D = D[:S + 1]
        if n.mant == 0:
            return '0' + dec + '0 E 0'
        t = ('-' if n.sign < 0 else '') + D[0]
        rest = D[1:] or '0'
        t = strip_frac_zeros(t + dec + rest, dec)
        return t + ' E ' + str(n.E - 1)
    if len(D) > S:
        D = D[:S]
    if max(len(D), abs(n.E)) > S:
        return '****'
    e = n.E
    if 0 < e < len(D):
        D = D[:e] + dec + D[e:]
    elif e > len(D):
        D = D + '0' * (e - len(D))
    elif e <= 0:
        D = '0' + dec + '0' * (-e) + D
    t = ('-' if n.sign < 0 else '') + D
    return strip_frac_zeros(t, dec)


def zero_texts(n, sci, dec='.'):
    """Texts of a zero whose exponent is not pinned down."""
    if sci:
        return {'0' + dec + '0 E 0'}
    return {'0', '0' + dec + '0'}


# ---------------------------------------------------------------------------------------------
# Emulation of the digit-exact operations.
def frac_digits(n):
    return ndig(n.mant) - n.E


def add(s, x):
    """s.Add(x); zero operands skip the early exits: a zero x changes nothing, a zero s takes x."""
    if x.zero():
        return s.copy()
    if s.zero():
        return Num(x.sign, x.mant, x.E, s.S)
    if s.E - s.S > x.E:
        return s.copy()
    if s.E < x.E - x.S:
        return Num(x.sign, x.mant, x.E, s.S)
    fs, fx = frac_digits(s), frac_digits(x)
    f = max(fs, fx)
    a = s.sign * s.mant * 10 ** (f - fs)
    b = x.sign * x.mant * 10 ** (f - fx)
    t = a + b
    E = ndig(abs(t)) - f
    check_range(E)
    return Num((t > 0) - (t < 0), abs(t), E, s.S)


def neg(x):
    return Num(-x.sign, x.mant, x.E, x.S)


def multiply_cut(s, x, cut_s, S_result):
    if s.zero() or x.zero():
        return Num(0, 0, 1, S_result)
    p = s.mant * x.mant
    c = ndig(p)
    E = check_range(s.E + x.E + c - ndig(s.mant) - ndig(x.mant))
    excess = c - CUT_EXTRA - LIMB_DIGITS - 2 * cut_s
    if excess > 0:
        p //= 10 ** (LIMB_DIGITS * (excess // LIMB_DIGITS))
    return Num(s.sign * x.sign, p, E, S_result)


def inc_kept(kept, nkept, E):
    """IncLastDigit on a mantissa that holds exactly the nkept leading digits `kept`."""
    k2 = kept + 1
    if ndig(k2) > nkept:
        E = check_range(E + 1)
        if nkept % LIMB_DIGITS == 0:
            k2 = 10 ** (nkept - 1)        # every limb was Base - 1: one and zeros, same length
    return k2, E


def round_to_prec(x, n):
    if n < 1 or n > MAX_PRECISION:
        return None   # message
    r = x.copy()
    if n > r.S:
        r.S = n
    t = max(ndig(r.mant), 1)
    if t <= n:
        return r
    k = t - n
    kept = r.mant // 10 ** k
    up = (r.mant // 10 ** (k - 1)) % 10 >= 5
    if up:
        kept, r.E = inc_kept(kept, n, r.E)
    r.mant = kept
    return r


def trunc_like(x, a, mode):
    """Trunc (mode 0), Floor (-1), Ceiling (+1) at position a."""
    m = ndig(x.mant)
    s = x.E + a
    k = m - s
    if k <= 0:
        return x.copy()
    away = x.sign != 0 and mode == x.sign
    if s <= 0:
        if away:
            return Num(x.sign, 1, check_range(1 - a), x.S)
        return Num(0, 0, 1, x.S)
    kept = x.mant // 10 ** k
    dropped = x.mant % 10 ** k
    E = x.E
    if away and dropped:
        kept, E = inc_kept(kept, s, E)
    return Num(x.sign, kept, E, x.S)


def round_at(x, a):
    if x.zero():
        return trunc_like(x, a, 0)
    hE = -a
    if hE > INT32_MAX:
        return Num(0, 0, 1, x.S)    # half a unit above every number: the result is zero
    h = Num(x.sign, 5, hE, 16)
    return trunc_like(add(x, h), a, 0)


def compare(x, y):
    if x.sign != y.sign:
        return 1 if x.sign > y.sign else -1
    if x.sign == 0:
        return 0
    if x.E != y.E:
        c = 1 if x.E > y.E else -1
    else:
        a, b = str(x.mant), str(y.mant)
        L = max(len(a), len(b))
        a, b = a.ljust(L, '0'), b.ljust(L, '0')
        c = (a > b) - (a < b)
    return c * x.sign


# ---------------------------------------------------------------------------------------------
# References: the true value's leading digits, cut.
class Ref:
    """A true value. digits(K) -> (sign, E, D, exact): D the first K digits (cut), E the position of
    the leading digit, exact when no non-zero digit follows D."""

    def digits(self, K):
        raise NotImplementedError


class ZeroRef(Ref):
    def digits(self, K):
        return 0, 1, '', True


class RatRef(Ref):
    """sign * a / b * 10^k, a and b positive integers."""

    def __init__(self, sign, a, b, k):
        self.sign, self.a, self.b, self.k = sign, a, b, k
        e0 = ndig(a) - ndig(b)
        if a * 10 ** max(0, -e0) < b * 10 ** max(0, e0):
            e0 -= 1
        self.e0 = e0 + 1      # 10^(e0-1) <= a/b < 10^e0

    def digits(self, K):
        sh = K - self.e0
        if sh >= 0:
            q, r = divmod(self.a * 10 ** sh, self.b)
        else:
            q, r = divmod(self.a, self.b * 10 ** (-sh))
        return self.sign, self.e0 + self.k, str(q), r == 0


class RootRef(Ref):
    """sign * (M * 10^k)^(1/n), M > 0, for moderate n."""

    def __init__(self, sign, M, k, n):
        q, r = divmod(k, n)
        self.sign, self.A, self.n, self.q = sign, M * 10 ** r, n, q

    def digits(self, K):
        n = self.n
        # (A * 10^(n t))^(1/n) = A^(1/n) * 10^t; choose t so the root has at least K + 1 digits
        t = max(0, K + 2 - ndig(self.A) // n)
        big = self.A * 10 ** (n * t)
        with mp.workdps(max(K, ndig(big) // n) + 30):
            est = int(mpmath.floor(mpmath.root(mpf(big), n)))
        while est ** n > big:
            est -= 1
        while (est + 1) ** n <= big:
            est += 1
        exact = est ** n == big
        s = str(est)
        E = len(s) - t + self.q
        return self.sign, E, s[:K].ljust(K, '0'), exact and s[K:].strip('0') == ''


class MpRef(Ref):
    """A value from mpmath: f() evaluated at mp.dps = K + guard + extra."""

    def __init__(self, f, extra=0):
        self.f, self.extra = f, extra

    def digits(self, K):
        # An argument of m digits can put its result as close as about 10^-m to a boundary.
        for guard in (40, 150, 500 + 2 * self.extra):
            with mp.workdps(K + guard + self.extra):
                v = self.f()
                if v == 0:
                    return 0, 1, '', True
                sign = 1 if v > 0 else -1
                v = abs(v)
                E = int(mpmath.floor(mpmath.log10(v))) + 1
                s = v * mpf(10) ** (K - E)
                if s >= mpf(10) ** K:
                    E += 1
                    s /= 10
                elif s < mpf(10) ** (K - 1):
                    E -= 1
                    s *= 10
                N = int(mpmath.floor(s))
                fr = s - N
                tol = mpf(10) ** (-(guard - 15))
                if tol < fr < 1 - tol:
                    return sign, E, str(N), False
                up = fr >= 1 - tol
        # Hundreds of nines or zeros after the K-th digit: the value is the short decimal itself.
        if up:
            N += 1
            if N == 10 ** K:
                E += 1
                N //= 10
        return sign, E, str(N), True


# ---------------------------------------------------------------------------------------------
# Expected texts.
def texts_of(sign, E, D, exact, S, kind, p=None, dec='.'):
    """Acceptable (normal, scientific) texts for a true value given by its cut digits.
    kind 'cut': the display cuts the true value; kind 'round': rounded to p digits first."""
    if sign == 0:
        return zero_texts(None, False, dec), zero_texts(None, True, dec)
    if kind == 'round':
        kept = int(D[:p])
        exact = True
        if D[p] >= '5':
            kept += 1
            if ndig(kept) > p:
                E += 1
        D = str(kept)
    out = []
    for sci in (False, True):
        K = S + 1 if sci else S
        if exact or len(D) < K:
            ds = D.rstrip('0') or '0'
            lengths = {min(L, max(len(ds), S + 2)) for L in (len(ds), max(len(ds), E), max(len(ds), E + 1))}
            cands = {to_string(Num(sign, int(ds.ljust(L, '0')), E, S), sci, dec) for L in lengths}
        else:
            cands = {to_string(Num(sign, int(D[:K]), E, S), sci, dec)}
        out.append(cands)
    return out[0], out[1]


def ref_texts(ref, S, kind, p=None, dec='.'):
    K = (p + 1) if kind == 'round' else S + 1
    sign, E, D, exact = ref.digits(K)
    if kind == 'round' and sign and D[:p] == '9' * p and D[p] >= '5':
        check_range(E + 1)
    check_range(E)
    return texts_of(sign, E, D, exact, S, kind, p, dec)


def near_boundary(ref, K):
    """How many nines or zeros follow the K-th true digit (for the report)."""
    sign, E, D, exact = ref.digits(K + 30)
    tail = D[K:]
    z = len(tail) - len(tail.lstrip('0'))
    n = len(tail) - len(tail.lstrip('9'))
    return max(z, n)


# ---------------------------------------------------------------------------------------------
# Reference values of the approximate operations.
def mp_extra(*nums):
    e = 0
    for n in nums:
        e += ndig(n.mant) + len(str(abs(n.E)))
    return e


def ref_div(x, y):
    Mx, kx = x.exact_parts()
    My, ky = y.exact_parts()
    return RatRef((1 if Mx > 0 else -1) * (1 if My > 0 else -1), abs(Mx), abs(My), kx - ky)


def ref_intpower(x, n):
    M, k = x.exact_parts()
    s = -1 if (M < 0 and n % 2) else 1
    M = abs(M)
    if n == 0:
        return RatRef(1, 1, 1, 0)
    if ndig(M) * abs(n) <= 60000:
        while M % 10 == 0:
            M //= 10
            k += 1
        if n > 0:
            return RatRef(s, M ** n, 1, k * n)
        return RatRef(s, 1, M ** (-n), k * n)
    xv = x

    def f():
        return mpmath.power(abs(xv.to_mpf()), n) * s
    return MpRef(f, mp_extra(x) + len(str(abs(n))) + 10)


def ref_root(x, n):
    M, k = x.exact_parts()
    s = -1 if M < 0 else 1
    if n <= 60:
        return RootRef(s, abs(M), k, n)
    xv = x
    return MpRef(lambda: s * mpmath.root(abs(xv.to_mpf()), n), mp_extra(x))


def ref_log(x):
    xv = x
    return MpRef(lambda: mpmath.log(xv.to_mpf()), 2 * mp_extra(x))


def ref_log10(x):
    M, k = x.exact_parts()
    if abs(M) == 10 ** (ndig(abs(M)) - 1):      # a power of ten: an exact whole number
        e = k + ndig(abs(M)) - 1
        return RatRef((e > 0) - (e < 0), abs(e), 1, 0) if e else ZeroRef()
    xv = x
    return MpRef(lambda: mpmath.log10(xv.to_mpf()), 2 * mp_extra(x))


def ref_exp(x):
    xv = x
    return MpRef(lambda: mpmath.exp(xv.to_mpf()), mp_extra(x) + 12)


def ref_power(x, y):
    xv, yv = x, y
    s = 1
    if x.sign < 0:
        M, k = y.exact_parts()
        whole = k >= 0 or M % 10 ** (-k) == 0
        if whole:
            iv = M * 10 ** k if k >= 0 else M // 10 ** (-k)
            s = -1 if iv % 2 else 1

    def f():
        return s * mpmath.power(abs(xv.to_mpf()), yv.to_mpf())
    return MpRef(f, 2 * mp_extra(x, y) + 20)


def exp_k(x, p):
    """Exp's reduction count k (None when Exp must refuse the argument)."""
    q = p + 8   # the reduction works at p + 8 digits whatever the argument's SigDigits
    c = Num(1, int(EXP_LIMIT_C.replace('.', '')), 1, q)
    try:
        r = multiply_cut(Num(x.sign, x.mant, x.E, q), c, q, q)
    except RangeError:
        return None       # x / ln 2 is far beyond any whole k: the Exp message alone
    half = Num(1, 5, 0, 16)
    if r.sign > 0:
        r = trunc_like(add(r, half), 0, -1)
    else:
        r = trunc_like(add(r, neg(half)), 0, 1)
    if r.E > 18 or r.E < 0:
        return None
    M, k = r.exact_parts()
    kk = M * 10 ** k if k >= 0 else M // 10 ** (-k) if M >= 0 else -((-M) // 10 ** (-k))
    if abs(kk) >= 2147483647:
        return None
    with mp.workdps(60 + len(str(abs(x.E)))):
        ln2 = mpmath.log(2)
        rv = x.to_mpf() - kk * ln2
        while rv == 0 or not (mpf('0.1') <= abs(rv) < 1):
            if rv >= 0:
                kk += 1
                rv -= ln2
            else:
                kk -= 1
                rv += ln2
    return kk


def is_whole(y):
    M, k = y.exact_parts()
    return k >= 0 or M % 10 ** (-k) == 0
