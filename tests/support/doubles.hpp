// Doubles as the tests, the sweep, the replay and the benchmark handle them: their bits, the one
// comparison every check uses, their description in failure messages, and the stream of random
// bits that draws arguments. No GoogleTest here, since the sweep and the replay do not link it;
// the GoogleTest tests compare through Bitwise, which prints itself with %a.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline std::uint64_t bits_of(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double from_bits(std::uint64_t b) {
    double x = 0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Whether two doubles are the same result: bit for bit, so that +0 and -0 differ, except that any
// NaN matches any NaN, since neither IEEE 754 nor C fixes a NaN's sign or payload. NaN is read
// from the bits (all ones in the exponent, a nonzero fraction) rather than by comparison, so that
// no compiler option can change the answer.
inline bool same_double(double a, double b) {
    constexpr std::uint64_t MAGNITUDE = ~(std::uint64_t{1} << 63);
    constexpr std::uint64_t INFINITY_BITS = std::uint64_t{0x7FF} << 52;
    const bool a_nan = (bits_of(a) & MAGNITUDE) > INFINITY_BITS;
    const bool b_nan = (bits_of(b) & MAGNITUDE) > INFINITY_BITS;
    return a_nan || b_nan ? a_nan && b_nan : bits_of(a) == bits_of(b);
}

// x in C's %a notation, so that a failure message shows its last bit: 0x1.8p+0, -0x0p+0, inf.
inline std::string hex(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// A double that GoogleTest's EXPECT_EQ compares as same_double does and prints in %a, with the
// decimal beside it for the reader: EXPECT_EQ(Bitwise{actual}, Bitwise{expected}).
struct Bitwise {
    double value;
};

inline bool operator==(Bitwise a, Bitwise b) { return same_double(a.value, b.value); }
inline bool operator!=(Bitwise a, Bitwise b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& out, Bitwise b) {
    char decimal[32];
    std::snprintf(decimal, sizeof decimal, "%.17g", b.value);
    return out << hex(b.value) << " (" << decimal << ")";
}

// splitmix64 (Steele, Lea and Flood): a fixed stream of 64-bit values from any 64-bit state, so
// that a seed fixes every argument drawn from it.
class SplitMix64 {
   public:
    explicit SplitMix64(std::uint64_t state) : state_(state) {}

    // The finalizer, which also spreads a seed built from several values over all 64 bits.
    static constexpr std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15;
        return mix(state_);
    }
    // Uniform in [0, 1), from the top 53 bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    // Uniform between lo and hi.
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }

   private:
    std::uint64_t state_;
};
