#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Why a file operation failed, the same on every system: each system's own error numbers map
// onto these, and the error messages that name the file give them in Japanese (the system's own
// texts are English, and none of them may reach the user).
enum class FileReason {
    NoFile,
    NoPermission,
    IsFolder,
    NotFolderOnPath,
    DiskFull,
    QuotaExceeded,
    FileSizeLimit,
    ReadOnlyDisk,
    NameTooLong,
    LinkLoop,
    DiskIo,
    TooManyOpenFiles,
    OutOfMemory,
    Busy,
    AlreadyExists,
    FolderNotEmpty,
    TooManyLinks,
    OtherDisk,
    InvalidName,
    InvalidCharacter,
    Unsupported,
    TooLargeToHandle,
    StaleNetworkFile,
    TryAgain,
    Interrupted,
    Cancelled,
    NoLock,
    NoDevice,
    NoMedium,
    WrongMedium,
    CorruptFileSystem,
    RemoteIo,
    Disconnected,
    ServerUnreachable,
    TimedOut,
    KeyUnusable,
    NoData,
    NoBuffers,
    Other, // none of the above: the message gives the system's number
};

// A failure: its reason and the system's own number for it.
struct TFileError {
    FileReason reason = FileReason::Other;
    std::int64_t systemCode = 0;
};

// The reason in Japanese.
std::u16string fileErrorText(TFileError error);

// What a name holds, for the reasons why it cannot be read or written as a text file.
enum class FileKind { Regular, Folder, Fifo, Device, Socket, Other };

// Why a file of this kind cannot be read or written as a text file: a folder, a FIFO, a device,
// a socket. Empty for a regular file.
std::u16string fileKindReason(FileKind kind);
// A size as the user reads it: "16 MiB" when it is whole mebibytes, else "16,777,217 バイト".
std::u16string fileSizeText(std::int64_t bytes);

// The messages of a file that cannot be read or written, the same on every system:
// "<what> <path> を読めません: <reason>" and "<what> <path> に書き込めません: <reason>".
std::u16string cannotReadText(std::u16string_view what, std::u16string_view path, std::u16string_view reason);
std::u16string cannotWriteText(
    std::u16string_view what, std::u16string_view path, std::u16string_view reason);
// Why a file of size bytes is refused unread when at most maxSize may be read.
std::u16string tooLargeReason(std::int64_t size, std::int64_t maxSize);
