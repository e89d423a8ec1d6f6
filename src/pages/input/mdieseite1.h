#pragma once
// mdiESEITE1: the input graphics page, page 1 of the report on the active input set. Five
// pictures: the structure view (111), general data (112), scale legend (113), edge loads
// (114) and point loads (115, with its scroll bar). Loading the page copies the input set
// and draws it; DRUCKEN prints it on one A4-landscape sheet of the program's printer.
#include "pages/input/layout.h"
#include "pages/input/pagedata.h"
#include "pages/input/structureview.h"
#include "pages/pagewindow.h"
#include "pages/picturesettings.h"
#include "platform/vb/handle.h"

#include <QScrollBar>
#include <array>
#include <memory>

namespace draw2d {
class clsGRAFIK;
class clsTABELLE;
class PictureScrollBar;
class TABELLENDATEN;
}
namespace draw3d { class cls3DGRAFIK; }
namespace store { class clsDATEN; }
namespace vb { class ErrorScope; }

namespace pages {
class PageHost;
}

namespace pages::input {

struct TableLayout;

class mdiESEITE1 : public pages::PageWindow {
public:
    explicit mdiESEITE1(pages::PageHost& host, QWidget* parent = nullptr);
    ~mdiESEITE1() override; // Form_Unload

    // Loads the page: registers it, lays the pictures out, reads the active input set of
    // the host's working copy and draws the header/footer and the five pictures, moving
    // the host's progress bar. Errors go to the caller.
    void Form_Load();

    // --- Page interface ---
    int pageNumber() const override { return pages::InputGraphicsPage; }
    void DRUCKEN() override;
    int32_t pictureBackColor() const override;
    std::vector<pages::Picture> pictures() const override;
    void redrawDrawingOptions() override;

    // --- Pictures: OBJ 0 the picture box, 1 the printer shifted by (XDL, YDO) mm ---
    void BILD111(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD112(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD113(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD114(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD115(int16_t OBJ = 0, float XDL = 0, float YDO = 0);

    // --- State, for the dialogs and tests ---
    const PageData& data() const { return data_; }
    bool ERSTAUFBAU() const { return erstaufbau_; }
    const Scales& scales() const { return scales_; }   // of the last structure view
    const Layers& layers() const { return layers_; }
    surface::PictureBox& picture(int number) const;   // 111 .. 115
    // Where a picture lies on the page and how large it is, in mm (Left, Top, Width and
    // Height of its box); its place on paper before the print shift.
    Rect placed(int number) const;
    QScrollBar& vscBILD115() const { return *vsc115_; }
    draw2d::clsGRAFIK* engine(int number) const;      // 111 (beam), 113
    draw3d::cls3DGRAFIK* plateEngine() const { return plate111_.get(); } // 111 (plate)
    // The z units per millimetre of vertical drawing distance of the plate's last view.
    float ZFAKTOR() const { return zfaktor_; }
    draw2d::clsTABELLE* table(int number) const;      // 112, 114, 115

protected:
    const SetHead& setHead() const override { return data_; }
    void redrawPictures() override;
    // Key preview: the page sees a key before the focused picture box.
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A key with a command on this page (claimed before shortcuts, run on its press).
    bool commandKey(QEvent* e);
    void setProgress(int value);
    void clearPicture(int16_t OBJ, int number); // OBJ 0 clears the picture box
    void beamView(vb::ErrorScope& sc, draw2d::clsGRAFIK& g, int16_t OBJ, float XDL, float YDO);
    void plateView(vb::ErrorScope& sc, draw3d::cls3DGRAFIK& g, int16_t OBJ, float XDL, float YDO);
    void drawTable(int number, int16_t OBJ, float XDL, float YDO, const TableLayout& layout,
                   draw2d::TABELLENDATEN& head, draw2d::TABELLENDATEN& body, bool withBar,
                   const QString& title);
    void bindEngine(draw2d::clsGRAFIK& g, int16_t OBJ, int number, float XDL, float YDO);
    // A structure view that cannot be drawn still gives its legend the load scales: a first
    // drawing stores them (they do not depend on the view), then they are read.
    void legendScalesOnly(vb::ErrorScope& sc);
    // The limits of the structure view's stored row; a plate's from its bound engine g.
    PictureSettings viewSettings(const draw3d::cls3DGRAFIK* g) const;

    std::array<surface::PictureBox*, 5> pics_{}; // 111 .. 115
    QScrollBar* vsc115_ = nullptr;
    std::unique_ptr<draw2d::PictureScrollBar> bar115_;
    bool drawing115_ = false;

    vb::Handle<store::clsDATEN> E1_, E2_, E2_1_, E2_2_, E2_3_, E3_, E4_, G0_;
    PageData data_;
    bool erstaufbau_ = false;
    Scales scales_;
    Layers layers_;
    float zfaktor_ = 0;
    RefusedSettings refused_;

    vb::Handle<draw2d::clsGRAFIK> engine111_, engine113_;
    vb::Handle<draw3d::cls3DGRAFIK> plate111_;
    vb::Handle<draw2d::clsTABELLE> table112_, table114_, table115_;
};

} // namespace pages::input
