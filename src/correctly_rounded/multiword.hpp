// The multi-word layer under the accurate paths of the correctly rounded pow and cos: fixed-point
// numbers of many 32-bit words, their arithmetic, bit access into arrays of words, and the
// rounding of a fixed-point value whose error is bounded in units of its last bit.
//
// A MultiWord of n words is a two's complement integer of 32 n bits, least significant word first,
// that stands for that integer times 2^(-32 (n - 1)): one word of integer part, n - 1 of fraction.
// Its unit in the last place ("ulp" in the accurate paths' proofs) is 2^(-32 (n - 1)). Every
// operation truncates towards zero, so each errs by less than one ulp unless its contract says it
// is exact; callers keep every value below 2^30 in magnitude, so that nothing overflows.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "correctly_rounded/exact_arithmetic.hpp"
#include "correctly_rounded/hardware.hpp"

namespace correctly_rounded_internal {

// The precisions the accurate paths try in turn after their first phase of 128 bits, in words:
// 256, 512 and 1152 bits of fraction. Each level is tried only when the one before could not
// decide the rounding.
inline constexpr std::array<int, 3> ACCURATE_LEVELS = {9, 17, 37};
inline constexpr int MAX_WORDS = ACCURATE_LEVELS.back();

constexpr int fraction_bits_of(int words) { return 32 * (words - 1); }

struct MultiWord {
    int words;
    std::uint32_t w[MAX_WORDS];
};

inline MultiWord multiword_zero(int words) {
    MultiWord r{};
    r.words = words;
    return r;
}

inline bool is_negative(const MultiWord& a) { return (a.w[a.words - 1] >> 31) != 0; }

inline bool is_zero(const MultiWord& a) {
    for (int i = 0; i < a.words; ++i) {
        if (a.w[i] != 0) {
            return false;
        }
    }
    return true;
}

// a + b, exactly.
inline MultiWord add(const MultiWord& a, const MultiWord& b) {
    MultiWord r = multiword_zero(a.words);
    std::uint64_t carry = 0;
    for (int i = 0; i < a.words; ++i) {
        const std::uint64_t t = std::uint64_t{a.w[i]} + b.w[i] + carry;
        r.w[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return r;
}

// -a, exactly.
inline MultiWord negate(const MultiWord& a) {
    MultiWord r = multiword_zero(a.words);
    std::uint64_t carry = 1;
    for (int i = 0; i < a.words; ++i) {
        const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~a.w[i])} + carry;
        r.w[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return r;
}

// a - b, exactly.
inline MultiWord subtract(const MultiWord& a, const MultiWord& b) { return add(a, negate(b)); }

// |a|, exactly.
inline MultiWord absolute(const MultiWord& a) { return is_negative(a) ? negate(a) : a; }

// The integer m, exactly.
inline MultiWord multiword_from_integer(int words, std::int64_t m) {
    MultiWord r = multiword_zero(words);
    const std::uint64_t magnitude =
        m < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
    r.w[words - 1] = static_cast<std::uint32_t>(magnitude);
    return m < 0 ? negate(r) : r;
}

// The 64 bits [position, position + 64) of the little-endian array of count 32-bit words; bits
// outside the array read as zeros, so position may be negative or run past the end.
inline std::uint64_t bits_at(const std::uint32_t* words, int count, int position) {
    const int word = position >= 0 ? position / 32 : -((31 - position) / 32);
    const int offset = position - 32 * word;
    const auto at = [&](int i) {
        return i >= 0 && i < count ? std::uint64_t{words[i]} : std::uint64_t{0};
    };
    const std::uint64_t low = at(word) | (at(word + 1) << 32);
    return offset == 0 ? low : (low >> offset) | (at(word + 2) << (64 - offset));
}

// a b 2^e for a, b < 2^64, negated when negative is set, truncated towards zero.
inline MultiWord multiword_from_product(int words, std::uint64_t a, std::uint64_t b, int e,
                                        bool negative) {
    // The 128-bit product in four words.
    const correctly_rounded_hardware::Product product =
        correctly_rounded_hardware::multiply_64(a, b);
    const std::uint32_t p[4] = {
        static_cast<std::uint32_t>(product.lo), static_cast<std::uint32_t>(product.lo >> 32),
        static_cast<std::uint32_t>(product.hi), static_cast<std::uint32_t>(product.hi >> 32)};
    // Bit j of p weighs 2^(j + e), bit i of the result 2^(i - fraction bits): result bit i is
    // product bit i - shift.
    const int shift = e + fraction_bits_of(words);
    MultiWord r = multiword_zero(words);
    for (int i = 0; i < words; ++i) {
        const int position = 32 * i - shift;
        r.w[i] = position > -64 && position < 128
                     ? static_cast<std::uint32_t>(bits_at(p, 4, position))
                     : 0;
    }
    return negative ? negate(r) : r;
}

// A finite double, truncated towards zero.
inline MultiWord multiword_from_double(int words, double d) {
    if (d == 0) {
        return multiword_zero(words);
    }
    const auto [X, F] = significand_of(d);
    return multiword_from_product(words, X, 1, F, d < 0);
}

// integer + the binary fraction whose words, most significant first, are fraction[0 ..
// words - 2] (a table of pi/2 or log 2), exactly.
inline MultiWord multiword_from_table(int words, std::uint32_t integer,
                                      const std::uint32_t* fraction) {
    MultiWord r = multiword_zero(words);
    r.w[words - 1] = integer;
    for (int i = 0; i < words - 1; ++i) {
        r.w[words - 2 - i] = fraction[i];
    }
    return r;
}

// a b, truncated towards zero: below one ulp from the exact product.
inline MultiWord multiply(const MultiWord& a, const MultiWord& b) {
    const int n = a.words;
    const bool negative = is_negative(a) != is_negative(b);
    const MultiWord x = absolute(a);
    const MultiWord y = absolute(b);
    std::uint32_t p[2 * MAX_WORDS] = {};
    for (int i = 0; i < n; ++i) {
        if (x.w[i] == 0) {
            continue;
        }
        std::uint64_t carry = 0;
        for (int j = 0; j < n; ++j) {
            const std::uint64_t t = std::uint64_t{x.w[i]} * y.w[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + n] = static_cast<std::uint32_t>(carry);
    }
    MultiWord r = multiword_zero(n);
    for (int i = 0; i < n; ++i) {
        r.w[i] = p[i + n - 1];
    }
    return negative ? negate(r) : r;
}

// a m for m < 2^32, exactly while the result stays in range.
inline MultiWord multiply_small(const MultiWord& a, std::uint32_t m) {
    const bool negative = is_negative(a);
    const MultiWord x = absolute(a);
    MultiWord r = multiword_zero(a.words);
    std::uint64_t carry = 0;
    for (int i = 0; i < a.words; ++i) {
        const std::uint64_t t = std::uint64_t{x.w[i]} * m + carry;
        r.w[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return negative ? negate(r) : r;
}

// a / d for 0 < d < 2^32, truncated towards zero.
inline MultiWord divide_small(const MultiWord& a, std::uint32_t d) {
    const bool negative = is_negative(a);
    const MultiWord x = absolute(a);
    MultiWord r = multiword_zero(a.words);
    std::uint64_t remainder = 0;
    for (int i = a.words - 1; i >= 0; --i) {
        const std::uint64_t t = (remainder << 32) | x.w[i];
        r.w[i] = static_cast<std::uint32_t>(t / d);
        remainder = t % d;
    }
    return negative ? negate(r) : r;
}

// a 2^-s for 0 <= s < 32, truncated towards zero.
inline MultiWord shift_right(const MultiWord& a, int s) {
    if (s == 0) {
        return a;
    }
    const bool negative = is_negative(a);
    const MultiWord x = absolute(a);
    MultiWord r = multiword_zero(a.words);
    for (int i = 0; i < a.words; ++i) {
        const std::uint64_t next = i + 1 < a.words ? x.w[i + 1] : 0;
        r.w[i] = static_cast<std::uint32_t>((x.w[i] >> s) | (next << (32 - s)));
    }
    return negative ? negate(r) : r;
}

// a to within 2^-52 of itself, from its three leading words: enough to choose a nearby integer.
inline double approximate(const MultiWord& a) {
    const MultiWord x = absolute(a);
    double v = 0;
    for (int i = 0; i < 3 && i < a.words; ++i) {
        v += static_cast<double>(x.w[a.words - 1 - i]) * power_of_two(-32 * i);
    }
    return is_negative(a) ? -v : v;
}

// Below this many bits between the result's last place and v's last bit, an error of up to 2^64
// ulps could reach the rounding position: round_multiword then declines unless the error is 0. The
// two bits beyond the 64 keep the remainder's comparison with half the last place, in the two
// lowest words, clear of the error.
inline constexpr int ROUND_MULTIWORD_ERROR_BITS_BOUND = 64;
inline constexpr int ROUND_MULTIWORD_BITS_MARGIN = ROUND_MULTIWORD_ERROR_BITS_BOUND + 2;

// RN(v 2^k) for a fixed-point v >= 0 that lies within `error` ulps of the exact value: true with
// the result when every value within the error rounds to the same double, false otherwise. With
// an error of 0, v is taken as exact and the result is always decided, a tie going to the even
// neighbour as IEEE 754 rounds it; that is the last resort of the accurate paths.
//
// Preconditions: error < 2^64; v < 2^30; v 2^k >= 2^-1076 unless v = 0 (the accurate paths'
// values are above 2^-1076), which keeps the bit below the last place inside v's words.
//
// Bit i of v weighs 2^(i - fraction bits + k). The result's last place weighs 2^q, q = max(E - 52,
// -1074) for v 2^k in [2^E, 2^(E+1)). The boundaries of rounding are the midpoints between
// doubles only, so the rounding is certain when the remainder below the last place is farther
// than the error from half of it, 2^(q-1).
inline bool round_multiword(const MultiWord& v, int k, std::uint64_t error, double& result) {
    const int n = v.words;
    int top = -1;  // the position of v's leading one
    for (int i = n - 1; i >= 0 && top < 0; --i) {
        if (v.w[i] != 0) {
            top = 32 * i + 31 - leading_zeros(std::uint64_t{v.w[i]} << 32);
        }
    }
    if (top < 0) {
        // v = 0: exactly 0 only when there is no error, and otherwise of unknown size.
        result = 0.0;
        return error == 0;
    }
    const int fraction_bits = fraction_bits_of(n);
    const int leading = top - fraction_bits + k;
    const int last_place = leading - 52 > -1074 ? leading - 52 : -1074;
    const int at = last_place - k + fraction_bits;  // the bit of v that weighs 2^last_place
    if (at < ROUND_MULTIWORD_BITS_MARGIN && error != 0) {
        return false;
    }
    if (leading > 1023) {
        // v 2^k >= 2^1024, and the error, below 2^-64 of the last place, cannot bring it under.
        result = HUGE_VAL;
        return true;
    }
    if (at <= 0) {
        // No bits of v below the result's last place: v < 2^53 is an integer, and v 2^k is
        // exactly v 2^(k - fraction bits), which is at least 2^last_place.
        result = static_cast<double>(bits_at(v.w, n, 0)) * power_of_two(k - fraction_bits);
        return true;
    }
    const std::uint64_t quotient = at > top ? 0 : bits_at(v.w, n, at);
    // The remainder below bit `at` against half of the last place, both exact multi-word numbers:
    // decided when they differ by more than the error.
    MultiWord remainder = v;
    for (int i = 0; i < n; ++i) {
        const int low = 32 * i;
        if (low >= at) {
            remainder.w[i] = 0;
        } else if (low + 32 > at) {
            remainder.w[i] &= (std::uint32_t{1} << (at - low)) - 1;
        }
    }
    MultiWord half = multiword_zero(n);
    half.w[(at - 1) / 32] = std::uint32_t{1} << ((at - 1) % 32);
    const MultiWord difference = subtract(remainder, half);
    const MultiWord distance = absolute(difference);
    // distance > error, with the error in the two lowest words.
    bool far = false;
    for (int i = 2; i < n; ++i) {
        far = far || distance.w[i] != 0;
    }
    const std::uint64_t low_distance =
        std::uint64_t{distance.w[0]} | (std::uint64_t{distance.w[1]} << 32);
    std::uint64_t rounded = quotient + (is_negative(difference) ? 0 : 1);
    if (!far && low_distance <= error) {
        if (error != 0) {
            return false;
        }
        rounded = quotient + (quotient & 1);  // exactly on the midpoint: to even
    }
    // rounded <= 2^53, so the product is exact but where it overflows to infinity, as it must.
    result = static_cast<double>(rounded) * power_of_two(last_place);
    return true;
}

// RN(v 2^k) taking v as exact, ties to even: round_multiword with no error, which always decides.
inline double round_multiword_nearest(const MultiWord& v, int k) {
    double result = 0;
    round_multiword(v, k, 0, result);
    return result;
}

}  // namespace correctly_rounded_internal
