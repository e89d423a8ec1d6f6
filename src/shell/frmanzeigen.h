#pragma once
// The page chooser: numbers the loaded pages in page order, takes a page number and shows
// that page maximised while it hides the others (they stay loaded).
#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pages {
class Page;
class PageHost;
} // namespace pages

namespace shell {

// What the page field holds once it loses the focus: "1" for a text that is no number,
// else the number rounded (halves to even) and held within 1 .. count.
QString pageFieldValue(const QString& text, int count);

class frmANZEIGEN : public QDialog {
    Q_OBJECT
public:
    // current: the window of the main window's active child (nullptr when none).
    frmANZEIGEN(pages::PageHost& host, QWidget* current, QWidget* owner);

    QLabel* lblSEITEN(int i) const { return lblSEITEN_[i]; }
    QLabel* lblSEITE() const { return lblSEITE_; }
    QLineEdit* txtSEITE() const { return txtSEITE_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdABBRECHEN() const { return cmdABBRECHEN_; }

    void Form_Activate();
    void txtSEITE_LostFocus();
    void cmdOK_Click();
    void cmdABBRECHEN_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Entry {
        pages::Page* page;
        QPointer<QWidget> window; // a page closed meanwhile is skipped
    };
    // The page is still loaded: a page closed by its close box leaves the registry at once,
    // its window only later.
    bool loaded(const Entry& e) const;

    pages::PageHost& host_;
    std::vector<Entry> SEITEN_;
    QLabel* lblSEITEN_[2];
    QLabel* lblSEITE_;
    QLineEdit* txtSEITE_;
    QPushButton* cmdOK_;
    QPushButton* cmdABBRECHEN_;
};

} // namespace shell
