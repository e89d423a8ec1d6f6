/*
 * Reads and writes single columns of a set's rows in a database table, with values as variants.
 * Creation looks up the active set in E1; from then on the table, the set's ID and the text keys
 * held in the members shape the selections, and cnn_ says which database they run on.
 * selectionQuery builds the statement, open runs it, and SPALTESCHREIBEN, SPALTELESEN and readMany
 * walk the rows. The typed methods around them convert the values. INDEX and its relatives give
 * the bounds and the count of an index column.
 */
#include "store/clsdaten.h"

#include "platform/vb/boxtexts.h"
#include "store/yield.h"
#include "store/rowsteps.h"
#include "store/wholenumber.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace store {

namespace {

const QString kDatenfehler = QStringLiteral("Datenfehler");
const QString kCrLf = QStringLiteral("\r\n");

// A value inside a box text: Null and Empty as nothing, as the runtime's & did; a value
// without a text form is left out rather than raising inside the error box.
QString boxText(const vb::Variant& v)
{
    try {
        return vb::textOf(v);
    } catch (const vb::RtError&) {
        return QString();
    }
}

// Null and Empty do not count as empty text; the writer uses this to store a zero-length string as
// Null.
bool isEmptyText(const vb::Variant& v)
{
    return v.type() == vb::VarType::String && v.asString().isEmpty();
}

QString quoted(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return q;
}

// An ordering term that sorts a column's values as numbers, text that holds one included.
QString numericOrder(const QString& column)
{
    // SQLite's CAST makes the number 10 of the text "10", so it sorts after 9 instead of before
    // it. Text that starts with no number counts as 0, and Null stays Null and sorts first.
    return QStringLiteral("CAST([") + column + QStringLiteral("] AS NUMERIC)");
}

QString numberText(double d)
{
    // Below 9.0e15 a double holds whole numbers exactly, and they are written in plain digits:
    // 2e15 becomes 2000000000000000, where the 15-digit form below would give 2e+15. Fractions,
    // larger numbers, infinities and NaN take that form.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        return QString::number(static_cast<long long>(d));
    return QString::number(d, 'g', 15);
}

} // namespace

// The SQL text as the program spells it, and the statement actually run: the same with the
// values bound and the ordering completed by insertion order.
struct clsDATEN::Query {
    QString text;
    QString sql;
    // One entry per ? in sql, in the same order, so the pieces must be added in the order of the
    // statement.
    std::vector<vb::Variant> params;

    void add(const QString& piece)
    {
        text += piece;
        sql += piece;
    }
    // An index value: plain decimal text in any locale; a text that is no number is quoted.
    void addValue(const vb::Variant& v)
    {
        switch (v.type()) {
        case vb::VarType::Boolean:
            text += v.asBool() ? QStringLiteral("true") : QStringLiteral("false");
            params.push_back(v);
            break;
        case vb::VarType::Integer:
        case vb::VarType::Long:
        case vb::VarType::Single:
        case vb::VarType::Double:
        case vb::VarType::Date: {
            const double d = vb::CDbl(v);
            text += numberText(d);
            params.push_back(v.type() == vb::VarType::Date ? vb::Variant(d) : v);
            break;
        }
        case vb::VarType::String:
            // A numeric text is bound as a number, "12" as 12, so it is compared by value; addText
            // leaves such a text as it is.
            if (vb::IsNumeric(v)) {
                const double d = vb::CDbl(v);
                text += numberText(d);
                params.push_back(vb::Variant(d));
            } else {
                text += QLatin1Char('\'') + quoted(v.asString()) + QLatin1Char('\'');
                params.push_back(v);
            }
            break;
        case vb::VarType::Empty:
        case vb::VarType::Null:
            // In SQL a comparison with Null is true for no row, so such a condition selects
            // nothing.
            text += QStringLiteral("Null");
            params.push_back(vb::Variant::null());
            break;
        }
        sql += QLatin1Char('?');
    }
    void addText(const QString& s)
    {
        text += QLatin1Char('\'') + quoted(s) + QLatin1Char('\'');
        sql += QLatin1Char('?');
        params.push_back(vb::Variant(s));
    }
    void addLong(int32_t n)
    {
        text += QString::number(n);
        sql += QLatin1Char('?');
        params.push_back(vb::Variant(n));
    }
};

// --- Creation -----------------------------------------------------------------------------

clsDATEN::clsDATEN(const Session& session) : session_(session), cnn_(session.cnnX)
{
    initialize();
}

clsDATEN::clsDATEN(std::shared_ptr<db::Connection> connection) : cnn_(std::move(connection))
{
    // The session holds just this connection, so that setEBOV(false) comes back to it.
    session_.cnnX = cnn_;
    initialize();
}

// Both constructors end here. A selection that cannot be opened does not leave the constructor as
// an exception: the error is shown, lastError_ keeps it, and the accessor exists with table E1 and
// key ID.
void clsDATEN::initialize()
{
    vb::ErrorScope sc(vb::kLaufzeitError + QStringLiteral(": "), kDatenfehler, vb::vbExclamation);
    etabelle_ = QStringLiteral("E1");
    espid_ = QStringLiteral("ID");
    Query q;
    q.text = QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true");
    // The ID as stored beside it: a fraction must not round to another set's number.
    q.sql = QStringLiteral("SELECT [ID], +[ID] FROM [E1] WHERE [AKT]=true ORDER BY _rowid_");
    vb::Handle<db::Recordset> rs;
    try {
        rs = open(q);
    } catch (const vb::RtError& e) {
        sc.show(e); // nothing more can be read without the selection
        lastError_ = e;
        return;
    }
    // No active row selects set 0. Of several active rows the one with the lowest _rowid_ counts;
    // its ID is taken from the second column, the value as stored.
    if (sc.test([&] { return rs->eof(); }))
        sc.run([&] { espidw_ = 0; });
    else
        sc.run({[&] { rs->MoveFirst(); },
                [&] { espidw_ = setId(rs->value(1)); }});
    if (!sc.left())
        rs->close();
    if (sc.failed())
        lastError_ = sc.lastError();
}

// --- Connection choice --------------------------------------------------------------------

void clsDATEN::setEBOV(bool presets)
{
    const Session& ctx = session_;
    // In developer mode a request for the presets stays on cnnX. Either way only the connection
    // changes: the table, the keys and the set's ID stay as they are, and no active set is looked
    // up again.
    if (presets && !ctx.developerMode())
        cnn_ = ctx.cnnX_V;
    else
        cnn_ = ctx.cnnX;
}

// The path is PROJEKTSPFAD/PROJEKT/name.mdb, so D:/P, A and B give D:/P/A/B.mdb. A file that is
// not there is no error: nothing is shown, cnn_ stays, and BOMDB, which may be null, says false.
// emdb_ takes the name in any case.
void clsDATEN::setEMDB(const QString& name, bool* BOMDB)
{
    emdb_ = name;
    const Session& ctx = session_;
    const QString path = QDir(ctx.PROJEKTSPFAD).filePath(ctx.PROJEKT + QLatin1Char('/') + name
                                                        + QStringLiteral(".mdb"));
    if (BOMDB)
        *BOMDB = false;
    if (!QFileInfo(path).isFile())
        return;
    vb::ErrorScope sc(vb::kLaufzeitError + QStringLiteral(": "),
                      QStringLiteral("Datenzugriff - Datenbank ") + name, vb::vbExclamation);
    // A file that cannot be opened leaves the accessor on its connection.
    sc.run([&] {
        cnn_ = db::Connection::open(path);
        if (BOMDB)
            *BOMDB = true;
    });
}

// --- Selection ----------------------------------------------------------------------------

clsDATEN::Query clsDATEN::selectionQuery(const QString& SPV, const Selection& s) const
{
    const QString* cols[4] = {&s.SPI1, &s.SPI2, &s.SPI3, &s.SPI4};
    const Value* vals[4] = {&s.SPI1W, &s.SPI2W, &s.SPI3W, &s.SPI4W};
    // With table E2, set 3, no text keys, SPV "X" and SPI1 "N" of value 5, the text is SELECT
    // [X],[ID],[N] FROM [E2] WHERE [ID] = 3 AND [N]=5 ORDER BY [N]. The statement that runs has a
    // ? for 3 and for 5 and ends in ORDER BY CAST([N] AS NUMERIC),_rowid_.
    Query q;
    // SPV comes first: the readers and the writer reach it as column 0. The columns after it are
    // in the list so that the writer can set them by name.
    q.add(QStringLiteral("SELECT [") + SPV + QLatin1Char(']'));
    if (!espid_.isEmpty())
        q.add(QStringLiteral(",[") + espid_ + QLatin1Char(']'));
    for (const QString* c : cols)
        if (!c->isEmpty())
            q.add(QStringLiteral(",[") + *c + QLatin1Char(']'));
    for (const QString& k : espk_)
        if (!k.isEmpty())
            q.add(QStringLiteral(",[") + k + QLatin1Char(']'));
    q.add(QStringLiteral(" FROM [") + etabelle_ + QLatin1Char(']'));
    bool where = false;
    if (!espid_.isEmpty()) {
        q.add(QStringLiteral(" WHERE [") + espid_ + QStringLiteral("] = "));
        q.addLong(espidw_);
        where = true;
    }
    // A column without a value is selected but sets no condition: naming SPI1 without SPI1W takes
    // in the rows of all its values.
    for (int k = 0; k < 4; ++k) {
        if (cols[k]->isEmpty() || !vals[k]->has_value())
            continue;
        // Without a key condition the first condition opens the WHERE clause.
        q.add((where ? QStringLiteral(" AND [") : QStringLiteral(" WHERE [")) + *cols[k]
              + QStringLiteral("]="));
        q.addValue(**vals[k]);
        where = true;
    }
    static const char* const keyLead[3] = {" AND [", " AND [", "  AND ["};
    for (int k = 0; k < 3; ++k) {
        if (espk_[k].isEmpty())
            continue;
        q.add((where ? QString::fromLatin1(keyLead[k]) : QStringLiteral(" WHERE [")) + espk_[k]
              + QStringLiteral("] ="));
        q.addText(espkw_[k]);
        where = true;
    }
    if (!s.SPI1.isEmpty()) {
        // Index order is numeric whatever a damaged column holds: a text "10" after 9.
        q.text += QStringLiteral(" ORDER BY [") + s.SPI1 + QLatin1Char(']');
        q.sql += QStringLiteral(" ORDER BY ") + numericOrder(s.SPI1);
        for (int k = 1; k < 4; ++k)
            if (!cols[k]->isEmpty()) {
                q.text += QStringLiteral(",[") + *cols[k] + QLatin1Char(']');
                q.sql += QLatin1Char(',') + numericOrder(*cols[k]);
            }
        // Rows with equal keys keep one fixed order, by _rowid_; the writer and the readers need
        // it, as they match values to rows by position.
        q.sql += QStringLiteral(",_rowid_");
    } else {
        q.sql += QStringLiteral(" ORDER BY _rowid_");
    }
    return q;
}

vb::Handle<db::Recordset> clsDATEN::open(const Query& q)
{
    // Set before anything can fail, so that lastSql_ names the statement that raised.
    lastSql_ = q.text;
    if (!cnn_)
        vb::raise(vb::err::ObjectVariable);
    return cnn_->openRecordset(q.sql, q.params);
}

vb::Handle<db::Recordset> clsDATEN::DT(const QString& SPV, const Selection& s)
{
    return open(selectionQuery(SPV, s));
}

vb::Handle<db::Recordset> clsDATEN::openReported(vb::ErrorScope& sc, const QString& SPV, const Selection& s)
{
    try {
        return DT(SPV, s);
    } catch (const vb::RtError& e) {
        // Null tells the caller that the error has been shown and needs no further box.
        sc.show(e);
        return nullptr;
    }
}

// --- Column writer and reader ---------------------------------------------------------------

bool clsDATEN::SPALTESCHREIBEN(const QString& SPV, const std::vector<vb::Variant>& WERTE,
                               const Selection& s)
{
    // The i-th value goes into the i-th row of the selection: existing rows are overwritten,
    // missing ones added and surplus ones deleted. Three values over two rows update two and add
    // one; one value over three rows deletes two; an empty list deletes what is selected. rs is
    // declared outside the try so that the handler can close it.
    vb::Handle<db::Recordset> rs;
    try {
        rs = DT(SPV, s);
        // Checked before the first row is touched, so a list that is too long changes nothing.
        // 32768 values still pass, their places being 0 to 32767.
        if (WERTE.size() > 32768)
            vb::raise(vb::err::Overflow); // the row counter is 16 bits
        const QString* cols[4] = {&s.SPI1, &s.SPI2, &s.SPI3, &s.SPI4};
        const Value* vals[4] = {&s.SPI1W, &s.SPI2W, &s.SPI3W, &s.SPI4W};
        for (size_t i = 0; i < WERTE.size(); ++i) {
            if (rs->eof())
                rs->AddNew();
            else if (i == 0)
                rs->MoveFirst();
            const vb::Variant& v = WERTE[i];
            rs->setValue(0, isEmptyText(v) ? vb::Variant::null() : v);
            // A new row gets the values the selection asks for, or the same selection would not
            // find it again.
            if (!espid_.isEmpty())
                rs->setValue(espid_, vb::Variant(espidw_));
            for (int k = 0; k < 4; ++k)
                if (!cols[k]->isEmpty() && vals[k]->has_value())
                    rs->setValue(*cols[k], **vals[k]);
            for (int k = 0; k < 3; ++k)
                if (!espk_[k].isEmpty() && !espkw_[k].isEmpty())
                    rs->setValue(espk_[k], vb::Variant(espkw_[k]));
            // Saved row by row: this method opens no transaction, so when the third value fails
            // the first two stay written unless a transaction of the caller undoes them.
            rs->Update();
            if (!rs->eof())
                rs->MoveNext();
            yieldToEventLoop();
        }
        while (!rs->eof()) {
            rs->Delete();
            rs->MoveNext();
        }
        rs->close();
        return true;
    } catch (const vb::RtError& e) {
        if (rs)
            rs->close(); // drops a row that was not saved
        // Comes first, so that an error it passes on does not end as a mere false.
        vb::rethrowIfEnding(e);
        // A database no longer at its path (its folder replaced, a file renamed over it), or
        // one beside which SQLite may not reach a file, refuses every write, whatever the
        // value: its cause goes to the work's owner.
        if (cnn_ && cnn_->isOpen() && (cnn_->replacedOnDisk() || !cnn_->refusal().isEmpty()))
            throw e.reaching(vb::Reach::Work);
        return false;
    }
}

bool clsDATEN::SPALTELESEN(const QString& SPV, std::vector<vb::Variant>& WERTE, const Selection& s)
{
    // The size of WERTE limits the rows read, and further rows are ignored. An entry whose row is
    // missing or holds Null keeps what it had: with three entries and the rows 4 and Null, the
    // first becomes 4 and the other two stay.
    try {
        vb::Handle<db::Recordset> rs = DT(SPV, s);
        if (!rs->eof()) {
            rs->MoveFirst();
            for (size_t i = 0; i < WERTE.size(); ++i) {
                const vb::Variant v = rs->value(0);
                if (!v.isNull())
                    WERTE[i] = v;
                rs->MoveNext();
                if (rs->eof())
                    break;
            }
        }
        rs->close();
        return true;
    } catch (const vb::RtError& e) {
        vb::rethrowIfEnding(e);
        lastError_ = e;
        return false;
    }
}

// One value means one row: if the selection matches more, the first takes the value and
// SPALTESCHREIBEN deletes the others. The conditions must therefore single out a row.
bool clsDATEN::writeOne(const QString& SPV, const vb::Variant& v, const Selection& s)
{
    if (SPALTESCHREIBEN(SPV, {v}, s))
        return true;
    vb::MsgBox(QStringLiteral("Wert ") + boxText(v) + QStringLiteral(" kann nicht in die Spalte ") + SPV
                   + QStringLiteral(" der Tabelle ") + etabelle_ + QStringLiteral(" gespeichert werden!"),
               vb::vbOKOnly | vb::vbExclamation, kDatenfehler);
    return false;
}

// buf[0] starts Empty and stays so for a missing row or a Null, which counts as success; the typed
// readers have to deal with that Empty. On failure v is left alone.
bool clsDATEN::readOne(const QString& SPV, vb::Variant& v, const Selection& s)
{
    std::vector<vb::Variant> buf(1);
    if (SPALTELESEN(SPV, buf, s)) {
        v = buf[0];
        return true;
    }
    readFailed(SPV, buf[0]);
    return false;
}

void clsDATEN::readFailed(const QString& SPV, const vb::Variant& value) const
{
    vb::MsgBox(QStringLiteral("Wert ") + boxText(value) + QStringLiteral(" kann nicht aus der Spalte ") + SPV
                   + QStringLiteral(" der Tabelle ") + etabelle_ + QStringLiteral(" eingelesen werden!"),
               vb::vbOKOnly | vb::vbExclamation, kDatenfehler);
}

bool clsDATEN::writeMany(const QString& SPV, const std::vector<vb::Variant>& v, const Selection& s)
{
    if (SPALTESCHREIBEN(SPV, v, s))
        return true;
    vb::MsgBox(QStringLiteral("Werte können nicht in Spalte ") + SPV + QStringLiteral(" der Tabelle ")
                   + etabelle_ + QStringLiteral(" gespeichert werden!"),
               vb::vbOKOnly | vb::vbExclamation, kDatenfehler);
    return false;
}

template <class T, class Conv>
bool clsDATEN::readMany(const QString& SPV, std::vector<T>& out, const Selection& s, Conv conv)
{
    // Unlike SPALTELESEN, this converts as it reads and runs the steps one by one in sc. A failed
    // step does not end the loop by itself; sc.left() does, and once the rows are open it alone
    // decides between false and true. The caller sizes out beforehand: its length is not changed
    // here.
    vb::ErrorScope sc(QStringLiteral("Werte der Spalte ") + SPV + QStringLiteral(" der Tabelle ") + etabelle_
                          + QStringLiteral(" können nicht aus der Spalte ") + SPV
                          + QStringLiteral(" eingelesen werden!") + kCrLf + vb::kLaufzeitError + QStringLiteral(": "),
                      kDatenfehler, vb::vbExclamation);
    vb::Handle<db::Recordset> rs = openReported(sc, SPV, s);
    if (!rs) {
        lastError_ = sc.lastError();
        return false;
    }
    if (sc.test([&] { return !rs->eof(); })) {
        size_t i = 0;
        sc.run([&] { rs->MoveFirst(); });
        while (true) {
            const bool more = sc.test([&] { return !rs->eof(); });
            if (sc.left() || !more)
                break;
            sc.run([&] {
                const vb::Variant v = rs->value(0);
                if (v.isNull())
                    return;
                // With three entries a fourth row raises Subscript, unless it holds Null and was
                // skipped above.
                if (i >= out.size())
                    vb::raise(vb::err::Subscript);
                out[i] = conv(v);
            });
            sc.run([&] { rs->MoveNext(); });
            // Counted apart from the storing, so a Null or a failed conversion still uses up its
            // place: 5, Null, 7 fill entries 0 and 2.
            sc.run([&] {
                if (i >= 32767)
                    vb::raise(vb::err::Overflow);
                ++i;
            });
        }
    }
    if (sc.left()) {
        lastError_ = sc.lastError();
        return false;
    }
    rs->close();
    return true;
}

// --- Typed values -------------------------------------------------------------------------

bool clsDATEN::DVTA(const QString& SPV, vb::DateValue DTM, const Selection& s) { return writeOne(SPV, vb::Variant(DTM), s); }
bool clsDATEN::DVTB(const QString& SPV, bool BO, const Selection& s) { return writeOne(SPV, vb::Variant(BO), s); }
bool clsDATEN::DVTT(const QString& SPV, const QString& TXT, const Selection& s) { return writeOne(SPV, vb::Variant(TXT), s); }
bool clsDATEN::DVTI(const QString& SPV, int16_t I, const Selection& s) { return writeOne(SPV, vb::Variant(I), s); }
bool clsDATEN::DVTL(const QString& SPV, int32_t L, const Selection& s) { return writeOne(SPV, vb::Variant(L), s); }
bool clsDATEN::DVTS(const QString& SPV, float ZAHL, const Selection& s) { return writeOne(SPV, vb::Variant(ZAHL), s); }
bool clsDATEN::DVTD(const QString& SPV, double ZAHL, const Selection& s) { return writeOne(SPV, vb::Variant(ZAHL), s); }
bool clsDATEN::DVTV(const QString& SPV, const vb::Variant& WERT, const Selection& s) { return writeOne(SPV, WERT, s); }

bool clsDATEN::DVTTF(const QString& SPV, const std::vector<QString>& TXT, const Selection& s)
{
    return writeMany(SPV, std::vector<vb::Variant>(TXT.begin(), TXT.end()), s);
}

bool clsDATEN::DVTIF(const QString& SPV, const std::vector<int16_t>& ZAHLEN, const Selection& s)
{
    return writeMany(SPV, std::vector<vb::Variant>(ZAHLEN.begin(), ZAHLEN.end()), s);
}

bool clsDATEN::DVTSF(const QString& SPV, const std::vector<float>& ZAHLEN, const Selection& s)
{
    return writeMany(SPV, std::vector<vb::Variant>(ZAHLEN.begin(), ZAHLEN.end()), s);
}

bool clsDATEN::DTVA(const QString& SPV, vb::DateValue& DATUM, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // Empty, from a missing row or a Null, gives the default DateValue without a conversion.
    DATUM = v.isEmpty() ? vb::DateValue{} : vb::CDate(v);
    return true;
}

bool clsDATEN::DTVB(const QString& SPV, bool& BO, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // The conversion comes after readOne has succeeded, so an error it raises goes to the caller
    // with no box from here. The same holds for the single-value readers below that convert.
    BO = vb::CBool(v);
    return true;
}

bool clsDATEN::DTVT(const QString& SPV, QString& TXT, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    TXT = vb::CStr(v);
    return true;
}

bool clsDATEN::DTVI(const QString& SPV, int16_t& I, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    I = vb::CInt(v);
    return true;
}

bool clsDATEN::DTVL(const QString& SPV, int32_t& L, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    L = vb::CLng(v);
    return true;
}

bool clsDATEN::DTVS(const QString& SPV, float& ZAHL, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    ZAHL = vb::CSng(v);
    return true;
}

bool clsDATEN::DTVD(const QString& SPV, double& ZAHL, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    ZAHL = vb::CDbl(v);
    return true;
}

bool clsDATEN::DTVV(const QString& SPV, vb::Variant& WERT, const Selection& s)
{
    vb::Variant v;
    if (!readOne(SPV, v, s))
        return false;
    // WERT becomes Empty when there is no row or the column holds Null; its old value does not
    // survive.
    WERT = v;
    return true;
}

bool clsDATEN::DTVBF(const QString& SPV, std::vector<bool>& BO, const Selection& s)
{
    return readMany(SPV, BO, s, [](const vb::Variant& v) { return vb::CBool(v); });
}

bool clsDATEN::DTVTF(const QString& SPV, std::vector<QString>& ZAHLEN, const Selection& s)
{
    return readMany(SPV, ZAHLEN, s, [](const vb::Variant& v) { return vb::CStr(v); });
}

bool clsDATEN::DTVIF(const QString& SPV, std::vector<int16_t>& ZAHLEN, const Selection& s)
{
    return readMany(SPV, ZAHLEN, s, [](const vb::Variant& v) { return vb::CInt(v); });
}

bool clsDATEN::DTVSF(const QString& SPV, std::vector<float>& ZAHLEN, const Selection& s)
{
    return readMany(SPV, ZAHLEN, s, [](const vb::Variant& v) { return vb::CSng(v); });
}

bool clsDATEN::DTVVF(const QString& SPV, std::vector<vb::Variant>& ZAHLEN, const Selection& s)
{
    return readMany(SPV, ZAHLEN, s, [](const vb::Variant& v) { return v; });
}

bool clsDATEN::DTVCOL(const QString& SPV, std::shared_ptr<Collection>& X, const Selection& s)
{
    // Without rows X keeps the collection it had, possibly none. Otherwise a new one replaces it,
    // and Nulls are left out rather than holding a place: 5, Null, 7 give two elements. A failed
    // read is answered with false and no box.
    try {
        vb::Handle<db::Recordset> rs = DT(SPV, s);
        if (!rs->eof()) {
            rs->MoveFirst();
            X = std::make_shared<Collection>();
            while (!rs->eof()) {
                const vb::Variant v = rs->value(0);
                if (!v.isNull())
                    X->push_back(v);
                rs->MoveNext();
            }
        }
        rs->close();
        return true;
    } catch (const vb::RtError& e) {
        vb::rethrowIfEnding(e);
        return false;
    }
}

// --- Index, lists, deleting -----------------------------------------------------------------

template <class Num>
bool clsDATEN::index(Num& MINI, Num& MAXI, Num& AN, const Selection& s, const QString& title,
                     bool variant, vb::Variant* vmin, vb::Variant* vmax)
{
    // Finds the lowest and highest value of one index column and the number of rows. The column is
    // the last one named in s, and those before it must have values that narrow the selection:
    // SPI1 "A" with value 2 and SPI2 "B" give the bounds of B among the rows where A is 2. A value
    // given for B itself is not used.
    vb::ErrorScope sc(vb::kLaufzeitError + QStringLiteral(": "), title, vb::vbExclamation);
    Query q;
    QString col;
    sc.run([&] {
        const QString* cols[4] = {&s.SPI1, &s.SPI2, &s.SPI3, &s.SPI4};
        const Value* vals[4] = {&s.SPI1W, &s.SPI2W, &s.SPI3W, &s.SPI4W};
        int depth = 0;
        if (s.SPI2.isEmpty() && s.SPI3.isEmpty() && s.SPI4.isEmpty())
            depth = 0;
        else if (!s.SPI2.isEmpty() && s.SPI3.isEmpty() && s.SPI4.isEmpty())
            depth = 1;
        else if (!s.SPI2.isEmpty() && !s.SPI3.isEmpty() && s.SPI4.isEmpty())
            depth = 2;
        else if (!s.SPI2.isEmpty() && !s.SPI3.isEmpty() && !s.SPI4.isEmpty())
            depth = 3;
        else
            vb::raise(vb::err::InvalidCall); // index columns with a gap
        col = *cols[depth];
        Query c;
        bool where = false;
        for (int k = 0; k < depth; ++k) {
            if (!vals[k]->has_value())
                vb::raise(vb::err::InvalidCall); // a parent column needs its value
            c.add((where ? QStringLiteral(" AND [") : QStringLiteral(" WHERE [")) + *cols[k]
                  + QStringLiteral("]="));
            c.addValue(**vals[k]);
            where = true;
        }
        // The second and third key are looked at only when the first is set.
        if (!espk_[0].isEmpty()) {
            c.add((where ? QStringLiteral(" AND [") : QStringLiteral(" WHERE [")) + espk_[0]
                  + QStringLiteral("] ="));
            c.addText(espkw_[0]);
            where = true;
            for (int k = 1; k < 3; ++k) {
                if (espk_[k].isEmpty())
                    continue;
                c.add(QStringLiteral(" AND [") + espk_[k] + QStringLiteral("]="));
                c.addText(espkw_[k]);
            }
        }
        if (!espid_.isEmpty()) {
            c.add((where ? QStringLiteral(" AND [") : QStringLiteral(" WHERE [")) + espid_
                  + QStringLiteral("] = "));
            c.addLong(espidw_);
        }
        q.text = QStringLiteral("SELECT [") + col + QStringLiteral("] FROM ") + etabelle_ + c.text
                 + QStringLiteral(" ORDER BY [") + col + QLatin1Char(']');
        // The value as stored beside the typed one: the bounds are whole numbers or refused.
        q.sql = QStringLiteral("SELECT [") + col + QStringLiteral("], +[") + col + QStringLiteral("] FROM [")
                + etabelle_ + QLatin1Char(']') + c.sql + QStringLiteral(" ORDER BY ") + numericOrder(col)
                + QStringLiteral(",_rowid_");
        q.params = c.params;
    });
    if (sc.left()) {
        lastError_ = sc.lastError();
        return false;
    }
    vb::Handle<db::Recordset> rs;
    try {
        rs = open(q);
    } catch (const vb::RtError& e) {
        sc.show(e); // nothing more to count without the selection
        lastError_ = e;
        return false;
    }
    // A bound of the current row: the typed value for INDEXV, else the stored whole number.
    auto assign = [&](Num& out, vb::Variant* vout) {
        if (variant && vout) {
            *vout = rs->value(0);
            return;
        }
        // A bound beyond the outputs' type is refused by name, not as a bare overflow.
        constexpr bool narrow = std::is_same_v<Num, int16_t>;
        out = Num(wholeNumberIn(etabelle_, col, rs->value(1), narrow ? INT16_MIN : INT32_MIN,
                                narrow ? INT16_MAX : INT32_MAX));
    };
    // Every key between the bounds is a whole number too, or the bounds and the count
    // describe rows that no whole index reaches. A Null sorts first: its bound reports it.
    auto requireWholeKeys = [&] {
        // Leaves the recordset at its end, so a MoveFirst must follow before a bound is read.
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
            const vb::Variant k = rs->value(1);
            if (!k.isNull() && !wholeNumber(k))
                throw notWholeNumber(etabelle_, col, k);
        }
    };
    auto zero = [&](Num& out, vb::Variant* vout) {
        if (variant && vout)
            *vout = vb::Variant(int16_t(0));
        else
            out = 0;
    };
    // No rows is a success with 0 for the count and both bounds; AN tells it from rows whose key
    // is 0.
    if (sc.test([&] { return rs->eof(); })) {
        sc.run({[&] { AN = 0; }, [&] { zero(MINI, vmin); }, [&] { zero(MAXI, vmax); }});
    } else {
        // The order matters: the keys are checked before an output is written, and the count is
        // read after MoveLast, since in DAO RecordCount covers just the rows visited so far.
        sc.run({requireWholeKeys, [&] { rs->MoveFirst(); }, [&] { assign(MINI, vmin); },
                [&] { rs->MoveLast(); }, [&] { assign(MAXI, vmax); },
                [&] {
                    const vb::Variant n(int32_t(rs->RecordCount()));
                    AN = std::is_same_v<Num, int16_t> ? Num(vb::CInt(n)) : Num(vb::CLng(n));
                }});
    }
    if (!sc.left())
        rs->close();
    if (sc.failed())
        lastError_ = sc.lastError();
    // An error makes this false even if the scope was not left, unlike in readMany.
    return !sc.failed();
}

bool clsDATEN::INDEX(int16_t& MINI, int16_t& MAXI, int16_t& AN, const Selection& s)
{
    return index(MINI, MAXI, AN, s, QStringLiteral("Index"), false, nullptr, nullptr);
}

bool clsDATEN::INDEXL(int32_t& MINI, int32_t& MAXI, int32_t& AN, const Selection& s)
{
    return index(MINI, MAXI, AN, s, kDatenfehler, false, nullptr, nullptr);
}

bool clsDATEN::INDEXV(vb::Variant& MINI, vb::Variant& MAXI, int16_t& AN, const Selection& s)
{
    // These just pick the 16-bit form of index and stay untouched, as the bounds go to the
    // Variants. The keys must be whole numbers here as well.
    int16_t dummyMin = 0, dummyMax = 0;
    return index(dummyMin, dummyMax, AN, s, QStringLiteral("Index"), true, &MINI, &MAXI);
}

// Errors go to the caller, with no box. The list is built in out and moved to ID at the end, so an
// error leaves ID as it was; so does a selection without rows.
void clsDATEN::LID(std::vector<int32_t>& ID, bool AKT)
{
    Query q;
    q.add(AKT ? QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]")
              : QStringLiteral("SELECT [ID] FROM [E1] ORDER BY [KEN]"));
    q.sql += QStringLiteral(",_rowid_");
    vb::Handle<db::Recordset> rs = open(q);
    if (!rs->eof()) {
        rs->MoveLast();
        const int n = rs->RecordCount();
        std::vector<int32_t> out(static_cast<size_t>(n));
        rs->MoveFirst();
        for (size_t i = 0; !rs->eof(); ++i) {
            out[i] = vb::CLng(rs->value(0));
            rs->MoveNext();
        }
        ID = std::move(out);
    }
    rs->close();
}

// The same order as in LID, by KEN and then _rowid_, so with the same AKT and an unchanged table
// entry i of both lists belongs to one set.
void clsDATEN::LKEN(std::vector<QString>& KEN, bool AKT)
{
    Query q;
    q.add(AKT ? QStringLiteral("SELECT [KEN] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]")
              : QStringLiteral("SELECT [KEN] FROM [E1] ORDER BY [KEN]"));
    q.sql += QStringLiteral(",_rowid_");
    vb::Handle<db::Recordset> rs = open(q);
    if (!rs->eof()) {
        rs->MoveLast();
        const int n = rs->RecordCount();
        std::vector<QString> out(static_cast<size_t>(n));
        rs->MoveFirst();
        for (size_t i = 0; !rs->eof(); ++i) {
            const vb::Variant v = rs->value(0);
            if (v.isNull())
                vb::raise(vb::err::InvalidNull); // a Null identifier cannot become a String
            out[i] = vb::CStr(v);
            rs->MoveNext();
        }
        KEN = std::move(out);
    }
    rs->close();
}

// Deletes what the selection matches; without columns in s that is the set's rows in etabelle_,
// narrowed by the text keys if there are some. A selection without rows counts as success.
bool clsDATEN::LOESCHEN(const Selection& s)
{
    vb::ErrorScope sc(vb::kLaufzeitError + QStringLiteral(": "), kDatenfehler, vb::vbExclamation);
    vb::Handle<db::Recordset> rs = openReported(sc, espid_, s);
    if (!rs)
        return false;
    if (sc.test([&] { return !rs->eof(); })) {
        sc.run([&] { rs->MoveFirst(); });
        deleteToEnd(sc, *rs);
    }
    if (sc.left())
        return false;
    rs->close();
    return true;
}

} // namespace store
