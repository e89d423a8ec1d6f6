#pragma once
// The main window as the pages see it, without a main window: for the headless driver,
// the benchmarks and the tests. Pages are neither shown nor hidden; panels and the quit
// command do nothing; the pages are as large as a screen of 1600 x 1000 pixels.
#include "pages/host.h"
#include "pages/printer.h"
#include "pages/registry.h"

#include <QProgressBar>

namespace pages {

class HeadlessHost : public PageHost {
public:
    explicit HeadlessHost(std::shared_ptr<db::Connection> connection, QString engineer = QString(),
                          QString project = QString());

    int sprache() const override { return 3; }
    const store::Session& session() const override { return session_; }
    QString BEARBEITER() const override { return engineer_; }
    QString PROJEKT() const override { return project_; }
    PageRegistry& registry() override { return registry_; }
    Printer& printer() override { return printer_; }
    QProgressBar* progressBar() override { return &bar_; }
    void panelClick(int) override {}
    void quit() override {}
    void setPanelVisible(int, bool) override {}
    QSize pageSize() const override { return QSize(1600, 1000); }
    void showPage(Page&) override {}
    void hidePage(Page&) override {}

    QProgressBar& bar() { return bar_; }

private:
    store::Session session_;
    QString engineer_, project_;
    PageRegistry registry_;
    Printer printer_;
    QProgressBar bar_;
};

} // namespace pages
