// The point-load grid shows every value whole: a right-aligned number wider than its column
// once lost its first digits (1000 read ".000.00"). Checked in the grid's pixels, in both
// grids and both languages, offscreen and on the X server.
#include "formfixture.h"
#include "support/keys.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

using formtest::FormTest;
using input::form::mdiEINGABE;

namespace {

// The columns of img with ink (a dark pixel) within area, as their first and last.
struct Ink {
    int left = -1, right = -1;
    int width() const { return left < 0 ? 0 : right - left + 1; }
};

Ink inkIn(const QImage& img, const QRect& area)
{
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

// The ink of text drawn whole, nowhere near an edge, in the grid's font.
Ink wholeInk(const QString& text, const QFont& font)
{
    QImage img(600, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(100, 60), text);
    }
    return inkIn(img, img.rect());
}

class GridValues : public FormTest {
protected:
    struct Language {
        const char* name;
        int sprache;
        vb::Locale locale;
        QStringList typed;  // typed into the grid, one per row
        QStringList stored; // as the grid may hold them otherwise (opened, pasted)
    };

    static std::vector<Language> languages()
    {
        return {
            {"de", 3, vb::Locale::german(), {"1000", "-10000", "123456,78"}, {"1.000,00", "-10.000,00", "123.456,78"}},
            {"en", 1, vb::Locale::english(), {"1000", "-10000", "123456.78"}, {"1,000.00", "-10,000.00", "123,456.78"}},
        };
    }

    // Types text into cell (r, c) through the grid's editor and commits it with Enter.
    static void typeCell(mdiEINGABE& f, int r, int c, const QString& text)
    {
        grid::GridModel& g = f.msgFLX->model();
        g.setRow(r);
        g.setCol(c);
        f.FLX().BEARBEITEN(0, 0);
        ASSERT_FALSE(f.txtFLX->isHidden());
        f.txtFLX->clear();
        for (QChar ch : text) {
            const int k = ch == QLatin1Char('-')   ? int(Qt::Key_Minus)
                          : ch == QLatin1Char(',') ? int(Qt::Key_Comma)
                          : ch == QLatin1Char('.') ? int(Qt::Key_Period)
                                                   : int(ch.unicode());
            testsupport::key(f.txtFLX, k, Qt::NoModifier, QString(ch));
        }
        testsupport::key(f.txtFLX, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }

    // Every value of the grid, typed and stored in every value column, is drawn whole; a
    // picture of the form goes to the artifacts as name.
    void showsEveryValueWhole(const QString& suffix)
    {
        QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
        for (const Language& l : languages()) {
            vb::LocaleScope scope(l.locale);
            main.sprache_ = l.sprache;
            main.dezimal = l.sprache == 1 ? QStringLiteral(".") : QStringLiteral(",");
            for (bool plate : {false, true}) {
                SCOPED_TRACE(std::string(l.name) + (plate ? " plate" : " beam"));
                mdiEINGABE& f = newForm();
                f.cboBVERF->setCurrentIndex(plate ? 1 : 0);
                f.SSTab->setCurrentIndex(1);
                grid::GridModel& g = f.msgFLX->model();
                const int r0 = g.fixedRows();
                // The widths the columns are given: 12.5 mm for the running number, 15 mm else.
                std::vector<int> set;
                for (int c = 0; c < g.cols(); ++c)
                    set.push_back(g.colWidth(c));
                for (int i = 0; i < 6; ++i)
                    f.FLX().ZEILEEINFUEGEN();
                for (int c = 1; c < g.cols(); ++c) {
                    for (int i = 0; i < 3; ++i) {
                        typeCell(f, r0 + i, c, l.typed[i]);
                        g.setTextMatrix(r0 + 3 + i, c, l.stored[i]);
                    }
                }
                ASSERT_TRUE(f.txtFLX->isHidden());
                EXPECT_EQ(boxes.boxes().size(), 0u);
                // As the editor commits them: in the column's format, without separators.
                EXPECT_EQ(g.textMatrix(r0, 1), l.sprache == 1 ? QStringLiteral("1000.00") : QStringLiteral("1000,00"));
                EXPECT_EQ(g.textMatrix(r0 + 2, 2), l.typed[2]);
                // The cursor on the last, empty row: its frame is no digit.
                g.setRow(g.rows() - 1);
                g.setCol(1);
                f.resize(860, 600);
                settle();

                for (int c = 0; c < g.cols(); ++c)
                    EXPECT_GE(g.colWidth(c), set[size_t(c)]) << "column " << c;
                // Every column is on view, so every value is looked at.
                const int last = g.cols() - 1;
                ASSERT_TRUE(g.colIsVisible(last));
                ASSERT_LE(g.colLeft(last) + g.colWidth(last), g.borderTwips() + g.viewportWidth());

                const QImage img = f.msgFLX->grab().toImage();
                const double ratio = img.devicePixelRatio();
                for (int r = r0; r < g.rows() - 1; ++r) {
                    for (int c = 1; c < g.cols(); ++c) {
                        const QString text = g.textMatrix(r, c);
                        SCOPED_TRACE(text.toStdString());
                        const int left = grid::twipsToPixels(g.colLeft(c));
                        const int right = grid::twipsToPixels(g.colLeft(c) + g.colWidth(c));
                        const int top = grid::twipsToPixels(g.rowTop(r));
                        const int bottom = grid::twipsToPixels(g.rowTop(r) + g.rowHeight(r));
                        // Inside the cell's lines.
                        const QRect cell(QPoint(int((left + 1) * ratio), int((top + 1) * ratio)),
                                         QPoint(int((right - 2) * ratio), int((bottom - 2) * ratio)));
                        const Ink shown = inkIn(img, cell);
                        const Ink whole = wholeInk(text, g.font());
                        EXPECT_NEAR(shown.width(), whole.width() * ratio, 1.0 + ratio);
                        EXPECT_GT(shown.left, cell.left() + 1);
                    }
                }
                const QString name = QStringLiteral("%1/input_form_grid_values_%2_%3%4.png")
                                         .arg(QStringLiteral(TARNO_ARTIFACTS_DIR),
                                              plate ? QStringLiteral("plate") : QStringLiteral("beam"),
                                              QLatin1String(l.name), suffix);
                EXPECT_TRUE(f.grab().save(name)) << name.toStdString();
                commands.discardInput();
                settle();
            }
        }
    }
};

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class GridValuesOnDisplay : public GridValues {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
        GridValues::SetUp();
    }
};

} // namespace

TEST_F(GridValues, EveryValueIsShownWhole)
{
    showsEveryValueWhole(QString());
}

TEST_F(GridValuesOnDisplay, EveryValueIsShownWhole)
{
    showsEveryValueWhole(QStringLiteral("_display"));
}
