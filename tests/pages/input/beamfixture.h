#pragma once
// A project database in memory with one active input set, and the page's accessors on it.
#include "pages/input/pagedata.h"
#include "platform/db/connection.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/schema.h"

#include <QString>
#include <memory>

namespace pagetest {

struct ProjectDb {
    std::shared_ptr<db::Connection> cnn = db::Connection::memory();
    ProjectDb() { cnn->executeScript(store::schemaText(store::DatabaseKind::Project)); }
    void sql(const QString& s) { cnn->executeScript(s); }

    // An accessor on `table`, positioned on the active set of this database.
    std::unique_ptr<store::clsDATEN> table(const QString& name)
    {
        auto d = std::make_unique<store::clsDATEN>(cnn);
        d->setETABELLE(name);
        return d;
    }
    pages::input::PageData read()
    {
        auto e1 = table("E1"), e2 = table("E2"), e21 = table("E2_1"), e22 = table("E2_2"),
             e23 = table("E2_3"), e3 = table("E3");
        return pages::input::readPageData({*e1, *e2, *e21, *e22, *e23, *e3});
    }
    double value(const QString& q)
    {
        auto rs = cnn->openRecordset(q);
        return rs->eof() || rs->value(0).isNull() ? -999999 : vb::CDbl(rs->value(0));
    }
};

// The demo beam: 10 m, 20 sections, bedding 20 and load 50 at both ends, two 200 kN loads.
inline const char* kDemoBeam = R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (1,'Balken 1','Streifenfundament',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (1,10,1,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,312.5,20);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (1,0,20,50),(1,1,20,50);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (1,0,0,0,0,0);
INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,2.5,200,0),(1,1,7.5,200,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (1,1,1,1,1,1);
)";

// A plate 8 x 6 m with one central load.
inline const char* kPlate = R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (2,'Platte 1','Fundamentplatte',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (2,8,6,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (2,0,100,16),(2,1,120,12);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (2,0,30,20),(2,1,31,21),(2,2,32,22),(2,3,33,23);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (2,0,1,2,3,4),(2,1,5,6,7,8);
INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (2,0,4,3,500,10,20);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (2,1,1,1,1,1);
)";

} // namespace pagetest
