/*
 * Gives each test a fresh database in a temporary directory and joins the commands and the fake
 * main window to each other: the commands call the fake through MainLink, and the fake passes
 * panel clicks back to the commands. A test opens a form with newForm, usually completes it with
 * fill, acts through widgets or commands, then reads the tables or the fake's recorded fields.
 * Closing a form may leave its deletion pending, so settle must run before a test checks that the
 * form is gone.
 */
#pragma once
// The input form against a working copy made from data/schema.sql and a main window
// stand-in that records what the form and its commands ask of it. Boxes go to a scripted
// recorder; every test states the answers it gives.
#include "input/form/commands.h"
#include "input/form/mainlink.h"
#include "input/form/mdieingabe.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"
#include "support/dbcount.h"
#include "support/queryrows.h"
#include "support/schemafile.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace formtest {

class FakeMain : public input::form::MainLink {
public:
    int sprache_ = 3;
    QString dezimal = QStringLiteral(",");
    store::Session sessionData;
    // Null until SetUp sets it; until then a panel click is recorded but goes nowhere.
    input::form::InputCommands* commands = nullptr;
    int quits = 0;
    std::vector<int> panelClicks;
    // Holds the last value per panel. Reading an unset panel with [] adds it as false, so a check
    // for false cannot tell a hidden panel from one never set.
    std::map<int, bool> visible;
    std::map<int, QString> panelTexts;
    bool menusEnabled = true;
    bool changed = false;
    int statusRefreshes = 0;
    int auswahlShown = 0;
    std::deque<bool> auswahlAnswers; // empty: the dialog is cancelled
    std::vector<QWidget*> children;

    int sprache() const override { return sprache_; }
    QString dezimalpunkt() const override { return dezimal; }
    const store::Session& session() const override { return sessionData; }
    void quit() override { ++quits; }
    void panelClick(int panel) override
    {
        // Recorded before the command runs, so the click counts even if the command refuses or
        // closes the form.
        panelClicks.push_back(panel);
        if (commands)
            commands->panelClick(panel);
    }
    QString panelText(int panel) const override
    {
        // Fixed captions, independent of panelTexts: a text given to setPanel does not come back
        // here.
        return panel == 8 ? QStringLiteral("OK") : panel == 9 ? QStringLiteral("Abbrechen") : QString();
    }
    void setPanel(int panel, const QString& text, const QString&) override { panelTexts[panel] = text; }
    void setPanelVisible(int panel, bool v) override { visible[panel] = v; }
    void datensatzStatus() override { ++statusRefreshes; }
    void setBoGeaendert(bool c) override { changed = c; }
    void setMainMenusEnabled(bool e) override { menusEnabled = e; }
    QString menuCaption(const QString& name) const override
    {
        return name == QLatin1String("mnuNEU") ? QStringLiteral("&Neu") : QStringLiteral("&Öffnen");
    }
    bool showAuswahl(const QString&) override
    {
        ++auswahlShown;
        if (auswahlAnswers.empty())
            return false;
        // Answers are used up in order: with {true, false} a third call finds the queue empty and
        // returns false.
        const bool a = auswahlAnswers.front();
        auswahlAnswers.pop_front();
        return a;
    }
    void showChild(QWidget* form) override
    {
        children.push_back(form);
        form->show();
    }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cnn = testsupport::makeSchemaDatabase(dir.filePath(QStringLiteral("TARNO.mdb")));
        main.sessionData.cnnX = cnn;
        main.commands = &commands;
    }
    void TearDown() override
    {
        // The form is deleted while commands and main still exist, since the fixture's members are
        // destroyed only after TearDown.
        if (commands.form())
            delete commands.form();
        settle();
    }

    // Lets deferred deletions and queued calls run.
    static void settle()
    {
        // Deferred deletions are sent by type because processEvents alone does not deliver them
        // outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void exec(const QString& sql) { cnn->execute(sql); }

    int count(const QString& sql) { return testsupport::count(*cnn, sql); }

    // Rows of a query in text form, "Null" for Null, values joined by "|".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        for (const QStringList& r : testsupport::queryRows(*cnn, sql))
            out << r.join(QLatin1Char('|'));
        return out;
    }

    // Every row of every input table, for comparing the whole working copy.
    QStringList dump()
    {
        QStringList out;
        // Sorting by the first three columns keeps two dumps comparable whatever order the rows
        // are stored in; each table therefore needs at least three columns.
        for (const char* t : {"E1", "E2", "E2_1", "E2_2", "E2_3", "E3", "E4"})
            for (const QString& r : rows(QStringLiteral("SELECT * FROM [%1] ORDER BY 1,2,3").arg(QLatin1String(t))))
                out << QLatin1String(t) + QLatin1Char(':') + r;
        return out;
    }

    input::form::mdiEINGABE& newForm()
    {
        // The reference is good only until the form is closed.
        commands.mnuNEU_Click();
        EXPECT_NE(commands.form(), nullptr);
        return *commands.form();
    }

    // Fills a beam or a plate (German number texts) with two point loads.
    void fill(input::form::mdiEINGABE& f, bool plate, const QString& ken = QStringLiteral("B1"))
    {
        // Must come before the grid is written: the method decides the column count, 4 for a beam
        // and 6 for a plate.
        f.cboBVERF->setCurrentIndex(plate ? 1 : 0);
        f.txtKEN->setText(ken);
        f.txtKOM->setText(QStringLiteral("Streifen"));
        f.txtL->setText(QStringLiteral("10"));
        f.txtB->setText(QStringLiteral("2,5"));
        f.txtEI[0]->setText(QStringLiteral("312,5"));
        f.txtEI[1]->setText(QStringLiteral("100"));
        f.txtIT[0]->setText(QStringLiteral("20"));
        f.txtIT[1]->setText(QStringLiteral("8"));
        for (int i = 0; i < 4; ++i) {
            f.txtKM[size_t(i)]->setText(QString::number(20 + i));
            f.txtP[size_t(i)]->setText(QString::number(50 + i));
        }
        for (int k = 0; k < 2; ++k) {
            // Gives 1, 2, 3, 4 for k = 0 and 5, 6, 7, 8 for k = 1, so a swapped field shows up in
            // the stored row.
            f.txtQ0[size_t(k)]->setText(QString::number(1 + 4 * k));
            f.txtM0[size_t(k)]->setText(QString::number(2 + 4 * k));
            f.txtQN[size_t(k)]->setText(QString::number(3 + 4 * k));
            f.txtMN[size_t(k)]->setText(QString::number(4 + 4 * k));
        }
        grid::GridModel& g = f.msgFLX->model();
        // Adds one row on each call, so a new form's single row becomes two, at r0 and r0 + 1.
        f.FLX().ZEILEEINFUEGEN(); // a second point
        const int r0 = g.fixedRows();
        // Plate order is x, y, P, Mx, My; a beam has only x, P, Mx. Column 0 is the running
        // number, hence c + 1 below.
        const QStringList p1 = plate ? QStringList{"2,5", "1", "200", "3", "4"} : QStringList{"2,5", "200", "3"};
        const QStringList p2 = plate ? QStringList{"7,5", "2", "300", "5", "6"} : QStringList{"7,5", "300", "5"};
        for (int c = 0; c < p1.size(); ++c) {
            g.setTextMatrix(r0, c + 1, p1[c]);
            g.setTextMatrix(r0 + 1, c + 1, p2[c]);
        }
    }

    QTemporaryDir dir;
    // Declared after dir, so the fixture lets go of the connection before the directory is
    // removed.
    std::shared_ptr<db::Connection> cnn;
    vb::LocaleScope locale{vb::Locale::german()};
    vb::ScriptedMessages boxes;
    FakeMain main;
    // Takes main by reference, so it must stay declared after it.
    input::form::InputCommands commands{main};
};

} // namespace formtest
