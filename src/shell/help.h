#pragma once
// Help pages addressed by context number, the help window, and the about box.
#include <QDialog>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace shell {

// The help file: one line per page, "<context number> <page file>", '#' starts a comment.
// Context 0 is the contents page. Page files lie beside the help file.
class HelpIndex {
public:
    static std::optional<HelpIndex> load(const QString& helpFile);

    QString contentsPage() const;              // absolute path
    QString pageFor(int context) const;        // absolute path; the contents for unknown numbers
    bool hasContext(int context) const { return pages_.contains(context); }

private:
    QString folder_;
    QMap<int, QString> pages_;
};

// The help request of the common dialog: file, context, command, title.
struct HelpRequest {
    QString helpFile;
    int helpContext = 0;
    int helpCommand = 3; // 3 contents, 1 the page of helpContext
    QString dialogTitle;
};

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the page of the request; false when the help file cannot be read (the window
    // then says so).
    bool show(const HelpRequest& r);

    const HelpRequest& request() const { return request_; }
    QString currentPage() const { return page_; }
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    HelpRequest request_;
    QString page_;
};

// The about box.
class frmINFO : public QDialog {
    Q_OBJECT
public:
    // title, subtitle, version: the start screen's current label texts.
    frmINFO(int sprache, const QString& title, const QString& subtitle, const QString& version,
            QWidget* parent = nullptr);

    void Form_Load();

    QLabel* lblADRESSE(int i) const { return lblADRESSE_.at(static_cast<std::size_t>(i)); }
    QLabel* lblINFO(int i) const { return lblINFO_.at(static_cast<std::size_t>(i)); }
    QPushButton* cmdSCHLIESSEN() const { return cmdSCHLIESSEN_; }

    // The names of the program's developers (the version record's trademark entry).
    static QString legalTrademarks();

private:
    int sprache_;
    QString title_, subtitle_, version_;
    std::array<QLabel*, 8> lblADRESSE_{};
    std::array<QLabel*, 7> lblINFO_{};
    QPushButton* cmdSCHLIESSEN_;
};

} // namespace shell
