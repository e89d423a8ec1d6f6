/*
 * Builds and lays out the start screen, and paints the logo, the program icon and the product
 * picture with QPainter instead of loading image files. The constructor creates the controls
 * without texts or positions. Form_Load then fills in the texts for the language and calls
 * layoutControls, which asks the innerSize callback for the window's size and places each control,
 * redrawing both pictures. A resize repeats that layout, but only after Form_Load has run, since
 * the version text serves as the sign that the screen is filled.
 */
#include "shell/mdiautostart.h"
#include "platform/ui/boundary.h"

#include "shell/clsadresse.h"
#include "shell/stbmain.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace shell {

namespace {
// A twip is 1/1440 inch; fixed distances are given in twips so that they follow the widget's
// resolution, while shares of the window are computed in pixels.
int px(const QWidget* w, double twips) { return twipsToPixels(w, twips); }
} // namespace

// All measures are fractions of size, so the drawing keeps its proportions at 16 pixels as at 128.
QPixmap makerLogo(int size)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined content; without the fill the corners outside the rounded square
    // would show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 140));
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.12, size * 0.12);
    p.setBrush(Qt::white);
    const double s = size;
    p.drawRect(QRectF(0.18 * s, 0.2 * s, 0.64 * s, 0.14 * s));  // T bar
    p.drawRect(QRectF(0.43 * s, 0.34 * s, 0.14 * s, 0.36 * s)); // T stem
    p.setBrush(QColor(255, 200, 0));
    // The left edges run from 0.16 to 0.76 of the size; with a dot width of 0.08 the last one ends
    // at 0.84, which leaves 0.16 free on both sides.
    for (int i = 0; i < 5; ++i) // springs of the foundation, as dots
        p.drawEllipse(QRectF((0.16 + 0.15 * i) * s, 0.78 * s, 0.08 * s, 0.08 * s));
    return pm;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is drawn on its own, so QIcon can pick a matching pixmap instead of scaling one.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(makerLogo(size));
    return icon;
}

QPixmap productPicture(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height;
    // The vertical parts build on each other: at h = 100 the beam spans 35 to 47, the springs 47
    // to 85, and the ground line lies at 85.
    const double beamTop = 0.35 * h, beamH = 0.12 * h, left = 0.08 * w, right = 0.92 * w;
    // Distributed load.
    p.setPen(QPen(QColor(200, 0, 0), std::max(1.0, h / 150)));
    // Eleven arrows, i = 0 to 10, so that the first and last stand exactly on the beam's ends.
    // Each is a shaft and two head strokes, ending 2 pixels above the beam so that its outline
    // stays clear.
    for (int i = 0; i <= 10; ++i) {
        const double x = left + (right - left) * i / 10.0;
        p.drawLine(QPointF(x, 0.1 * h), QPointF(x, beamTop - 2));
        p.drawLine(QPointF(x, beamTop - 2), QPointF(x - 0.012 * w, beamTop - 0.05 * h));
        p.drawLine(QPointF(x, beamTop - 2), QPointF(x + 0.012 * w, beamTop - 0.05 * h));
    }
    p.drawLine(QPointF(left, 0.1 * h), QPointF(right, 0.1 * h));
    // Beam.
    p.setPen(QPen(Qt::black, std::max(1.0, h / 120)));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(left, beamTop, right - left, beamH));
    // Springs.
    p.setBrush(Qt::NoBrush);
    // Pen widths grow with the height but never drop below one pixel: h = 360 gives 2, while h =
    // 90 would give 0.5 and is raised to 1.
    p.setPen(QPen(QColor(0, 70, 140), std::max(1.0, h / 180)));
    const double springTop = beamTop + beamH, ground = 0.85 * h;
    for (int i = 0; i <= 8; ++i) {
        // The outer springs are set in by 0.03 of the width from the beam's ends; nine springs
        // share the span between them evenly.
        const double x = left + 0.03 * w + (right - left - 0.06 * w) * i / 8.0;
        QPainterPath path(QPointF(x, springTop));
        const int turns = 6;
        for (int k = 1; k <= turns; ++k) {
            // Dividing by turns + 1 leaves a last seventh of the height for the stroke back to the
            // axis at the ground.
            const double y = springTop + (ground - springTop) * k / (turns + 1.0);
            path.lineTo(QPointF(x + ((k % 2) ? 0.015 : -0.015) * w, y));
        }
        path.lineTo(QPointF(x, ground));
        p.drawPath(path);
    }
    // Ground with hatching.
    p.setPen(QPen(Qt::black, std::max(1.0, h / 150)));
    p.drawLine(QPointF(left, ground), QPointF(right, ground));
    for (double x = left; x < right; x += 0.04 * w)
        p.drawLine(QPointF(x, ground), QPointF(x - 0.03 * w, ground + 0.08 * h));
    return pm;
}

mdiAUTOSTART::mdiAUTOSTART(int sprache, std::function<QSize()> innerSize, QWidget* parent)
    : QWidget(parent), sprache_(sprache), innerSize_(std::move(innerSize))
{
    setObjectName(QStringLiteral("mdiAUTOSTART"));
    // A child widget does not paint its own background by default; without this the white Window
    // colour would have no effect.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(9.75);
    // Child labels inherit this font unless they set their own, as the first header line, the
    // title and the subtitle do.
    setFont(base);

    fraKOPF_ = new QFrame(this);
    fraKOPF_->setObjectName(QStringLiteral("fraKOPF"));
    fraKOPF_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* lines = new QVBoxLayout(fraKOPF_);
    lines->setContentsMargins(px(this, 120), px(this, 60), px(this, 120), px(this, 60));
    lines->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(fraKOPF_);
        l->setObjectName(QStringLiteral("lblKOPF_%1").arg(i));
        if (i == 0) {
            QFont f = base;
            f.setBold(true);
            f.setPointSizeF(12);
            l->setFont(f);
        }
        lines->addWidget(l);
        lblKOPF_[static_cast<std::size_t>(i)] = l;
    }
    // layoutControls reads this height back and derives the logo's size from it, so it must be
    // fixed before the first layout.
    fraKOPF_->setFixedHeight(px(this, 1300));

    // A child of the frame but not in its layout: layoutControls places it by hand, in the frame's
    // coordinates, beside the text lines.
    imgTERV_ = new QLabel(fraKOPF_);
    imgTERV_->setObjectName(QStringLiteral("imgTERV"));
    imgTERV_->setScaledContents(true);

    lblTITEL_ = new QLabel(this);
    lblTITEL_->setObjectName(QStringLiteral("lblTITEL"));
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(54);
    title.setBold(true);
    title.setItalic(true);
    lblTITEL_->setFont(title);
    QPalette tp = lblTITEL_->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 70, 140));
    lblTITEL_->setPalette(tp);

    lblUNTERTITEL_ = new QLabel(this);
    lblUNTERTITEL_->setObjectName(QStringLiteral("lblUNTERTITEL"));
    QFont sub(QStringLiteral("Arial"));
    sub.setPointSize(18);
    lblUNTERTITEL_->setFont(sub);

    imgDIA_ = new QLabel(this);
    imgDIA_->setObjectName(QStringLiteral("imgDIA"));

    lblVERSION_ = new QLabel(this);
    lblVERSION_->setObjectName(QStringLiteral("lblVERSION"));

    pgbBERECHNEN_ = new QProgressBar(this);
    pgbBERECHNEN_->setObjectName(QStringLiteral("pgbBERECHNEN"));
    pgbBERECHNEN_->setRange(0, 100);
    pgbBERECHNEN_->setValue(0);
    pgbBERECHNEN_->setFixedHeight(px(this, 300));
    pgbBERECHNEN_->hide();
}

// The texts come before layoutControls because adjustSize there measures them.
void mdiAUTOSTART::Form_Load()
{
    const bool en = sprache_ == 1;
    lblVERSION_->setText(QStringLiteral("Version ")
                         + (en ? QStringLiteral("December 2002") : QStringLiteral("Dezember 2002")));
    {
        clsADRESSE a([this] { return sprache_; });
        lblKOPF_[0]->setText(a.FIRMA1());
        lblKOPF_[1]->setText(a.PLZ() + QStringLiteral(", ") + a.STR());
        lblKOPF_[2]->setText((en ? QStringLiteral("Head of Found.: ") : QStringLiteral("Vorsitzender: "))
                             + a.VORSITZ());
        lblKOPF_[3]->setText((en ? QStringLiteral("Phone: ") : QStringLiteral("Telefon: ")) + a.TEL()
                             + QStringLiteral(", ") + QStringLiteral("E-Mail: ") + a.EMAIL()
                             + QStringLiteral(", ") + QStringLiteral("Internet: ") + a.URL());
    }
    lblTITEL_->setText(QStringLiteral("Tarno"));
    lblUNTERTITEL_->setText(QString());
    layoutControls();
    pgbBERECHNEN_->hide();
}

void mdiAUTOSTART::layoutControls()
{
    // Without a callback the widget's own size serves.
    const QSize inner = innerSize_ ? innerSize_() : size();
    const int W = inner.width();
    const int H = inner.height();

    const int frameW = static_cast<int>(0.98 * W);
    fraKOPF_->setGeometry((W - frameW) / 2, px(this, 60), frameW, fraKOPF_->height());

    const int fh = fraKOPF_->height();
    const int logoH = static_cast<int>(0.85 * fh);
    const int logoTop = static_cast<int>(0.1 * fh);
    imgTERV_->setPixmap(makerLogo(logoH));
    // With a frame 980 wide and 100 high the logo is 85 square at x = 980 - 85 - 5 = 890, leaving
    // 5 pixels to the right edge.
    imgTERV_->setGeometry(frameW - logoH - logoTop / 2, logoTop, logoH, logoH);

    lblTITEL_->adjustSize();
    // Centred across, but above the middle: H = 700 and a title 95 high give y = 605 / 2.75 = 220,
    // where true centring would give 302.
    lblTITEL_->move((W - lblTITEL_->width()) / 2,
                    static_cast<int>((H - lblTITEL_->height()) / 2.75));
    lblUNTERTITEL_->adjustSize();
    lblUNTERTITEL_->move((W - lblUNTERTITEL_->width()) / 2,
                         lblTITEL_->y() + static_cast<int>(1.15 * lblUNTERTITEL_->height()));

    // The lower bound keeps the picture drawable when the window is very narrow or has no width
    // yet.
    const int diaW = std::max(40, W / 3);
    const int diaH = diaW / 2;
    imgDIA_->setPixmap(productPicture(diaW, diaH));
    imgDIA_->resize(diaW, diaH);
    const int versionTextHeight = QFontMetrics(font()).height();
    // Adding one text line's height brings the picture's bottom edge level with the bottom of the
    // version text, whose top lies 1000 twips above the window's lower edge.
    imgDIA_->move(W - diaW - px(this, 1000), H - diaH - px(this, 1000) + versionTextHeight);

    lblVERSION_->adjustSize();
    lblVERSION_->move(px(this, 200), H - px(this, 1000));

    // Uses the version label's new position, so it must come after that move. The bar starts three
    // bar heights above the label, leaving a gap of two.
    pgbBERECHNEN_->setGeometry(px(this, 200), lblVERSION_->y() - 3 * pgbBERECHNEN_->height(),
                               W / 4, pgbBERECHNEN_->height());
}

void mdiAUTOSTART::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!lblVERSION_->text().isEmpty())
        ui::guarded("mdiAUTOSTART resize", [this] { layoutControls(); });
}

} // namespace shell
