#pragma once
// A static snapshot of a SELECT, standing in for an ADO static recordset with optimistic
// locking: the rows are read when it opens; moves walk the snapshot; AddNew/Update/Delete
// write the current row back to its table by rowid at once.
#include "platform/db/connection.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Recordset {
public:
    // Use Connection::openRecordset.
    Recordset(std::shared_ptr<Connection> c, const QString& sql,
              const std::vector<vb::Variant>& params);
    ~Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const { return open_; }
    void close();

    // Position. EOF is past the last row, BOF before the first; both when empty.
    bool eof() const;
    bool bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();      // raises 3021 at EOF
    void MovePrevious();  // raises 3021 at BOF
    // Rows of the snapshot that are not deleted.
    int RecordCount() const;

    // Fields of the current row.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    QString fieldName(int i) const;
    ColumnType fieldType(int i) const;
    int fieldIndex(const QString& name) const; // -1 when unknown
    // A value as its column's declared type holds it; one the type cannot hold (a text in a
    // number column, a fraction in a whole-number column) as stored. Raises 3021 without a
    // current row.
    vb::Variant value(int i) const;
    vb::Variant value(const QString& name) const;
    // Sets a field of the current row or of the row being added (converted on Update).
    void setValue(int i, const vb::Variant& v);
    void setValue(const QString& name, const vb::Variant& v);

    // Editing.
    void AddNew();        // a new row, written by Update
    void Update();        // writes the pending row; does nothing without changes
    void CancelUpdate();  // drops the pending row or changes
    void Delete();        // deletes the current row; the position stays on it until a move
    bool editing() const { return mode_ != Mode::None; }
    int64_t currentRowid() const;

    // The table rows can be written to, when the recordset reads one table.
    const QString& table() const { return table_; }

private:
    struct Field {
        QString name;
        QString column;  // origin column, empty when computed
        ColumnType type = ColumnType::None;
    };
    struct Row {
        int64_t rowid = 0;
        std::vector<vb::Variant> values;
        bool deleted = false;
    };
    enum class Mode { None, Edit, Add };

    void requireOpen() const;
    void requireCurrent() const;
    void requireWritable(int field) const;
    Connection& conn() const;
    vb::Variant readColumn(sqlite3_stmt* st, int col, ColumnType t) const;

    std::shared_ptr<Connection> conn_;
    bool open_ = false;
    std::vector<Field> fields_;
    std::vector<Row> rows_;
    int pos_ = -1; // -1 BOF, rows_.size() EOF
    int live_ = 0; // rows not deleted
    bool hasRowid_ = false;
    QString table_;
    Mode mode_ = Mode::None;
    std::vector<std::optional<vb::Variant>> pending_;
};

} // namespace db
