#pragma once
// The main window's status bar: fifteen panels with text, tooltip, width and visibility.
// A click on a panel is reported with the panel's number (1 to 15).
#include "shell/sets/util.h"

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace shell {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(int index, int widthTwips, int minWidthTwips, QWidget* parent = nullptr);

    int index() const { return index_; }

    // The panel's edge: raised at rest, inset while a command panel is pressed.
    enum Bevel : int { NoBevel = 0, Inset = 1, Raised = 2 };
    void setBevel(int bevel);
    int bevel() const { return bevel_; }
    int widthTwips() const { return widthTwips_; }
    int minWidthTwips() const { return minWidthTwips_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int index_;
    int widthTwips_;
    int minWidthTwips_;
    int bevel_ = Inset;
};

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 15;

    explicit StatusBar(QWidget* parent = nullptr);

    // Panels are numbered from 1, as the program counts them.
    StatusPanel* panel(int index) const;

    // Texts and tooltips of the given language code (1 English, else German).
    void applyLanguage(int sprache);

signals:
    void panelClick(int index);

private:
    std::array<StatusPanel*, PanelCount> panels_{};
};

using shell::sets::twipsToPixels;

} // namespace shell
