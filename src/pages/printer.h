#pragma once
// "The printer" of the program: one object on which the pages print, each DRUCKEN one
// A4-landscape sheet. It prints on a real printer (as the print dialog set up qprinter())
// or into a PDF file. The first drawing after EndDoc starts a new document; inside a job
// (beginJob .. endJob) the documents of several pages become the sheets of one document.
//
// A PDF is written to a part file beside the target (platform/vb/partfile.h) and replaces the target
// in one rename only when the whole document is on the disk: a document that was aborted or
// could not be written leaves no file, and an older file of that name untouched. A job can
// keep its finished document in the part file until its caller has decided (holdPdf).
// A target that is no regular file (a device, a FIFO, a folder) is refused.
#include "platform/surface/surface.h"

#include <QString>
#include <memory>
#include <vector>

class QPrinter;

namespace surface {
class PrinterSurface;
class RecordingSurface;
}

namespace vb {
class PartFile;
}

namespace pages {

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Targets: a PDF file, or the real printer (the dialog sets it up through qprinter()).
    void setPdfFile(const QString& path);
    QString pdfFile() const { return pdfFile_; }
    QPrinter& qprinter();
    void useQPrinter();
    bool toPdf() const { return !pdfFile_.isEmpty(); }
    // Records every sheet on a recording surface (A4 landscape, 600 dpi) instead of
    // printing it: for tests that check what a page prints.
    void recordSheets();
    const std::vector<std::unique_ptr<surface::RecordingSurface>>& recordedSheets() const { return recorded_; }

    // Paper size (9 = A4) and orientation (2 = landscape), set by value before printing.
    // The sheet is always A4 landscape; other values are kept but change nothing.
    int PaperSize = 9;
    int Orientation = 2;

    // The drawing surface of the current sheet; the first use after EndDoc starts a new
    // document (or, inside a job, a new sheet). Raises when the target cannot be opened.
    surface::OutputSurface& surface();
    // Sets the scale mode of the current sheet (starts it like surface()).
    void setScaleMode(int mode) { surface().setScaleMode(mode); }

    // Ends the document; the sheet goes to the printer (inside a job: the sheet is done).
    // Raises the printer error when the document could not be written.
    void EndDoc();
    // Aborts the document: nothing of it is printed (inside a job: the whole job).
    void KillDoc();
    bool printing() const { return surface_ != nullptr || recordingSheet_ != nullptr; }

    // Several documents as the sheets of one document.
    void beginJob();
    // Ends the job; false when it was aborted, printed no sheet or could not be written (then
    // failed() is true). A job that did not end well writes nothing at all.
    bool endJob();
    bool inJob() const { return job_; }

    // The PDF of the next job (or document) that ends well stays in its part file, whole and
    // on the disk, until the caller takes it (to put it in place with other files) or
    // discardHeldPdf() removes it (so do a new target, a new document and the printer's end).
    // Call it before the job begins.
    void holdPdf() { hold_ = true; }
    bool holdsPdf() const { return held_ != nullptr; }
    // The held PDF's part file; null when nothing is held.
    std::unique_ptr<vb::PartFile> takeHeldPdf();
    void discardHeldPdf() noexcept;

    // The target could not be opened or written since it was set (or since the job began).
    // failure() is the system's reason where it gave one.
    bool failed() const { return failed_; }
    const QString& failure() const { return failure_; }

    // Sheets ended since the target was set (or since the job began).
    int sheets() const { return sheets_; }

private:
    std::unique_ptr<surface::PrinterSurface> startDocument();
    std::unique_ptr<surface::PrinterSurface> startPdf();
    bool finishDocument();
    bool commitPdf(bool ended);
    void discardDocument() noexcept;
    void resetFailure();
    bool fail(const QString& reason);
    [[noreturn]] void refuse(const QString& reason);
    QString targetError() const;

    QString pdfFile_;
    std::unique_ptr<QPrinter> qprinter_;
    std::unique_ptr<vb::PartFile> part_; // the PDF being written; outlives the surface on it
    bool hold_ = false;
    std::unique_ptr<vb::PartFile> held_; // a whole PDF that waits for its caller's word
    std::unique_ptr<surface::PrinterSurface> surface_;
    bool recording_ = false;
    std::unique_ptr<surface::RecordingSurface> recordingSheet_;
    std::vector<std::unique_ptr<surface::RecordingSurface>> recorded_;
    bool job_ = false;
    bool jobAborted_ = false;
    bool sheetOpen_ = false; // inside a job: a sheet is being drawn
    int sheets_ = 0;
    bool failed_ = false;
    QString failure_;
};

} // namespace pages
