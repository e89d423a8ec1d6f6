#pragma once
// A 200 x 100 mm picture box at 96 dpi in millimetres, with a drawing object bound to it,
// and a working copy of the project database for the drawing object's tables.
#include "draw2d/grafik.h"
#include "platform/db/connection.h"
#include "platform/surface/recording.h"
#include "store/session.h"
#include "store/schema.h"

#include <vector>

namespace draw2dtest {

// A session whose working copy has the given E1 rows (ID, AKT), for one test.
struct WorkingCopy {
    explicit WorkingCopy(std::initializer_list<std::pair<int32_t, bool>> rows)
    {
        cnn->executeScript(store::schemaText(store::DatabaseKind::Project));
        for (auto [id, akt] : rows)
            cnn->execute(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (?, 'S', ?)"),
                         {vb::Variant(id), vb::Variant(akt)});
        session.cnnX = cnn;
    }
    std::shared_ptr<db::Connection> cnn = db::Connection::memory();
    store::Session session;
};

struct Picture {
    surface::RecordingSurface s{200 * 56.7, 100 * 56.7};
    draw2d::clsGRAFIK g;
    explicit Picture(const store::Session& session = {}) : g(session)
    {
        s.setScaleMode(surface::smMillimeters);
        g.setEOBJEKT(&s);
        s.clear();
    }
    std::vector<surface::RecordedCall> prints() const { return s.calls(surface::RecordedCall::Print); }
};

// The five axis tables of the x axis (x true) or of the y axis, the label table last.
inline void axisTables(draw2d::clsGRAFIK& g, bool x, std::vector<double> MIN, std::vector<double> DIFF,
                       std::vector<double> IT, std::vector<double> GIT, std::vector<double> ZL)
{
    if (x) {
        g.setELXMIN(MIN); g.setELXDIFF(DIFF); g.setELXIT(IT); g.setELXGIT(GIT); g.setELXZL(ZL);
    } else {
        g.setELYMIN(MIN); g.setELYDIFF(DIFF); g.setELYIT(IT); g.setELYGIT(GIT); g.setELYZL(ZL);
    }
}

} // namespace draw2dtest
