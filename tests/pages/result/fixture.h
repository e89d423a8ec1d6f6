#pragma once
// Project databases with a beam or a plate computed by the program's own computation, for
// the result page's tests.
#include "compute/clsBERECHNEN.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/variant.h"
#include "support/schemafile.h"

#include <QDir>
#include <map>
#include <QString>
#include <memory>

namespace resultpage::testing {

struct Beam {
    float L = 10, B = 1, EI = 312.5f, KM = 20, P = 50;
    int IT = 20;
    struct Load {
        float X, P;
    };
    std::vector<Load> loads{{2.5f, 200}, {7.5f, 200}};
};

struct Plate {
    float L = 8, B = 6, EI = 100, KM = 30, P = 20;
    int ITX = 8, ITY = 6;
};

// An empty project database at path, the working copy of the host's session.
inline std::shared_ptr<db::Connection> project(const QString& path)
{
    return testsupport::makeSchemaDatabase(path, QStringLiteral("project"));
}

inline void addBeam(db::Connection& c, int id, const Beam& b, bool active = true)
{
    using V = vb::Variant;
    c.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (?, ?, ?, ?)"),
              {V(int32_t(id)), V(QStringLiteral("Balken %1").arg(id)), V(QStringLiteral("Streifenfundament")), V(active)});
    c.execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (?, ?, ?, 0)"), {V(int32_t(id)), V(b.L), V(b.B)});
    c.execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (?, 0, ?, ?)"),
              {V(int32_t(id)), V(b.EI), V(int16_t(b.IT))});
    for (int16_t k = 0; k < 2; ++k)
        c.execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (?, ?, ?, ?)"),
                  {V(int32_t(id)), V(k), V(b.KM), V(b.P)});
    c.execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (?, 0, 0, 0, 0, 0)"), {V(int32_t(id))});
    for (size_t i = 0; i < b.loads.size(); ++i)
        c.execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (?, ?, ?, 0, ?, 0, 0)"),
                  {V(int32_t(id)), V(int16_t(i)), V(b.loads[i].X), V(b.loads[i].P)});
    c.execute(QStringLiteral("INSERT INTO E4 (ID, BO0, BO1, BO2, BO3, BO4) VALUES (?, 1, 1, 1, 1, 0)"), {V(int32_t(id))});
}

inline void addPlate(db::Connection& c, int id, const Plate& p, bool active = true)
{
    using V = vb::Variant;
    c.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, KOM, AKT) VALUES (?, ?, ?, ?)"),
              {V(int32_t(id)), V(QStringLiteral("Platte %1").arg(id)), V(QStringLiteral("Fundamentplatte")), V(active)});
    c.execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (?, ?, ?, 1)"), {V(int32_t(id)), V(p.L), V(p.B)});
    c.execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (?, 0, ?, ?), (?, 1, ?, ?)"),
              {V(int32_t(id)), V(p.EI), V(int16_t(p.ITX)), V(int32_t(id)), V(p.EI), V(int16_t(p.ITY))});
    for (int16_t k = 0; k < 4; ++k)
        c.execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (?, ?, ?, ?)"),
                  {V(int32_t(id)), V(k), V(p.KM), V(p.P)});
    c.execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (?, 0, 0, 0, 0, 0), (?, 1, 0, 0, 0, 0)"),
              {V(int32_t(id)), V(int32_t(id))});
    c.execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (?, 0, ?, ?, 500, 0, 0)"),
              {V(int32_t(id)), V(p.L / 2), V(p.B / 2)});
    c.execute(QStringLiteral("INSERT INTO E4 (ID, BO0, BO1, BO2, BO3, BO4) VALUES (?, 1, 1, 1, 1, 0)"), {V(int32_t(id))});
}

// Computes the active input set as the compute command does: BONEU True in a fresh A1 row.
inline bool computeActive(db::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM A1 WHERE ID IN (SELECT ID FROM E1 WHERE AKT)"));
    c.execute(QStringLiteral("INSERT INTO A1 (ID, BONEU) SELECT ID, 1 FROM E1 WHERE AKT"));
    store::Session session;
    session.cnnX = c.shared_from_this();
    compute::clsBERECHNEN calc(session);
    return calc.BERECHNUNG();
}

} // namespace resultpage::testing

#include "pages/headless.h"
#include "platform/surface/recording.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "support/boxlist.h"

#include <QTemporaryDir>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace resultpage::testing {

// The main window as the pages see it: records the panels, the quit command and the dialogs
// the page asks for; shows pages in an MDI area of its own; prints on a recording printer.
class FakeHost : public pages::HeadlessHost {
public:
    explicit FakeHost(std::shared_ptr<db::Connection> c)
        : HeadlessHost(std::move(c), QStringLiteral("Ing. Test"), QStringLiteral("TE0001.00"))
    {
        area.resize(1600, 1000);
        printer().recordSheets();
    }
    void panelClick(int panel) override { panels.push_back(panel); }
    void quit() override { ++quits; }
    void setPanelVisible(int panel, bool visible) override { panelVisible[panel] = visible; }
    void showPage(pages::Page& page) override
    {
        shown.push_back(page.pageNumber());
        QWidget* w = page.window();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (!sub)
            sub = area.addSubWindow(w);
        sub->showMaximized();
        area.setActiveSubWindow(sub);
    }
    void hidePage(pages::Page& page) override { hidden.push_back(page.pageNumber()); }
    void showPageOptions(pages::Page& page) override { pageOptions.push_back(page.pageNumber()); }
    void showDiagramOptions(pages::Page&, int picture) override { diagramOptions.push_back(picture); }

    QMdiArea area;
    std::vector<int> panels, shown, hidden, pageOptions, diagramOptions;
    std::map<int, bool> panelVisible;
    int quits = 0;
};

// A project database in a temporary folder, scripted boxes and a page host on it: what
// every page test starts from.
struct HostedProject {
    // The first value of a query, -999 when there is none.
    float value(const QString& sql)
    {
        auto rs = c->openRecordset(sql);
        return rs->eof() || rs->value(0).isNull() ? -999.0f : vb::CSng(rs->value(0));
    }
    QString boxList() const { return testsupport::boxList(boxes); }
    // Draws one picture of a page alone (bild: its picture procedure) on a fresh recorded
    // sheet and returns that sheet.
    template <class Page>
    const surface::RecordingSurface& drawnAlone(Page& page, void (Page::*bild)(int16_t, float, float))
    {
        host.printer().recordSheets();
        host.printer().setScaleMode(surface::smMillimeters);
        (page.*bild)(1, 0, 0);
        host.printer().EndDoc();
        return *host.printer().recordedSheets().back();
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> c = project(dir.filePath(QStringLiteral("TARNO.mdb")));
    vb::ScriptedMessages boxes;
    FakeHost host{c};
};

} // namespace resultpage::testing
