// The Windows side of the OS layer on real files in a temporary folder: reading, the safe
// replacing write and its temporary files, devices refused unopened, Windows paths, and the
// system functions.

#include <exceptions.h>
#include <filereader.h>
#include <filewriter.h>
#include <syspath.h>
#include <system.h>
#include <ustring.h>
#include <windowsfiles.h>
#include <windowsreason.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The variable that makes the program a copy that writes a large file over and over, to the path
// it names, until it is killed.
constexpr wchar_t keepWritingVariable[] = L"NENRIN_TEST_KEEP_WRITING";

// Copies each wide code unit into a char16_t one by one. On Windows wchar_t is 16 bits, so
// surrogate pairs pass through unchanged.
std::u16string u16(const fs::path &path)
{
    const std::wstring name = path.wstring();
    return std::u16string(name.begin(), name.end());
}

// The reverse of u16: it turns the UTF-16 paths used by the code under test into the wide strings
// that the Windows and std::filesystem calls take.
std::wstring w(std::u16string_view path)
{
    return std::wstring(path.begin(), path.end());
}

// Binary mode keeps CR LF and other bytes exactly as given. The temporary stream closes at the end
// of the statement, before the test goes on to use the file.
void writeBytes(const fs::path &path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Binary mode, so the bytes can be compared exactly with what the code under test wrote.
std::string readBytes(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The message of the exception that the call raises, in UTF-8; empty when it raises none.
template <typename Error> std::string messageOf(const std::function<void()> &call)
{
    // Only Error and types derived from it are caught. Any other exception reaches gtest and fails
    // the test, so a wrong exception type cannot pass as a mere message mismatch.
    try {
        call();
    } catch (const Error &error) {
        return toUtf8(error.Message());
    }
    // The tests compare this with "" to mean success. An exception whose message is empty would
    // therefore look the same as no exception.
    return {};
}

// Sorted so that comparisons with the expected lists do not depend on enumeration order. The tests
// use it to prove that no temporary file remains beside the targets.
std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(toUtf8(u16(entry.path().filename())));
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder of the test's own, removed with all it holds (read-only files included).
class WindowsFiles : public ::testing::Test {
protected:
    // The process id in the name keeps concurrent test processes apart. Whatever an earlier
    // process with the same id left behind is removed before the folder is made again.
    WindowsFiles()
        : m_folder(
            fs::temp_directory_path() / fs::path(L"年輪-test-" + std::to_wstring(GetCurrentProcessId())))
    {
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
    }
    // The attributes are reset on every entry first, so that remove_all can delete files a test
    // made read-only, such as read-only.csv in the replacing test.
    ~WindowsFiles() override
    {
        for (const auto &entry : fs::recursive_directory_iterator(m_folder))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(m_folder);
    }

    // at gives the std::filesystem form and path gives the UTF-16 form handed to the code under
    // test. shown gives the UTF-8 text that the expected error messages embed.
    fs::path at(std::u16string_view name) const { return m_folder / fs::path(w(name)); }
    std::u16string path(std::u16string_view name) const { return u16(at(name)); }
    std::string shown(std::u16string_view name) const { return toUtf8(displayPath(path(name))); }

    // Makes a symbolic link, and tells whether there is one now: it needs a privilege or developer
    // mode, and some systems that run Windows programs say they made one and did not.
    bool link(std::u16string_view name, std::u16string_view target, bool folder = false) const
    {
        // The result of the call is ignored. The attributes read afterwards decide the answer, so
        // a link reported as made but absent yields false.
        CreateSymbolicLinkW(at(name).c_str(), w(target).c_str(),
            (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        const DWORD attributes = GetFileAttributesW(at(name).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    }

    // gtest builds a new fixture for each test, so each test starts in an empty folder.
    const fs::path m_folder;
};

using Reading = WindowsFiles;
using Replacing = WindowsFiles;
using SystemFunctions = WindowsFiles;

} // namespace

TEST_F(Reading, RegularFilesAreReadAndAnythingElseRefusedWithAJapaneseReason)
{
    // The first file holds bytes that are not ASCII plus CR LF, and the case below expects them
    // back unchanged, so reading returns the raw bytes with no decoding or line-end translation.
    writeBytes(at(u"a.csv"), "\x96\xbe\x8e\xa1\r\n");
    writeBytes(at(u"和暦.csv"), "x");
    writeBytes(at(u"empty.csv"), "");
    // five.csv is read twice. With a limit of 5 it is exactly at the limit and succeeds. With a
    // limit of 4 the reason quotes both its size, 5, and the limit, 4.
    writeBytes(at(u"five.csv"), "12345");
    // com10.csv must exist on disk, because the last case expects it to be read as an ordinary
    // file rather than refused as a device.
    writeBytes(at(u"com10.csv"), "port");
    fs::create_directory(at(u"folder"));
    const std::string device = "通常のファイルではなく、デバイスです";
    const struct {
        std::u16string name;
        std::int64_t maxSize;
        std::string bytes; // read, when no reason
        std::string reason;
    } cases[] = {
        {u"a.csv", 100, "\x96\xbe\x8e\xa1\r\n", {}},
        {u"和暦.csv", 100, "x", {}},
        {u"empty.csv", 100, "", {}},
        {u"five.csv", 5, "12345", {}},
        {u"five.csv", 4, {}, "大きすぎます (5 バイト。読めるのは 4 バイト までです)"},
        {u"missing.csv", 100, {}, "ファイルがありません"},
        {u"folder", 100, {}, "フォルダーです"},
        {u"missing\\a.csv", 100, {}, "ファイルがありません"},
        // Devices in every folder, which could block the program if opened.
        {u"NUL", 100, {}, device},
        {u"con", 100, {}, device},
        {u"com1.txt", 100, {}, device},
        {u"Lpt9.csv", 100, {}, device},
        {u"aux .csv", 100, {}, device},
        {u"CONIN$", 100, {}, device},
        {u"com\u00b9", 100, {}, device},
        {u"COM0", 100, {}, device},
        {u"lpt0.txt", 100, {}, device},
        // A port's name with a number of two digits is a file's.
        {u"com10.csv", 100, "port", {}},
    };
    // Every case expects either the bytes or the message "ファイル <shown path> を読めません: <reason>". The
    // trace names the limit as well as the file because five.csv appears twice.
    for (const auto &c : cases) {
        SCOPED_TRACE(toUtf8(c.name) + " at most " + std::to_string(c.maxSize));
        std::string bytes;
        const std::string message
            = messageOf<EFOpenError>([&] { bytes = readRegularFile(path(c.name), c.maxSize, u"ファイル"); });
        if (c.reason.empty()) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(bytes, c.bytes);
        } else {
            EXPECT_EQ(message, "ファイル " + shown(c.name) + " を読めません: " + c.reason);
        }
    }
    // Names of devices that are not in the folder.
    for (const std::u16string name :
        {u"\\\\.\\pipe\\nenrin-none", u"\\\\.\\C:", u"\\\\?\\GLOBALROOT\\Device\\Null"})
        EXPECT_EQ(messageOf<EFOpenError>([&] { readRegularFile(name, 100, u"ファイル"); }),
            "ファイル " + toUtf8(name) + " を読めません: " + device);
}

// The first link also serves as the probe for whether symbolic links work here. Once it does, the
// other two links must succeed, which is why those use ASSERT.
TEST_F(Reading, ALinkIsFollowedToAFileAndRefusedWhenItLeadsNowhere)
{
    writeBytes(at(u"a.csv"), "a");
    fs::create_directory(at(u"folder"));
    if (!link(u"to a", path(u"a.csv")))
        GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(link(u"to nothing", path(u"missing.csv")));
    ASSERT_TRUE(link(u"to folder", path(u"folder"), true));
    // The read follows the link and yields the target's content.
    EXPECT_EQ(readRegularFile(path(u"to a"), 100, u"ファイル"), "a");
    EXPECT_EQ(messageOf<EFOpenError>([&] { readRegularFile(path(u"to nothing"), 100, u"ファイル"); }),
        "ファイル " + shown(u"to nothing") + " を読めません: リンク先がありません");
    EXPECT_EQ(messageOf<EFOpenError>([&] { readRegularFile(path(u"to folder"), 100, u"ファイル"); }),
        "ファイル " + shown(u"to folder") + " を読めません: フォルダーです");
}

// Each case either replaces the contents with "new\r\n" or fails. A failure must leave the name's
// existence and any old bytes as they were.
TEST_F(Replacing, WritesReplaceOrRefuseAndLeaveNoTemporaryFile)
{
    writeBytes(at(u"old.csv"), "old");
    writeBytes(at(u"read-only.csv"), "old");
    // The read-only attribute makes the replacement fail with the permission reason; the fixture's
    // destructor clears it again.
    SetFileAttributesW(at(u"read-only.csv").c_str(), FILE_ATTRIBUTE_READONLY);
    fs::create_directory(at(u"folder"));
    const struct {
        std::u16string name;
        std::string reason; // none: written
    } cases[] = {
        {u"old.csv", {}},
        {u"new.csv", {}},
        {u"和暦.csv", {}},
        {u"read-only.csv", "アクセスする権限がありません"},
        {u"folder", "フォルダーです"},
        {u"missing\\new.csv", "フォルダー " + shown(u"missing") + " がありません"},
        {u"nul", "通常のファイルではなく、デバイスです"},
        {u"Com3.csv", "通常のファイルではなく、デバイスです"},
    };
    // For the missing-parent case the reason names the folder "missing", not the file. Existence
    // and old bytes are read before the call so a failure can be checked against them.
    for (const auto &c : cases) {
        SCOPED_TRACE(toUtf8(c.name));
        const bool existed = fs::exists(at(c.name));
        const std::string before = existed && fs::is_regular_file(at(c.name)) ? readBytes(at(c.name)) : "";
        const std::string message
            = messageOf<EFCreateError>([&] { replaceFileContents(path(c.name), "new\r\n", u"ファイル"); });
        if (c.reason.empty()) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(readBytes(at(c.name)), "new\r\n");
        } else {
            EXPECT_EQ(message, "ファイル " + shown(c.name) + " に書き込めません: " + c.reason);
            EXPECT_EQ(fs::exists(at(c.name)), existed);
            if (existed && fs::is_regular_file(at(c.name))) {
                EXPECT_EQ(readBytes(at(c.name)), before);
            }
        }
    }
    // Neither the failed names nul, Com3.csv and missing nor any .tmp file may appear; only the
    // five names listed remain.
    EXPECT_EQ(namesIn(m_folder),
        (std::vector<std::string> {"folder", "new.csv", "old.csv", "read-only.csv", "和暦.csv"}));
    // A folder given as the target must get nothing written into it.
    EXPECT_TRUE(fs::is_empty(at(u"folder")));
}

TEST_F(Replacing, AFileThatAnotherProgramHoldsIsLeftWhole)
{
    writeBytes(at(u"held.csv"), "old");
    // Share mode 0 opens the file exclusively, so the replacement cannot get at it and must report
    // it as busy.
    const HANDLE held
        = CreateFileW(at(u"held.csv").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(messageOf<EFCreateError>([&] { replaceFileContents(path(u"held.csv"), "new", u"ファイル"); }),
        "ファイル " + shown(u"held.csv") + " に書き込めません: 使用中です");
    // The handle is closed before reading back, because the exclusive open would also block the
    // ifstream.
    CloseHandle(held);
    EXPECT_EQ(readBytes(at(u"held.csv")), "old");
    // Besides the old content, the folder must hold nothing but held.csv, so the failed attempt
    // leaves no temporary file.
    EXPECT_EQ(namesIn(m_folder), std::vector<std::string> {"held.csv"});
}

TEST_F(Replacing, TheReplacedFileKeepsItsAttributes)
{
    writeBytes(at(u"hidden.csv"), "old");
    // The replacement below must carry the hidden attribute over to the new contents.
    ASSERT_TRUE(SetFileAttributesW(at(u"hidden.csv").c_str(), FILE_ATTRIBUTE_HIDDEN));
    replaceFileContents(path(u"hidden.csv"), "new", u"ファイル");
    EXPECT_EQ(readBytes(at(u"hidden.csv")), "new");
    EXPECT_TRUE(GetFileAttributesW(at(u"hidden.csv").c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// Replacing through a link writes the new bytes into the target, and the link itself stays a
// reparse point rather than becoming a regular file.
TEST_F(Replacing, ALinkToAFileReplacesThatFileAndStaysALink)
{
    fs::create_directory(at(u"real"));
    writeBytes(at(u"real\\a.csv"), "old");
    fs::create_directory(at(u"folder"));
    if (!link(u"to a", path(u"real\\a.csv")))
        GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(link(u"to nothing", path(u"missing.csv")));
    ASSERT_TRUE(link(u"to folder", path(u"folder"), true));
    replaceFileContents(path(u"to a"), "new", u"ファイル");
    EXPECT_EQ(readBytes(at(u"real\\a.csv")), "new");
    EXPECT_TRUE(GetFileAttributesW(at(u"to a").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(messageOf<EFCreateError>([&] { replaceFileContents(path(u"to nothing"), "new", u"ファイル"); }),
        "ファイル " + shown(u"to nothing") + " に書き込めません: リンク先がありません");
    // For a link to a folder the test requires only some failure, not a particular reason.
    EXPECT_NE(
        messageOf<EFCreateError>([&] { replaceFileContents(path(u"to folder"), "new", u"ファイル"); }), "");
    // The target's folder keeps only a.csv, so no temporary file is left beside the real file.
    EXPECT_EQ(namesIn(at(u"real")), std::vector<std::string> {"a.csv"});
}

// Among the five files, only the one that is two hours old, not held open, and named with ten
// digits is expected to be removed. The new file, the held file, the short name and the upper-case
// name all stay.
TEST_F(Replacing, OnlyTemporaryFilesThatNoRunIsWritingAreRemoved)
{
    const auto makeFile = [&](std::u16string_view name, bool old) {
        writeBytes(at(name), "left");
        if (!old)
            return;
        // Two hours ago: no run is just putting it in its target's place.
        const Handle file(CreateFileW(
            at(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        // FILETIME counts 100 ns intervals, so one second is 10'000'000. Two hours is 2 × 3600 ×
        // 10'000'000 = 72,000,000,000 intervals, subtracted from now.
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER time {{now.dwLowDateTime, now.dwHighDateTime}};
        time.QuadPart -= 2ULL * 3600 * 10'000'000;
        const FILETIME then {time.LowPart, time.HighPart};
        // Only the last-write time, the fourth argument, is set. An ASSERT failing inside this
        // lambda returns from the lambda alone, not from the test.
        ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &then));
    };
    makeFile(u".nenrin-0123456789.tmp", true); // a power cut's
    makeFile(u".nenrin-abcdefghij.tmp", false); // just closed
    makeFile(u".nenrin-heldheldhe.tmp", true); // still written
    makeFile(u".nenrin-short.tmp", true); // not the program's
    makeFile(u".nenrin-KLMNOPQRST.tmp", true); // not the program's
    // An exclusive write handle stands in for a run that is still writing its temporary file.
    const HANDLE held = CreateFileW(
        at(u".nenrin-heldheldhe.tmp").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Replacing a.csv in the same folder is what triggers the sweep of old temporary files.
    replaceFileContents(path(u"a.csv"), "new", u"ファイル");
    CloseHandle(held);
    EXPECT_EQ(namesIn(m_folder),
        (std::vector<std::string> {".nenrin-KLMNOPQRST.tmp", ".nenrin-abcdefghij.tmp",
            ".nenrin-heldheldhe.tmp", ".nenrin-short.tmp", "a.csv"}));
}

// Copies of the program writing in one folder at once: none takes another's temporary file for
// a leftover, also in the moment between closing it and putting it in its target's place.
TEST_F(Replacing, CopiesWritingInOneFolderAtOnceAllSucceed)
{
    // Atomic because the three threads increment it concurrently.
    std::atomic<int> failures = 0;
    std::vector<std::thread> copies;
    for (int number = 0; number < 3; ++number)
        copies.emplace_back([&, number] {
            // Each thread has its own target, out0.csv to out2.csv, and replaces it 100 times with
            // 8192 copies of its own letter. The threads share only the folder and its temporary
            // files.
            const std::u16string target = path(u"out" + fromAscii(std::to_string(number)) + u".csv");
            for (int i = 0; i < 100; ++i) {
                try {
                    replaceFileContents(target, std::string(8192, char('a' + number)), u"ファイル");
                } catch (const EFCreateError &) {
                    ++failures;
                }
            }
        });
    for (std::thread &copy : copies)
        copy.join();
    EXPECT_EQ(failures, 0);
    // Every temporary file must be gone once all threads are joined.
    EXPECT_EQ(namesIn(m_folder), (std::vector<std::string> {"out0.csv", "out1.csv", "out2.csv"}));
}

// A copy of this program that is killed while it writes leaves no temporary file: the system
// removes it as the process ends.
TEST_F(Replacing, ARunKilledWhileWritingLeavesNothing)
{
    // The quotes keep an executable path with spaces as one argument. CreateProcessW may modify
    // the command line, so it gets the writable buffer from command.data().
    std::wstring command = L"\"" + w(executablePath()) + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    // The child inherits the environment as it is when CreateProcessW runs. The variable is
    // therefore set only around that call and removed right after, so later tests in this process
    // do not see it.
    ASSERT_TRUE(SetEnvironmentVariableW(keepWritingVariable, at(u"out.csv").c_str()));
    const bool started = CreateProcessW(
        nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(keepWritingVariable, nullptr);
    ASSERT_TRUE(started);
    const auto temporaryFiles = [&] {
        const std::vector<std::string> names = namesIn(m_folder);
        return std::count_if(
            names.begin(), names.end(), [](const std::string &name) { return name.ends_with(".tmp"); });
    };
    // Up to 30 s for the copy to start writing.
    bool writing = false;
    // 3000 polls of 10 ms each allow up to 30 seconds.
    for (int wait = 0; wait < 3000 && !writing; ++wait) {
        writing = temporaryFiles() > 0;
        Sleep(10);
    }
    EXPECT_TRUE(writing);
    // The child is killed with no chance to clean up. The wait ensures the process has fully ended
    // before the temporary files are counted.
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(temporaryFiles(), 0);
}

// Doubled and trailing separators are dropped: "C:\a\\b\\" gives folder "C:\a" and name "b". A
// root keeps its separator, either slash counts, and a bare name has folder ".".
TEST(WindowsPath, BackslashesAndDrivesAreFoldersToo)
{
    const struct {
        std::u16string path, folder, name;
    } parts[] = {
        {u"C:\\a\\b.csv", u"C:\\a", u"b.csv"},
        {u"C:\\b.csv", u"C:\\", u"b.csv"},
        {u"C:/b.csv", u"C:/", u"b.csv"},
        {u"C:\\a\\\\b\\\\", u"C:\\a", u"b"},
        {u"a/b\\c.csv", u"a/b", u"c.csv"},
        {u"\\b.csv", u"\\", u"b.csv"},
        {u"\\\\server\\share\\b.csv", u"\\\\server\\share", u"b.csv"},
        {u"b.csv", u".", u"b.csv"},
    };
    for (const auto &c : parts) {
        SCOPED_TRACE(toUtf8(c.path));
        EXPECT_EQ(folderOfPath(c.path), c.folder);
        EXPECT_EQ(fileNameOfPath(c.path), c.name);
    }
    const struct {
        std::u16string folder, name, joined;
    } joins[] = {
        {u"C:\\", u"x", u"C:\\x"},
        {u"C:\\a", u"x", u"C:\\a\\x"},
        {u"C:/a/", u"x", u"C:/a/x"},
        {u"", u"x", u"x"},
    };
    // A separator is added only when the folder does not already end with one; an empty folder
    // gives the name alone.
    for (const auto &c : joins) {
        SCOPED_TRACE(toUtf8(c.joined));
        EXPECT_EQ(joinPath(c.folder, c.name), c.joined);
    }
}

TEST(WindowsPath, PathsAreUtf16AndShownWithoutLoneSurrogates)
{
    // Paths convert to and from UTF-8, surrogate pairs included. An invalid byte such as 0xFF
    // becomes U+FFFD on the way in.
    EXPECT_EQ(pathToBytes(u"C:\\和暦\\😀.csv"), "C:\\\xe5\x92\x8c\xe6\x9a\xa6\\\xf0\x9f\x98\x80.csv");
    EXPECT_EQ(pathFromBytes("C:\\\xe5\x92\x8c\xe6\x9a\xa6"), u"C:\\和暦");
    EXPECT_EQ(pathFromBytes("bad\xff"), u"bad\uFFFD");
    const struct {
        std::u16string path;
        std::string shown;
    } cases[] = {
        {u"C:\\😀.csv", "C:\\😀.csv"},
        {u"a\xDC80"
         u"b",
            "a\\uDC80b"},
        {u"a\xD83D", "a\\uD83D"},
        {u"a\x01"
         u"b",
            "a\\x01b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toUtf8(displayPath(c.path)), c.shown);
}

// Identity covers case differences, hard links and ".." steps. Two missing paths are the same only
// when they name the same place, ignoring case, and a missing path never equals an existing one.
TEST_F(SystemFunctions, SameFileIsTheSameVolumeAndIndex)
{
    writeBytes(at(u"a.csv"), "a");
    writeBytes(at(u"other.csv"), "a");
    ASSERT_TRUE(CreateHardLinkW(at(u"hard.csv").c_str(), at(u"a.csv").c_str(), nullptr));
    fs::create_directory(at(u"folder"));
    const struct {
        std::u16string a, b;
        bool same;
    } cases[] = {
        {u"a.csv", u"a.csv", true},
        {u"a.csv", u"A.CSV", true},
        {u"a.csv", u"hard.csv", true},
        {u"a.csv", u"folder\\..\\a.csv", true},
        {u"a.csv", u"other.csv", false},
        {u"a.csv", u"missing.csv", false},
        {u"folder\\missing", u"FOLDER\\Missing", true},
        {u"folder\\missing", u"folder\\missing too", false},
        {u"folder\\missing", u"missing", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(toUtf8(c.a + u" / " + c.b));
        EXPECT_EQ(sameFile(path(c.a), path(c.b)), c.same);
    }
}

TEST_F(SystemFunctions, NamesFoldersAndWritableFolders)
{
    writeBytes(at(u"a.csv"), "a");
    // Success is nullopt, and so is calling it again on a folder that already exists. A missing
    // parent gives NoFile instead of being created.
    EXPECT_EQ(makeFolder(path(u"made")), std::nullopt);
    EXPECT_TRUE(fs::is_directory(at(u"made")));
    EXPECT_EQ(makeFolder(path(u"made")), std::nullopt);
    const std::optional<TFileError> missing = makeFolder(path(u"missing\\made"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->reason, FileReason::NoFile);

    const struct {
        std::u16string name;
        NameState state;
        std::optional<FileReason> error;
        bool folder, writable;
    } cases[] = {
        {u"a.csv", NameState::Taken, std::nullopt, false, false},
        {u"made", NameState::Taken, std::nullopt, true, true},
        {u"missing", NameState::Free, FileReason::NoFile, false, false},
        {u"missing\\a.csv", NameState::Free, FileReason::NoFile, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(toUtf8(c.name));
        // A missing name is Free with a NoFile lookup error, including under a missing parent.
        // Only the folder "made" counts as writable.
        EXPECT_EQ(nameState(path(c.name)), c.state);
        const TPathLookup lookup = lookUpPath(path(c.name));
        EXPECT_EQ(lookup.error ? std::optional(lookup.error->reason) : std::nullopt, c.error);
        EXPECT_EQ(lookup.isFolder, c.folder);
        EXPECT_EQ(isWritableFolder(path(c.name)), c.writable);
    }
    // The probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(at(u"made")));
}

TEST_F(SystemFunctions, TheProgramAndItsEnvironment)
{
    const std::u16string program = executablePath();
    // executablePath must name this very test binary; the killed-run test also relies on it to
    // start a copy of itself.
    EXPECT_EQ(fileNameOfPath(program), u"windows_files_test.exe");
    EXPECT_FALSE(lookUpPath(program).error);

    ASSERT_TRUE(SetEnvironmentVariableW(L"NENRIN_TEST_FOLDER", L"C:\\和暦\\😀"));
    // A value containing a surrogate pair must come back unchanged, and an unset variable gives an
    // empty path.
    EXPECT_EQ(environmentPath("NENRIN_TEST_FOLDER"), u"C:\\和暦\\😀");
    ASSERT_TRUE(SetEnvironmentVariableW(L"NENRIN_TEST_FOLDER", nullptr));
    EXPECT_EQ(environmentPath("NENRIN_TEST_FOLDER"), u"");
    // The user's application data folder, as the system knows it whatever APPDATA says.
    const std::u16string appData = roamingAppDataFolder();
    // roamingAppDataFolder must name a folder that exists.
    EXPECT_TRUE(lookUpPath(appData).isFolder) << toUtf8(appData);
    EXPECT_FALSE(localeDecimalPoint().empty());
}

// Every listed code maps to its reason and keeps the raw code in systemCode. The unmapped code
// 4000 yields a generic message carrying the number.
TEST(WindowsErrorReason, CodesGiveTheirReasonsAndTheRestTheirNumber)
{
    const struct {
        DWORD code;
        FileReason reason;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, FileReason::NoFile},
        {ERROR_PATH_NOT_FOUND, FileReason::NoFile},
        {ERROR_ACCESS_DENIED, FileReason::NoPermission},
        {ERROR_SHARING_VIOLATION, FileReason::Busy},
        {ERROR_LOCK_VIOLATION, FileReason::Busy},
        {ERROR_DISK_FULL, FileReason::DiskFull},
        {ERROR_HANDLE_DISK_FULL, FileReason::DiskFull},
        {ERROR_WRITE_PROTECT, FileReason::ReadOnlyDisk},
        {ERROR_FILENAME_EXCED_RANGE, FileReason::NameTooLong},
        {ERROR_INVALID_NAME, FileReason::InvalidName},
        {ERROR_ALREADY_EXISTS, FileReason::AlreadyExists},
        {ERROR_FILE_EXISTS, FileReason::AlreadyExists},
        {ERROR_DIR_NOT_EMPTY, FileReason::FolderNotEmpty},
        {ERROR_NOT_READY, FileReason::NoMedium},
        {ERROR_CRC, FileReason::DiskIo},
        {ERROR_BAD_NETPATH, FileReason::ServerUnreachable},
        {ERROR_NETNAME_DELETED, FileReason::Disconnected},
        {ERROR_NOT_ENOUGH_MEMORY, FileReason::OutOfMemory},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(fileErrorOf(c.code).reason, c.reason);
        EXPECT_EQ(fileErrorOf(c.code).systemCode, c.code);
    }
    EXPECT_EQ(systemErrorReason(ERROR_SHARING_VIOLATION), u"使用中です");
    EXPECT_EQ(systemErrorReason(4000), u"システムのエラーです (エラー番号 4000)");
}

int main(int argc, char **argv)
{
    wchar_t target[MAX_PATH];
    // GetEnvironmentVariableW returns 0 when the variable is unset, and MAX_PATH or more when the
    // value does not fit. Only a path that fit in the buffer is used.
    const DWORD length = GetEnvironmentVariableW(keepWritingVariable, target, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        // In the child started by ARunKilledWhileWritingLeavesNothing, 64 << 20 = 67,108,864 bytes
        // are written on every pass, so a temporary file exists most of the time when it is
        // killed. The tests themselves never run in the child.
        const std::string bytes(64 << 20, 'x');
        for (;;)
            replaceFileContents(std::u16string(target, target + length), bytes, u"ファイル");
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
