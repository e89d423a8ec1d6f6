#pragma once
// A surface for tests: records every drawing call with the exact numbers it was given and
// measures text with fixed metrics: width = 0.6 x size x characters points, height =
// 1.2 x size points (20 twips a point). Its pixel grid is 96 dpi unless told otherwise.
#include "platform/surface/surface.h"

#include <vector>

namespace surface {

struct RecordedCall {
    enum Kind { Line, Circle, PSet, Print, TextOut, Cls } kind = Line;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Line ends; Circle/PSet/Print position in x1, y1
    float radius = 0;
    std::optional<float> start, end, aspect;
    BoxKind box = BoxKind::None;
    int32_t color = 0;       // the call's colour (ForeColor when not given)
    int drawWidth = 1;
    int drawStyle = 0;
    int fillStyle = 0;
    int32_t fillColor = 0;
    QString text;            // Print, TextOut
    Font font;               // the device font at the call
    LogFont logFont;         // TextOut
    int pixelX = 0, pixelY = 0; // TextOut
    std::optional<ClipRect> clip; // the surface's at the call
};

class RecordingSurface : public OutputSurface {
public:
    // Size in twips (the device's outer size), at the given resolution.
    RecordingSurface(double widthTwips, double heightTwips, double dpi = 96.0,
                     bool printer = false);

    bool isPrinter() const override { return printer_; }
    bool isPictureBox() const override { return !printer_; }

    const std::vector<RecordedCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Calls of one kind, in order.
    std::vector<RecordedCall> calls(RecordedCall::Kind kind) const;

    static double widthTwipsFor(float size, qsizetype chars) { return 12.0 * size * chars; }
    static double heightTwipsFor(float size) { return 24.0 * size; }

protected:
    void doLine(const LineCall& c) override;
    void doCircle(const CircleCall& c) override;
    void doPSet(float x, float y, int32_t color) override;
    void doPrint(float x, float y, const QString& text) override;
    void doTextOut(int px, int py, const QString& text, const LogFont& font) override;
    void doCls() override;
    double measureWidthTwips(const Font& font, const QString& text) const override;
    double measureHeightTwips(const Font& font, const QString& text) const override;

private:
    RecordedCall base(RecordedCall::Kind k) const;
    bool printer_;
    std::vector<RecordedCall> calls_;
};

} // namespace surface
