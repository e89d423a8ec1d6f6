#pragma once
// A main window stand-in for the pages: records the commands the page hands it, keeps the
// registry of loaded pages and prints into a PDF file.
#include "pages/host.h"
#include "pages/page.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "store/context.h"

#include <QWidget>
#include <vector>

namespace pagetest {

class FakeHost : public pages::PageHost {
public:
    explicit FakeHost(std::shared_ptr<db::Connection> c) : cnn(std::move(c))
    {
        store::runContext().cnnX = cnn; // the drawing engines read G0 through it
    }
    ~FakeHost() override { store::runContext().cnnX.reset(); }

    int sprache() const override { return 3; }
    std::shared_ptr<db::Connection> cnnX() const override { return cnn; }
    QString BEARBEITER() const override { return QStringLiteral("Prüfer"); }
    QString PROJEKT() const override { return QStringLiteral("TE0000.00"); }
    pages::PageRegistry& registry() override { return reg; }
    pages::Printer& printer() override { return prn; }
    QProgressBar* progressBar() override { return nullptr; }
    void panelClick(int panel) override { panels.push_back(panel); }
    void quit() override { ++quits; }
    void setPanelVisible(int panel, bool visible) override { visibility.push_back({panel, visible}); }
    void showPage(pages::Page& p) override { shown.push_back(p.pageNumber()); }
    void hidePage(pages::Page& p) override { hidden.push_back(p.pageNumber()); }
    void showPageOptions(pages::Page&) override { ++pageOptions; }
    void showDiagramOptions(pages::Page&, int picture) override { diagramOptions.push_back(picture); }

    std::shared_ptr<db::Connection> cnn;
    pages::PageRegistry reg;
    pages::Printer prn;
    std::vector<int> panels, shown, hidden, diagramOptions;
    std::vector<std::pair<int, bool>> visibility;
    int quits = 0, pageOptions = 0;
};

// A loaded page of a given number that does nothing.
class StubPage : public QWidget, public pages::Page {
public:
    explicit StubPage(int n) : n_(n) {}
    int pageNumber() const override { return n_; }
    QWidget* window() override { return this; }
    void DRUCKEN() override {}
    void KONTEXT(bool&, bool&, int32_t&, int32_t&) override {}
    bool HBOKF() const override { return true; }
    bool HBOKFS() const override { return true; }
    int32_t backColor() const override { return 0; }
    int32_t pictureBackColor() const override { return 0; }
    std::vector<pages::Picture> pictures() const override { return {}; }

private:
    int n_;
};

} // namespace pagetest
