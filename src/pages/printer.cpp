#include "pages/printer.h"

#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/rterror.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <unistd.h>

namespace pages {

namespace {
// Print resolution of a PDF: fine enough for 0.2 mm pens, small enough to write fast.
constexpr int kPdfDpi = 600;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

// The file a PDF is written to. A failed write is remembered: QFile forgets it at the next
// write, and the PDF writer asks for none.
class PartFile : public QFile {
public:
    using QFile::QFile;

    // Flushes, syncs to the disk and closes; the reason of the first failure of the whole
    // writing, empty when every byte is on the disk.
    QString finish()
    {
        errno = 0;
        if (reason_.isEmpty() && !flush())
            noteFailure();
        if (reason_.isEmpty() && ::fsync(handle()) != 0)
            note(systemReason(errno));
        errno = 0;
        close();
        if (reason_.isEmpty() && error() != QFileDevice::NoError)
            noteFailure();
        return reason_;
    }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        errno = 0;
        const qint64 written = QFile::writeData(data, len);
        if (written != len)
            noteFailure();
        return written;
    }

private:
    // QFile words a short write (a full disk) as an unknown error; the system's word is
    // still in errno.
    void noteFailure()
    {
        const int error = errno;
        note(error != 0 ? systemReason(error) : errorString());
    }

    void note(const QString& reason)
    {
        if (reason_.isEmpty())
            reason_ = reason.isEmpty() ? systemReason(EIO) : reason;
    }

    QString reason_;
};

Printer::Printer() = default;

Printer::~Printer()
{
    // Left by an error: what was drawn so far is no whole document.
    if (std::uncaught_exceptions() > 0) {
        discardDocument();
        return;
    }
    try {
        if (job_)
            endJob();
        else if (surface_)
            finishDocument();
    } catch (...) {
        discardDocument();
    }
}

void Printer::setPdfFile(const QString& path)
{
    pdfFile_ = path;
    recording_ = false;
    sheets_ = 0;
    resetFailure();
}

void Printer::recordSheets()
{
    pdfFile_.clear();
    recording_ = true;
    recorded_.clear();
    sheets_ = 0;
    resetFailure();
}

QPrinter& Printer::qprinter()
{
    if (!qprinter_)
        qprinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *qprinter_;
}

void Printer::useQPrinter()
{
    pdfFile_.clear();
    recording_ = false;
    sheets_ = 0;
    resetFailure();
}

QString Printer::partFileOf(const QString& pdf)
{
    return pdf + QStringLiteral(".part");
}

bool Printer::wouldReplace(const QString& pdf, const QString& file)
{
    const std::filesystem::path target = QFileInfo(file).filesystemFilePath();
    for (const QString& path : {pdf, partFileOf(pdf)}) {
        std::error_code ec;
        if (std::filesystem::equivalent(target, QFileInfo(path).filesystemFilePath(), ec))
            return true;
    }
    return false;
}

surface::OutputSurface& Printer::surface()
{
    if (recording_) {
        if (!recordingSheet_) {
            // The paper's size: A4 landscape in twips, as the printer reports it.
            recordingSheet_ = std::make_unique<surface::RecordingSurface>(16838, 11906, kPdfDpi, true);
            sheetOpen_ = true;
        }
        return *recordingSheet_;
    }
    if (!surface_) {
        surface_ = startDocument();
        sheetOpen_ = true;
    } else if (job_ && !sheetOpen_) {
        surface_->newPage();
        sheetOpen_ = true;
    }
    return *surface_;
}

// Fails here, with the runtime's printer error, rather than drawing on nothing.
std::unique_ptr<surface::PrinterSurface> Printer::startDocument()
{
    if (toPdf())
        return startPdf();
    auto s = std::make_unique<surface::PrinterSurface>(qprinter());
    if (!s->begin())
        refuse(QString());
    return s;
}

std::unique_ptr<surface::PrinterSurface> Printer::startPdf()
{
    // A part file that a killed run left behind goes first; the new one is made afresh, so
    // that a link of that name cannot lead the writing to another file.
    const QString part = partFileOf(pdfFile_);
    QFile::remove(part);
    if (QFileInfo(pdfFile_).isDir())
        refuse(systemReason(EISDIR));
    auto file = std::make_unique<PartFile>(part);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        refuse(file->errorString());
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(kPdfDpi);
    writer->setCreator(QStringLiteral("TARNO"));
    auto s = std::make_unique<surface::PrinterSurface>(std::move(writer));
    if (!s->begin()) {
        s.reset();
        file->close();
        QFile::remove(part);
        refuse(QString());
    }
    part_ = std::move(file);
    return s;
}

void Printer::EndDoc()
{
    if (recordingSheet_) {
        recorded_.push_back(std::move(recordingSheet_));
        ++sheets_;
        sheetOpen_ = false;
        return;
    }
    if (!surface_ || !sheetOpen_)
        return;
    sheetOpen_ = false;
    if (job_) {
        ++sheets_;
        return;
    }
    if (!finishDocument())
        vb::raise(vb::err::PrinterError, targetError());
    ++sheets_;
}

void Printer::KillDoc()
{
    if (job_)
        jobAborted_ = true;
    discardDocument();
}

void Printer::beginJob()
{
    if (job_)
        return;
    if (surface_)
        finishDocument();
    job_ = true;
    jobAborted_ = false;
    sheets_ = 0;
    resetFailure();
}

bool Printer::endJob()
{
    if (!job_)
        return false;
    job_ = false;
    if (surface_ && sheetOpen_)
        ++sheets_;
    // A job that lost a sheet or part of its file is no report: none of it is kept.
    if (jobAborted_ || failed_) {
        discardDocument();
        return false;
    }
    if (surface_ && !finishDocument())
        return false;
    return sheets_ > 0;
}

bool Printer::finishDocument()
{
    const bool ended = surface_->endDoc();
    surface_.reset();
    sheetOpen_ = false;
    if (toPdf())
        return commitPdf(ended);
    return ended || fail(QString());
}

// The written part file replaces the target in one step; on any failure it goes.
bool Printer::commitPdf(bool ended)
{
    std::unique_ptr<PartFile> file = std::move(part_);
    if (!file)
        return fail(QString());
    QString reason = file->finish();
    if (reason.isEmpty() && !ended)
        reason = systemReason(EIO);
    if (reason.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(QFileInfo(file->fileName()).filesystemFilePath(),
                                QFileInfo(pdfFile_).filesystemFilePath(), ec);
        if (!ec)
            return true;
        reason = QString::fromStdString(ec.message());
    }
    QFile::remove(file->fileName());
    return fail(reason);
}

void Printer::discardDocument() noexcept
{
    recordingSheet_.reset();
    sheetOpen_ = false;
    try {
        if (surface_) {
            if (!toPdf())
                qprinter().abort();
            surface_->endDoc();
        }
    } catch (...) {
        // Ending a document writes its tail, thrown away or not; where even that fails
        // (no memory left) the half-ended document is let go rather than ended again.
        (void)surface_.release();
    }
    surface_.reset();
    try {
        if (part_) {
            part_->close();
            QFile::remove(part_->fileName());
        }
    } catch (...) {
        // Left for the next document on that file, which removes it first.
    }
    part_.reset();
}

void Printer::resetFailure()
{
    failed_ = false;
    failure_.clear();
}

bool Printer::fail(const QString& reason)
{
    failed_ = true;
    failure_ = reason;
    return false;
}

void Printer::refuse(const QString& reason)
{
    fail(reason);
    vb::raise(vb::err::PrinterError, targetError());
}

QString Printer::targetError() const
{
    if (toPdf())
        return QStringLiteral("Die Datei ") + pdfFile_ + QStringLiteral(" kann nicht geschrieben werden.");
    return vb::RtError::standardDescription(vb::err::PrinterError);
}

} // namespace pages
