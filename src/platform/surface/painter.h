#pragma once
// The surfaces that really draw: a persistent image (behind a PictureBox widget) and a
// printer or PDF page. Both paint with QPainter in device pixels.
#include "platform/surface/surface.h"

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QFont;

namespace surface {

// Shared QPainter drawing of the surface calls.
class PainterSurface : public OutputSurface {
protected:
    PainterSurface(int pixelWidth, int pixelHeight, double dpiX, double dpiY, bool snapToPixels);

    // The painter to draw with, active on the device; finishPaint is called after each call.
    virtual QPainter& startPaint() = 0;
    virtual void finishPaint() = 0;
    virtual QPaintDevice* paintDevice() const = 0;

    void doLine(const LineCall& c) override;
    void doCircle(const CircleCall& c) override;
    void doPSet(float x, float y, int32_t color) override;
    void doPrint(float x, float y, const QString& text) override;
    void doTextOut(int px, int py, const QString& text, const LogFont& font) override;
    void doCls() override;
    double measureWidthTwips(const Font& font, const QString& text) const override;
    double measureHeightTwips(const Font& font, const QString& text) const override;

    QFont qtFont(const Font& f) const;

    // Lines of one solid pen gathered into one path until another call draws (paper).
    bool batchLines_ = false;
    // Draws the lines gathered so far.
    void flushLines();

    void clipChanging() override { flushLines(); }

private:
    // startPaint, with the surface's clip on the painter.
    QPainter& clippedPaint();
    double patternScale() const; // hatches and dashes as on a 96-dpi screen
    double px(double x) const;
    double py(double y) const;
    void applyPen(QPainter& p, int32_t color) const;

    struct PenKey {
        int32_t color;
        int width, style;
        bool operator==(const PenKey&) const = default;
    };
    const QPen& penFor(const PenKey& key) const;
    static constexpr int kLinesPerPath = 20000; // elements of a path drawn at once

    bool snap_;
    mutable std::optional<std::pair<PenKey, QPen>> lastPen_;
    QPainterPath pendingLines_;
    PenKey pendingPen_{0, 0, 0};
};

// The image of a picture box. Everything drawn stays (the persistent image).
class ImageSurface : public PainterSurface {
public:
    ImageSurface(int pixelWidth, int pixelHeight, double dpi = 96.0);
    ~ImageSurface() override;

    // What the surface shows: its width and height in pixels.
    QImage image() const;
    bool save(const QString& path) const { return image().save(path); }

    void setWidth(double twips) override;
    void setHeight(double twips) override;
    // Keeps what was drawn, also across a shrink and a later grow: the image behind the
    // surface never gets smaller (a window that is briefly laid out tiny keeps its page).
    void resizeToPixels(int w, int h);

    // Called after every change of the image (the widget repaints).
    std::function<void()> onChanged;

protected:
    QPainter& startPaint() override;
    void finishPaint() override;
    QPaintDevice* paintDevice() const override;

private:
    void endPainting() const;

    QImage image_;
    mutable std::unique_ptr<QPainter> painter_; // open while calls draw, until the image is read
};

// A picture box: a widget that shows its ImageSurface and keeps it as large as itself.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // The surface, as large as the widget (a hidden widget gets no resize events).
    ImageSurface& surface();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    ImageSurface surface_;
};

// A printed document, A4 landscape, on a printer or a PDF writer. Width and Height are the
// paper's size in twips (16838 x 11906); the whole sheet is drawable.
class PrinterSurface : public PainterSurface {
public:
    explicit PrinterSurface(std::unique_ptr<QPagedPaintDevice> device);
    // On a device that the caller keeps (a printer set up by the print dialog).
    explicit PrinterSurface(QPagedPaintDevice& device);
    ~PrinterSurface() override;

    // A PDF file written at the given resolution.
    static std::unique_ptr<PrinterSurface> pdf(const QString& path, int dpi = 600);

    bool isPrinter() const override { return true; }
    bool isPictureBox() const override { return false; }

    // Starts the document (drawing starts it too); false when the device refuses it, e.g. a
    // printer that is not there. Drawing on a document that cannot start raises the printer
    // error.
    bool begin();
    void newPage();
    // Finishes the document; false when the device says it could not.
    bool endDoc();
    int page() const { return page_; }

protected:
    QPainter& startPaint() override;
    void finishPaint() override {}
    QPaintDevice* paintDevice() const override;

private:
    struct PageGeometry {
        int w, h;
        double dpiX, dpiY;
    };
    static PageGeometry pageGeometry(QPagedPaintDevice* d);
    PrinterSurface(QPagedPaintDevice* device, const PageGeometry& g);

    std::unique_ptr<QPagedPaintDevice> owned_;
    QPagedPaintDevice* device_;
    std::unique_ptr<QPainter> painter_;
    int page_ = 1;
};

} // namespace surface
