// The document of --latex through the program's own main (compiled in with
// main renamed matinv_main, as for the fault injection): it is written once
// the dialogue has ended, and a file that cannot be written is told after
// the console's output, which stays as without the option, with status 1.
#include "platform/memory.h"
#include "text/texts.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

int matinv_main(int argc, char* argv[]);

namespace {

struct MainRun {
    int status;
    std::string output;
    std::string error;
};

// main run on `setup` with `arguments`, `fault` made to happen; the
// new-handler main sets is taken back, as a test goes on after it.
MainRun run_main(const MemoryPlatform& setup, std::vector<std::string> arguments,
                 const MemoryFault& fault = {}) {
    memory_platform_load(setup);
    memory_platform_inject(fault);
    arguments.insert(arguments.begin(), "matinv");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int status = matinv_main(static_cast<int>(arguments.size()), argv.data());
    std::set_new_handler(nullptr);
    return {status, memory_platform_output(), memory_platform_error()};
}

constexpr MemoryPlatform two_matrices = {.input = "2\n1 2\n3 4\n1\n5\n0\n"};

std::string unwritten(const std::string& shown) {
    return std::string(text_in(TEXT_LATEX_UNWRITTEN, ENCODING_GBK)) + shown + "\n";
}

TEST(Document, WrittenAfterTheDialogue) {
    const MainRun without = run_main(two_matrices, {"-f"});
    const MainRun with = run_main(two_matrices, {"-f", "--latex", "out.tex"});
    EXPECT_EQ(with.status, 0);
    EXPECT_EQ(with.output, without.output);
    EXPECT_EQ(with.error, "");
    EXPECT_EQ(memory_platform_file_path(), "out.tex");
    const std::string& document = memory_platform_file();
    EXPECT_EQ(document.rfind("\\documentclass", 0), 0u);
    EXPECT_NE(document.find("第 2 题"), std::string::npos) << "both matrices, in UTF-8";
    EXPECT_EQ(document.find("第 3 题"), std::string::npos);
    EXPECT_TRUE(document.ends_with("\\end{document}\n"));
}

// The console's output whole and unchanged, then the message naming the
// file as a message shows a token, and status 1.
TEST(Document, UnwritableFile) {
    const MainRun without = run_main(two_matrices, {});
    const MainRun failed =
        run_main(two_matrices, {"--latex=a\x1b.tex"}, {MEMORY_FILE, 1, EIO, false});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.output, without.output);
    EXPECT_EQ(failed.error, unwritten("a<U+001B>.tex"));
    EXPECT_EQ(memory_platform_file(), "");
}

// A run that ends with status 1 keeps it and still tells of the file; the
// matrices typed whole before the end are in the document.
TEST(Document, AfterUnusableInput) {
    const MemoryPlatform setup = {.input = "2\n1 2\n3 4\n2\n1 x\n"};
    const MainRun written = run_main(setup, {"--latex", "out.tex"});
    EXPECT_EQ(written.status, 1);
    EXPECT_NE(memory_platform_file().find("第 1 题"), std::string::npos);
    EXPECT_EQ(memory_platform_file().find("第 2 题"), std::string::npos);
    const MainRun failed = run_main(setup, {"--latex", "out.tex"}, {MEMORY_FILE, 1, EIO, false});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.output, written.output);
    EXPECT_TRUE(failed.error.starts_with(written.error));
    EXPECT_EQ(failed.error.substr(written.error.size()), unwritten("out.tex"));
}

} // namespace
