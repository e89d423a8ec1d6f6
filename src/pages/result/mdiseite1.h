#pragma once
// mdiSEITE1: the result page, page 2 of the report of the active input set. A child window
// of the main window with six pictures (soil pressure, settlement, general data, shear,
// moment, extreme values; for a plate the 3D view, its legend and the two tables) and the
// page header and footer on its own surface. Each picture procedure draws on its picture
// box (OBJ 0) or on the program's printer (OBJ 1) shifted by XDL, YDO millimetres.
#include "pages/pagewindow.h"
#include "pages/picturesettings.h"
#include "pages/result/axistables.h"
#include "pages/result/layout.h"
#include "pages/result/pagedata.h"
#include "platform/vb/handle.h"

#include <QPointer>
#include <array>
#include <memory>
#include <optional>

class QProgressBar;

namespace draw2d {
class clsGRAFIK;
class clsTABELLE;
}

namespace draw3d {
class cls3DGRAFIK;
}

namespace vb {
class ErrorScope;
}

namespace pages::result {

class mdiSEITE1 : public PageWindow {
public:
    explicit mdiSEITE1(PageHost& host, QWidget* parent = nullptr);
    ~mdiSEITE1() override;

    // The load: reads the input set and its results, lays the pictures out, draws the
    // header and footer and the six pictures while it moves the start screen's bar. Has no
    // error box of its own: an error ends it and goes to the command that loads the page.
    // The page adds itself to the host's registry.
    void Form_Load();

    // Page
    int pageNumber() const override { return ResultPage; }
    void DRUCKEN() override;
    int32_t pictureBackColor() const override;
    std::vector<Picture> pictures() const override;
    // A plate's 3D view and its legend; a beam's diagrams show no drawing options.
    void redrawDrawingOptions() override;

    // The picture procedures: OBJ 0 screen, 1 printer, any other value the kept object.
    void BILD11(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD12(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD13(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD14(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD15(int16_t OBJ = 0, float XDL = 0, float YDO = 0);
    void BILD16(int16_t OBJ = 0, float XDL = 0, float YDO = 0);

    void Form_Unload();
    // Linear interpolation; "Division durch Null!" for X1 = X2 (nothing on the page calls it).
    float LININT(float X1, float X2, float X, float Y1, float Y2);

    // Picture box of picture n (11 to 16) and its place on the page in twips.
    surface::PictureBox* picBILD(int n) const;
    struct Twips {
        double left = 0, top = 0, width = 0, height = 0;
    };
    Twips placeOf(int n) const;

    // The page's fields and drawing objects, for the options dialogs and for tests.
    PageFields& fields() { return f_; }
    const PageFields& fields() const { return f_; }
    const PageAxisTables& axisTables() const { return tables_; }
    Accessors* accessors() { return acc_.get(); }
    draw2d::clsGRAFIK* GRAFIK(int n) const;
    // Picture 11's drawing object while it shows a plate.
    draw3d::cls3DGRAFIK* GRAFIK3D() const { return grafik3d_.get(); }
    draw2d::clsTABELLE* TABELLE(int n) const;

protected:
    const SetHead& setHead() const override { return f_; }
    void redrawPictures() override { drawPicturesOnScreen(); }
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Diagram;
    void diagram(const Diagram& d, int16_t OBJ, float XDL, float YDO);
    void table(int n, int16_t OBJ, float XDL, float YDO);
    // A plate's picture 11 after the options are read: the view, its title and its layers.
    void plateView(vb::ErrorScope& s, int16_t OBJ, float XDL, float YDO);
    bool plateLayers(vb::ErrorScope& s);
    // Raises the overflow, naming the shown quantity's value, when a strip would reach
    // beyond any page.
    void requireReachableStrips();
    // The limits of picture n's stored row: a diagram's (y tables y) or the plate's view.
    PictureSettings diagramSettings(int n, const AxisTables& y) const;
    PictureSettings plateViewSettings() const;
    // A plate's picture 12 once its object is bound: the scale legend.
    void plateLegend(vb::ErrorScope& s);
    void setProgress(float value);
    void applyLayout(const PageLayout& layout);
    // Draws pictures 11 to 16 on the screen, yielding after each; false when the page went
    // away meanwhile.
    bool drawPicturesOnScreen();
    surface::OutputSurface* bindDevice(int n, int16_t OBJ, float XDL, float YDO, float& EXDL, float& EYDO);

    PageFields f_;
    PageAxisTables tables_;
    vb::Handle<Accessors> acc_;
    QPointer<QProgressBar> bar_;
    std::array<surface::PictureBox*, 6> pic_{};
    std::array<Twips, 6> place_{};
    std::array<vb::Handle<draw2d::clsGRAFIK>, 6> grafik_;  // pictures 11, 12, 14, 15
    vb::Handle<draw3d::cls3DGRAFIK> grafik3d_;             // picture 11 of a plate
    std::array<vb::Handle<draw2d::clsTABELLE>, 6> tabelle_; // pictures 13, 16
    RefusedSettings refused_;
    bool unloaded_ = false;
};

} // namespace pages::result
