#pragma once
// A stand-in report page for the main window's page commands: it registers itself with the
// host when it loads, prints one sheet with a mark of its number, records the options it
// was given and holds picture boxes of its own.
#include "pages/host.h"
#include "pages/page.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "platform/surface/painter.h"
#include "platform/vb/rterror.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace shelltest {

class FakePage : public QWidget, public pages::Page {
public:
    FakePage(pages::PageHost& host, int number, int pictureCount) : host_(host), number_(number)
    {
        setObjectName(number == 1 ? QStringLiteral("mdiESEITE1") : QStringLiteral("mdiSEITE1"));
        for (int i = 0; i < pictureCount; ++i) {
            auto* box = new surface::PictureBox(this);
            box->setObjectName(QStringLiteral("picBILD%1").arg(10 * number + i + 1));
            box->setGeometry(10, 10 + 60 * i, 200, 50);
            box->surface().cls();
            box->surface().line(0, 0, 1000, 500);
            pictures_.push_back({10 * number + i + 1, box});
        }
        host_.registry().add(*this);
    }
    ~FakePage() override { host_.registry().remove(*this); }

    int pageNumber() const override { return number_; }
    QWidget* window() override { return this; }
    void DRUCKEN() override
    {
        ++printed;
        host_.printer().surface().line(100, 100, 2000, 2000);
        host_.printer().EndDoc();
    }
    void KONTEXT(bool& hbokf, bool& hbokfs, int32_t& farbeMdi, int32_t& farbePic) override
    {
        ++kontext;
        hbokf_ = hbokf;
        hbokfs_ = hbokfs;
        back_ = farbeMdi;
        picBack_ = farbePic;
    }
    bool HBOKF() const override { return hbokf_; }
    bool HBOKFS() const override { return hbokfs_; }
    int32_t backColor() const override { return back_; }
    int32_t pictureBackColor() const override { return picBack_; }
    std::vector<pages::Picture> pictures() const override { return pictures_; }

    int printed = 0;
    int kontext = 0;
    bool hbokf_ = true;
    bool hbokfs_ = true;
    int32_t back_ = 0xFFFFFF;
    int32_t picBack_ = 0xE0E0E0;

private:
    pages::PageHost& host_;
    int number_;
    std::vector<pages::Picture> pictures_;
};

// A loader of fake pages that records each page it made; fail makes the load raise.
struct FakeLoader {
    explicit FakeLoader(int n) : number(n) {}
    int number;
    int pictures = 3;
    bool fail = false;
    std::function<void()> onLoad; // runs inside the load
    std::vector<QPointer<QWidget>> made;

    pages::Page* operator()(pages::PageHost& host)
    {
        auto* p = new FakePage(host, number, pictures);
        made.emplace_back(p);
        if (onLoad)
            onLoad();
        if (fail)
            vb::raise(vb::err::Subscript);
        return p;
    }
};

} // namespace shelltest
