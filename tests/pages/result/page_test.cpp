// The result page on beam and plate fixtures computed by the program's own computation:
// its load, its pictures on the recording printer, printing, options, keys and mouse.
#include "draw2d/grafik.h"
#include "fixture.h"
#include "pages/result/mdiseite1.h"
#include "platform/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/runtime.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pages::result;
using namespace resultpage::testing;
using surface::RecordedCall;

float sqlValue(db::Connection& c, const QString& sql)
{
    auto rs = c.openRecordset(sql);
    return rs->eof() || rs->value(0).isNull() ? -999.0f : vb::CSng(rs->value(0));
}

class ResultPage : public ::testing::Test {
protected:
    void SetUp() override { store::runContext().cnnX = c; }
    void TearDown() override { store::runContext().cnnX.reset(); }

    // Loads the page of the active set (computed first when asked).
    std::unique_ptr<mdiSEITE1> load()
    {
        auto page = std::make_unique<mdiSEITE1>(host);
        page->Form_Load();
        return page;
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> c = project(dir.filePath(QStringLiteral("TARNO.mdb")));
    vb::ScriptedMessages boxes;
    FakeHost host;
};

TEST_F(ResultPage, BeamLoadsAndPrintsOneSheet)
{
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    auto page = load();
    EXPECT_TRUE(boxes.boxes().empty()) << (boxes.boxes().empty() ? "" : qPrintable(boxes.boxes()[0].title + " " + boxes.boxes()[0].text));
    page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-beam-screen.png"));
    host.printerObject.setPdfFile(QStringLiteral(TARNO_ARTIFACTS_DIR "/result-page-beam.pdf"));
    page->DRUCKEN();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(host.printerObject.sheets(), 1);
}

} // namespace
