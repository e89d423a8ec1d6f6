#pragma once
// A project database as the program leaves it once it has shown the active set's pages: the
// pictures' settings stored, the first-build flag cleared. For the tools' tests of stored
// settings, which a first build would write anew.
#include "pages/headless.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/mdiseite1.h"
#include "platform/db/connection.h"
#include "platform/vb/messages.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void shownByTheProgram(const QString& db)
{
    auto c = db::Connection::open(db);
    vb::ScriptedMessages boxes;
    {
        pages::HeadlessHost host(c);
        pages::input::mdiESEITE1 input(host);
        input.Form_Load();
        pages::result::mdiSEITE1 result(host);
        result.Form_Load();
    }
    c->execute(QStringLiteral("UPDATE A1 SET BONEU = 0"));
    c->close();
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace testsupport
