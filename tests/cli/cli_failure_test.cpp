// vorlent-cli when the world around it fails: a full disk, a closed output,
// too little memory, links that lead elsewhere, a stop in mid-write. Cases
// whose fixture this machine cannot make are skipped with the reason.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "cli_fixture.h"

namespace {

using namespace cli_test;

const char* const kScores = "45\n60\n72\n38\n85\n";

// The Shift-JIS start of the worked example's saved file: "85（63.01）" CR LF.
const char* const kSavedStart =
    "85\x81\x69"
    "63.01\x81\x6A\r\n";

std::string ManyScores(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i) + "." + std::to_string(i % 97) + "\n";
    return text;
}

bool HasTemporaryFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".vorlent-save-", 0) == 0) return true;
    return false;
}

// Whether process `pid` holds a file of `folder` open for writing: the
// temporary file of its save, which has no name there until it is complete.
bool WritesInto(pid_t pid, const fs::path& folder) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (!error && target.parent_path() == folder) return true;
    }
    return false;
}

// The unprivileged account the permission cases run as, when we are root.
std::string AsNobody() { return "setpriv --reuid=nobody --regid=nogroup --clear-groups "; }

bool CanRunAsNobody() {
    return ::geteuid() == 0 && std::system("setpriv --reuid=nobody --regid=nogroup --clear-groups true") == 0;
}

TEST_F(Cli, WriteErrorsOnStandardOutputExitSeventyFour) {
    // A pipe whose only reader is closed before the program starts: the
    // shell opens the FIFO for reading and writing, then for writing as
    // standard output, then closes the first.
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string readerGone = "3<> '" + fifo + "' > '" + fifo + "' 3<&-";
    struct Case {
        const char* why;
        std::string command;
        std::string redirect;
        const char* reason;
    };
    const Case cases[] = {
        {"a full device", "$CLI deviation", "> /dev/full", "ディスクに空きがありません"},
        {"a closed standard output", "$CLI deviation", ">&-", "閉じられています"},
        {"a pipe whose reader has gone", "$CLI deviation", readerGone, "読み取る側が終了しています"},
        {"the saved bytes on a full device", "$CLI deviation --output -", "> /dev/full",
         "ディスクに空きがありません"},
        {"the class sheet on a full device", "$CLI sheet", "> /dev/full", "ディスクに空きがありません"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunShell(c.command, kScores, c.redirect);
        EXPECT_EQ(o.exitCode, 74) << c.why;
        // The sheet's notices on how it read the table come first.
        EXPECT_TRUE(o.err.ends_with(std::string("標準出力への書き込みエラー（") + c.reason + "）.\n"))
            << c.why << ": " << o.err;
    }
    const Outcome help = RunShell("$CLI --help", "", "> /dev/full");
    EXPECT_EQ(help.exitCode, 74);
}

TEST_F(Cli, WriteErrorsOnTheOutputFileExitSeventyFourAndLeaveNoTemporaryFile) {
    const Outcome device = Run("deviation --output /dev/full", kScores);
    EXPECT_EQ(device.exitCode, 74);
    EXPECT_EQ(device.err, "ファイル /dev/full への書き込みエラー（ディスクに空きがありません）.\n");

    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): the full-disk case is not run";
    const std::string target = (small / "result.txt").string();
    File("small/result.txt", "the old result");
    const Outcome full = Run("deviation --output '" + target + "'", ManyScores(20000));
    EXPECT_EQ(full.exitCode, 74);
    EXPECT_EQ(full.err, "ファイル " + target + " への書き込みエラー（ディスクに空きがありません）.\n");
    EXPECT_EQ(Slurp(target), "the old result");
    EXPECT_FALSE(HasTemporaryFile(small));
    ::umount(small.c_str());
}

TEST_F(Cli, OutOfMemoryExitsSeventyOneWithOneLine) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so ulimit -v stops it at start";
#endif
    struct Case {
        const char* why;
        std::string command;
        std::string input;  // as the message names it
    };
    // A sparse file takes no disk: a gigabyte of nothing.
    const std::string sparse = File("sparse.txt", "");
    fs::resize_file(sparse, std::uintmax_t{1} << 30);
    const Case cases[] = {
        {"endless input", "ulimit -v 200000; $CLI deviation /dev/zero", "/dev/zero "},
        {"endless input on standard input", "ulimit -v 200000; $CLI pairs < /dev/zero", "標準入力"},
        {"a file larger than the memory allows", "ulimit -v 1000000; $CLI deviation '" + sparse + "'",
         sparse + " "},
    };
    for (const auto& c : cases) {
        const Outcome o = RunShell(c.command);
        EXPECT_EQ(o.exitCode, 71) << c.why;
        EXPECT_EQ(o.out, "") << c.why;
        EXPECT_EQ(o.err, "vorlent-cli: " + c.input + "は大きすぎて、使えるメモリーに収まりません\n") << c.why;
    }
}

TEST_F(Cli, OutputFollowsLinksAndWritesOtherFilesInPlace) {
    // A link to standard output: the pipe gets the bytes, the link stays.
    fs::create_symlink("/proc/self/fd/1", dir_ / "so");
    const Outcome piped = RunShell("cd '" + dir_.string() + "' && $CLI deviation --output so", kScores,
                                   "| cat > '" + (dir_ / "stdout").string() + "'");
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind(kSavedStart, 0), 0u);
    EXPECT_TRUE(fs::is_symlink(dir_ / "so"));

    const Outcome dash = Run("deviation --output -", kScores);
    EXPECT_EQ(dash.exitCode, 0);
    EXPECT_EQ(dash.out.rfind(kSavedStart, 0), 0u);

    // A dangling link: the file it names is created, the link kept.
    fs::create_directories(dir_ / "real");
    fs::create_symlink("real/new.txt", dir_ / "dangling");
    EXPECT_EQ(Run("deviation --output '" + (dir_ / "dangling").string() + "'", kScores).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
    EXPECT_EQ(Slurp(dir_ / "real" / "new.txt").rfind(kSavedStart, 0), 0u);

    const Outcome folder = Run("deviation --output '" + (dir_ / "real").string() + "'", kScores);
    EXPECT_EQ(folder.exitCode, 73);
}

// A link planted in a sticky folder that everyone may write (like /tmp) by
// someone else must not make a root run write where the planter could not.
TEST_F(Cli, LinkPlantedInAStickyFolderIsRefused) {
    if (!CanRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to plant a link as another user";
    const fs::path sticky = dir_ / "sticky";
    fs::create_directories(sticky);
    ::chmod(dir_.c_str(), 0755);
    ::chmod(sticky.c_str(), 01777);
    const std::string victim = File("victim.txt", "root's file");
    ASSERT_EQ(
        std::system((AsNobody() + "ln -s '" + victim + "' '" + (sticky / "planted").string() + "'").c_str()),
        0);
    const Outcome root = Run("deviation --output '" + (sticky / "planted").string() + "'", kScores);
    EXPECT_EQ(root.exitCode, 73);
    EXPECT_EQ(root.err, "ファイル " + (sticky / "planted").string() +
                            " を作成できません（共有フォルダに他の人が置いたリンクは辿りません）.\n");
    EXPECT_EQ(Slurp(victim), "root's file");
    EXPECT_TRUE(fs::is_symlink(sticky / "planted"));

    // The link's owner may follow it, to a file of their own.
    const fs::path shared = dir_ / "shared";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    ASSERT_EQ(std::system((AsNobody() + "ln -s '" + (shared / "own.txt").string() + "' '" +
                           (sticky / "own").string() + "'")
                              .c_str()),
              0);
    const Outcome owner =
        RunShell(AsNobody() + "$CLI deviation --output '" + (sticky / "own").string() + "'", kScores);
    EXPECT_EQ(owner.exitCode, 0) << owner.err;
    EXPECT_EQ(Slurp(shared / "own.txt").rfind(kSavedStart, 0), 0u);
}

TEST_F(Cli, UnwritableTargetsExitSeventyThreeForAnOrdinaryUser) {
    if (!CanRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to run as an unprivileged user";
    ::chmod(dir_.c_str(), 0755);
    const std::string owned = File("roots.txt", "root's file");
    for (const std::string& target : {owned, (dir_ / "new.txt").string()}) {
        const Outcome o = RunShell(AsNobody() + "$CLI deviation --output '" + target + "'", kScores);
        EXPECT_EQ(o.exitCode, 73) << target;
        EXPECT_EQ(o.err, "ファイル " + target + " を作成できません（書き込む権限がありません）.\n");
    }
    EXPECT_EQ(Slurp(owned), "root's file");
    const Outcome unreadable = RunShell(AsNobody() + "$CLI deviation /root/none.txt");
    EXPECT_EQ(unreadable.exitCode, 64);
}

// Stopped while the file is being written, the program leaves no temporary
// file behind: the unnamed one even when killed outright, the named one
// (file systems without unnamed files) when stopped by a signal it handles.
TEST_F(Cli, SignalDuringTheOutputLeavesNoTemporaryFile) {
    const std::string input = File("many.txt", ManyScores(400000));
    const fs::path folder = dir_ / "out";
    fs::create_directories(folder);
    const std::string target = (folder / "result.txt").string();
    struct Case {
        bool named;
        int signal;
    };
    const Case cases[] = {{false, SIGTERM}, {false, SIGINT}, {false, SIGKILL},
                          {true, SIGTERM},  {true, SIGINT},  {true, SIGHUP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.named ? "named" : "unnamed") + " temporary file, signal " +
                     std::to_string(c.signal));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(126);
            if (c.named) ::setenv("VORLENT_NAMED_TEMPORARY_FILE", "1", 1);
            ::execl(VORLENT_CLI, VORLENT_CLI, "deviation", "--output", target.c_str(), input.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        bool seen = false;
        for (int i = 0; i < 20000 && !seen; ++i) {
            seen = WritesInto(child, folder);
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The named file exists from its opening to its rename.
        const bool named = seen && HasTemporaryFile(folder);
        if (seen) ::kill(child, c.signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!seen || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            GTEST_SKIP() << "the write ended before the signal could be sent";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(named, c.named);
        EXPECT_FALSE(HasTemporaryFile(folder));
        EXPECT_FALSE(fs::exists(target));
    }
}

}  // namespace
