// A table or column of the working copy is not there (another program dropped it): each
// command that meets it names it in one box and ends, and the program runs on.
#include "pagewindow.h"

#include "platform/db/connection.h"
#include "shell/frmmain.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

using namespace shell;

namespace {

class MissingTable : public shelltest::PageWindow {
protected:
    MissingTable() { realPages = true; }
    void exec(const QString& sql) { w.session().cnnX->executeScript(sql); }
    // The table without the column (all of it without one), its rows kept aside.
    void drop(const QString& table, const QString& column)
    {
        exec(QStringLiteral("ALTER TABLE [%1] RENAME TO [%1_aside];").arg(table));
        if (column.isEmpty())
            return;
        QStringList kept;
        for (const db::ColumnInfo& c : w.session().cnnX->columns(table + QStringLiteral("_aside")))
            if (c.name != column)
                kept << QLatin1Char('[') + c.name + QLatin1Char(']');
        exec(QStringLiteral("CREATE TABLE [%1] AS SELECT %2 FROM [%1_aside];").arg(table, kept.join(QLatin1Char(','))));
    }
    void restore(const QString& table)
    {
        exec(QStringLiteral("DROP TABLE IF EXISTS [%1]; ALTER TABLE [%1_aside] RENAME TO [%1];").arg(table));
    }
};

} // namespace

TEST_F(MissingTable, EachCommandNamesItInOneBoxAndEnds)
{
    // Results stored and shown once, so that every command reads what it reads.
    trigger("mnuNEUBERECHNEN");
    ASSERT_TRUE(msgs.boxes().empty());
    shelltest::clickPanel(w, 15);
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("mnuAUSWERTEN"));
    const struct {
        const char* command;
        const char* table;
        const char* column;
        const char* named;
    } cases[] = {
        {"mnuEINGABEGRAFIK", "E4", "", "Die Tabelle E4 fehlt in der Datenbank"},
        {"mnuEINGABEGRAFIK", "G0", "", "Die Tabelle G0 fehlt in der Datenbank"},
        {"mnuNEUBERECHNEN", "E4", "BO0", "Die Spalte BO0 fehlt in der Tabelle E4"},
        {"mnuNEUBERECHNEN", "E2_1", "EI", "Die Spalte EI fehlt in der Tabelle E2_1"},
        {"mnuBERECHNEN", "A2_2", "", "Die Tabelle A2_2 fehlt in der Datenbank"},
        {"mnuAUSWERTEN", "A1", "", "Die Tabelle A1 fehlt in der Datenbank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " without " + c.table + " " + c.column);
        const auto run = [&] {
            if (QLatin1String(c.command) == QLatin1String("mnuAUSWERTEN"))
                emit menu->aboutToShow();
            else
                trigger(c.command);
        };
        drop(QString::fromLatin1(c.table), QString::fromLatin1(c.column));
        msgs.clear();
        for (int i = 0; i < 30; ++i)
            msgs.answer(vb::vbOK);
        run();
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.endsWith(QStringLiteral("3000\r\n") + QString::fromUtf8(c.named)))
            << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(msgs.boxes()[0].style & 7, vb::vbOKOnly); // OK cannot go on
        EXPECT_TRUE(w.pages().empty());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(bar()->isVisibleTo(w.autostart()));

        // Once it is there again, the same command runs.
        restore(QString::fromLatin1(c.table));
        msgs.clear();
        run();
        EXPECT_TRUE(msgs.boxes().empty()) << msgs.boxes()[0].text.toStdString();
        shelltest::clickPanel(w, 15);
    }
}
