// The named temporary file of a SafeFile (the way of file systems without
// unnamed files, asked for here through VORLENT_NAMED_TEMPORARY_FILE): its
// permissions, and its removal by a signal handled in another thread.

#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace {

// Every change of the umask made in this program, caught at the C
// library's name: the umask is the whole process's, so a file that another
// thread makes while it is changed gets the wrong permissions.
std::atomic<int> umaskChanges{0};

}  // namespace

extern "C" mode_t umask(mode_t mask) noexcept {
    const auto previous = static_cast<mode_t>(::syscall(SYS_umask, mask));
    if (previous != mask) ++umaskChanges;
    return previous;
}

namespace vorlent {
namespace {

namespace fs = std::filesystem;

class NamedTemporaryFile : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VORLENT_NAMED_TEMPORARY_FILE", "1", 1);
        dir_ = fs::temp_directory_path() / ("vorlent-safe-file-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ::unsetenv("VORLENT_NAMED_TEMPORARY_FILE");
        fs::remove_all(dir_);
    }

    // The temporary files in the folder.
    int TemporaryFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            count += entry.path().filename().string().starts_with(".vorlent-save-");
        return count;
    }

    fs::path dir_;
};

mode_t ModeOf(int fd) {
    struct stat entry {};
    ::fstat(fd, &entry);
    return entry.st_mode & 07777;
}

TEST_F(NamedTemporaryFile, TakesTheUmaskWithoutChangingIt) {
    const mode_t before = ::umask(027);
    umaskChanges = 0;
    const std::string target = (dir_ / "new.txt").string();
    {
        SafeFile file(target);
        EXPECT_EQ(TemporaryFiles(), 1);
        EXPECT_EQ(ModeOf(file.fd()), 0640u);
        file.Commit();
    }
    EXPECT_EQ(umaskChanges, 0);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    {
        const SafeFile dropped(target);
        EXPECT_EQ(TemporaryFiles(), 1);
    }
    EXPECT_EQ(TemporaryFiles(), 0);
    ::umask(before);
}

// A signal taken by a thread other than the writing one (which blocks it
// throughout, as a worker thread may) still finds every temporary file
// that exists listed, whole, whenever it comes: that of a write going on
// the whole time and those of the writes that come and go beside it.
TEST_F(NamedTemporaryFile, SignalHandledInAnotherThreadLeavesNoTemporaryFile) {
    const std::string target = (dir_ / "result.txt").string();
    const std::string kept = (dir_ / "kept.txt").string();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> wait(500, 5000);
    for (int run = 0; run < 100; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGTERM, [](int signal) {
                RemovePendingTemporaryFile();
                std::signal(signal, SIG_DFL);
                std::raise(signal);
            });
            sigset_t term;
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
            std::thread([&target, &kept] {
                const SafeFile longWrite(kept);
                for (unsigned i = 0;; ++i) {
                    SafeFile file(target);
                    if (::write(file.fd(), "72\n", 3) != 3) ::_exit(3);
                    if (i % 2 == 0) file.Commit();
                }
            }).detach();
            ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
            for (;;) ::pause();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        ASSERT_EQ(TemporaryFiles(), 0) << "run " << run;
    }
}

}  // namespace
}  // namespace vorlent
