// The editor's grid through the store's grid members: rows the user keeps are saved, and a
// grid emptied by removing its last row stands for a table without rows.
#include "flxfixture.h"
#include "input/gridbinding.h"
#include "store/fixture.h"

using flxtest::Host;

namespace {

class GridStore : public storetest::StoreTest {
protected:
    // The beam grid's columns as the input form saves and reads them.
    const QStringList columns = {"I1", "X", "P", "MX"};

    bool save(store::Grid& g)
    {
        store::clsDATEN d(session);
        d.setETABELLE("E3");
        for (int c = 0; c < columns.size(); ++c)
            if (!d.DFTF(columns[c], g, QString::number(c), store::Selection("I1")))
                return false;
        return true;
    }

    bool load(store::Grid& g)
    {
        store::clsDATEN d(session);
        d.setETABELLE("E3");
        for (int c = 0; c < columns.size(); ++c)
            if (!d.DTFF(columns[c], g, QString::number(c), store::Selection("I1"), 0))
                return false;
        return true;
    }
};

} // namespace

TEST_F(GridStore, EditedRowsAreSavedAndAnEmptiedGridSavesNoRows)
{
    vb::LocaleScope de(vb::Locale::german());
    addSet(1, "A", true);
    Host h(4);
    h.beam();
    input::GridBinding binding(h.flx, 0);

    h.g().setRows(3);
    h.editor.NUMMERIEREN();
    h.g().setTextMatrix(1, 1, "1,50");
    h.g().setTextMatrix(1, 2, "10,00");
    h.g().setTextMatrix(2, 1, "3,00");
    ASSERT_TRUE(save(binding));
    EXPECT_EQ(rows("SELECT I1, X, P, MX FROM E3 WHERE ID = 1 ORDER BY I1"),
              (std::vector<QStringList>{{"0", "1,5", "10", "Null"}, {"1", "3", "Null", "Null"}}));

    h.g().setRow(1);
    h.editor.ZEILEENTFERNEN();
    h.editor.ZEILEENTFERNEN();
    ASSERT_FALSE(h.g().enabled());
    ASSERT_TRUE(save(binding));
    EXPECT_TRUE(rows("SELECT I1 FROM E3 WHERE ID = 1").empty());

    // Read back: no rows keeps the grid emptied; the editor's insert makes it usable again.
    h.editor.ZEILEEINFUEGEN();
    ASSERT_TRUE(load(binding));
    EXPECT_FALSE(h.g().enabled());
    EXPECT_EQ(h.g().backColor(), h.g().backColorFixed());
    h.editor.ZEILEEINFUEGEN();
    EXPECT_TRUE(h.g().enabled());
    EXPECT_EQ(h.g().backColor(), store::kWindowBackground);
}

TEST_F(GridStore, BindingReportsCellsBeyondTheGrid)
{
    Host h(2);
    input::GridBinding binding(h.flx, 3);
    EXPECT_EQ(binding.index(), 3);
    try {
        binding.textMatrix(0, 5);
        FAIL() << "no error";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::InvalidPropertyIndex);
    }
    delete h.flx;
    try {
        binding.rows();
        FAIL() << "no error";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::ObjectVariable);
    }
}
