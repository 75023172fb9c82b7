// The pieces of the standard library that the browser build adds itself (src/frontend/web/include): floating-point
// from_chars and to_chars, and <coroutine>. Built with emscripten and run under Node by ./scripts/web --test; the
// expected results are what GCC's libstdc++ gives for the same calls, so the desktop and the browser agree.
#include <charconv>
#include <coroutine>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/JsonRecord.h"
#include "engine/Routine.h"

namespace {

// `Check` adds to these two counters, and `main` turns them into the summary and the exit status.
int passed = 0;
int failed = 0;

// A failed check is printed and counted but does not stop the run, so one run reports every
// mismatch.
void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL  %s\n", what.c_str());
    }
}

// The short words match those in the `kParses` table. An unexpected error code becomes "other",
// which no row there expects, so it counts as a failure.
const char* Name(std::errc e) {
    return e == std::errc{}                        ? "ok"
           : e == std::errc::invalid_argument    ? "invalid"
           : e == std::errc::result_out_of_range ? "range"
                                                 : "other";
}

// The same number (bit for bit; any NaN of the same sign) as the %a text, whichever way a library prints it.
bool Same(double v, const char* hex) {
    const double expected = std::strtod(hex, nullptr);
    // NaN payloads are not compared, since libraries may choose them differently; the sign is,
    // which keeps "nan" and "-nan" apart.
    if (std::isnan(expected)) return std::isnan(v) && std::signbit(v) == (hex[0] == '-');
    std::uint64_t a = 0, b = 0;
    // Comparing the bits tells -0 from 0, which `==` would treat as equal. The "-0" row depends on
    // this.
    std::memcpy(&a, &v, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    return a == b;
}

std::string Hex(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%a", v);
    return b;
}

// One input with the results wanted for double and for float. The lengths count the characters
// consumed, and a number out of range is still consumed whole: "1e400" gives "range" with length
// 5. The float's value is written as the double it widens to, so "0.1" has a shorter hex text in
// that column.
struct Parse {
    const char* text;
    const char* doubleResult;
    int doubleLength;
    const char* doubleValue;  // %a of the value afterwards (-7 when left alone)
    const char* floatResult;
    int floatLength;
    const char* floatValue;
};
// Among the edges covered: "1e5x" stops before the x, "1e" falls back to the 1 because its
// exponent has no digits, and "0x10" yields just the 0, as this format knows no hex prefix.
// "4e-320" fits a double as a subnormal but is too small for a float, so its two halves differ.
const Parse kParses[] = {
    {"1.5", "ok", 3, "0x1.8p+0", "ok", 3, "0x1.8p+0"},
    {"0", "ok", 1, "0x0p+0", "ok", 1, "0x0p+0"},
    {"-0", "ok", 2, "-0x0p+0", "ok", 2, "-0x0p+0"},
    {" 1", "invalid", 0, "-0x1.cp+2", "invalid", 0, "-0x1.cp+2"},
    {"+1", "invalid", 0, "-0x1.cp+2", "invalid", 0, "-0x1.cp+2"},
    {"1e", "ok", 1, "0x1p+0", "ok", 1, "0x1p+0"},
    {"1e+", "ok", 1, "0x1p+0", "ok", 1, "0x1p+0"},
    {"1e5x", "ok", 3, "0x1.86ap+16", "ok", 3, "0x1.86ap+16"},
    {"0x10", "ok", 1, "0x0p+0", "ok", 1, "0x0p+0"},
    {".5", "ok", 2, "0x1p-1", "ok", 2, "0x1p-1"},
    {"5.", "ok", 2, "0x1.4p+2", "ok", 2, "0x1.4p+2"},
    {".", "invalid", 0, "-0x1.cp+2", "invalid", 0, "-0x1.cp+2"},
    {"-", "invalid", 0, "-0x1.cp+2", "invalid", 0, "-0x1.cp+2"},
    {"abc", "invalid", 0, "-0x1.cp+2", "invalid", 0, "-0x1.cp+2"},
    {"1e400", "range", 5, "-0x1.cp+2", "range", 5, "-0x1.cp+2"},
    {"-1e400", "range", 6, "-0x1.cp+2", "range", 6, "-0x1.cp+2"},
    {"1e-400", "range", 6, "-0x1.cp+2", "range", 6, "-0x1.cp+2"},
    {"4e-320", "ok", 6, "0x0.0000000001fap-1022", "range", 6, "-0x1.cp+2"},
    {"inf", "ok", 3, "inf", "ok", 3, "inf"},
    {"-Infinity", "ok", 9, "-inf", "ok", 9, "-inf"},
    {"nan", "ok", 3, "nan", "ok", 3, "nan"},
    {"nan(123)", "ok", 8, "nan", "ok", 8, "nan"},
    {"-nan", "ok", 4, "-nan", "ok", 4, "-nan"},
    {"infx", "ok", 3, "inf", "ok", 3, "inf"},
    {"3.4028236e38", "ok", 12, "0x1.ffffff514a7bcp+127", "range", 12, "-0x1.cp+2"},
    {"1e-46", "ok", 5, "0x1.244ce242c5561p-153", "range", 5, "-0x1.cp+2"},
    {"1e-40", "ok", 5, "0x1.16c262777579cp-133", "ok", 5, "0x1.16c2p-133"},
    {"123456789012345678901234567890", "ok", 30, "0x1.8ee90ff6c373ep+96", "ok", 30, "0x1.8ee91p+96"},
    {"0.1", "ok", 3, "0x1.999999999999ap-4", "ok", 3, "0x1.99999ap-4"},
    {"2000", "ok", 4, "0x1.f4p+10", "ok", 4, "0x1.f4p+10"},
    {"99.5", "ok", 4, "0x1.8ep+6", "ok", 4, "0x1.8ep+6"},
    {"1.17549435e-38", "ok", 14, "0x1.fffffff9fdba8p-127", "ok", 14, "0x1p-126"},
    {"7.0e-46", "ok", 7, "0x1.ff868bf4d956ap-151", "range", 7, "-0x1.cp+2"},
    {"00012", "ok", 5, "0x1.8p+3", "ok", 5, "0x1.8p+3"},
    {"1E3", "ok", 3, "0x1.f4p+9", "ok", 3, "0x1.f4p+9"},
    {"1e-5", "ok", 4, "0x1.4f8b588e368f1p-17", "ok", 4, "0x1.4f8b58p-17"},
};

// The float column is made from `value` narrowed to float first, so the smallest double, which
// narrows to zero, is expected as "0" there.
struct Format {
    double value;
    const char* general15;  // to_chars(double, general, 15)
    const char* general7;   // to_chars(float, general, 7)
};
// The general format turns to an exponent once it reaches the precision: 1e15 with 15 digits
// prints as "1e+15", while 100 stays plain. The third value is the float nearest 0.1 held in a
// double, so 15 digits reveal its error and 7 digits hide it.
const Format kFormats[] = {
    {0x0p+0, "0", "0"},
    {0x1.9p+6, "100", "100"},
    {0x1.99999ap-4, "0.100000001490116", "0.1"},
    {0x1.5af1d78b58c4p+66, "1e+20", "1e+20"},
    {0x1.421f5f40d8376p-23, "1.5e-07", "1.5e-07"},
    {-0x1.4p+1, "-2.5", "-2.5"},
    {0x1.e240c9fbe76c9p+16, "123456.789", "123456.8"},
    {0x1.c6bf52634p+49, "1e+15", "1e+15"},
    {0x1.1c37937e08p+53, "1e+16", "1e+16"},
    {0x1.fffffep+127, "3.40282346638529e+38", "3.402823e+38"},
    {0x0.0000000000001p-1022, "4.94065645841247e-324", "0"},
    {0x1p-1, "0.5", "0.5"},
    {0x1.8f999ap+6, "99.9000015258789", "99.9"},
};

void FromChars() {
    for (const Parse& p : kParses) {
        const char* last = p.text + std::strlen(p.text);
        double d = -7;
        // A failed parse must leave the variable untouched. Starting from -7, which no input in
        // the table spells, makes that visible: the failing rows expect -0x1.cp+2, which is -7.
        const auto rd = std::from_chars(p.text, last, d);
        Check(std::string(Name(rd.ec)) == p.doubleResult && rd.ptr - p.text == p.doubleLength &&
                  Same(d, p.doubleValue),
              std::string("from_chars(double) of \"") + p.text + "\": " + Name(rd.ec) + " " +
                  std::to_string(rd.ptr - p.text) + " " + Hex(d));
        // Float is parsed from the text again instead of being narrowed from `d`, because its
        // range limits and rounding are its own.
        float f = -7;
        const auto rf = std::from_chars(p.text, last, f);
        Check(std::string(Name(rf.ec)) == p.floatResult && rf.ptr - p.text == p.floatLength &&
                  Same(static_cast<double>(f), p.floatValue),
              std::string("from_chars(float) of \"") + p.text + "\": " + Name(rf.ec) + " " +
                  std::to_string(rf.ptr - p.text) + " " + Hex(static_cast<double>(f)));
    }
}

void ToChars() {
    for (const Format& f : kFormats) {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, f.value, std::chars_format::general, 15);
        // `to_chars` writes no terminating zero, so the text is taken from the start of the buffer
        // up to the returned pointer.
        Check(std::string(b, r.ptr) == f.general15, "to_chars(" + Hex(f.value) + ", 15) = " + std::string(b, r.ptr));
        const auto s = std::to_chars(b, b + sizeof b, static_cast<float>(f.value), std::chars_format::general, 7);
        Check(std::string(b, s.ptr) == f.general7, "to_chars(float " + Hex(f.value) + ", 7) = " + std::string(b, s.ptr));
    }
    // "1234.5" needs six characters and the buffer has three.
    char tiny[3];
    Check(std::to_chars(tiny, tiny + sizeof tiny, 1234.5, std::chars_format::general, 15).ec == std::errc::value_too_large,
          "to_chars into too small a buffer says so");
    std::string json;
    // Both calls append to the same string, so "100.0" and "0.0" run together as "100.00.0". Whole
    // numbers must keep their ".0".
    td::json::detail::AppendFloat(json, 100.0f);
    td::json::detail::AppendFloat(json, 0.0f);
    Check(json == "100.00.0", "the save files' floats: " + json);
}

// Each stretch between two waits adds one, so `steps` tells how far the body has run. The
// coroutine keeps a reference, so the caller's variable has to outlive it.
td::Routine Counter(int& steps) {
    ++steps;
    co_await td::NextFrame{};
    ++steps;
    co_await td::WaitSeconds{2.5f};
    ++steps;
}

void Coroutines() {
    int steps = 0;
    td::Routine routine = Counter(steps);
    // After `Release` the handle is this function's to manage, which is why it ends with
    // `destroy`.
    td::Routine::Handle h = routine.Release();
    // Calling `Counter` runs none of its body; the first `resume` does.
    Check(steps == 0 && !h.done(), "a routine waits to be started");
    h.resume();
    Check(steps == 1 && h.promise().wait == 0, "it runs to its first wait");
    h.resume();
    Check(steps == 2 && h.promise().wait == 2.5f, "a wait of seconds reaches the promise");
    // Resumed at once, although the wait asked for 2.5 seconds. The promise merely carries the
    // number, and honouring it is up to whoever resumes the routine.
    h.resume();
    // The frame still exists after the body has ended, so `done` may be asked here and the frame
    // is freed by hand below.
    Check(steps == 3 && h.done(), "it ends");
    h.destroy();
}

}  // namespace

int main() {
    FromChars();
    ToChars();
    Coroutines();
    std::printf("web compat: %d passed, %d failed\n", passed, failed);
    // A single failed check makes the exit status 1, so a calling script can tell.
    return failed == 0 ? 0 : 1;
}
