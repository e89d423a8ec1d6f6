#pragma once
// The files a print writes (a PDF, pictures of the pages): each goes to a part file beside
// its target (its name + ".part") and replaces the target in one rename only once it is
// whole, so that a write that fails leaves no file and an older file of that name as it was.
// No such file may be the project's database or a file that SQLite keeps beside it.
#include <QFile>
#include <QString>
#include <memory>

namespace pages {

// The file that target is written to before it replaces it.
QString partFileOf(const QString& target);

// Whether writing target (through its part file) would replace or remove the database or a
// file that SQLite keeps beside it (its -journal, -wal and -shm), under whatever name: a
// link, another spelling of the path, or for a file not there yet, its name in its folder.
bool wouldReplace(const QString& target, const QString& database);

// A part file being written. A failed write is remembered: QFile forgets it at the next
// write, and writers such as the PDF writer ask for none.
class PartFile : public QFile {
public:
    // Opens a fresh part file for target: one that a killed run left goes first, and the
    // new one is made afresh, so that a link of that name cannot lead the writing to another
    // file. Null, with the system's reason, when it cannot be made.
    static std::unique_ptr<PartFile> create(const QString& target, QString& reason);

    const QString& target() const { return target_; }

    // Flushes, syncs to the disk and closes; the reason of the first failure of the whole
    // writing, empty when every byte is on the disk.
    QString finish();
    // Renames the finished part file over its target; the reason when it could not. The part
    // file is gone either way.
    QString replaceTarget();
    // Closes and removes the part file; its target stays as it was.
    void discard() noexcept;

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    PartFile(const QString& part, QString target);
    void noteFailure();
    void note(const QString& reason);

    QString target_;
    QString reason_;
};

} // namespace pages
