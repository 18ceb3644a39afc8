// Writing result files on real files in a temporary folder.

#include "output/files/write_result_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "output/files/file_errors.h"

namespace vorlent {
namespace {

namespace fs = std::filesystem;

// Gives each test a real folder of its own, named after the process and the test, so that modes,
// links and errors are those of the file system and runs side by side do not meet.
class WriteResultFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorlent-write-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of this name, and its files would show
        // up in Entries().
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // A test may have taken the write permission away, and without it the entries could not be
        // removed.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    // An empty leaf gives the folder with a closing slash, and a slash at the end of a leaf is
    // kept. The tests of refused names use both.
    std::string Path(const std::string& leaf) const { return (dir_ / leaf).string(); }

    void Put(const std::string& leaf, const std::string& content, mode_t mode = 0644) const {
        // The unnamed stream is closed at the end of this statement, so the content is in place
        // before the mode changes, even to a read-only one. Setting the mode by chmod keeps the
        // umask out of it.
        std::ofstream(dir_ / leaf, std::ios::binary) << content;
        ::chmod(Path(leaf).c_str(), mode);
    }

    // A file that cannot be opened reads as "" too, so a test for an empty file has to check its
    // existence and size instead.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static mode_t ModeOf(const std::string& path) {
        // Zeroed first, so a failed stat gives mode 0, which none of the tests expects. The mask
        // drops the file type and keeps the permission, set-ID and sticky bits.
        struct stat entry {};
        ::stat(path.c_str(), &entry);
        return entry.st_mode & 07777;
    }

    // What the folder holds: no temporary file may stay behind.
    std::set<std::string> Entries() const {
        // A set, because a folder is listed in no particular order. Subfolders are not entered.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

// "85（63.01）", "　平均：60" in Shift-JIS.
const std::string kBytes =
    "85\x81\x69"
    "63.01\x81\x6A\r\n"
    "\x81\x40\x95\xBD\x8B\xCF\x81\x46"
    "60\r\n";

TEST_F(WriteResultFileTest, NewFileInTheCurrentFolderWithOrdinaryPermissions) {
    const fs::path previous = fs::current_path();
    // The name below has no folder, so it is resolved against the current one. That folder and the
    // umask belong to the whole process and are put back before the checks.
    fs::current_path(dir_);
    // This mask takes the write permission from group and others, so the 0644 expected below does
    // not depend on the shell that starts the tests.
    const mode_t mask = ::umask(022);
    WriteResultFile("data.txt", kBytes);
    ::umask(mask);
    fs::current_path(previous);

    EXPECT_EQ(Slurp(Path("data.txt")), kBytes);
    EXPECT_EQ(ModeOf(Path("data.txt")), 0644u);
    EXPECT_EQ(Entries(), std::set<std::string>{"data.txt"});
}

TEST_F(WriteResultFileTest, NameWithFoldersIsSavedThere) {
    fs::create_directories(dir_ / "sub" / "結果");
    WriteResultFile(Path("sub/結果/r.txt"), kBytes);
    EXPECT_EQ(Slurp(Path("sub/結果/r.txt")), kBytes);
}

TEST_F(WriteResultFileTest, OverwriteReplacesTheWholeFileAndKeepsItsMode) {
    // Far longer than kBytes, so a tail of the old content would show if the file were written
    // over without being cut. The mode differs from the 0644 of a new file, so it must come from
    // the old one.
    Put("data.txt", std::string(10000, 'x'), 0640);
    WriteResultFile(Path("data.txt"), kBytes);
    EXPECT_EQ(Slurp(Path("data.txt")), kBytes);
    EXPECT_EQ(ModeOf(Path("data.txt")), 0640u);

    // A second save holds one copy again, not two.
    WriteResultFile(Path("data.txt"), kBytes);
    EXPECT_EQ(Slurp(Path("data.txt")), kBytes);

    // Empty content empties the file and does not remove it.
    WriteResultFile(Path("data.txt"), "");
    EXPECT_TRUE(fs::exists(Path("data.txt")));
    EXPECT_EQ(fs::file_size(Path("data.txt")), 0u);
    EXPECT_EQ(Entries(), std::set<std::string>{"data.txt"});
}

TEST_F(WriteResultFileTest, LinkIsFollowedToTheFileItLeadsTo) {
    fs::create_directories(dir_ / "real");
    Put("real/kept.txt", "old");
    fs::create_symlink(dir_ / "real" / "kept.txt", dir_ / "data.txt");
    WriteResultFile(Path("data.txt"), kBytes);
    // Putting the new file in the place of the link itself would leave a regular file here and the
    // old content in real/kept.txt.
    EXPECT_TRUE(fs::is_symlink(dir_ / "data.txt"));
    EXPECT_EQ(Slurp(Path("real/kept.txt")), kBytes);
}

TEST_F(WriteResultFileTest, DanglingLinkLeadsToANewFileAndStaysALink) {
    fs::create_directories(dir_ / "real");
    // The target is relative to the folder of the link, not to the current folder, and the file it
    // names does not exist yet.
    fs::create_symlink("real/new.txt", dir_ / "data.txt");
    WriteResultFile(Path("data.txt"), kBytes);
    EXPECT_TRUE(fs::is_symlink(dir_ / "data.txt"));
    EXPECT_EQ(Slurp(Path("real/new.txt")), kBytes);
}

// The kernel's protected-symlinks rule, applied whether or not the machine
// turns it on: in a sticky folder anyone may write, a link owned by neither
// the folder's owner nor the caller is not followed.
TEST_F(WriteResultFileTest, LinkPlantedInAStickyFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting a link owned by another user needs root";
    fs::create_directories(dir_ / "sticky");
    ::chmod(Path("sticky").c_str(), 01777);
    Put("victim.txt", "keep me");
    fs::create_symlink(dir_ / "victim.txt", dir_ / "sticky" / "planted");
    // lchown changes the link itself, where chown would follow it and change victim.txt.
    ASSERT_EQ(::lchown(Path("sticky/planted").c_str(), 65534, 65534), 0);
    EXPECT_THROW(WriteResultFile(Path("sticky/planted"), kBytes), FileCreationError);
    EXPECT_EQ(Slurp(Path("victim.txt")), "keep me");

    // Now the link belongs to the caller and the folder's owner, both root here. Nothing else has
    // changed, so the refusal above came from the ownership.
    ASSERT_EQ(::lchown(Path("sticky/planted").c_str(), 0, 0), 0);
    WriteResultFile(Path("sticky/planted"), kBytes);
    EXPECT_EQ(Slurp(Path("victim.txt")), kBytes);
}

// The window saves only regular files; the command line writes a device or
// a pipe in place when asked to.
TEST_F(WriteResultFileTest, OtherFilesAreRefusedOrWrittenInPlace) {
    ResultFileWriter devNull("/dev/null", OtherFiles::kWrittenDirectly);
    devNull.Write(kBytes);
    devNull.Commit();
    // Linux lets this device be opened but fails each write with ENOSPC, so the error has to come
    // from Write and carry the system's reason.
    ResultFileWriter full("/dev/full", OtherFiles::kWrittenDirectly);
    try {
        full.Write(kBytes);
        ADD_FAILURE() << "no error on a full device";
    } catch (const StreamWriteError& error) {
        EXPECT_EQ(error.error(), ENOSPC);
    }
    // The path is the test's own folder, which is refused even where devices may be written.
    EXPECT_THROW(ResultFileWriter(Path(""), OtherFiles::kWrittenDirectly), FileCreationError);
}

// The bytes go to a file without a name until Commit, so that nothing is
// left behind however the program ends (SIGKILL included); a signal
// handler's call finds nothing to remove.
TEST_F(WriteResultFileTest, TemporaryFileHasNoNameWhileWritten) {
    Put("data.txt", "old");
    {
        ResultFileWriter file(Path("data.txt"));
        file.Write(kBytes);
        EXPECT_EQ(Entries(), std::set<std::string>{"data.txt"});
        RemovePendingTemporaryFile();  // as a signal handler would
        EXPECT_EQ(Entries(), std::set<std::string>{"data.txt"});
    }
    // The writer went out of scope without Commit, so its bytes are dropped and the old file was
    // never touched.
    EXPECT_EQ(Slurp(Path("data.txt")), "old");
    // No write is going on now. The call must do nothing, and the save after it must still work.
    RemovePendingTemporaryFile();
    WriteResultFile(Path("data.txt"), kBytes);
    EXPECT_EQ(Slurp(Path("data.txt")), kBytes);
}

TEST_F(WriteResultFileTest, FileThatCannotBeCreatedIsRefusedAndNothingChanges) {
    fs::create_directories(dir_ / "data.txt");
    Put("readonly.txt", "keep me", 0444);
    Put("plain.txt", "plain");
    struct Case {
        std::string name;
        int error;  // the reason the error carries
        const char* why;
    };
    // Each case expects its own reason, so a refusal for another cause fails the test. The long
    // name has 304 bytes, above the 255 that common Linux file systems allow for one name.
    const Case cases[] = {
        {Path("data.txt"), EISDIR, "a folder of that name"},
        {Path("data.txt/"), EISDIR, "a name ending in a slash"},
        {Path("nowhere/data.txt"), ENOENT, "a missing folder"},
        {Path("readonly.txt"), EACCES, "a read-only file (refused even for root)"},
        {Path("plain.txt/data.txt"), ENOTDIR, "a file used as a folder"},
        {"", ENOENT, "an empty name"},
        {Path(std::string("plain.txt\0.txt", 14)), EINVAL,
         "a NUL, which would cut the name to an existing file"},
        {Path(std::string(300, 'n') + ".txt"), ENAMETOOLONG, "a name too long for the file system"},
        {"/dev/null", EINVAL, "a device, for the window's save"},
    };
    for (const auto& c : cases) {
        try {
            WriteResultFile(c.name, kBytes);
            ADD_FAILURE() << "no error for " << c.why;
        } catch (const FileCreationError& error) {
            // Compares whole strings. The check of the message stops at the first NUL, so for the
            // name with a NUL only this one covers the rest.
            EXPECT_EQ(error.name(), c.name) << c.why;
            EXPECT_STREQ(error.what(), ("ファイル " + c.name + " を作成できません").c_str()) << c.why;
            EXPECT_EQ(error.error(), c.error) << c.why;
        }
    }
    EXPECT_EQ(Slurp(Path("readonly.txt")), "keep me");
    EXPECT_EQ(Slurp(Path("plain.txt")), "plain");
    EXPECT_EQ(ModeOf(Path("readonly.txt")), 0444u);
    EXPECT_TRUE(fs::is_directory(dir_ / "data.txt"));
    EXPECT_TRUE(fs::is_empty(dir_ / "data.txt"));
    // Just the three entries made at the start: no refused save left a file of its own.
    EXPECT_EQ(Entries(), (std::set<std::string>{"data.txt", "plain.txt", "readonly.txt"}));
}

TEST_F(WriteResultFileTest, ShortWriteLeavesTheOldFileIntact) {
    Put("data.txt", "the old result\r\n");
    // A ByteWriter returns how many bytes it stored, and fewer than it was given counts as a
    // failure. This one passes on the first half, 12 of the 25 bytes of kBytes, so a partial file
    // really exists when the save fails.
    const ByteWriter halfDiskFull = [](int fd, std::string_view bytes) {
        return WriteToDescriptor(fd, bytes.substr(0, bytes.size() / 2));
    };
    const ByteWriter failing = [](int, std::string_view) { return std::size_t{0}; };
    for (const ByteWriter& writer : {halfDiskFull, failing}) {
        try {
            WriteResultFile(Path("data.txt"), kBytes, writer);
            ADD_FAILURE() << "no error for a short write";
        } catch (const StreamWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "ストリームへの書き込みエラー");
        }
        EXPECT_EQ(Slurp(Path("data.txt")), "the old result\r\n");
    }
    // With no old file to keep, a failed save must not leave an empty new one either. Entries()
    // below would show it.
    EXPECT_THROW(WriteResultFile(Path("new.txt"), kBytes, failing), StreamWriteError);
    EXPECT_EQ(Entries(), std::set<std::string>{"data.txt"});

    // Storing nothing is no failure when there was nothing to store.
    WriteResultFile(Path("data.txt"), "", failing);
    EXPECT_EQ(fs::file_size(Path("data.txt")), 0u);
}

TEST_F(WriteResultFileTest, FolderWithoutWritePermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    Put("data.txt", "old");
    // Names can still be looked up but no entry can be added or replaced. data.txt itself is
    // writable (0644), so the EACCES comes from its folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        WriteResultFile(Path("data.txt"), kBytes);
        ADD_FAILURE() << "no error in a read-only folder";
    } catch (const FileCreationError& error) {
        EXPECT_EQ(error.error(), EACCES);
    }
    EXPECT_THROW(WriteResultFile(Path("new.txt"), kBytes), FileCreationError);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(Slurp(Path("data.txt")), "old");
}

}  // namespace
}  // namespace vorlent
