#pragma once
// A project database made from the schema with one input set, for computing through the
// table accessors.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "store/session.h"
#include "support/dbcount.h"
#include "support/schemafile.h"

#include <cmath>
#include <QFile>
#include <QString>
#include <memory>

namespace compute::testing {

inline QString projectSchema()
{
    return testsupport::schemaFilePart(QStringLiteral("project"));
}

// Creates the project tables on c; the session has c as its working copy.
inline store::Session makeProject(const std::shared_ptr<db::Connection>& c)
{
    c->executeScript(projectSchema());
    store::Session s;
    s.cnnX = c;
    return s;
}

// Beam or plate input set `id`, active: L, B, one row per direction and corner.
inline void addInputSet(db::Connection& c, int id, int bverf, float L, float B, int itx, int ity,
                        float ei, float km, float p, bool active = true)
{
    using V = vb::Variant;
    c.execute(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (?, ?, ?)"),
              {V(int32_t(id)), V(QStringLiteral("S%1").arg(id)), V(active)});
    c.execute(QStringLiteral("INSERT INTO E2 (ID, L, B, BVERF) VALUES (?, ?, ?, ?)"),
              {V(int32_t(id)), V(L), V(B), V(int16_t(bverf))});
    for (int k = 0; k < (bverf ? 2 : 1); ++k)
        c.execute(QStringLiteral("INSERT INTO E2_1 (ID, K, EI, IT) VALUES (?, ?, ?, ?)"),
                  {V(int32_t(id)), V(int16_t(k)), V(ei), V(int16_t(k ? ity : itx))});
    for (int k = 0; k < (bverf ? 4 : 2); ++k)
        c.execute(QStringLiteral("INSERT INTO E2_2 (ID, K, KM, P) VALUES (?, ?, ?, ?)"),
                  {V(int32_t(id)), V(int16_t(k)), V(km), V(p)});
    c.execute(QStringLiteral("INSERT INTO A1 (ID, BONEU) VALUES (?, 1)"), {V(int32_t(id))});
}

using testsupport::count;

inline double value(db::Connection& c, const QString& sql)
{
    auto rs = c.openRecordset(sql);
    return rs->eof() || rs->value(0).isNull() ? std::nan("") : vb::CDbl(rs->value(0));
}

} // namespace compute::testing
