#pragma once
// A sheet for a person to look at: drawn once on an A4-landscape image at 96 dpi, saved as
// <name>.png, and once on a PDF page, saved as <name>.pdf, in the artifacts folder.
#include "platform/surface/painter.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace draw2dtest {

// Returns the image for further checks.
inline std::unique_ptr<surface::ImageSurface> writeSheet(const QString& name,
                                                         const std::function<void(surface::OutputSurface&)>& draw)
{
    const QDir dir(TARNO_ARTIFACTS_DIR);
    auto image = std::make_unique<surface::ImageSurface>(1123, 794);
    draw(*image);
    EXPECT_TRUE(image->save(dir.filePath(name + QStringLiteral(".png"))));
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    {
        auto printer = surface::PrinterSurface::pdf(pdf);
        draw(*printer);
        printer->endDoc();
    }
    QFile f(pdf);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 1000);
    return image;
}

} // namespace draw2dtest
