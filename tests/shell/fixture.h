#pragma once
// The main window's tests: the main window started on a small installed program.
#include "installation.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "support/qstring_print.h"

namespace shelltest {

// The main window started on a fresh installation, its boxes scripted: where most tests of
// the main window begin. A suite derives from it; its constructor may choose the locale, and
// its SetUp may arrange the installation or script answers before it calls this one.
class StartedMain : public ::testing::Test {
protected:
    explicit StartedMain(const QString& locale = QStringLiteral("de")) : w(inst.environment(locale)) {}
    void SetUp() override { ASSERT_TRUE(w.MDIForm_Load()); }

    Installation inst;
    vb::ScriptedMessages msgs;
    shell::frmMAIN w;
};

class StartedMainInEnglish : public StartedMain {
protected:
    StartedMainInEnglish() : StartedMain(QStringLiteral("en")) {}
};

// A left-button press in the middle of status bar panel p: what makes the panel report a click.
inline void clickPanel(shell::frmMAIN& w, int p)
{
    QWidget* panel = w.stbMAIN()->panel(p);
    const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
}

} // namespace shelltest
