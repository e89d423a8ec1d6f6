#include "pages/printer.h"

#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/rterror.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

namespace pages {

namespace {
// Print resolution of a PDF: fine enough for 0.2 mm pens, small enough to write fast.
constexpr int kPdfDpi = 600;
} // namespace

Printer::Printer() = default;

Printer::~Printer()
{
    if (job_)
        endJob();
    else if (surface_)
        finishDocument();
}

void Printer::setPdfFile(const QString& path)
{
    pdfFile_ = path;
    recording_ = false;
    sheets_ = 0;
}

void Printer::recordSheets()
{
    pdfFile_.clear();
    recording_ = true;
    recorded_.clear();
    sheets_ = 0;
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
}

QString Printer::partFile() const
{
    return pdfFile_ + QStringLiteral(".part");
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
        if (toPdf()) {
            {
                // Fails here, with the runtime's printer error, rather than drawing on nothing.
                QFile probe(partFile());
                if (!probe.open(QIODevice::WriteOnly))
                    vb::raise(vb::err::PrinterError,
                              QStringLiteral("Die Datei ") + pdfFile_ + QStringLiteral(" kann nicht geschrieben werden."));
            }
            auto writer = std::make_unique<QPdfWriter>(partFile());
            writer->setResolution(kPdfDpi);
            writer->setCreator(QStringLiteral("TARNO"));
            surface_ = std::make_unique<surface::PrinterSurface>(std::move(writer));
        } else {
            surface_ = std::make_unique<surface::PrinterSurface>(qprinter());
        }
        sheetOpen_ = true;
    } else if (job_ && !sheetOpen_) {
        surface_->newPage();
        sheetOpen_ = true;
    }
    return *surface_;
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
    ++sheets_;
    sheetOpen_ = false;
    if (!job_)
        finishDocument();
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
}

bool Printer::endJob()
{
    if (!job_)
        return false;
    job_ = false;
    if (surface_) {
        if (sheetOpen_)
            ++sheets_;
        finishDocument();
    }
    return !jobAborted_ && sheets_ > 0;
}

void Printer::finishDocument()
{
    surface_->endDoc();
    surface_.reset();
    sheetOpen_ = false;
    if (toPdf()) {
        QFile::remove(pdfFile_);
        QFile::rename(partFile(), pdfFile_);
    }
}

void Printer::discardDocument()
{
    recordingSheet_.reset();
    if (!surface_)
        return;
    if (!toPdf())
        qprinter().abort();
    surface_->endDoc();
    surface_.reset();
    sheetOpen_ = false;
    if (toPdf())
        QFile::remove(partFile());
}

} // namespace pages
