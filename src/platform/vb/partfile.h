#pragma once
// Files that another run or program may read or write at the same moment (a saved project
// database, a working copy, a print, pictures of the pages, a screenshot, a document): each
// goes to a part file of its own beside its target and replaces the target in one rename only
// once it is whole, so that a write that fails leaves no file and an older file of that name
// as it was, and two writers never write one file.
//
// A part file is hidden and named after its target and the process that writes it
// (".page-1.png.4711-1.part"): no two writers share one, also on two machines, none is taken
// for an output, and one that a killed run left goes when the next run writes that target;
// one that a running writer holds never goes; whatever else has
// such a name stays. Only a regular file is replaced: a folder, a device, a FIFO or a socket
// of the target's name, also behind a link, is refused; a link to a file is replaced by the
// new file, and the file it led to stays as it was. No output may be the project's database
// or a file that SQLite keeps beside it.
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vb {

// The part files of target that are there now, of this run and of any other.
QStringList partFilesOf(const QString& target);

// Removes the part files of target that writers which ended without putting them in place
// (killed) left: regular files named and marked as a writer makes them, that no writer holds
// locked, with a journal of theirs that SQLite left beside them. Those of running programs,
// also in another process namespace, stay.
void removeLeftPartFiles(const QString& target);

// Why target cannot be replaced: what is there under its name, followed through links, is
// a folder ("Is a directory") or something else that is no regular file ("Not a regular
// file"). Empty when it is a regular file or nothing is there.
QString notAFile(const QString& target);

// Whether a and b name one entry of one folder, however they are spelt: two outputs of one
// run that would replace each other.
bool sameEntry(const QString& a, const QString& b);

// Whether writing target (through its part files) would replace or remove the database or
// a file that SQLite keeps beside it (its -journal, -wal and -shm), under whatever name: a
// link, another spelling of the path, for a file not there yet its name in its folder, or
// a name that is one of target's part files.
bool wouldReplace(const QString& target, const QString& database);

// A target that could not be replaced, and why.
struct Unreplaced {
    QString target;
    QString reason;
};

class PartFile;

// Puts finished part files in place together: each replaces its target, and when one
// cannot, those already in place are put back, so that every target is new or every one
// is as it was (where the file system can swap two names; elsewhere one is replaced at a
// time). Every part file is gone afterwards.
std::optional<Unreplaced> replaceTargets(std::vector<std::unique_ptr<PartFile>>& files);

// A part file being written. A failed write is remembered: QFile forgets it at the next
// write, and writers such as the PDF writer ask for none. What is not put in place goes
// with the object.
class PartFile : public QFile {
public:
    // Opens a new part file for target, one no other file had the name of and with nothing
    // under the names of a database's journal beside it, after the part files of killed runs
    // for that target are removed. Null, with the reason, when target is no regular file or
    // the part file cannot be made; then error, where given, is the system's error number (0
    // for a target that is no regular file; EEXIST when every name tried was taken).
    static std::unique_ptr<PartFile> create(const QString& target, QString& reason, int* error = nullptr);
    ~PartFile() override;

    const QString& target() const { return target_; }
    // QFile, open on the locked descriptor, knows no name.
    QString fileName() const override { return part_; }

    // Flushes, syncs to the disk and closes (also when its writer closed it already); the
    // reason of the first failure of the whole writing, empty when every byte is on the disk.
    QString finish();
    // Renames the finished part file over its target; the reason when it could not. The part
    // file is gone either way.
    QString replaceTarget();

    enum class Placing {
        Over, // replaces what is there
        New,  // only where nothing is: a name another writer took meanwhile stays its
    };
    // Renames the finished part file to name, in its target's folder (the target when empty).
    // 0, or the system's error number; EEXIST when New found the name taken: the part file
    // then stays, to be placed under another name. On any other error it is gone.
    int place(Placing how, const QString& name = QString());
    // Closes and removes the part file (where it is not in place); its target stays as it was.
    void discard() noexcept;

    // A writer may close the file itself (the ODF writer does): a failure of the last flush is
    // remembered with the system's cause.
    void close() override;

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    friend std::optional<Unreplaced> replaceTargets(std::vector<std::unique_ptr<PartFile>>& files);
    PartFile(const QString& part, QString target);
    void noteFailure();
    void note(const QString& reason);
    // The part file is in place: it is no part file any more.
    void placed() noexcept;
    // Closes the descriptor that holds the part file's lock.
    void release() noexcept;

    QString part_;
    QString target_;
    QString reason_;
    bool ours_ = false; // the part file is there, and not in place
    int fd_ = -1;       // open from creation until the file is in place or gone, locked
};

} // namespace vb
