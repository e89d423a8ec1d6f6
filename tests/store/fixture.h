#pragma once
// A project database made from data/schema.sql in a temporary folder, the working copy of
// the fixture's session; message boxes go to a scripted recorder.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/session.h"
#include "store/yield.h"
#include "support/qstring_print.h"
#include "support/queryrows.h"
#include "support/schemafile.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storetest {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("TARNO.mdb"));
        cnn = testsupport::makeSchemaDatabase(path);
        session.cnnX = cnn;
        session.PROJEKTSPFAD = dir.path();
        session.PROJEKT = QStringLiteral("TE0001.00");
        store::setYieldHook(&StoreTest::countYield, this);
    }
    void TearDown() override
    {
        store::setYieldHook(nullptr, nullptr);
    }

    static void countYield(void* self) { ++static_cast<StoreTest*>(self)->yields; }

    void exec(const QString& sql, const std::vector<vb::Variant>& params = {}) { cnn->execute(sql, params); }

    // The rows of a query, each as its values in text form ("Null" for Null).
    std::vector<QStringList> rows(const QString& sql) { return testsupport::queryRows(*cnn, sql); }

    // Makes input set id active (or not) in E1.
    void addSet(int id, const QString& ken, bool active)
    {
        exec(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (?, ?, ?)"),
             {vb::Variant(int32_t(id)), vb::Variant(ken), vb::Variant(active)});
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::Connection> cnn;
    store::Session session; // the working copy of the accessors the tests make
    vb::ScriptedMessages msgs;
    vb::LocaleScope locale{vb::Locale::german()};
    int yields = 0;
};

// A store test whose database holds input set 7 ("A"), active.
class SetSevenTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        addSet(7, QStringLiteral("A"), true);
    }
};

} // namespace storetest
