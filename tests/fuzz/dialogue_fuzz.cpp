// libFuzzer target over the whole dialogue: banner, dimension, rows, the
// three stages, the result block, the exact part and the fraction part when
// settings bits ask for them, and the next cycle, on the platform seam
// over memory. The first bytes of an input choose how the streams behave;
// the rest is standard input. The process's memory room is small enough that
// no dimension above 6 is taken, so every run stays short.
//
// Checked on every input: the dialogue ends with an outcome that ends it;
// the same input gives the same bytes and outcome twice, in the one session
// that every input shares, so that nothing a run leaves behind can change
// the next (tests/dialogue_test.cpp checks chosen inputs run after others);
// standard output holds only the dialogue's texts, numbers, blanks and line
// ends; a failed write or read shows in the outcome only when the streams
// were set to fail; away from a terminal at most one message is written.
#include "harness.h"
#include "text/texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Room for the state of dimension 6 (912 bytes) and not of 7: every path of
// the stages is there by then, and a cycle costs little.
constexpr std::uint64_t memory_room = 1000;

// The settings bytes: byte 0 holds the switches, bytes 1 and 2 the room of
// standard output when its writes are set to fail.
constexpr std::size_t settings_size = 3;
constexpr unsigned terminal_bit = 1u << 0;   // the three standard streams are one terminal
constexpr unsigned read_fails_bit = 1u << 3; // the end of input is a read error
constexpr std::size_t read_sizes[] = {1 << 16, 1, 3, 64}; // by bits 1 and 2
// Bits 4 and 5: 0 or 1 standard output takes everything; 2 it fails after
// its room; 3 its reader goes away after its room.
constexpr unsigned exact_bit = 1u << 6;     // each result is followed by the exact part
constexpr unsigned fractions_bit = 1u << 7; // ... and by the fraction part

// The one session of the process, as main has one.
Session session;

// True when standard output is made of dialogue texts, numbers, blanks,
// bars, fraction slashes, the rows and brackets of row operations, the
// equals signs of a determinant's product and of a relation, and line ends:
// it is read from the front, a text (the longest that fits) or an allowed
// byte at a time.
std::vector<std::string_view> dialogue_texts(Encoding encoding) {
    std::vector<std::string_view> all;
    for (int id = 0; id < TEXT_NOT_DIMENSION; ++id)
        all.push_back(text_in(static_cast<Text>(id), encoding));
    std::sort(all.begin(), all.end(),
              [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    return all;
}

bool only_dialogue(std::string_view output, Encoding encoding) {
    static const std::vector<std::string_view> gbk = dialogue_texts(ENCODING_GBK);
    static const std::vector<std::string_view> utf8 = dialogue_texts(ENCODING_UTF8);
    const std::vector<std::string_view>& texts = encoding == ENCODING_UTF8 ? utf8 : gbk;
    // Compared a byte at a time, not with memcmp: libFuzzer studies every
    // memcmp that differs, and these differ nearly always.
    const auto starts_with = [&](std::string_view t) {
        if (t.size() > output.size())
            return false;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (output[i] != t[i])
                return false;
        return true;
    };
    constexpr std::string_view allowed = "0123456789+-.einfa |/r()=\n";
    while (!output.empty()) {
        const auto text_here = std::find_if(texts.begin(), texts.end(), starts_with);
        if (text_here != texts.end())
            output.remove_prefix(text_here->size());
        else if (allowed.find(output[0]) != std::string_view::npos)
            output.remove_prefix(1);
        else
            return false;
    }
    return true;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t settings[settings_size] = {};
    std::copy_n(data, std::min(size, settings_size), settings);
    const std::size_t skipped = std::min(size, settings_size);
    const unsigned write_mode = (settings[0] >> 4) & 3;
    const bool terminal = (settings[0] & terminal_bit) != 0;
    const MemoryPlatform setup = {
        .input = std::string_view(reinterpret_cast<const char*>(data) + skipped, size - skipped),
        .terminal = terminal ? every_stream : MemoryTerminals{},
        .read_most = read_sizes[(settings[0] >> 1) & 3],
        .read_fails = (settings[0] & read_fails_bit) != 0,
        .write_room = write_mode < 2 ? SIZE_MAX : settings[1] | settings[2] << 8,
        .write_failure = write_mode == 3 ? WRITE_CLOSED : WRITE_FAILED,
        .memory_room = memory_room};
    const Options options = {.exact = (settings[0] & exact_bit) != 0,
                             .fractions = (settings[0] & fractions_bit) != 0};
    const SessionRun first = run_session(session, setup, options);
    const SessionRun second = run_session(session, setup, options);
    check(first.outcome >= 0 && first.outcome < OUTCOME_COUNT);
    check(first.outcome == second.outcome && first.output == second.output &&
          first.error == second.error);
    if (write_mode < 2) {
        check(first.outcome != OUTCOME_WRITE_FAILED && first.outcome != OUTCOME_READER_GONE);
        check(only_dialogue(first.output, session.writer.encodings.output));
    }
    check(first.outcome != OUTCOME_READ_FAILED || setup.read_fails);
    check(first.outcome != OUTCOME_OUT_OF_MEMORY);
    if (!terminal)
        check(std::count(first.error.begin(), first.error.end(), '\n') <= 1);
    return 0;
}
