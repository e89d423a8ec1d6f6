#pragma once
// Reading a data logger's measurement file into grid rows, one measuring cycle a row, by a
// configuration that describes the file's layout:
//   A  no field separator: one value a line, ZL lines a cycle (count line ZL - 1, cycle
//      number, values);
//   B  a field separator: one cycle a line, ZL fields;
//   C  a field and a cycle separator: every cycle in the first line.
// A position is the line (A) or the field (B, C) of a cycle, counted from 0.
//
// No widget here: the reading writes into ImportedRows, which the grid takes afterwards in
// one pass. The reading's questions (a broken or missing cycle) go through vb::MsgBox;
// Cancel ends the reading. Any other fault raises vb::RtError, as the runtime did: a count
// or cycle-number line that is no number, a field cut shorter than nothing, a KENZ1NR that
// is no number, the 16-bit cycle or row counter running out, a layout C file without a
// first line.
#include "platform/vb/variant.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class QIODevice;

namespace input {

// The title of the import's boxes.
inline const QString kImportTitle = QStringLiteral("MSFlexGrid / Importieren");

// One imported field: where it sits in a cycle and what becomes of it.
struct ImportField {
    QString SPALTE;        // import name of the grid column
    vb::Variant POSITION;  // Empty or Null: the field takes no value
    QString PRAEFIX;
    QString SUFFIX;
    float FAKTOR = 1.0f;
    QString FORMAT;        // read with the rest, used by nothing
    int column = 0;        // grid column that receives the field
};

// A configuration as the import uses it; TZS and TZZ with their codes already replaced.
struct ImportSettings {
    int16_t ZL = 0;
    QString DATUM;
    QString UHRZEIT;
    QString KENZ1NR;
    QString KENZ1KZ;
    QString TZS;
    QString TZZ;
    std::vector<ImportField> fields;
};

// "<BLANK>" is one blank, "<TAB>" the tab character; any other text stays.
QString separatorFromCode(const QString& code);

enum class FileLayout { A, B, C };
FileLayout layoutOf(const ImportSettings& s);

// The first grid row an import writes into a grid of gridRows rows: layout A overwrites the
// last row; B and C append below it, except that a grid of two rows is filled from row 1.
int firstImportRow(FileLayout layout, int gridRows);

// The lines of a text file: a line ends at CR, LF or CR LF, and a line end at the very end
// of the file starts no further line. A line that is valid UTF-8 is read as such, any other
// as Latin-1; a UTF-8 byte-order mark at the start is dropped.
class LineReader {
public:
    // No measurement record comes near this; a longer line is no text file (a device such
    // as /dev/zero, a binary file) and would otherwise take all memory.
    static constexpr qsizetype kMaxLine = qsizetype(1) << 20;

    explicit LineReader(QIODevice& device);
    // The next line; false at the end of the file. A read error, or a line longer than
    // kMaxLine bytes, raises 57.
    bool next(QString& line);

private:
    bool fill();
    QIODevice& device_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool atEnd_ = false;
    bool start_ = true;
};

// The cells a reading wrote. It starts with the grid's row count and grows by one row when
// a value goes into the row just below the last; a value further down raises 9.
class ImportedRows {
public:
    struct Cell {
        int row;
        int column;
        QString text;
    };

    explicit ImportedRows(int gridRows) : rows_(gridRows) {}
    int rows() const { return rows_; }
    void put(int row, int column, const QString& text);
    // In the order written: a later cell of the same place replaces an earlier one.
    const std::vector<Cell>& cells() const { return cells_; }

private:
    int rows_;
    std::vector<Cell> cells_;
};

enum class ReadEnd { Regular, Cancelled };

struct ReadResult {
    ReadEnd end = ReadEnd::Regular;
    int firstRow = 0; // the first row of this import (the clean-up starts there)
};

// Reads the file's lines by the settings into rows (settings.ZL must be at least 1).
ReadResult readMeasurementFile(LineReader& lines, const ImportSettings& settings, ImportedRows& rows);

} // namespace input
