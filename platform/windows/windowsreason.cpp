/*
 * Turns Windows error codes and handle types into the core's FileReason and FileKind values.
 * fileErrorOf sorts a GetLastError code into a reason and keeps the code itself beside it in the
 * TFileError. systemErrorReason passes that result through fileErrorText to get a message.
 * fileKindOf asks GetFileType first and reads attributes only for disk handles, to tell a folder
 * from a regular file. Many codes share one reason, and any code not listed falls to Other.
 */
#include "windowsreason.h"

namespace {

// Codes of newer systems that MinGW's winerror.h lacks.
constexpr DWORD errorDirectoryNotSupported = 336;
constexpr DWORD errorElevationRequired = 740;
constexpr DWORD errorDiskQuotaExceeded = 1295;

} // namespace

TFileError fileErrorOf(DWORD error)
{
    // The raw code travels with the reason, so the exact system error is kept even where a dozen
    // codes collapse into one reason.
    const auto reason = [error](FileReason why) { return TFileError {why, std::int64_t(error)}; };
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NET_NAME: // the share, not the server, is missing
        return reason(FileReason::NoFile);
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case errorElevationRequired:
        return reason(FileReason::NoPermission);
    // A folder met where a file was wanted is distinct from ERROR_DIRECTORY below, which is the
    // reverse case: a file where the path needs a folder.
    case errorDirectoryNotSupported:
        return reason(FileReason::IsFolder);
    case ERROR_DIRECTORY: // a file where the path needs a folder
        return reason(FileReason::NotFolderOnPath);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return reason(FileReason::DiskFull);
    case errorDiskQuotaExceeded:
        return reason(FileReason::QuotaExceeded);
    case ERROR_FILE_TOO_LARGE:
        return reason(FileReason::FileSizeLimit);
    case ERROR_WRITE_PROTECT:
        return reason(FileReason::ReadOnlyDisk);
    // A buffer too small for a path is reported as an over-long name, since the only buffers here
    // are the paths themselves.
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return reason(FileReason::NameTooLong);
    case ERROR_CANT_RESOLVE_FILENAME:
        return reason(FileReason::LinkLoop);
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return reason(FileReason::DiskIo);
    case ERROR_TOO_MANY_OPEN_FILES:
        return reason(FileReason::TooManyOpenFiles);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
        return reason(FileReason::OutOfMemory);
    // This group covers files held by others through sharing, byte locks, mapped views or a busy
    // device. TryAgain below is kept for codes that ask directly for a retry.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_PATH_BUSY:
    case ERROR_DRIVE_LOCKED:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: // the file to be replaced is open elsewhere
        return reason(FileReason::Busy);
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return reason(FileReason::AlreadyExists);
    case ERROR_DIR_NOT_EMPTY:
        return reason(FileReason::FolderNotEmpty);
    case ERROR_TOO_MANY_LINKS:
        return reason(FileReason::TooManyLinks);
    case ERROR_NOT_SAME_DEVICE:
        return reason(FileReason::OtherDisk);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    // A parameter the system rejects is grouped with the name errors, so it reads as an unusable
    // path rather than as an internal fault.
    case ERROR_INVALID_PARAMETER:
        return reason(FileReason::InvalidName);
    case ERROR_NO_UNICODE_TRANSLATION:
        return reason(FileReason::InvalidCharacter);
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
        return reason(FileReason::Unsupported);
    case ERROR_FILE_INVALID: // the volume changed under an open file
        return reason(FileReason::StaleNetworkFile);
    case ERROR_RETRY:
    case ERROR_NETWORK_BUSY:
        return reason(FileReason::TryAgain);
    case ERROR_OPERATION_ABORTED:
        return reason(FileReason::Interrupted);
    case ERROR_CANCELLED:
        return reason(FileReason::Cancelled);
    case ERROR_NOT_LOCKED:
    case ERROR_LOCK_FAILED:
        return reason(FileReason::NoLock);
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_UNIT:
    case ERROR_DEVICE_NOT_CONNECTED:
        return reason(FileReason::NoDevice);
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
        return reason(FileReason::NoMedium);
    case ERROR_WRONG_DISK:
    case ERROR_UNRECOGNIZED_MEDIA:
        return reason(FileReason::WrongMedium);
    case ERROR_FILE_CORRUPT:
    case ERROR_DISK_CORRUPT:
    case ERROR_UNRECOGNIZED_VOLUME:
        return reason(FileReason::CorruptFileSystem);
    case ERROR_UNEXP_NET_ERR:
        return reason(FileReason::RemoteIo);
    // These codes are for a link or device that went away while in use. The group below is for a
    // remote path or host that is not reached at all.
    case ERROR_NETNAME_DELETED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_VC_DISCONNECTED:
    case ERROR_CONNECTION_ABORTED:
    case ERROR_NOT_CONNECTED:
        return reason(FileReason::Disconnected);
    case ERROR_BAD_NETPATH:
    case ERROR_REM_NOT_LIST:
    case ERROR_NO_NET_OR_BAD_PATH:
    case ERROR_CONNECTION_REFUSED:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
        return reason(FileReason::ServerUnreachable);
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:
        return reason(FileReason::TimedOut);
    case ERROR_ENCRYPTION_FAILED:
    case ERROR_DECRYPTION_FAILED:
    case ERROR_NO_RECOVERY_POLICY:
    case ERROR_NO_EFS:
    case ERROR_WRONG_EFS:
    case ERROR_NO_USER_KEYS:
        return reason(FileReason::KeyUnusable);
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_NONPAGED_SYSTEM_RESOURCES:
    case ERROR_PAGED_SYSTEM_RESOURCES:
    case ERROR_NOT_ENOUGH_SERVER_MEMORY:
        return reason(FileReason::NoBuffers);
    // An unlisted code still yields a usable reason. Its number stays in the TFileError for
    // whatever shows it.
    default:
        return reason(FileReason::Other);
    }
}

std::u16string systemErrorReason(DWORD error)
{
    // The same mapping as fileErrorOf, so the message and the reason for a code never disagree.
    return fileErrorText(fileErrorOf(error));
}

FileKind fileKindOf(HANDLE file)
{
    // FILE_TYPE_UNKNOWN, FILE_TYPE_REMOTE and any failure of the call itself fall to Other.
    switch (GetFileType(file)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info;
        // A disk handle whose attributes cannot be read is called Other rather than assumed to be
        // regular.
        if (!GetFileInformationByHandle(file, &info))
            return FileKind::Other;
        // A folder opened through openToLookAt, which uses backup semantics, comes back as Folder
        // here.
        return info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::Folder : FileKind::Regular;
    }
    case FILE_TYPE_CHAR:
        return FileKind::Device;
    case FILE_TYPE_PIPE: // a pipe or a socket
        return FileKind::Fifo;
    default:
        return FileKind::Other;
    }
}
