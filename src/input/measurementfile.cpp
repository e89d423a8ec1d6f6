/*
 * Reads a logger's text file and collects its measuring cycles as grid rows. LineReader cuts the
 * device's bytes into lines, the separators in the settings choose one of three layouts, and the
 * matching Reader method splits the cycles into fields and puts them into ImportedRows. Layout A
 * has one field per line, B one cycle per line, C all cycles on a single line. For a damaged cycle
 * the user is asked whether to go on; after Cancel the cells collected so far remain in the rows.
 * The lines run forward once, so a second read needs a fresh LineReader.
 */
#include "input/measurementfile.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace input {

namespace {

// The runtime's Mid and InStr, counted from 1: a start below 1 or a negative length raise 5.
QString mid(const QString& s, long long start, long long length)
{
    if (start < 1 || length < 0)
        vb::raise(vb::err::InvalidCall);
    if (start > s.size())
        return QString();
    // The length is capped at the text's size before it is narrowed; Qt cuts off what still
    // reaches past the end.
    return s.mid(qsizetype(start - 1), qsizetype(std::min<long long>(length, s.size())));
}

long long inStr(long long start, const QString& s, const QString& sub,
                Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    if (start < 1)
        vb::raise(vb::err::InvalidCall);
    // A start past the end counts as not found, the same 0 that a failed indexOf gives after
    // adding 1.
    if (start > s.size())
        return 0;
    return s.indexOf(sub, qsizetype(start - 1), cs) + 1;
}

// A line compared with a number, as the runtime compares a text with a number: the text
// is read as a number, and one that is none raises 13.
double numberOf(const QString& line)
{
    return vb::CDbl(vb::Variant(vb::Trim(line)));
}

// The 16-bit cycle counter counted up by ones until it reaches target; a target below it,
// between two whole numbers or beyond 32767 is never reached and overflows the counter.
int16_t countUpTo(int16_t nc, double target)
{
    if (target == nc)
        return nc;
    if (target < nc || target > 32767 || target != std::floor(target))
        vb::raise(vb::err::Overflow);
    // Jumps to where the count would end: from 5, a target of 8 gives 8, while 4 or 7.5 has raised
    // the overflow above.
    return int16_t(target);
}

// The sum is formed in long long, so at 32767 the check sees 32768 and not a wrapped value.
int16_t next(int16_t v) { return vb::checkedInt(v + 1LL); }

QString number(int16_t v) { return QString::number(v); }

bool askOkCancel(const QString& text)
{
    return vb::MsgBox(text, vb::vbOKCancel | vb::vbExclamation, kImportTitle) != vb::vbCancel;
}

// Walks one file in one of the layouts. Throughout, p is the field's position in its cycle counted
// from 0, r the grid row being filled and nc the cycle number for messages. Lines, settings and
// rows are held by reference and must outlive the reader.
class Reader {
public:
    Reader(LineReader& lines, const ImportSettings& s, ImportedRows& rows)
        : in_(lines), s_(s), rows_(rows)
    {
    }

    ReadResult layoutA();
    ReadResult layoutB();
    ReadResult layoutC();

private:
    // Writes v into row r for every field at position p, the row appended when it is the
    // one just below the grid.
    void write(const QString& v, int p, int16_t r)
    {
        for (const ImportField& f : s_.fields) {
            // A blank POSITION must be skipped before the conversion, since Empty converts to 0
            // and would match the first field. Several columns may name the same position; a value
            // whose position no column names is dropped.
            if (f.POSITION.isEmpty() || f.POSITION.isNull() || vb::CDbl(f.POSITION) != p)
                continue;
            rows_.put(r, f.column, vb::Trim(v));
        }
    }
    bool read(QString& line) { return in_.next(line); }
    // A damaged cycle of layout B or C: false after Cancel; on OK the next cycle takes its
    // row and the cycle number counts on.
    static bool goOnAfterDamage(int16_t& nc)
    {
        if (!askOkCancel(QStringLiteral("ZyklusNr. ") + number(nc) + QStringLiteral(" ist beschädigt!")))
            return false;
        nc = next(nc);
        return true;
    }
    int16_t wholeNumber(const QString& t) const { return vb::CInt(vb::Variant(t)); }

    LineReader& in_;
    const ImportSettings& s_;
    ImportedRows& rows_;
};

// A cycle takes ZL lines: the first holds the count ZL - 1, the second the cycle number. With ZL 5
// a cycle therefore opens with a line that reads 4. The main loop has no end of its own; it runs
// until the lines run out, the user cancels or an error is raised.
ReadResult Reader::layoutA()
{
    const int16_t ZL = s_.ZL;
    const double countLine = ZL - 1;
    ReadResult res;
    // Set before the skip: a file that ends during it has a start row too.
    const int16_t r0 = vb::checkedInt(firstImportRow(FileLayout::A, rows_.rows()));
    res.firstRow = r0;
    QString line;
    int16_t nc = 0;
    int p = 0;
    if (!s_.KENZ1NR.isEmpty()) {
        nc = wholeNumber(s_.KENZ1NR);
        // Cycles are numbered from 0: with KENZ1NR 3 and ZL 5, 15 lines holding cycles 0 to 2 are
        // passed over, and cycle 3 is expected next.
        const int16_t skip = vb::mulInt(nc, ZL);
        for (int i = 0; i < skip; ++i)
            if (!read(line))
                return res;
    } else if (!s_.KENZ1KZ.isEmpty()) {
        long long i = 0;
        for (;;) {
            if (!read(line))
                return res;
            if (vb::Trim(line) == s_.KENZ1KZ)
                break;
            ++i;
            if (i % ZL == 0) {
                nc = next(nc);
                p = 0;
            } else {
                ++p;
            }
        }
        // The marker line is used up, so p moves on to the line after it. With ZL 5 and the marker
        // on the eighth line, the search ends with nc 1 and p 2, and p becomes 3.
        ++p;
    }

    int16_t r = r0;
    for (;;) {
        if (r > 1)
            p = 0;
        while (p < ZL) {
            if (!read(line))
                return res;
            if (p == 0 && numberOf(line) != countLine) {
                // While the start row is still being filled, the settings are blamed. Later nc
                // already stands for the cycle expected now, so the message names the one before
                // it.
                const QString text = r == r0
                    ? QStringLiteral("Elektronikvorgaben passen nicht zur Struktur der Elektronikdatei!")
                    : QStringLiteral("ZyklusNr. ") + number(vb::checkedInt(nc - 1LL))
                        + QStringLiteral(" der Elektronikdatei ist beschädigt!");
                if (!askOkCancel(text)) {
                    res.end = ReadEnd::Cancelled;
                    return res;
                }
                nc = next(nc);
                // The next cycle takes the damaged cycle's row, never a row from before
                // this import.
                if (r > 1 && r > r0)
                    --r;
                // Finds the next cycle by dropping lines until one reads as the count. The line
                // after it is the cycle number, which nc follows and which the write below stores
                // at position 1. A line that is no number raises 13.
                do {
                    if (!read(line))
                        return res;
                } while (numberOf(line) != countLine);
                p = 1;
                if (!read(line))
                    return res;
                nc = countUpTo(nc, numberOf(line));
            } else if (p == 1 && numberOf(line) != nc) {
                // The number jumped: if 5 was expected and the file has 8, the message names 4 as
                // the last cycle before the gap and nc goes on from 8. The row stays the same, so
                // the gap leaves no empty rows.
                if (!askOkCancel(QStringLiteral("Es fehlen ein oder mehrere Zyklen nach ZyklusNr. ")
                                 + number(vb::checkedInt(nc - 1LL)) + QStringLiteral(" !"))) {
                    res.end = ReadEnd::Cancelled;
                    return res;
                }
                nc = countUpTo(nc, numberOf(line));
            }
            write(line, p, r);
            ++p;
        }
        r = next(r);
        nc = next(nc);
    }
}

// Each line is a cycle of ZL fields parted by TZS. KENZ1NR gives the number of lines to pass over;
// with KENZ1KZ, reading starts on the line after the one containing it. nc counts from 0 after
// that and serves just the damage message.
ReadResult Reader::layoutB()
{
    const int16_t ZL = s_.ZL;
    const QString& TZS = s_.TZS;
    ReadResult res;
    const int16_t r0 = vb::checkedInt(firstImportRow(FileLayout::B, rows_.rows()));
    res.firstRow = r0;
    QString line;
    if (!s_.KENZ1NR.isEmpty()) {
        const int16_t skip = wholeNumber(s_.KENZ1NR);
        for (int i = 0; i < skip; ++i)
            if (!read(line))
                return res;
    } else if (!s_.KENZ1KZ.isEmpty()) {
        do {
            if (!read(line))
                return res;
        } while (!line.contains(s_.KENZ1KZ));
    }
    int16_t nc = 0;
    int16_t r = r0;
    while (read(line)) {
        bool damaged = false;
        long long e = 1;
        for (int p = 0; p < ZL && !damaged; ++p) {
            // s is the first character behind the separator found last. In "12;345;67" the first
            // field ends at e 3, so s is 4, the next e is 7 and the field is "345".
            const long long s = e + TZS.size();
            QString v;
            if (p == ZL - 1) {
                v = mid(line, s, line.size() - s - 1);
            } else if (p == 0) {
                e = inStr(1, line, TZS);
                // Without a separator e is 0 and the length -1, so mid raises 5; the question
                // about a damaged cycle is asked just for a separator missing further on.
                v = mid(line, 1, e - 1);
            } else {
                e = inStr(s, line, TZS);
                if (e == 0) {
                    damaged = true;
                    break;
                }
                v = mid(line, s, e - s);
            }
            write(v, p, r);
        }
        // r stays put, so the next cycle goes into the same row. Cells already put for the damaged
        // one remain in the list ahead of the new ones.
        if (damaged) {
            if (!goOnAfterDamage(nc)) {
                res.end = ReadEnd::Cancelled;
                return res;
            }
            continue;
        }
        r = next(r);
        nc = next(nc);
    }
    return res;
}

// The whole file is one line: TZZ ends a cycle, TZS parts its fields. s marks where the current
// cycle starts and q where its TZZ stands.
ReadResult Reader::layoutC()
{
    const int16_t ZL = s_.ZL;
    const QString& TZS = s_.TZS;
    const QString& TZZ = s_.TZZ;
    ReadResult res;
    const int16_t r0 = vb::checkedInt(firstImportRow(FileLayout::C, rows_.rows()));
    res.firstRow = r0;
    QString line;
    // The only line read; an empty file has none, and reading it fails.
    if (!read(line))
        vb::raise(vb::err::PastEndOfFile);
    int16_t nc = 0;
    long long s = 0;
    if (!s_.KENZ1NR.isEmpty()) {
        const int16_t K = wholeNumber(s_.KENZ1NR);
        nc = K;
        long long q = 1;
        s = 1;
        // Steps from one TZZ to the next until the K-th. In "a#b#c" with K 2, q goes to 2 and then
        // 4, and s ends at 5, the start of the third cycle.
        for (int i = 0; i < K; ++i) {
            if (i == 0) {
                q = inStr(1, line, TZZ);
            } else {
                s = q + TZZ.size();
                q = inStr(s, line, TZZ);
            }
        }
        s = q + TZZ.size();
    } else if (!s_.KENZ1KZ.isEmpty()) {
        const long long q = inStr(1, line, s_.KENZ1KZ);
        s = q + s_.KENZ1KZ.size() + 1;
    }
    int16_t r = r0;
    for (;;) {
        // The search begins one past the cycle's first character. A cycle counts when a TZZ
        // follows it, so text behind the last TZZ is not imported.
        const long long q = inStr(s + 1, line, TZZ);
        if (q == 0)
            return res;
        const QString cycle = mid(line, s, q - s);
        bool damaged = false;
        long long a = 1, b = 0;
        for (int p = 0; p < ZL && !damaged; ++p) {
            QString v;
            if (p == 0) {
                // Unlike in layout B, a first separator that is missing marks the cycle as damaged
                // and leads to the question.
                b = inStr(a, cycle, TZS, Qt::CaseInsensitive);
                if (b == 0) {
                    damaged = true;
                    break;
                }
                v = mid(cycle, a, b - a);
            } else if (p == ZL - 1) {
                a = b + TZS.size();
                v = mid(cycle, a, cycle.size() - a - 1);
            } else {
                a = b + TZS.size();
                b = inStr(a, cycle, TZS);
                if (b == 0) {
                    damaged = true;
                    break;
                }
                v = mid(cycle, a, b - a);
            }
            write(v, p, r);
        }
        // Must come before the damage test: its continue would otherwise meet the same cycle
        // again.
        s = q + TZZ.size();
        if (damaged) {
            if (!goOnAfterDamage(nc)) {
                res.end = ReadEnd::Cancelled;
                return res;
            }
            continue;
        }
        nc = next(nc);
        r = next(r);
    }
}

} // namespace

// The codes must match exactly, capitals included; any other text, an empty one too, is taken as
// the separator itself.
QString separatorFromCode(const QString& code)
{
    if (code == QLatin1String("<BLANK>"))
        return QStringLiteral(" ");
    if (code == QLatin1String("<TAB>"))
        return QStringLiteral("\t");
    return code;
}

// TZS decides first: without it the layout is A even when TZZ is set.
FileLayout layoutOf(const ImportSettings& s)
{
    if (s.TZS.isEmpty())
        return FileLayout::A;
    return s.TZZ.isEmpty() ? FileLayout::B : FileLayout::C;
}

// Layout A starts in the grid's last row, the others below it, except that a grid of two rows is
// filled from row 1. With 10 rows A starts at 9, B and C at 10; with 2 rows all start at 1.
int firstImportRow(FileLayout layout, int gridRows)
{
    if (layout == FileLayout::A)
        return gridRows - 1;
    return gridRows == 2 ? 1 : gridRows;
}

// ------------------------------------------------------------------------ lines

LineReader::LineReader(QIODevice& device) : device_(device) {}

// Appends the next chunk and leaves pos_ and earlier bytes where they are, so positions held by
// next() stay good. The buffer is cut back to the bytes received before an error is raised.
bool LineReader::fill()
{
    if (atEnd_)
        return false;
    constexpr qsizetype kChunk = 64 * 1024;
    const qsizetype old = buffer_.size();
    buffer_.resize(old + kChunk);
    const qint64 n = device_.read(buffer_.data() + old, kChunk);
    buffer_.resize(old + std::max<qint64>(n, 0));
    if (n < 0)
        vb::raise(vb::err::DeviceIO);
    if (n == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

bool LineReader::next(QString& line)
{
    // Drop what was read once it is half the buffer: each byte moves at most once.
    if (pos_ > 0 && pos_ * 2 >= buffer_.size()) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    // scan keeps its place across fill(), so bytes already searched are not searched again; after
    // a fill behind a CR it finds that same CR once more.
    qsizetype scan = pos_;
    qsizetype end = -1;
    for (;;) {
        for (; scan < buffer_.size(); ++scan)
            if (buffer_[scan] == '\r' || buffer_[scan] == '\n') {
                end = scan;
                break;
            }
        if (end >= 0) {
            // A CR at the end of what is read may be the first half of CR LF.
            if (buffer_[end] == '\r' && end + 1 == buffer_.size() && fill())
                continue;
            break;
        }
        // Tested before more is read, so a file without line ends cannot grow the buffer without
        // bound. The test further down catches a long line whose end came with the last chunk.
        if (scan - pos_ > kMaxLine)
            vb::raise(vb::err::DeviceIO);
        if (!fill())
            break;
    }
    // A last line without a line end still counts; false is returned once no bytes are left.
    if (end < 0) {
        if (pos_ >= buffer_.size())
            return false;
        end = buffer_.size();
    }
    if (end - pos_ > kMaxLine)
        vb::raise(vb::err::DeviceIO);
    QByteArray bytes = buffer_.mid(pos_, end - pos_);
    pos_ = end;
    // CR LF, CR and LF each count as one line end, so "a", CR LF, CR LF, "b" gives "a", an empty
    // line and "b".
    if (pos_ < buffer_.size()) {
        const bool cr = buffer_[pos_] == '\r';
        ++pos_;
        if (cr && pos_ < buffer_.size() && buffer_[pos_] == '\n')
            ++pos_;
    }
    // A UTF-8 byte order mark is dropped from the file's first line; left in, it would spoil a
    // number or marker there.
    if (start_) {
        start_ = false;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        line = QString::fromLatin1(bytes);
        return true;
    }
    // The encoding is settled line by line: bytes that are not valid UTF-8 have the whole line
    // read as Latin-1, where byte 0xFC is "ü".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    line = utf8(bytes);
    if (utf8.hasError())
        line = QString::fromLatin1(bytes);
    return true;
}

// ------------------------------------------------------------------------ rows

void ImportedRows::put(int row, int column, const QString& text)
{
    // Rows grow one at a time: with 5 rows, row 5 is appended and row 6 raises the error.
    if (row == rows_)
        ++rows_;
    if (row < 0 || row >= rows_)
        vb::raise(vb::err::Subscript);
    cells_.push_back({row, column, text});
}

ReadResult readMeasurementFile(LineReader& lines, const ImportSettings& settings, ImportedRows& rows)
{
    // Must precede the layouts: layout A's marker search takes a remainder by ZL, and 0 would
    // divide by zero.
    if (settings.ZL < 1)
        vb::raise(vb::err::InvalidCall);
    Reader reader(lines, settings, rows);
    switch (layoutOf(settings)) {
    case FileLayout::A: return reader.layoutA();
    case FileLayout::B: return reader.layoutB();
    case FileLayout::C: return reader.layoutC();
    }
    return {};
}

} // namespace input
