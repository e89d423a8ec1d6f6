#pragma once
// The window behaviour that both report pages share. A page is a picture box of its own
// (the page's surface, with the header and footer) holding its picture boxes. A click on
// the page between the pictures opens the page options; the header and footer follow a
// change of the page's width; the child window's activation hides the status bar's panel
// 14; the page options recolour the page and draw it again; the page key brings the other
// page.
#include "pages/activation.h"
#include "pages/page.h"
#include "platform/surface/painter.h"
#include "platform/vb/handle.h"

#include <cstdint>
#include <memory>

namespace draw2d { class clsKOPFFUSS; }

namespace pages {

class PageHost;
struct SetHead;

class PageWindow : public surface::PictureBox, public Page {
public:
    ~PageWindow() override;

    QWidget* window() override { return this; }
    void KONTEXT(bool& HBOKF, bool& HBOKFS, int32_t& FARBEMDI, int32_t& FARBEPIC) override;
    bool HBOKF() const override { return hbokf_; }
    bool HBOKFS() const override { return hbokfs_; }
    int32_t backColor() const override;

    // Header and footer: 0 the page's surface, 1 the printer, other values the kept block.
    void KOPFFUSSAUSGABE(int16_t OBJ);
    draw2d::clsKOPFFUSS* headerFooter() const { return kopffuss_.get(); }

    // Keys as the original keyboard codes them (Shift 1, Ctrl 2, Alt 4).
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_Click();
    void Form_Activate();

protected:
    PageWindow(PageHost& host, QWidget* parent);

    // The key that brings the other page: PageUp on the input graphics page, PageDown on
    // the result page.
    int pageKey() const;
    // The set whose identifier and comment the header shows.
    virtual const SetHead& setHead() const = 0;
    // Draws every picture on the screen again.
    virtual void redrawPictures() = 0;
    // Yields to the event loop; false when the page was closed meanwhile.
    bool yield();
    // Screen output (OBJ 0) into a picture box without area: nothing fits, so the picture
    // procedure draws nothing.
    static bool nothingFits(int16_t OBJ, surface::PictureBox& box) { return OBJ == 0 && !box.surface().hasArea(); }

    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    PageHost& host_;
    bool hbokf_ = true, hbokfs_ = true;
    vb::Handle<draw2d::clsKOPFFUSS> kopffuss_;

private:
    bool clickStarted_ = false;
    Activation activation_;
};

} // namespace pages
