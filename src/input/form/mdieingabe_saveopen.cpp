// Saving the form's set to the project database and opening a set into the form.
#include "input/form/mdieingabe.h"

#include "platform/boxtexts.h"
#include "platform/ui/boundary.h"

#include "input/form/wertpruefung.h"
#include "input/gridbinding.h"
#include "platform/errorscope.h"
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/qt/qtcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

namespace inputform {

namespace {

const QString kFehler = vb::kLaufzeitFehler + QStringLiteral(": ");

} // namespace

bool mdiEINGABE::OK(int32_t AKTID)
{
    if (unloaded_)
        return false;
    vb::ErrorScope sc(kFehler, QStringLiteral("OK"));
    bool ok = true;
    // One write; false when the save must stop.
    auto write = [&](const std::function<bool()>& f) {
        bool r = true;
        if (!sc.step([&] { r = f(); }))
            return false;
        if (!r)
            ok = false;
        return r;
    };
    auto tb = [](QLineEdit* t) { return store::QtTextBox(t); };
    auto k = [](int K) { return store::Selection(QStringLiteral("K"), vb::Variant(int16_t(K))); };

    for (int tab = 0; tab < SSTab->count(); ++tab)
        sc.step([&] { STANDARDWERTE(tab); });
    if (sc.left())
        return false;

    const bool beam = cboBVERF->currentIndex() == 0;
    const int n = beam ? 0 : 1;
    const int m = beam ? 1 : 3;

    sc.step([&] { e1_->setESPIDW(AKTID); });
    if (!write([&] { auto t = tb(txtKEN); return e1_->DFTT(QStringLiteral("KEN"), t); }))
        return false;
    // The comment's failure does not stop the save, but the set is then not whole.
    sc.step([&] {
        auto t = tb(txtKOM);
        if (!e1_->DFTT(QStringLiteral("KOM"), t))
            ok = false;
    });
    if (sc.left() || !write([&] { return e1_->DVTB(QStringLiteral("AKT"), true); }))
        return false;

    sc.step([&] { e2_->setESPIDW(AKTID); });
    if (sc.left() || !write([&] { store::QtComboBox c(cboBVERF); return e2_->DFTML(QStringLiteral("BVERF"), c); })
        || !write([&] { auto t = tb(txtL); return e2_->DFTT(QStringLiteral("L"), t); })
        || !write([&] { auto t = tb(txtB); return e2_->DFTT(QStringLiteral("B"), t); }))
        return false;

    sc.step([&] { e2_1_->setESPIDW(AKTID); });
    for (int K = 0; K <= n; ++K) {
        if (sc.left() || !write([&] { auto t = tb(txtEI[size_t(K)]); return e2_1_->DFTT(QStringLiteral("EI"), t, k(K)); })
            || !write([&] { auto t = tb(txtIT[size_t(K)]); return e2_1_->DFTT(QStringLiteral("IT"), t, k(K)); }))
            return false;
    }

    sc.step([&] { e2_2_->setESPIDW(AKTID); });
    for (int K = 0; K <= m; ++K) {
        if (sc.left() || !write([&] { auto t = tb(txtKM[size_t(K)]); return e2_2_->DFTT(QStringLiteral("KM"), t, k(K)); })
            || !write([&] { auto t = tb(txtP[size_t(K)]); return e2_2_->DFTT(QStringLiteral("P"), t, k(K)); }))
            return false;
    }

    sc.step([&] { e2_3_->setESPIDW(AKTID); });
    for (int K = 0; K <= n; ++K) {
        const std::pair<const char*, QLineEdit*> cols[4] = {
            {"Q0", txtQ0[size_t(K)]}, {"M0", txtM0[size_t(K)]}, {"QN", txtQN[size_t(K)]}, {"MN", txtMN[size_t(K)]}};
        for (const auto& [name, box] : cols) {
            if (sc.left() || !write([&] { auto t = tb(box); return e2_3_->DFTT(QString::fromLatin1(name), t, k(K)); }))
                return false;
        }
    }

    sc.step([&] { e3_->setESPIDW(AKTID); });
    input::GridBinding g(msgFLX, 0);
    const store::Selection byI1(QStringLiteral("I1"));
    const std::vector<std::pair<const char*, const char*>> e3cols =
        beam ? std::vector<std::pair<const char*, const char*>>{{"I1", "0"}, {"X", "1"}, {"P", "2"}, {"MX", "3"}}
             : std::vector<std::pair<const char*, const char*>>{
                   {"I1", "0"}, {"X", "1"}, {"Y", "2"}, {"P", "3"}, {"MX", "4"}, {"MY", "5"}};
    for (const auto& [col, nr] : e3cols) {
        if (sc.left()
            || !write([&] { return e3_->DFTF(QString::fromLatin1(col), g, QString::fromLatin1(nr), byI1); }))
            return false;
    }

    sc.step([&] { e4_->setESPIDW(AKTID); });
    for (const char* bo : {"BO0", "BO1", "BO2", "BO3"}) {
        if (sc.left() || !write([&] { return e4_->DVTI(QString::fromLatin1(bo), int16_t(1)); }))
            return false;
    }
    // A step that raised was answered OK and the save went on, but the set is not whole.
    return ok && !sc.left() && !sc.failed();
}

void mdiEINGABE::OEFFNEN(int32_t AKTID)
{
    if (unloaded_)
        return;
    vb::ErrorScope sc(kFehler, QStringLiteral("Datei/Öffnen"));
    // One read; false when opening must stop.
    auto read = [&](const std::function<bool()>& f) {
        bool r = true;
        if (!sc.step([&] { r = f(); }))
            return false;
        return r;
    };
    auto tb = [](QLineEdit* t) { return store::QtTextBox(t); };
    auto k = [](int K) { return store::Selection(QStringLiteral("K"), vb::Variant(int16_t(K))); };

    sc.step([&] { newSet_ = false; });
    sc.step([&] {
        for (store::clsDATEN* d : {e1_.get(), e2_.get(), e2_1_.get(), e2_2_.get(), e2_3_.get(), e3_.get()})
            d->setESPIDW(AKTID);
    });
    if (sc.left() || !read([&] { auto t = tb(txtKEN); return e1_->DTFT(QStringLiteral("KEN"), t); }))
        return;
    sc.step([&] { auto t = tb(txtKOM); e1_->DTFT(QStringLiteral("KOM"), t); });
    if (sc.left() || !read([&] { store::QtComboBox c(cboBVERF); return e2_->DTFML(QStringLiteral("BVERF"), c); })
        || !read([&] { auto t = tb(txtL); return e2_->DTFT(QStringLiteral("L"), t); })
        || !read([&] { auto t = tb(txtB); return e2_->DTFT(QStringLiteral("B"), t); }))
        return;

    const bool beam = cboBVERF->currentIndex() == 0;
    const int n = beam ? 0 : 1;
    const int m = beam ? 1 : 3;
    for (int K = 0; K <= n; ++K) {
        if (sc.left() || !read([&] { auto t = tb(txtEI[size_t(K)]); return e2_1_->DTFT(QStringLiteral("EI"), t, k(K)); })
            || !read([&] { auto t = tb(txtIT[size_t(K)]); return e2_1_->DTFT(QStringLiteral("IT"), t, k(K)); }))
            return;
    }
    for (int K = 0; K <= m; ++K) {
        if (sc.left() || !read([&] { auto t = tb(txtKM[size_t(K)]); return e2_2_->DTFT(QStringLiteral("KM"), t, k(K)); })
            || !read([&] { auto t = tb(txtP[size_t(K)]); return e2_2_->DTFT(QStringLiteral("P"), t, k(K)); }))
            return;
    }
    for (int K = 0; K <= n; ++K) {
        const std::pair<const char*, QLineEdit*> cols[4] = {
            {"Q0", txtQ0[size_t(K)]}, {"M0", txtM0[size_t(K)]}, {"QN", txtQN[size_t(K)]}, {"MN", txtMN[size_t(K)]}};
        for (const auto& [name, box] : cols) {
            if (sc.left() || !read([&] { auto t = tb(box); return e2_3_->DTFT(QString::fromLatin1(name), t, k(K)); }))
                return;
        }
    }
    input::GridBinding g(msgFLX, 0);
    const store::Selection byI1(QStringLiteral("I1"));
    const std::vector<std::pair<const char*, const char*>> e3cols =
        beam ? std::vector<std::pair<const char*, const char*>>{{"I1", "0"}, {"X", "1"}, {"P", "2"}, {"MX", "3"}}
             : std::vector<std::pair<const char*, const char*>>{
                   {"I1", "0"}, {"X", "1"}, {"Y", "2"}, {"P", "3"}, {"MX", "4"}, {"MY", "5"}};
    for (const auto& [col, nr] : e3cols) {
        if (sc.left()
            || !read([&] { return e3_->DTFF(QString::fromLatin1(col), g, QString::fromLatin1(nr), byI1, 0); }))
            return;
    }
    if (sc.left())
        return;
    sc.step([&] { STANDARDWERTE(0); });
    sc.step([&] { FORMATIEREN(0); });
}

} // namespace inputform
