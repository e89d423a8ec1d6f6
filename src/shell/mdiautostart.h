#pragma once
// The start screen: the maker's header block, the product title, the version and the
// progress bar that the commands, the computation and the pages drive.
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;

namespace shell {

class mdiAUTOSTART : public QWidget {
    Q_OBJECT
public:
    // language: the code the texts are chosen by (1 English, else German).
    // innerSize: the main window's inner width and height in pixels.
    mdiAUTOSTART(int sprache, std::function<QSize()> innerSize, QWidget* parent = nullptr);

    void Form_Load();
    // Places the controls against the main window's inner size.
    void layoutControls();

    QFrame* fraKOPF() const { return fraKOPF_; }
    QLabel* lblKOPF(int i) const { return lblKOPF_.at(static_cast<std::size_t>(i)); }
    QLabel* imgTERV() const { return imgTERV_; }
    QLabel* lblTITEL() const { return lblTITEL_; }
    QLabel* lblUNTERTITEL() const { return lblUNTERTITEL_; }
    QLabel* imgDIA() const { return imgDIA_; }
    QLabel* lblVERSION() const { return lblVERSION_; }
    QProgressBar* pgbBERECHNEN() const { return pgbBERECHNEN_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int sprache_;
    std::function<QSize()> innerSize_;
    QFrame* fraKOPF_;
    std::array<QLabel*, 4> lblKOPF_{};
    QLabel* imgTERV_;
    QLabel* lblTITEL_;
    QLabel* lblUNTERTITEL_;
    QLabel* imgDIA_;
    QLabel* lblVERSION_;
    QProgressBar* pgbBERECHNEN_;
};

// The pictures of the start screen and the about box, drawn by the program.
QPixmap makerLogo(int size);
QPixmap productPicture(int width, int height);
// The program's icon, of the main window and its child windows: the logo in the usual sizes.
QIcon programIcon();

} // namespace shell
