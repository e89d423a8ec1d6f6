#include "pages/result/layout.h"

#include "pages/generaldata.h"

namespace pages::result {

namespace {
constexpr double kLeft = 15, kTop = 30;
constexpr double kRowWidth = 240, kRowsHeight = 125;
constexpr double kPlateTableWidth = pages::kGeneralDataPictureWidth;
} // namespace

PageLayout beamLayout()
{
    PageLayout p;
    auto& [b11, b12, b13, b14, b15, b16] = p;
    b11 = {11, kLeft, kTop, kRowWidth / 3, kRowsHeight / 2 + 5};
    b12 = {12, kLeft + b11.width, b11.top, b11.width, b11.height};
    b13 = {13, b11.width + kLeft + b12.width, b11.top, b11.width, b11.height};
    b14 = {14, b11.left, b11.top + b11.height, b11.width, kRowsHeight / 2};
    b15 = {15, b14.width + kLeft, b14.top, b14.width, b14.height};
    b16 = {16, b14.width + kLeft + b15.width, b14.top, b14.width, b14.height};
    return p;
}

PageLayout plateLayout()
{
    PageLayout p;
    auto& [b11, b12, b13, b14, b15, b16] = p;
    b11 = {11, kLeft, kTop, 185, 125};
    b12 = {12, b11.left + b11.width - 60, b11.top + b11.height - 25, 60, 25};
    // The tables' pictures are as wide as the general-data table needs; the extreme values
    // take the same width.
    b13 = {13, kLeft + b11.width, b11.top, kPlateTableWidth, 45 + 10};
    b16 = {16, kLeft + b11.width, b13.top + b13.height, kPlateTableWidth, 80};
    // The hidden pictures keep their design places.
    const PageLayout design = designLayout();
    b14 = design[3];
    b14.visible = false;
    b15 = design[4];
    b15.visible = false;
    return p;
}

PageLayout designLayout()
{
    // The beam's grid: a place for every picture.
    return beamLayout();
}

} // namespace pages::result
