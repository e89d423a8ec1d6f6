#pragma once
// The table accessor: one instance per table. A new accessor is bound to the working-copy
// connection and positioned on the active input set; every call reads or writes ONE column
// of the rows of that set, narrowed by up to four index columns and three text keys.
//
//   clsDATEN d(session);              // positioned on the active set
//   d.setETABELLE("E2_1");
//   float ei = 0;
//   d.DTVS("EI", ei, {"K", 1});       // EI of the y strip
//   d.DVTS("EI", 2.5f, {"K", 1});
//
// Rows of a selection pair with array elements by position, in index order (ties in
// insertion order). Failures show the program's German boxes and return false.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/variant.h"
#include "store/controls.h"
#include "store/session.h"
#include "platform/vb/handle.h"

#include <QString>

namespace vb { class ErrorScope; }
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace store {

using Value = std::optional<vb::Variant>; // an optional argument: nullopt = Missing

// The index block SPI1, SPI1W .. SPI4, SPI4W: column names given from SPI1 downward, an
// empty name is not used; a value left Missing adds no condition, while a named column
// still joins the column list and the ordering.
struct Selection {
    QString SPI1;
    Value SPI1W;
    QString SPI2;
    Value SPI2W;
    QString SPI3;
    Value SPI3W;
    QString SPI4;
    Value SPI4W;

    Selection() = default;
    Selection(QString spi1, Value spi1w = {}, QString spi2 = {}, Value spi2w = {},
              QString spi3 = {}, Value spi3w = {}, QString spi4 = {}, Value spi4w = {})
        : SPI1(std::move(spi1)), SPI1W(std::move(spi1w)), SPI2(std::move(spi2)),
          SPI2W(std::move(spi2w)), SPI3(std::move(spi3)), SPI3W(std::move(spi3w)),
          SPI4(std::move(spi4)), SPI4W(std::move(spi4w))
    {
    }
};

using Collection = std::vector<vb::Variant>;

class clsDATEN {
public:
    // Binds to the session's working copy and positions on the active input set.
    explicit clsDATEN(const Session& session);
    // The same on a given connection, in a session of its own.
    explicit clsDATEN(std::shared_ptr<db::Connection> connection);

    // --- Connection and state -----------------------------------------------------------
    void setEBOV(bool presets); // true: cnnX_V (cnnX in developer mode); false: cnnX
    QString EMDB() const { return emdb_; }
    // Opens PROJEKTSPFAD/PROJEKT/<name>.mdb as the connection; BOMDB tells whether it did.
    void setEMDB(const QString& name, bool* BOMDB = nullptr);
    QString ETABELLE() const { return etabelle_; }
    void setETABELLE(const QString& v) { etabelle_ = v; }
    QString ESPID() const { return espid_; }
    void setESPID(const QString& v) { espid_ = v; }
    int32_t ESPIDW() const { return espidw_; }
    void setESPIDW(int32_t v) { espidw_ = v; }
    QString ESPK1() const { return espk_[0]; }
    void setESPK1(const QString& v) { espk_[0] = v; }
    QString ESPK1W() const { return espkw_[0]; }
    void setESPK1W(const QString& v) { espkw_[0] = v; }
    QString ESPK2() const { return espk_[1]; }
    void setESPK2(const QString& v) { espk_[1] = v; }
    QString ESPK2W() const { return espkw_[1]; }
    void setESPK2W(const QString& v) { espkw_[1] = v; }
    QString ESPK3() const { return espk_[2]; }
    void setESPK3(const QString& v) { espk_[2] = v; }
    QString ESPK3W() const { return espkw_[2]; }
    void setESPK3W(const QString& v) { espkw_[2] = v; }

    // The selection of column SPV; raises on failure. The caller closes it.
    vb::Handle<db::Recordset> DT(const QString& SPV, const Selection& s = {});

    // --- Control binding: DFT control to table, DTF table to control -------------------
    bool DFTC(const QString& SPV, CheckBox& chkX, const Selection& s = {});
    bool DFTCC(const QString& SPV, CheckBox& chkX, const Selection& s = {});
    bool DFTCV(const QString& SPV, CheckBox& chkX, const Selection& s = {});
    bool DFTF(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s = {});
    bool DFTFM(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s = {});
    bool DFTI(const QString& SPV, ListBox& lstX, const Selection& s = {});
    bool DFTIL(const QString& SPV, ListBox& lstX, const Selection& s = {});
    bool DFTIS(const QString& SPV, ListBox& lstX, const Selection& s = {});
    bool DFTL(const QString& SPV, Label& lblX, const Selection& s = {});
    bool DFTLC(const QString& SPV, Label& lblX, const Selection& s = {});
    bool DFTLI(const QString& SPV, Label& lblX, const Selection& s = {});
    bool DFTM(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DFTML(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DFTMS(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DFTMT(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DFTO(const QString& SPV, OptionButton& optX, const Selection& s = {});
    bool DFTOC(const QString& SPV, OptionButton& optX, const Selection& s = {});
    bool DFTOV(const QString& SPV, OptionButton& optX, const Selection& s = {});
    bool DFTT(const QString& SPV, TextBox& txtX, const Selection& s = {});
    bool DFTTT(const QString& SPV, TextBox& txtX, const Selection& s = {});
    bool DTFC(const QString& SPV, CheckBox& chkX, const Selection& s = {});
    bool DTFCC(const QString& SPV, CheckBox& chkX, const Selection& s = {});
    bool DTFCV(const QString& SPV, CheckBox& chkX, const Selection& s = {});
    bool DTFF(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s = {},
              int16_t ZNR = 0);
    bool DTFFM(const QString& SPV, Grid& msgFLX, const QString& SPNR, const Selection& s = {});
    bool DTFI(const QString& SPV, ListBox& lstX, const Selection& s = {});
    bool DTFIL(const QString& SPV, ListBox& lstX, const Selection& s = {});
    bool DTFIS(const QString& SPV, ListBox& lstX, const Selection& s = {});
    bool DTFL(const QString& SPV, Label& lblX, const Selection& s = {});
    bool DTFLC(const QString& SPV, Label& lblX, const Selection& s = {});
    bool DTFM(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DTFML(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DTFMM(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DTFMS(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DTFMT(const QString& SPV, ComboBox& cboX, const Selection& s = {});
    bool DTFO(const QString& SPV, OptionButton& optX, const Selection& s = {});
    bool DTFOC(const QString& SPV, OptionButton& optX, const Selection& s = {});
    bool DTFOV(const QString& SPV, OptionButton& optX, const Selection& s = {});
    bool DTFT(const QString& SPV, TextBox& txtX, const Selection& s = {});
    bool DTFTT(const QString& SPV, TextBox& txtX, const Selection& s = {});

    // --- Typed values: DVT value to table, DTV table to value ---------------------------
    // Writers leave exactly one row per single value; array writers pair element i with
    // row i, append what is missing and delete the surplus rows of the selection.
    bool DVTA(const QString& SPV, vb::DateValue DTM, const Selection& s = {});
    bool DVTB(const QString& SPV, bool BO, const Selection& s = {});
    bool DVTT(const QString& SPV, const QString& TXT, const Selection& s = {});
    bool DVTTF(const QString& SPV, const std::vector<QString>& TXT, const Selection& s = {});
    bool DVTI(const QString& SPV, int16_t I, const Selection& s = {});
    bool DVTIF(const QString& SPV, const std::vector<int16_t>& ZAHLEN, const Selection& s = {});
    bool DVTL(const QString& SPV, int32_t L, const Selection& s = {});
    bool DVTS(const QString& SPV, float ZAHL, const Selection& s = {});
    bool DVTSF(const QString& SPV, const std::vector<float>& ZAHLEN, const Selection& s = {});
    bool DVTD(const QString& SPV, double ZAHL, const Selection& s = {});
    bool DVTV(const QString& SPV, const vb::Variant& WERT, const Selection& s = {});
    // Readers: a missing row or a Null gives 0, False, "" or date 0 (DTVV: Empty) and true;
    // a conversion that fails raises to the caller and leaves the variable as it was.
    bool DTVA(const QString& SPV, vb::DateValue& DATUM, const Selection& s = {});
    bool DTVB(const QString& SPV, bool& BO, const Selection& s = {});
    bool DTVBF(const QString& SPV, std::vector<bool>& BO, const Selection& s = {});
    bool DTVT(const QString& SPV, QString& TXT, const Selection& s = {});
    bool DTVTF(const QString& SPV, std::vector<QString>& ZAHLEN, const Selection& s = {});
    bool DTVI(const QString& SPV, int16_t& I, const Selection& s = {});
    bool DTVIF(const QString& SPV, std::vector<int16_t>& ZAHLEN, const Selection& s = {});
    bool DTVL(const QString& SPV, int32_t& L, const Selection& s = {});
    bool DTVS(const QString& SPV, float& ZAHL, const Selection& s = {});
    bool DTVSF(const QString& SPV, std::vector<float>& ZAHLEN, const Selection& s = {});
    bool DTVD(const QString& SPV, double& ZAHL, const Selection& s = {});
    bool DTVV(const QString& SPV, vb::Variant& WERT, const Selection& s = {});
    bool DTVVF(const QString& SPV, std::vector<vb::Variant>& ZAHLEN, const Selection& s = {});
    bool DTVCOL(const QString& SPV, std::shared_ptr<Collection>& X, const Selection& s = {});
    // The box of a single-value read that failed, for a value of SPV that its reader (such
    // as DTVV's caller) cannot use: "Wert ... kann nicht aus der Spalte ... eingelesen werden!".
    void readFailed(const QString& SPV, const vb::Variant& value) const;

    // --- Index, lists, deleting ---------------------------------------------------------
    // First and last value of the deepest given index column, and the number of rows.
    // The values are taken as stored and in numeric order: a fraction or a text among them
    // is refused, naming table, column and value (a Null, first in that order, as before).
    // False when a step failed, whichever answer its box got: the outputs are then not
    // to be trusted.
    bool INDEX(int16_t& MINI, int16_t& MAXI, int16_t& AN, const Selection& s = {});
    bool INDEXL(int32_t& MINI, int32_t& MAXI, int32_t& AN, const Selection& s = {});
    bool INDEXV(vb::Variant& MINI, vb::Variant& MAXI, int16_t& AN, const Selection& s = {});
    // IDs or identifiers of the input sets ordered by KEN (only active ones with AKT).
    void LID(std::vector<int32_t>& ID, bool AKT = false);
    void LKEN(std::vector<QString>& KEN, bool AKT = false);
    // Deletes every row of the selection.
    bool LOESCHEN(const Selection& s = {});

    // --- For tests and diagnostics ------------------------------------------------------
    const std::shared_ptr<db::Connection>& connection() const { return cnn_; }
    // The SQL text last opened, as the program spells it.
    const QString& lastSql() const { return lastSql_; }
    // The error behind the last read that returned false; after a creation that could not
    // read the active set (its ID no whole number, say), the error of that, ESPIDW being 0.
    const std::optional<vb::RtError>& lastError() const { return lastError_; }

private:
    struct Query;
    Query selectionQuery(const QString& SPV, const Selection& s) const;
    vb::Handle<db::Recordset> open(const Query& q);
    // DT under sc: a failure shows sc's box once (every later step would fail on the
    // missing selection) and gives no recordset.
    vb::Handle<db::Recordset> openReported(vb::ErrorScope& sc, const QString& SPV, const Selection& s);
    bool SPALTESCHREIBEN(const QString& SPV, const std::vector<vb::Variant>& WERTE, const Selection& s);
    bool SPALTELESEN(const QString& SPV, std::vector<vb::Variant>& WERTE, const Selection& s);
    void initialize();

    bool writeOne(const QString& SPV, const vb::Variant& v, const Selection& s);
    bool readOne(const QString& SPV, vb::Variant& v, const Selection& s);
    bool writeMany(const QString& SPV, const std::vector<vb::Variant>& v, const Selection& s);
    template <class T, class Conv>
    bool readMany(const QString& SPV, std::vector<T>& out, const Selection& s, Conv conv);
    template <class Num>
    bool index(Num& MINI, Num& MAXI, Num& AN, const Selection& s, const QString& title,
               bool variant, vb::Variant* vmin, vb::Variant* vmax);

    Session session_;
    vb::SharedHandle<db::Connection> cnn_;
    QString emdb_;
    QString espid_ = QStringLiteral("ID");
    int32_t espidw_ = 0;
    QString espk_[3];
    QString espkw_[3];
    QString etabelle_ = QStringLiteral("E1");
    QString lastSql_;
    std::optional<vb::RtError> lastError_;
};

} // namespace store
