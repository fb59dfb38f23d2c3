// Every failing call of a session, tried one at a time. The program's own
// main runs a session on the platform seam over memory (as from a file, as
// from a pipe that gives a few bytes a read, and as at a terminal) with the
// k-th read, write or allocation failing, once or from then on, the
// document of --latex (asked for in the run from a file) not written, and with the
// k-th read or write interrupted or not ready once, for every k the session
// reaches. Each run must end by one of the program's ways out, with its exit
// status and its message, and with standard output a prefix of the
// fault-free run's; an interrupted or waiting call must change nothing; at a
// terminal a dimension refused for want of memory is asked again and the
// session goes on. A run that hangs is ended by an alarm, and fails.
//
// Each run is a forked child that calls the program's main and hands back
// what the memory platform holds when it exits. A child starts as the
// program does, with all its state as before any session, and it may end
// the way the program ends: through std::exit, from main's ways out and from
// its new-handler, which have no way back into a test. main.cpp is compiled
// into this test with main renamed matinv_main (tests/CMakeLists.txt), so
// that what is tried is the program's own code.
//
// Usage: fault_injection SESSION.in, with SESSION.out beside it: what the
// session writes from a file.
#include "platform/memory.h"
#include "text/texts.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int matinv_main(int argc, char* argv[]);

// ---- Allocations ----

// Every allocation of the program's is counted with the seam's probes, and
// one made to fail does what operator new does when malloc gives nothing: it
// calls the new-handler, the program's way out, or throws.
static void* allocate(std::size_t size) {
    for (;;) {
        if (!memory_platform_allocation_fails())
            if (void* const block = std::malloc(size == 0 ? 1 : size))
                return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

static void* allocate_or_null(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_or_null(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_or_null(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

namespace {

// ---- One run ----

// A run the child never reports on (a hang ended by the alarm, a crash)
// has no exit status.
constexpr int no_status = -1;
constexpr unsigned run_seconds = 10;

struct Run {
    int status = no_status;                    // the exit status
    int signal = 0;                            // the signal that ended the child, if one did
    std::string output;                        // standard output
    std::string error;                         // standard error
    std::size_t calls[MEMORY_CALL_COUNT] = {}; // calls of each kind made
};

// What a child sends at its exit, followed by its standard output and its
// standard error.
struct Report {
    std::size_t calls[MEMORY_CALL_COUNT]; // calls of each kind made
    std::size_t output_size;
    std::size_t error_size;
};

int report_pipe = -1; // in the child: where the report goes

void send(const void* bytes, std::size_t size) {
    const char* from = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t sent = write(report_pipe, from, size);
        if (sent <= 0)
            return;
        from += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

// At the child's exit, by whichever way out. Nothing fails from here on, so
// that exiting cannot meet the fault.
void report_at_exit() {
    memory_platform_inject({});
    const std::string& output = memory_platform_output();
    const std::string& error = memory_platform_error();
    Report report = {{}, output.size(), error.size()};
    for (int call = 0; call < MEMORY_CALL_COUNT; ++call)
        report.calls[call] = memory_platform_calls(MemoryCall(call));
    send(&report, sizeof report);
    send(output.data(), output.size());
    send(error.data(), error.size());
    close(report_pipe);
}

// The document's file, for a run that asks for one.
char document_option[] = "--latex=fault_injection.tex";

[[noreturn]] void run_child(const MemoryPlatform& setup, const MemoryFault& fault, bool latex) {
    alarm(run_seconds);
    std::atexit(report_at_exit);
    memory_platform_load(setup);
    memory_platform_inject(fault);
    char name[] = "matinv";
    char* argv[] = {name, latex ? document_option : nullptr, nullptr};
    std::exit(matinv_main(latex ? 2 : 1, argv));
}

// Everything the child at `from` sends until it exits.
std::string receive(int from) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; (got = read(from, chunk, sizeof chunk)) != 0;) {
        if (got > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    return bytes;
}

Run run(const MemoryPlatform& setup, const MemoryFault& fault, bool latex) {
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::fflush(nullptr); // or the child's exit writes out this process's buffers again
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        close(ends[0]);
        report_pipe = ends[1];
        run_child(setup, fault, latex);
    }
    close(ends[1]);
    const std::string bytes = receive(ends[0]);
    close(ends[0]);
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {
    }
    Run result;
    if (WIFSIGNALED(wait_status))
        result.signal = WTERMSIG(wait_status);
    Report report;
    if (!WIFEXITED(wait_status) || bytes.size() < sizeof report)
        return result;
    std::memcpy(&report, bytes.data(), sizeof report);
    if (bytes.size() != sizeof report + report.output_size + report.error_size)
        return result;
    result.status = WEXITSTATUS(wait_status);
    std::copy(std::begin(report.calls), std::end(report.calls), result.calls);
    result.output = bytes.substr(sizeof report, report.output_size);
    result.error = bytes.substr(sizeof report + report.output_size);
    return result;
}

// ---- What a run must show ----

struct Mode {
    const char* name;
    bool terminal;
    std::size_t read_most;
    bool latex; // --latex: the document is written at the end
};

constexpr Mode modes[] = {
    {"from a file, with --latex", false, 1 << 16, true},
    {"from a pipe, 3 bytes a read", false, 3, false},
    {"at a terminal", true, 1 << 16, false},
};

// Ample for the session's matrices.
constexpr std::uint64_t memory_room = 1 << 20;

struct Kind {
    const char* name;
    MemoryCall call;
    int error;
    bool lasting;
};

constexpr Kind kinds[] = {
    {"read fails once", MEMORY_READ, EIO, false},
    {"reads fail from then on", MEMORY_READ, EIO, true},
    {"read interrupted", MEMORY_READ, EINTR, false},
    {"read not ready", MEMORY_READ, EAGAIN, false},
    {"write fails once", MEMORY_WRITE, ENOSPC, false},
    {"writes fail from then on", MEMORY_WRITE, ENOSPC, true},
    {"reader gone from then on", MEMORY_WRITE, EPIPE, true},
    {"write interrupted", MEMORY_WRITE, EINTR, false},
    {"write not ready", MEMORY_WRITE, EAGAIN, false},
    {"allocation fails once", MEMORY_ALLOCATION, 0, false},
    {"allocations fail from then on", MEMORY_ALLOCATION, 0, true},
    {"the document unwritten", MEMORY_FILE, EIO, false},
};

bool starts_with(std::string_view text, std::string_view front) {
    return text.substr(0, front.size()) == front;
}

// The memory platform's choice: UTF-8 at a terminal, GBK elsewhere.
Encoding encoding_of(const Mode& mode) {
    return mode.terminal ? ENCODING_UTF8 : ENCODING_GBK;
}

// A message that is one fixed text, as standard error gets it.
std::string line(Text id, const Mode& mode) {
    return std::string(text_in(id, encoding_of(mode))) + '\n';
}

// Standard error holds nothing but lines that begin with `id`'s text.
bool only_lines_of(std::string_view error, Text id, const Mode& mode) {
    const std::string_view front = text_in(id, encoding_of(mode));
    while (!error.empty()) {
        const std::size_t end = error.find('\n');
        if (end == std::string_view::npos || !starts_with(error, front))
            return false;
        error.remove_prefix(end + 1);
    }
    return true;
}

// Ends with `status` and standard error `error`, having written a prefix of
// the fault-free run's standard output.
bool ends_early(const Run& run, const Run& clean, int status, std::string_view error) {
    return run.status == status && run.error == error && starts_with(clean.output, run.output);
}

// Standard error: lines that tell of a dimension too large, then, when
// `last` is not empty, `last`.
bool too_large_then(std::string_view error, const Mode& mode, std::string_view last) {
    if (!last.empty()) {
        if (error.size() < last.size() || error.substr(error.size() - last.size()) != last)
            return false;
        error.remove_suffix(last.size());
    }
    return !error.empty() && only_lines_of(error, TEXT_TOO_LARGE, mode);
}

// At a terminal: some dimension prompt of the fault-free run is followed by
// the prompt once more, the dimension asked again, and the session goes on,
// telling only of dimensions too large. The memory that was short is back
// for the next dimension, so the rest of the typed-ahead session is read as
// the person would have it read after the message: it may run to its end
// (status 0), or end inside a matrix it now takes differently (status 1).
bool asked_again(const Run& run, const Run& clean, const Mode& mode) {
    const std::string_view prompt = text_in(TEXT_ASK_DIMENSION, encoding_of(mode));
    if (!mode.terminal || run.error.empty())
        return false;
    const bool to_its_end = run.status == 0 && too_large_then(run.error, mode, {});
    const std::size_t ended = run.error.rfind(text_in(TEXT_ENDED_OPEN, encoding_of(mode)));
    const bool ended_in_matrix =
        run.status == 1 && ended != std::string::npos &&
        too_large_then(run.error, mode, std::string_view(run.error).substr(ended));
    if (!to_its_end && !ended_in_matrix)
        return false;
    for (std::size_t at = clean.output.find(prompt); at != std::string::npos;
         at = clean.output.find(prompt, at + 1)) {
        const std::string before = clean.output.substr(0, at + prompt.size());
        if (starts_with(run.output, before + std::string(prompt)))
            return true;
    }
    return false;
}

// How a run ended, when it ended as it must.
enum Ending {
    ENDING_WRONG,         // not as it must
    ENDING_UNCHANGED,     // as without the fault
    ENDING_READ_FAILED,   // the way out of a read that failed, with its message
    ENDING_WRITE_FAILED,  // the way out of a write that failed, with its message
    ENDING_SILENT,        // the way out of a write that failed, with no message
    ENDING_OUT_OF_MEMORY, // the new-handler's way out
    ENDING_TOO_LARGE,     // the dimension refused, which ends a session from a file
    ENDING_ASKED_AGAIN,   // the dimension refused, and asked again at a terminal
    ENDING_UNWRITTEN,     // the whole dialogue, then the message that the document is not
    ENDING_COUNT,
};

constexpr const char* ending_names[] = {
    "wrong",         "unchanged", "read failed", "write failed",       "silent",
    "out of memory", "too large", "asked again", "document unwritten",
};
static_assert(std::size(ending_names) == ENDING_COUNT);

// How `run`, with `kind`'s fault, ended; ENDING_WRONG unless as it must.
Ending ending(const Run& run, const Run& clean, const Kind& kind, const Mode& mode) {
    if (run.status == no_status)
        return ENDING_WRONG;
    if (kind.error == EINTR || kind.error == EAGAIN)
        return run.status == clean.status && run.output == clean.output && run.error == clean.error
                   ? ENDING_UNCHANGED
                   : ENDING_WRONG;
    if (kind.call == MEMORY_READ && ends_early(run, clean, 1, line(TEXT_READ_FAILED, mode)))
        return ENDING_READ_FAILED;
    if (kind.call == MEMORY_WRITE) {
        // A write that fails from then on takes the message with it.
        if (kind.error == EPIPE || kind.lasting)
            return ends_early(run, clean, 1, "") ? ENDING_SILENT : ENDING_WRONG;
        return ends_early(run, clean, 1, line(TEXT_WRITE_FAILED, mode)) ? ENDING_WRITE_FAILED
                                                                        : ENDING_WRONG;
    }
    if (kind.call == MEMORY_FILE) {
        const std::string message = std::string(text_in(TEXT_LATEX_UNWRITTEN, encoding_of(mode))) +
                                    (document_option + std::strlen("--latex=")) + '\n';
        return run.status == 1 && run.output == clean.output && run.error == clean.error + message
                   ? ENDING_UNWRITTEN
                   : ENDING_WRONG;
    }
    if (kind.call != MEMORY_ALLOCATION)
        return ENDING_WRONG;
    // Where operator new fails, the new-handler's way out; where a probe
    // does, the dimension is too large: from a file that ends the session, at
    // a terminal it is asked again.
    if (ends_early(run, clean, 1, line(TEXT_OUT_OF_MEMORY, mode)))
        return ENDING_OUT_OF_MEMORY;
    if (!mode.terminal && ends_early(run, clean, 1, run.error) &&
        only_lines_of(run.error, TEXT_TOO_LARGE, mode) &&
        std::count(run.error.begin(), run.error.end(), '\n') == 1)
        return ENDING_TOO_LARGE;
    return asked_again(run, clean, mode) ? ENDING_ASKED_AGAIN : ENDING_WRONG;
}

// `bytes` with every byte outside printable ASCII as \xHH.
std::string escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        text += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : std::string(hex);
    }
    return text;
}

std::string describe(const Run& run) {
    std::ostringstream text;
    if (run.signal == SIGALRM)
        text << "hung";
    else if (run.signal != 0)
        text << "ended by signal " << run.signal;
    else if (run.status == no_status)
        text << "gave no report";
    else
        text << "status " << run.status << ", " << run.output.size()
             << " bytes of output, standard error \"" << escaped(run.error) << '"';
    return text.str();
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// ---- The session under every fault ----

int failures = 0;

void fail(const Mode& mode, const std::string& what) {
    if (++failures <= 30)
        std::printf("FAILED %s: %s\n", mode.name, what.c_str());
}

// Tries `kind` at every k the session reaches, and prints how many points
// there were and how the runs ended; returns the number of runs.
std::size_t try_every_point(const MemoryPlatform& setup, const Mode& mode, const Kind& kind,
                            const Run& clean) {
    std::size_t endings[ENDING_COUNT] = {};
    std::size_t k = 1;
    for (;; ++k) {
        const Run faulty = run(setup, {kind.call, k, kind.error, kind.lasting}, mode.latex);
        if (faulty.status != no_status && faulty.calls[kind.call] < k)
            break;
        const Ending end = ending(faulty, clean, kind, mode);
        ++endings[end];
        if (end == ENDING_WRONG)
            fail(mode, std::string(kind.name) + " at call " + std::to_string(k) + ": " +
                           describe(faulty));
        // How far a run got that gave no report cannot be told.
        if (faulty.status == no_status)
            break;
    }
    std::printf("  %-30s %3zu points:", kind.name, k - 1);
    for (int end = 0; end < ENDING_COUNT; ++end)
        if (endings[end] > 0)
            std::printf(" %zu %s", endings[end], ending_names[end]);
    std::printf("\n");
    return k;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fault_injection SESSION.in\n");
        return 2;
    }
    const std::string input = contents(argv[1]);
    std::string expected_path = argv[1];
    expected_path.replace(expected_path.size() - 3, 3, ".out");
    const std::string expected = contents(expected_path);
    std::size_t runs = 0;
    for (const Mode& mode : modes) {
        const MemoryPlatform setup = {.input = input,
                                      .terminal = mode.terminal ? every_stream : MemoryTerminals{},
                                      .read_most = mode.read_most,
                                      .memory_room = memory_room};
        const Run clean = run(setup, {}, mode.latex);
        ++runs;
        if (clean.status != 0 || !clean.error.empty() ||
            (!mode.terminal && clean.output != expected)) {
            fail(mode, "without a fault: " + describe(clean));
            continue;
        }
        std::printf("%s, without a fault: %zu reads, %zu writes, %zu allocations\n", mode.name,
                    clean.calls[MEMORY_READ], clean.calls[MEMORY_WRITE],
                    clean.calls[MEMORY_ALLOCATION]);
        for (const Kind& kind : kinds)
            runs += try_every_point(setup, mode, kind, clean);
    }
    std::printf("%zu runs, %d failed\n", runs, failures);
    return failures == 0 ? 0 : 1;
}
