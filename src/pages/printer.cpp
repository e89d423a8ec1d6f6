#include "pages/printer.h"

#include "platform/vb/files.h"
#include "platform/vb/partfile.h"

#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/rterror.h"

#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>
#include <exception>
#include <utility>

namespace pages {

namespace {
// Print resolution of a PDF: fine enough for 0.2 mm pens, small enough to write fast.
constexpr int kPdfDpi = 600;
} // namespace

Printer::Printer() = default;

Printer::~Printer()
{
    // Left by an error: what was drawn so far is no whole document.
    if (std::uncaught_exceptions() > 0) {
        discardDocument();
        discardHeldPdf();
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
    // Nobody said that a held document is wanted.
    discardHeldPdf();
}

void Printer::setPdfFile(const QString& path)
{
    discardHeldPdf();
    hold_ = false;
    pdfFile_ = path;
    recording_ = false;
    sheets_ = 0;
    resetFailure();
}

void Printer::recordSheets()
{
    discardHeldPdf();
    hold_ = false;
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
    discardHeldPdf();
    hold_ = false;
    pdfFile_.clear();
    recording_ = false;
    sheets_ = 0;
    resetFailure();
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
    // An older document still held is no longer wanted once a new one starts.
    discardHeldPdf();
    QString reason;
    std::unique_ptr<vb::PartFile> file = vb::PartFile::create(pdfFile_, reason);
    if (!file)
        refuse(reason);
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(kPdfDpi);
    writer->setCreator(QStringLiteral("TARNO"));
    auto s = std::make_unique<surface::PrinterSurface>(std::move(writer));
    if (!s->begin()) {
        s.reset();
        file->discard();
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
    const bool hold = std::exchange(hold_, false);
    if (jobAborted_ || failed_) {
        discardDocument();
        return false;
    }
    hold_ = hold;
    const bool finished = !surface_ || finishDocument();
    hold_ = false;
    if (!finished)
        return false;
    if (sheets_ == 0)
        discardHeldPdf();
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

// The written part file replaces the target in one step (or waits, when held); on any
// failure it goes.
bool Printer::commitPdf(bool ended)
{
    std::unique_ptr<vb::PartFile> file = std::move(part_);
    if (!file)
        return fail(QString());
    QString reason = file->finish();
    if (reason.isEmpty() && !ended)
        reason = vb::systemReason(EIO);
    if (!reason.isEmpty()) {
        file->discard();
        return fail(reason);
    }
    if (hold_) {
        hold_ = false;
        held_ = std::move(file);
        return true;
    }
    reason = file->replaceTarget();
    return reason.isEmpty() || fail(reason);
}

std::unique_ptr<vb::PartFile> Printer::takeHeldPdf()
{
    return std::move(held_);
}

void Printer::discardHeldPdf() noexcept
{
    if (held_)
        held_->discard();
    held_.reset();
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
    if (part_)
        part_->discard();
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
