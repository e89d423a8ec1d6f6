// The grid editor's measurement-file import: the configuration from the presets database,
// the reading into the grid, and the clean-up of what was read.
#include "input/clsflx.h"
#include "input/importcleanup.h"
#include "input/measurementfile.h"

#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/ui/hourglass.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <QFile>
#include <cmath>
#include <functional>

namespace input {

namespace {

// An accessor on one presets table, keyed by the configuration.
vb::Handle<store::clsDATEN> presets(const store::Session& session, const char* table)
{
    auto d = std::make_unique<store::clsDATEN>(session);
    d->setEBOV(true);
    d->setETABELLE(QString::fromLatin1(table));
    d->setESPID(QStringLiteral("IDK"));
    return d;
}

// The configuration named AKVK; false when a field of it cannot be read (the accessor has
// shown its box) or when there is none: no row, or fewer than one line a cycle.
bool loadSettings(const store::Session& session, const QString& AKVK, ImportSettings& s)
{
    auto ve1 = presets(session, "TARNO_VE1");
    ve1->setESPID(QString());
    ve1->setESPK1(QStringLiteral("AKVK"));
    ve1->setESPK1W(AKVK);
    int32_t IDK = 0;
    ve1->DTVL(QStringLiteral("IDK"), IDK);
    ve1->setESPK1(QString());
    ve1->setESPID(QStringLiteral("IDK"));
    ve1->setESPIDW(IDK);
    ve1->DTVI(QStringLiteral("ZL"), s.ZL);
    ve1->DTVT(QStringLiteral("DATUM"), s.DATUM);
    ve1->DTVT(QStringLiteral("UHRZEIT"), s.UHRZEIT);
    ve1->DTVT(QStringLiteral("KENZ1NR"), s.KENZ1NR);
    ve1->DTVT(QStringLiteral("KENZ1KZ"), s.KENZ1KZ);
    ve1->DTVT(QStringLiteral("TZS"), s.TZS);
    ve1->DTVT(QStringLiteral("TZZ"), s.TZZ);
    if (s.ZL < 1)
        return false;

    auto ve2 = presets(session, "TARNO_VE2");
    ve2->setESPIDW(IDK);
    int16_t first = 0, last = 0, count = 0;
    ve2->INDEX(first, last, count, {QStringLiteral("MNR")});
    s.fields.assign(size_t(std::max<int16_t>(count, 0)), ImportField());
    if (count <= 0)
        return true;
    for (int m = first; m <= last; ++m) {
        const store::Selection mnr(QStringLiteral("MNR"), vb::Variant(int16_t(m)));
        ImportField f;
        vb::Variant factor;
        if (!ve2->DTVT(QStringLiteral("SPALTE"), f.SPALTE, mnr)
            || !ve2->DTVV(QStringLiteral("POSITION"), f.POSITION, mnr)
            || !ve2->DTVT(QStringLiteral("PRAEFIX"), f.PRAEFIX, mnr)
            || !ve2->DTVT(QStringLiteral("SUFFIX"), f.SUFFIX, mnr)
            || !ve2->DTVV(QStringLiteral("FAKTOR"), factor, mnr)
            || !ve2->DTVT(QStringLiteral("FORMAT"), f.FORMAT, mnr))
            return false;
        // A factor left empty means no scaling; read as 0 it would wipe out the column. One
        // that is no Single fails as its read would.
        if (factor.isNull() || factor.isEmpty()) {
            f.FAKTOR = 1.0f;
        } else {
            try {
                f.FAKTOR = vb::CSng(factor);
                if (!std::isfinite(f.FAKTOR))
                    vb::raise(vb::err::Overflow);
            } catch (const vb::RtError&) {
                ve2->readFailed(QStringLiteral("FAKTOR"), factor);
                return false;
            }
        }
        // Fields are numbered 0 .. count - 1 without gaps.
        if (m < 0 || m >= count)
            vb::raise(vb::err::Subscript);
        s.fields[size_t(m)] = std::move(f);
    }
    return true;
}

} // namespace

bool clsFLX::IMPORTIEREN(const QString& AKVK, const QString& DATEI)
{
    try {
        if (!grid().enabled())
            return false;
    } catch (const std::exception&) {
        return false;
    }
    ui::Hourglass hourglass;
    try {
        grid::GridModel& g = grid();
        ImportSettings settings;
        if (!loadSettings(session_, AKVK, settings))
            return false;
        // Each field goes into the last column that carries its name, else column 0.
        for (ImportField& f : settings.fields) {
            f.column = 0;
            for (int c = 0; c < g.cols(); ++c) {
                const vb::Variant& name = lselek_.at(c);
                if (!name.isNull() && vb::CStr(name) == f.SPALTE)
                    f.column = c;
            }
        }
        settings.TZS = separatorFromCode(settings.TZS);
        settings.TZZ = separatorFromCode(settings.TZZ);

        QFile file(DATEI);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        LineReader lines(file);
        ImportedRows rows(g.rows());
        ReadResult read;
        bool failed = false;
        try {
            read = readMeasurementFile(lines, settings, rows);
        } catch (const std::exception&) {
            failed = true;
        }
        file.close();
        // What was read stays in the grid, whatever ended the reading.
        if (rows.rows() > g.rows())
            g.setRows(rows.rows());
        for (const ImportedRows::Cell& cell : rows.cells())
            g.setTextMatrix(cell.row, cell.column, cell.text);
        if (failed || read.end == ReadEnd::Cancelled)
            return false;

        // Only what this import wrote is cleaned up: a file without values leaves the rows
        // that were there before as they were.
        if (!rows.cells().empty())
            cleanUpImport(settings, read.firstRow);
        AKTUALISIEREN();
        NUMMERIEREN();
        return true;
    } catch (const vb::RtError& e) {
        vb::rethrowIfEnding(e); // a locked database, a missing table: the command's end says so
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

void clsFLX::cleanUpImport(const ImportSettings& s, int firstRow)
{
    grid::GridModel& g = grid();
    const int rows = g.rows();
    auto each = [&](int column, const std::function<QString(const QString&)>& change) {
        for (int r = firstRow; r < rows; ++r)
            g.setTextMatrix(r, column, change(g.textMatrix(r, column)));
    };
    for (const ImportField& f : s.fields)
        each(f.column, [&](const QString& t) { return stripAffixes(t, f.PRAEFIX, f.SUFFIX); });
    for (const ImportField& f : s.fields)
        each(f.column, withLeadingZero);

    // Dates and times in the logger's pattern become day.month.year and hour:minute:second.
    auto pattern = [&](const PatternPositions& p, int column, QChar sep, const QString& kind) {
        if (!p.valid())
            vb::MsgBox(QStringLiteral("Es wurde für diese Konfiguration ein ungültiges ") + kind
                           + QStringLiteral(" im Menü Elektronikvorgaben eingegeben!"),
                       vb::vbExclamation, kImportTitle);
        else if (column >= 0)
            each(column, [&](const QString& t) { return reordered(t, p, sep); });
    };
    if (!s.DATUM.isEmpty())
        pattern(datePattern(s.DATUM), last_[4], QLatin1Char('.'), QStringLiteral("Datumsformat"));
    if (!s.UHRZEIT.isEmpty())
        pattern(timePattern(s.UHRZEIT), last_[5], QLatin1Char(':'), QStringLiteral("Zeitformat"));

    for (const ImportField& f : s.fields) {
        const double type = elementNumber(lstyp_.at(f.column));
        if (type != 4 && type != 5)
            each(f.column, withLocaleDecimal);
    }
    for (const ImportField& f : s.fields)
        if (f.FAKTOR != 1.0f)
            each(f.column, [&](const QString& t) { return timesFactor(t, f.FAKTOR); });
}

} // namespace input
