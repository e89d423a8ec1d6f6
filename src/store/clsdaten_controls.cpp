// Control binding of the table accessor: one column between the database and a control.
#include "platform/vb/boxtexts.h"
#include "store/clsdaten.h"
#include "store/yield.h"
#include "store/rowsteps.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace store {

namespace {

const QString kDatenfehler = QStringLiteral("Datenfehler");
const QString kCrLf = QStringLiteral("\r\n");

// A String without characters counts as empty; a variant of another type, Null and Empty included,
// gives false. DFTF uses it to store a blank cell as Null.
bool isEmptyText(const vb::Variant& v)
{
    return v.type() == vb::VarType::String && v.asString().isEmpty();
}

// The grid members and the combo fill take no fourth index value.
Selection withoutFourthValue(const Selection& s)
{
    // The reset is done on a copy, so the caller's selection keeps its SPI4W.
    Selection t = s;
    t.SPI4W.reset();
    return t;
}

QString entryAt(const ListBox& l)
{
    // A negative index is answered here, so list() is not asked for -1. DFTI then writes an empty
    // String.
    const int16_t i = l.listIndex();
    return i < 0 ? QString() : l.list(i);
}

} // namespace

// --- Scalar writes ------------------------------------------------------------------------

bool clsDATEN::DFTC(const QString& SPV, CheckBox& chkX, const Selection& s)
{
    // The state goes out as a number, so a grayed box is stored as 2 and DTFC can set it again.
    return writeOne(SPV, vb::Variant(chkX.value()), s);
}
bool clsDATEN::DFTCC(const QString& SPV, CheckBox& chkX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(chkX.caption()), s);
}
bool clsDATEN::DFTCV(const QString& SPV, CheckBox& chkX, const Selection& s)
{
    return DFTC(SPV, chkX, s);
}
bool clsDATEN::DFTI(const QString& SPV, ListBox& lstX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(entryAt(lstX)), s);
}
bool clsDATEN::DFTIL(const QString& SPV, ListBox& lstX, const Selection& s)
{
    // With nothing selected this writes the number -1, not a blank. DTFIL can hand it back,
    // because setListIndex takes -1 as "no selection".
    return writeOne(SPV, vb::Variant(lstX.listIndex()), s);
}
bool clsDATEN::DFTIS(const QString& SPV, ListBox& lstX, const Selection& s)
{
    return DFTI(SPV, lstX, s);
}
bool clsDATEN::DFTL(const QString& SPV, Label& lblX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(lblX.caption()), s);
}
bool clsDATEN::DFTLC(const QString& SPV, Label& lblX, const Selection& s)
{
    return DFTL(SPV, lblX, s);
}
bool clsDATEN::DFTLI(const QString& SPV, Label& lblX, const Selection& s)
{
    // Stores the label's position in its control array, not its text. Label has no setter for the
    // index, so the value has no way back into the control.
    return writeOne(SPV, vb::Variant(lblX.index()), s);
}
bool clsDATEN::DFTM(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    // Takes the text as it stands, whether or not it matches a list entry; DFTMS takes the
    // selected entry instead.
    return writeOne(SPV, vb::Variant(cboX.text()), s);
}
bool clsDATEN::DFTML(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(cboX.listIndex()), s);
}
bool clsDATEN::DFTMS(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    // Nothing selected: an empty element, stored as Null like an empty text.
    vb::Variant v;
    // The index is read once, so the test and the fetch concern the same entry. Unlike DFTI, which
    // passes an empty String when nothing is selected, v stays an Empty variant here.
    const int16_t i = cboX.listIndex();
    if (i >= 0)
        v = vb::Variant(cboX.list(i));
    return writeOne(SPV, v, s);
}
bool clsDATEN::DFTMT(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    return DFTM(SPV, cboX, s);
}
bool clsDATEN::DFTO(const QString& SPV, OptionButton& optX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(optX.value()), s);
}
bool clsDATEN::DFTOC(const QString& SPV, OptionButton& optX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(optX.caption()), s);
}
bool clsDATEN::DFTOV(const QString& SPV, OptionButton& optX, const Selection& s)
{
    return DFTO(SPV, optX, s);
}
bool clsDATEN::DFTT(const QString& SPV, TextBox& txtX, const Selection& s)
{
    return writeOne(SPV, vb::Variant(txtX.text()), s);
}
bool clsDATEN::DFTTT(const QString& SPV, TextBox& txtX, const Selection& s)
{
    return DFTT(SPV, txtX, s);
}

// --- Scalar reads -------------------------------------------------------------------------

bool clsDATEN::DTFC(const QString& SPV, CheckBox& chkX, const Selection& s)
{
    vb::Variant v;
    // On a failed read the control is left as it was and false goes to the caller; the other
    // scalar reads keep to the same rule.
    if (!readOne(SPV, v, s))
        return false;
    // A number other than 0, 1 or 2 raises 380 in setValue. This method does not catch it, so the
    // error reaches the caller.
    chkX.setValue(vb::CInt(v));
    return true;
}
bool clsDATEN::DTFCC(const QString& SPV, CheckBox& chkX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    chkX.setCaption(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFCV(const QString& SPV, CheckBox& chkX, const Selection& s)
{
    return DTFC(SPV, chkX, s);
}
bool clsDATEN::DTFI(const QString& SPV, ListBox& lstX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // Appends to the list without clearing it or selecting the entry, so repeated calls collect
    // entries.
    lstX.addItem(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFIL(const QString& SPV, ListBox& lstX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // An empty list has no entry to select, so the stored index is dropped and the call still
    // succeeds. Fill the list first: a stored 2 selects the third of three entries, but raises 380
    // in a list of two.
    if (lstX.listCount() > 0)
        lstX.setListIndex(vb::CInt(v));
    return true;
}
bool clsDATEN::DTFIS(const QString& SPV, ListBox& lstX, const Selection& s)
{
    return DTFI(SPV, lstX, s);
}
bool clsDATEN::DTFL(const QString& SPV, Label& lblX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    lblX.setCaption(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFLC(const QString& SPV, Label& lblX, const Selection& s)
{
    return DTFL(SPV, lblX, s);
}
bool clsDATEN::DTFM(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    cboX.setText(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFML(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // As in DTFIL, the list has to be filled before the index is read, or the value is passed over
    // with a result of true.
    if (cboX.listCount() > 0)
        cboX.setListIndex(vb::CInt(v));
    return true;
}
bool clsDATEN::DTFMS(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // Adds the value as a further entry, even if the list already holds the same text; the
    // selection is not touched.
    cboX.addItem(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFMT(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // The style is tested first because setText raises 383 on a drop-down list. The other two
    // styles take any text.
    if (cboX.style() != ComboBox::DropdownList) {
        cboX.setText(vb::CStr(v));
        return true;
    }
    // A drop-down list cannot take a text: select the first entry equal to the value
    // (text against text, case counted; an empty value equals an empty entry).
    if (v.isEmpty())
        v = vb::Variant(QString());
    // A value that is still no String, such as a number or Null, matches no entry: the selection
    // stays and the read counts as done.
    if (v.type() != vb::VarType::String)
        return true;
    const int16_t n = cboX.listCount();
    for (int16_t i = 0; i < n; ++i) {
        if (cboX.list(i) == v.asString()) {
            cboX.setListIndex(i);
            break;
        }
    }
    // Also reached when no entry matched. The old selection then remains, and the result does not
    // tell the caller so.
    return true;
}
bool clsDATEN::DTFO(const QString& SPV, OptionButton& optX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    optX.setValue(vb::CBool(v));
    return true;
}
bool clsDATEN::DTFOC(const QString& SPV, OptionButton& optX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    optX.setCaption(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFOV(const QString& SPV, OptionButton& optX, const Selection& s)
{
    return DTFO(SPV, optX, s);
}
bool clsDATEN::DTFT(const QString& SPV, TextBox& txtX, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    txtX.setText(vb::CStr(v));
    return true;
}
bool clsDATEN::DTFTT(const QString& SPV, TextBox& txtX, const Selection& s)
{
    return DTFT(SPV, txtX, s);
}

// --- Grid ---------------------------------------------------------------------------------

bool clsDATEN::DFTF(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s)
{
    // The work runs in three stages: collect the grid's cells, write them over the selected rows
    // in order, then delete what is left. With 5 cells and 3 rows, 3 rows are overwritten and 2
    // added; with 2 cells and 3 rows, 2 are overwritten and the third is deleted.
    const Selection sel = withoutFourthValue(s);
    vb::ErrorScope sc(QStringLiteral("Werte der Spalte ") + SPV + QStringLiteral(" der Tabelle ") + etabelle_
                          + QStringLiteral(" können nicht in die Spalte ") + SPNR + kCrLf
                          + QStringLiteral("der FlexGrid-Tabelle ") + QString::number(msgFLX.index())
                          + QStringLiteral(" geschrieben werden!") + kCrLf + vb::kLaufzeitError + QStringLiteral(": "),
                      kDatenfehler, vb::vbExclamation);

    // The trimmed cells of the data rows; a disabled grid stands for a table without rows.
    std::vector<vb::Variant> werte;
    // All cells are read before the recordset is opened, so leaving on a cell error happens before
    // any row has been changed.
    if (sc.test([&] { return msgFLX.enabled(); })) {
        int32_t fixed = 0, rows = 0;
        sc.run([&] {
            fixed = msgFLX.fixedRows();
            rows = msgFLX.rows();
            // The max keeps a grid with fewer rows than fixed rows from turning a negative
            // difference into a huge size_t: 1 row with 2 fixed gives 0 cells. Each slot exists
            // beforehand, so a cell that fails to read does not shift the ones after it.
            werte.assign(size_t(std::max(rows - fixed, 0)), vb::Variant());
        });
        // The column number is converted per cell, so that a bad one fails every cell.
        for (int32_t r = fixed; r < rows && !sc.left(); ++r)
            sc.run([&] {
                // Slots count from the first data row: with 1 fixed row, grid row 3 goes to slot
                // 2.
                werte[size_t(r - fixed)] = vb::Variant(vb::Trim(msgFLX.textMatrix(r, vb::CLng(vb::Variant(SPNR)))));
            });
    }
    if (sc.left())
        return false;

    vb::Handle<db::Recordset> rs = openReported(sc, SPV, sel);
    if (!rs)
        return false;

    // The names and values are paired by position. Both arrays point into sel, which must
    // therefore live as long as the loop below.
    const QString* cols[3] = {&sel.SPI1, &sel.SPI2, &sel.SPI3};
    const Value* vals[3] = {&sel.SPI1W, &sel.SPI2W, &sel.SPI3W};
    if (sc.test([&] { return msgFLX.enabled(); })) {
        for (size_t i = 0; i < werte.size(); ++i) {
            // The end test comes first because an empty selection has no first row to move to.
            // Later passes need no positioning here, as the step at the end of the loop has
            // already moved on; once the rows run out, each further cell gets a new one.
            sc.run([&] {
                if (rs->eof())
                    rs->AddNew();
                else if (i == 0)
                    rs->MoveFirst();
            });
            // Field 0 is the value column, and a blank cell clears it to Null instead of storing
            // an empty text.
            sc.run([&] { rs->setValue(0, isEmptyText(werte[i]) ? vb::Variant::null() : werte[i]); });
            // Written to every row, overwritten ones as well as added ones, whenever a column name
            // is set.
            if (!espid_.isEmpty())
                sc.run([&] { rs->setValue(espid_, vb::Variant(espidw_)); });
            // Gives an added row the values it was selected by, so that the same selection finds
            // it again. A pair lacking its name or its value is skipped; the double star goes
            // through the pointer and then the optional.
            for (int k = 0; k < 3; ++k)
                if (!cols[k]->isEmpty() && vals[k]->has_value())
                    sc.run([&] { rs->setValue(*cols[k], **vals[k]); });
            // Here the name alone decides: an empty value is written as Null, where the selection
            // pairs above would be skipped.
            for (int k = 0; k < 3; ++k)
                if (!espk_[k].isEmpty())
                    sc.run([&] {
                        rs->setValue(espk_[k], espkw_[k].isEmpty() ? vb::Variant::null()
                                                                   : vb::Variant(espkw_[k]));
                    });
            sc.run([&] {
                // The pending edit is dropped before the error travels on to the scope, so that a
                // run that continues moves to the next row without it.
                try {
                    rs->Update();
                } catch (...) {
                    rs->CancelUpdate(); // the row keeps its old content, or is not added
                    throw;
                }
            });
            // The end test avoids moving on from behind the last row.
            sc.run([&] {
                if (!rs->eof())
                    rs->MoveNext();
            });
            if (sc.left())
                return false;
            // Yields once per written row, which keeps the windows alive during a long write.
            yieldToEventLoop();
        }
    }
    if (sc.left())
        return false;

    // Surplus rows of the selection; all of them for a disabled grid.
    if (!deleteToEnd(sc, *rs))
        return false;
    rs->close();
    // OK on a box goes on with the other rows, but the column is not fully written:
    // the caller must not take it for a success.
    return !sc.failed();
}

bool clsDATEN::DFTFM(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s)
{
    return DFTF(SPV, msgFLX, SPNR, s);
}

bool clsDATEN::DTFF(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s, int16_t ZNR)
{
    // Copies field 0 of the selected rows downwards into one grid column. The grid's enabled state
    // and colour are set along the way, and DFTF later reads the enabled state to tell an empty
    // table from one with rows.
    const Selection sel = withoutFourthValue(s);
    vb::ErrorScope sc(QStringLiteral("Werte der Spalte ") + SPV + QStringLiteral(" der Tabelle ") + etabelle_
                          + QStringLiteral(" können nicht in die Spalte ") + SPNR + kCrLf
                          + QStringLiteral("der FlexGrid-Tabelle ") + QString::number(msgFLX.index())
                          + QStringLiteral(" eingelesen werden!") + kCrLf + vb::kLaufzeitError + QStringLiteral(": "),
                      kDatenfehler, vb::vbExclamation);
    vb::Handle<db::Recordset> rs = openReported(sc, SPV, sel);
    if (!rs)
        return false;
    if (sc.test([&] { return rs->eof(); })) {
        // No rows: the grid stands for an empty table; its cells stay as they are.
        sc.run({[&] { msgFLX.setBackColor(msgFLX.backColorFixed()); }, [&] { msgFLX.setEnabled(false); }});
    } else {
        int32_t count = 0, z = 0;
        // The steps depend on their order: going to the last row first lets RecordCount cover all
        // rows, the grid is sized from that count, and MoveFirst returns to the start for the
        // loop.
        sc.run({[&] { msgFLX.setBackColor(kWindowBackground); }, [&] { msgFLX.setEnabled(true); },
                [&] { rs->MoveLast(); }, [&] { count = rs->RecordCount(); },
                [&] {
                    const int32_t fixed = msgFLX.fixedRows();
                    // A ZNR up to the number of fixed rows starts at the first data row, a larger
                    // one starts in the row after it. With 1 fixed row, ZNR 0 and 1 both give row
                    // 1, and ZNR 4 gives row 5.
                    z = ZNR <= fixed ? fixed : ZNR + 1;
                },
                [&] {
                    // Starting at row 5 with 10 values, a grid of 12 rows has room for 7 and grows
                    // to 15; one of 20 rows stays at 20.
                    if (msgFLX.rows() - z < count)
                        msgFLX.setRows(z + count); // never shorter
                },
                [&] { rs->MoveFirst(); }});
        while (!sc.left()) {
            // The scope is asked again after the end test, since that test can itself fail and end
            // the run.
            const bool more = sc.test([&] { return !rs->eof(); });
            if (sc.left() || !more)
                break;
            sc.run([&] {
                // A Null leaves the cell's old text in place, but z still advances below, so later
                // values stay in their own rows.
                const vb::Variant v = rs->value(0);
                if (!v.isNull())
                    msgFLX.setTextMatrix(z, vb::CLng(vb::Variant(SPNR)), vb::CStr(v));
            });
            sc.run([&] { rs->MoveNext(); });
            yieldToEventLoop();
            // The sum is formed in 64 bits, so checkedInt judges the true value before it is
            // narrowed back to z.
            sc.run([&] { z = vb::checkedInt(static_cast<long long>(z) + 1); });
        }
    }
    if (sc.left())
        return false;
    rs->close();
    return true;
}

bool clsDATEN::DTFFM(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s)
{
    // A ZNR of 0 is never above the number of fixed rows, so the fill starts at the first data
    // row.
    return DTFF(SPV, msgFLX, SPNR, s, 0);
}

// --- Combo list fill ----------------------------------------------------------------------

bool clsDATEN::DTFMM(const QString& SPV, ComboBox& cboX, const Selection& s)
{
    const QString text = QStringLiteral("Werte der Spalte ") + SPV + QStringLiteral(" der Tabelle ") + etabelle_
                         + QStringLiteral(" eingelesen werden!");
    vb::ErrorScope sc(QString(), kDatenfehler);
    sc.fixedText(text);
    vb::Handle<db::Recordset> rs;
    // Without the list's rows there is nothing to fill, whatever the answer.
    if (!sc.step([&] { rs = DT(SPV, withoutFourthValue(s)); }) || !rs)
        return false;
    // An empty recordset has no rows to move to, so the moves are skipped; the list stays as it is
    // and the call succeeds.
    if (!rs->eof()) {
        sc.run({[&] { rs->MoveLast(); }, [&] { rs->MoveFirst(); }});
        while (!sc.left() && !rs->eof()) {
            sc.run({[&] {
                        // Null values get no entry, so list positions need not match row
                        // positions. Entries already in the list are kept, and the new ones follow
                        // them.
                        const vb::Variant v = rs->value(0);
                        if (!v.isNull())
                            cboX.addItem(vb::CStr(v));
                    },
                    [&] { rs->MoveNext(); }});
        }
    }
    if (sc.left())
        return false;
    rs->close();
    return true;
}

} // namespace store
