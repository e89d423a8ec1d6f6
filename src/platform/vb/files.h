#pragma once
// The file service, with the members and errors of the scripting file-system object
// the program was written against. Paths are joined with "/" (joinPath); a "\" in a
// path given to these functions counts as a separator too.
//
// Errors (vb::RtError): 53 file not found, 58 file already exists, 70 permission
// denied, 76 path not found.
#include "platform/vb/rterror.h"

#include <QString>
#include <cstdint>

namespace vb {

class FileSystem {
public:
    static bool FileExists(const QString& path);   // a regular file (or a link to one)
    static bool FolderExists(const QString& path);
    static void CreateFolder(const QString& path); // 58 when it exists, 76 without its parent
    static int64_t FileSize(const QString& path);  // GetFile(path).Size; 53 when missing
    // Copies; an existing destination is replaced when overwrite is true, else 58. A
    // destination that is a folder (or ends with "/") receives the file under its name.
    static void CopyFile(const QString& source, const QString& destination, bool overwrite = true);
    static void DeleteFile(const QString& path);   // 53 when missing; 70 when read-only
    // The read-only attribute: the file's owner has no write permission. Ruled by the mode
    // alone, so that it holds for every user alike.
    static bool IsReadOnly(const QString& path);
    // Moves or renames; 58 when the destination exists, 53 when the source is missing.
    static void MoveFile(const QString& source, const QString& destination);
    static QString GetParentFolderName(const QString& path); // "/a/b/c.mdb" -> "/a/b"
    static QString GetBaseName(const QString& path);         // "/a/b/c.mdb" -> "c"
    static QString GetFileName(const QString& path);         // "/a/b/c.mdb" -> "c.mdb"
    static QString GetDriveName(const QString& path);        // "/" for an absolute path, else ""
};

// Raises the failure of a system call on path as this service reports it: 70 for what the
// system refused (no permission, an immutable file, a read-only file system), 53 for a missing
// file, 61 for a full disk, else fallback. Its description is fileFailure(number, path,
// systemReason(errnum)), so that a box names the real cause.
[[noreturn]] void raiseSystemError(int errnum, const QString& path, int fallback = err::PathFileAccess);

// The system's own words for the error number errnum, as the C library gives them: in an
// English run (messageLanguage() 1) its English ones, whatever LC_MESSAGES says; else in the
// run's locale.
QString systemReason(int errnum);

// The failure on a file or folder in the language of the boxes (messageLanguage()): what
// failed, the system's own words in parentheses where they add to it, and the path:
// "Zugriff verweigert (Operation not permitted): /p/TARNO.mdb", "Disk full (No space left on
// device): /p/TARNO.mdb", "Folder cannot be created: /p/x.kopie". What failed is an error's
// description (RtError::boxDescription) or what the program could not do.
enum class FileDeed { CreateFile, CreateFolder, MoveFile, ReplaceFile, WriteFile };
QString fileFailure(int number, const QString& path, const QString& systemWords = QString());
QString fileFailure(FileDeed deed, const QString& path, const QString& systemWords = QString());

// a + "/" + b, without doubling a separator at the joint; an empty part is left out.
QString joinPath(const QString& a, const QString& b);
template <typename... Rest>
QString joinPath(const QString& a, const QString& b, const Rest&... rest)
{
    return joinPath(joinPath(a, b), rest...);
}

} // namespace vb
