#pragma once
// The page options dialog: header and footer, page numbering, the page's colour and the
// colour of its pictures. A page presets it and shows it; its OK hands the choices to the
// page that is active in the main window.
#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace pages {
class Page;
}

namespace shell {

class frmKONTEXT : public QDialog {
    Q_OBJECT
public:
    // activePage: the page that is the main window's active child now (nullptr when the
    // active child is no page).
    frmKONTEXT(int sprache, std::function<pages::Page*()> activePage);

    // The page's preset: the check boxes' tags ("1" or "0") and both colours.
    void preset(const pages::Page& page);

    QCheckBox* chkBOKF() const { return chkBOKF_; }
    QCheckBox* chkBOKFS() const { return chkBOKFS_; }
    QPushButton* cmdFARBEN(int i) const { return cmdFARBEN_[i]; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdABBRECHEN() const { return cmdABBRECHEN_; }
    // The colours of the two colour dialogs (page, pictures), as RGB Longs.
    int32_t color(int i) const { return color_[i]; }
    void setColor(int i, int32_t c) { color_[i] = c; }

    // The colour dialog; tests replace it. Returns false when it was cancelled.
    using ColorDialog = std::function<bool(int32_t& color, const QString& title)>;
    void setColorDialog(ColorDialog d) { colorDialog_ = std::move(d); }

    void Form_Activate();
    void chkBOKF_Click();
    void cmdFARBEN_Click(int index);
    void cmdOK_Click();
    void cmdABBRECHEN_Click();

protected:
    bool event(QEvent* e) override;

private:
    std::function<pages::Page*()> activePage_;
    int32_t color_[2] = {0, 0};
    QString colorTitle_[2];
    QString tagBOKF_ = QStringLiteral("1");
    QString tagBOKFS_ = QStringLiteral("1");
    ColorDialog colorDialog_;
    QGroupBox* fraSKALEN_;
    QPushButton* cmdFARBEN_[2];
    QCheckBox* chkBOKF_;
    QCheckBox* chkBOKFS_;
    QPushButton* cmdOK_;
    QPushButton* cmdABBRECHEN_;
};

} // namespace shell
